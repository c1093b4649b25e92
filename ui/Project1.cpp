// Start-up: the application object, its title and translations, then the one window.
// An optional argument names a workbook to open at once, as if chosen with the browse button.
#include <QApplication>
#include <QStringList>

#include "conversion/TemporaryFiles.h"
#include "ui/ErrorBox.h"
#include "ui/StartUp.h"
#include "ui/Unit1.h"

int main(int argc, char* argv[]) {
  // Told to quit in the middle of a conversion, the window cannot answer (the conversion runs
  // on its thread), so the signal itself removes the conversion's temporary file.
  merrowin::InstallTemporaryFileCleanup();
  QApplication application(argc, argv);
  merrowin::ui::PrepareApplication(application);
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/merrowin.svg")));
  merrowin::ui::TForm1 Form1;
  Form1.show();
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() > 1) {
    merrowin::ui::CatchFailures([&] { Form1.OpenChosenWorkbook(arguments.at(1)); });
  }
  return QApplication::exec();
}
