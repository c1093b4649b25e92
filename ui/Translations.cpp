/*
 * Derives a catalogue name from the locale's language, loads the first matching file from the
 * folders and installs it, then tries Qt's own texts. A static flag records the success for
 * WindowTranslated, and nothing here clears it again.
 */
#include "ui/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace merrowin::ui {
namespace {

bool& Translated() {
  static bool translated = false;
  return translated;
}

}  // namespace

QString CatalogueFor(const QLocale& locale) {
  if (locale.language() == QLocale::C) return {};
  return locale.language() == QLocale::Chinese ? QStringLiteral("zh_CN") : QStringLiteral("en");
}

QStringList TranslationFolders() {
  const QString program = QCoreApplication::applicationDirPath();
  return {program, program + QStringLiteral("/../share/merrowin/translations")};
}

bool InstallTranslations(QCoreApplication& application, const QLocale& locale,
                         const QStringList& folders) {
  const QString catalogue = CatalogueFor(locale);
  if (catalogue.isEmpty()) return false;
  auto* window = new QTranslator(&application);
  for (const QString& folder : folders) {
    if (window->load(QStringLiteral("merrowin_") + catalogue, folder)) break;
  }
  // No folder gave any translations. Returning here also skips Qt's catalogue, so its dialogs do
  // not change language while the window keeps its own texts.
  if (window->isEmpty()) {
    delete window;
    return false;
  }
  QCoreApplication::installTranslator(window);
  Translated() = true;
  // Qt's own texts (the file dialogs, standard buttons) in the user's language.
  auto* qt = new QTranslator(&application);
  // This loads by the full locale, not by the window's catalogue: a German locale gets the "en"
  // window with German dialogs where Qt's file is found. A failure here does not change the
  // result.
  if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(qt);
  } else {
    delete qt;
  }
  return true;
}

bool WindowTranslated() { return Translated(); }

}  // namespace merrowin::ui
