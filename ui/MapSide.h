#pragma once

#include <QCoreApplication>
#include <QWidget>

class QAction;
class QFileDialog;
class QLabel;
class QToolButton;

namespace merrowin::ui {

class MapPanel;
class MapView;

// The window's map side: the map with its problem strip, and under it a status line with the
// cursor's longitude and latitude and the map's commands ("全部显示", "保存地图图片…", "关于"),
// which the map's context menu offers too.
class MapSide final : public QWidget {
  Q_DECLARE_TR_FUNCTIONS(MapSide)

 public:
  explicit MapSide(QWidget* parent = nullptr);

  // The map with its problem strip.
  MapPanel* Panel() const { return panel_; }
  // The map itself.
  MapView* View() const;
  // The status line: the cursor's position over the map, empty while it is elsewhere.
  QLabel* CursorLabel() const { return cursor_; }
  // The command buttons.
  QToolButton* FitAllButton() const { return fitAll_; }
  QToolButton* SaveImageButton() const { return saveImage_; }
  QToolButton* AboutButton() const { return about_; }
  // The dialog that asks where the map's picture goes.
  QFileDialog* SaveImageDialog() const { return saveDialog_; }

  // Asks for a file name and saves the map as drawn there as PNG; fails with "Cannot create
  // file \"%s\"." when it cannot be written.
  void SaveImageClick();
  // Shows what the program is, with the credit the base map asks for.
  void AboutClick();

 private:
  void ShowCursor(double longitude, double latitude);

  MapPanel* panel_;
  QLabel* cursor_;
  QToolButton* fitAll_;
  QToolButton* saveImage_;
  QToolButton* about_;
  QFileDialog* saveDialog_;
};

// The About text: the program, its version and what it does, and the base map's credit.
QString AboutText();

}  // namespace merrowin::ui
