#pragma once

#include <QSettings>
#include <QString>

namespace merrowin::ui {

// What the window remembers between runs (the output form, each dialog's folder), in
// ~/.config/merrowin/merrowin.conf whichever program name it runs under.
class WindowSettings final : public QSettings {
 public:
  WindowSettings() : QSettings(QStringLiteral("merrowin"), QStringLiteral("merrowin")) {}
};

}  // namespace merrowin::ui
