#include "ui/StartUp.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLocale>
#include <QStringList>

#include "conversion/TemporaryFiles.h"
#include "ui/ErrorBox.h"
#include "ui/Translations.h"

namespace merrowin::ui {
namespace {

// Song (Ming) style faces that stand in for 宋体, best first.
const QStringList kSongSubstitutes = {
    QStringLiteral("AR PL UMing CN"), QStringLiteral("Noto Serif CJK SC"),
    QStringLiteral("AR PL SungtiL GB"), QStringLiteral("Noto Sans CJK SC")};

}  // namespace

void PrepareApplication(QApplication& application) {
  // Told to quit in the middle of a conversion, the window cannot answer (the conversion runs
  // on its thread), so the signal itself removes the conversion's temporary file.
  InstallTemporaryFileCleanup();
  // The name, not the display name: Qt would append a display name to every window caption.
  QApplication::setApplicationName(QString::fromUtf8(kApplicationTitle));
  QGuiApplication::setDesktopFileName(QStringLiteral("merrowin"));
  QFont::insertSubstitutions(QString::fromUtf8(kSongFamily), kSongSubstitutes);
  QFont::insertSubstitution(QString::fromUtf8(kSansFamily),
                            QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
  InstallTranslations(application, QLocale::system());
}

}  // namespace merrowin::ui
