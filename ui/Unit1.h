#pragma once

#include <QCoreApplication>
#include <QString>
#include <QWidget>
#include <chrono>
#include <cstdint>
#include <optional>
#include <utility>

#include "conversion/KmlForm.h"
#include "conversion/Place.h"
#include "source/MemoryRecordSource.h"
#include "source/SheetChoice.h"

class QCheckBox;
class QComboBox;
class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QToolButton;

namespace merrowin {
struct ConversionOptions;
}

namespace merrowin::ui {

class BackgroundRead;
class ChoicePanel;
class MapBinding;
class MapSide;
class OutputFormatLink;
class RecordGrid;
class SheetChoiceBar;
class RecordTableModel;
struct MapPlan;

namespace detail {

// Holds the record source in a base constructed before QWidget, so that the source outlives
// the grid: destroying the grid may still commit an open cell editor into it.
struct RecordSourceHolder {
  // The record source the grid shows and the conversion reads.
  MemoryRecordSource mainCore{"mainCore"};
};

}  // namespace detail

// The program's one window. It builds and wires the controls; its handlers read the controls
// and call the core, which knows nothing of the window.
class TForm1 final : private detail::RecordSourceHolder, public QWidget {
  Q_DECLARE_TR_FUNCTIONS(TForm1)

 public:
  using detail::RecordSourceHolder::mainCore;

  // Builds every control at its designed place with its defaults; no workbook is open.
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // Opens a workbook as the browse button does after its dialog, for a start-up argument;
  // asks first when the grid holds edits. False when the user kept them and nothing was opened.
  bool OpenChosenWorkbook(const QString& path);
  // Opens the workbook Edit1 names unless it is the one open; false when the user chose to
  // keep the grid's edits instead.
  bool OpenTypedWorkbook();

  // Choose and open the workbook.
  void SpeedButton1Click();
  // Choose the output file.
  void SpeedButton2Click();
  // Choose the icon picture and preview it.
  void SpeedButton3Click();
  // Flips the enabled state of the icon controls.
  void CheckBox1Click();
  // The field width box was left: it takes the typed width.
  void FieldWidthExit();
  // The content width box was left: it takes the typed width.
  void ContentWidthExit();
  // The credit label turns red under the pointer.
  void Label3MouseEnter();
  // The credit label turns black when the pointer leaves.
  void Label3MouseLeave();
  // Any mouse button on the credit label opens the maker's home page.
  void Label3MouseDown();
  // Runs the conversion with the window's settings.
  void Button1Click();

  // Reads the worksheet at `index` (from 0) of the workbook read, once edits in the grid may go.
  void SheetChosen(int index);
  // Whether the output form chosen is the standard document or the KMZ, which alone have the
  // 样式 row's choices.
  void SetStandardFormChosen(bool standard);

  // How long opening or converting runs before a progress dialog shows; tests shorten it.
  void SetProgressDelay(std::chrono::milliseconds delay) { progressDelay_ = delay; }
  // How many records of a sheet show before the rest is read behind the grid; tests lower it.
  void SetFirstLookRecords(std::uint32_t records) { firstLookRecords_ = records; }
  // The estimated size of file beyond which converting asks first; tests lower it.
  void SetLargeOutputQuestionAbove(std::uint64_t bytes) { largeOutputBytes_ = bytes; }

  QLabel* Label1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QToolButton* SpeedButton1 = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QToolButton* SpeedButton2 = nullptr;
  QLabel* Label4 = nullptr;
  QLineEdit* Edit3 = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QLineEdit* Edit4 = nullptr;
  QToolButton* SpeedButton3 = nullptr;
  QLabel* Image1 = nullptr;
  QPushButton* Button1 = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QLabel* Label6 = nullptr;
  QLineEdit* FieldWidth = nullptr;
  QLabel* Label7 = nullptr;
  QLineEdit* ContentWidth = nullptr;
  RecordTableModel* DataSource1 = nullptr;
  RecordGrid* DBGrid1 = nullptr;
  QLabel* Label3 = nullptr;
  // Added to the design: the form written, --skip-invalid, and how many records have
  // coordinate problems.
  QLabel* FormatLabel = nullptr;
  QComboBox* FormatCombo = nullptr;
  QCheckBox* SkipInvalidCheck = nullptr;
  QLabel* ProblemCount = nullptr;
  QFileDialog* OpenDialog1 = nullptr;
  QFileDialog* SaveDialog1 = nullptr;
  QFileDialog* OpenPictureDialog1 = nullptr;
  // The map of the records beside the designed controls, the splitter between them, and the
  // panel left of it that holds the designed controls.
  MapSide* MapSide1 = nullptr;
  QSplitter* Splitter1 = nullptr;
  QWidget* DesignedArea1 = nullptr;
  MapBinding* MapBinding1 = nullptr;
  // The worksheet box beside the workbook box, and above the map what else is read of a sheet:
  // its columns, the datum, the 样式 row.
  SheetChoiceBar* SheetBar1 = nullptr;
  ChoicePanel* Choices1 = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  // Asks before the grid's edits are lost.
  void closeEvent(QCloseEvent* event) override;

