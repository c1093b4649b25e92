// Every window test keeps the window's remembered settings in a folder of its own, removed when
// the test ends, so a run never reads the user's settings nor changes them.
#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

namespace {

void UseTemporarySettings() {
  static QTemporaryDir folder;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(UseTemporarySettings)
