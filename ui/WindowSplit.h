#pragma once

#include <QObject>

class QSplitter;
class QWidget;

namespace merrowin::ui {

// Sets a side panel beside a window laid out control by control. The window's controls move
// into a panel of the window's present size at its left, where each keeps its place; `side`
// goes to the right of a splitter. The two share what the window grows by in proportion to
// their widths, and the panel never gets narrower than its minimum. The window opens wider by
// the side's width, and its size and the splitter are remembered from one run to the next
// (QSettings "merrowin/merrowin", saved when the window is hidden).
class WindowSplit final : public QObject {
 public:
  // Splits `window`, whose controls must all be in place; `sideWidth` is the side's first width.
  WindowSplit(QWidget& window, QWidget* side, int sideWidth);

  // The splitter between the designed controls and the side.
  QSplitter* Splitter() const { return splitter_; }
  // The panel holding the designed controls.
  QWidget* DesignedArea() const { return designed_; }

  // Writes the window's size and the splitter to the settings.
  void Save() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& window_;
  QWidget* designed_;
  QSplitter* splitter_;
};

}  // namespace merrowin::ui