 private:
  // The width of every column of a sheet just read.
  static constexpr int kOpenedColumnWidth = 40;

  void BuildControls();
  void BuildGroup();
  void BuildDialogs();
  // The controls, shortcuts and names added to the design (Unit1Additions.cpp).
  void BuildAdditions();
  void ShowProblemCount();
  // Places what follows the size of the designed controls' panel: the grid and the row below
  // it; keeps the minimum size at which every control is whole (Unit1Resizing.cpp).
  void ArrangeForSize();
  // A width box takes the width typed, and the group and the window grow to keep it whole.
  void SetBoxWidth(QLineEdit& box, int width);
  void WireHandlers();
  void FocusChanged(QWidget* old, QWidget* now);
  void SetIconHint();
  static QString IconHint();
  // Puts the map beside the controls and ties it to the grid (Unit1Map.cpp).
  void BuildMap();
  // The map draws the custom icon while it is chosen.
  void ShowIconOnMap();
  // Builds the sheet, column, datum and 样式 choices; the panel goes above the map
  // (Unit1Choices.cpp).
  void BuildChoices();
  void WireChoices();
  // Reads `sheet` of `workbook` into the grid and offers its worksheets and columns.
  void ReadSheet(const std::string& workbook, const SheetChoice& sheet);
  // The grid and the map follow the columns and the datum chosen.
  void PlacesChosen();
  // After a first look: reads the rest of the sheet behind the grid (Unit1Rest.cpp).
  void StartRest(const std::string& workbook, const SheetChoice& sheet);
  void WireRest();
  // What the map's records are read for beside the rest: the guess's columns, or the chosen
  // ones once the user chose; the datum chosen.
  MapPlan RestMapPlan() const;
  // The rest of the sheet was read: the whole sheet takes the first look's place, or the grid
  // empties with the failure found late.
  void RestArrived();
  // Waits for the rest of the sheet under a progress dialog; false when it failed or the user
  // stopped waiting.
  bool WaitForRest();
  // The conversion the controls ask for; fails with the integer error of a width that is none.
  ConversionOptions ReadOptions() const;
  // The icon address the conversion uses: the full path of the picture chosen with the browse
  // button for a KMZ, which packs it; the box's text otherwise.
  std::string IconAddress(KmlForm form) const;
  // For the .kml forms: offers to copy a chosen icon that is not next to the output there.
  void OfferIconNextToOutput(const ConversionOptions& options);
  // Asks before an existing file at `path` is replaced, unless that name was confirmed already;
  // true to go on.
  bool MayReplace(const QString& path);

  QMetaObject::Connection focusConnection_;
  std::chrono::milliseconds progressDelay_;
  std::uint64_t largeOutputBytes_;
  // The workbook the grid shows, as it was named when opened; empty when none is open.
  QString openedWorkbook_;
  // The output name the user agreed to replace, or that the last conversion wrote.
  QString confirmedOutput_;
  // The picture last chosen with the icon's browse button; Edit4 holds its file name.
  QString chosenIcon_;
  OutputFormatLink* formatLink_ = nullptr;
  // The workbook whose worksheets the sheet box lists.
  std::string sheetWorkbook_;
  std::uint32_t firstLookRecords_;
  BackgroundRead* rest_ = nullptr;
  // The user chose the place's columns or datum while the rest was read: the guess then stays
  // as it was made from the first look.
  bool placesChosenMeanwhile_ = false;
  // While the whole sheet takes the first look's place: its records with a coordinate problem,
  // counted beside the window for these columns.
  std::optional<std::pair<PlaceColumns, int>> restProblemCount_;
};

}  // namespace merrowin::ui
