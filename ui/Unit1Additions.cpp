// What the window has beyond its original design: the 格式 box, the 跳过坐标有误的记录 switch
// and the count of problem records, the keyboard shortcuts, the browse buttons in the tab
// order and a name for every control that assistive tools read out. Each sits where the
// designed controls leave room, so every designed position holds.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>

#include "ui/ErrorBox.h"
#include "ui/OutputFormat.h"
#include "ui/RecordGrid.h"
#include "ui/RecordTableModel.h"
#include "ui/StartUp.h"
#include "ui/Unit1.h"

namespace merrowin::ui {
namespace {

QFont SongFont(int pixels) {
  QFont font(QString::fromUtf8(kSongFamily));
  font.setPixelSize(pixels);
  return font;
}

// A window-wide key that runs a handler through the one place that catches failures.
void AddShortcut(TForm1* form, const QKeySequence& keys, void (TForm1::*handler)()) {
  auto* shortcut = new QShortcut(keys, form);
  shortcut->setContext(Qt::WindowShortcut);
  QObject::connect(shortcut, &QShortcut::activated, form,
                   [form, handler] { CatchFailures([&] { (form->*handler)(); }); });
}

}  // namespace

void TForm1::BuildAdditions() {
  // Above the map, heading the 样式 row it decides on (BuildMap puts it there).
  FormatLabel = new QLabel(tr("格式"), this);
  FormatCombo = new QComboBox(this);
  FormatCombo->setToolTip(tr("写出的文件格式"));
  FormatLabel->setBuddy(FormatCombo);
  formatLink_ = new OutputFormatLink(*FormatCombo, *Edit2);

  // Below the grid, left of the credit label, and right of it.
  SkipInvalidCheck = new QCheckBox(tr("跳过坐标有误的记录"), this);
  SkipInvalidCheck->setFont(SongFont(12));
  SkipInvalidCheck->setGeometry(8, 326, 140, 17);
  SkipInvalidCheck->setToolTip(tr("坐标为空、不是坐标、超出范围或经纬度可能颠倒的记录不写入文件"));
  ProblemCount = new QLabel(this);
  ProblemCount->setFont(SongFont(12));
  ProblemCount->setGeometry(566, 328, 195, 14);
  ProblemCount->setToolTip(tr("这些记录的坐标在表格中以浅红色标出"));
  QPalette palette = ProblemCount->palette();
  palette.setColor(QPalette::WindowText, QColor(0xA0, 0x00, 0x00));
  ProblemCount->setPalette(palette);
  const auto recount = [this] { ShowProblemCount(); };
  connect(DataSource1, &QAbstractItemModel::modelReset, this, recount);
  connect(DataSource1, &QAbstractItemModel::rowsInserted, this, recount);
  connect(DataSource1, &QAbstractItemModel::rowsRemoved, this, recount);
  connect(DataSource1, &QAbstractItemModel::dataChanged, this, recount);
  ShowProblemCount();

  AddShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_O), &TForm1::SpeedButton1Click);
  AddShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_S), &TForm1::SpeedButton2Click);
  AddShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_Return), &TForm1::Button1Click);
  AddShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_Enter), &TForm1::Button1Click);

  // Tab reaches each browse button right after its box; a click still leaves the focus where
  // it was, so leaving a width box by clicking one fires no exit handler.
  for (QToolButton* button : {SpeedButton1, SpeedButton2, SpeedButton3}) {
    button->setFocusPolicy(Qt::TabFocus);
  }
  setTabOrder(Edit1, SpeedButton1);
  setTabOrder(SpeedButton1, Button1);
  setTabOrder(Button1, Edit2);
  setTabOrder(Edit2, SpeedButton2);
  setTabOrder(SpeedButton2, FormatCombo);
  setTabOrder(FormatCombo, Edit3);
  setTabOrder(Edit3, Edit4);
  setTabOrder(Edit4, SpeedButton3);
  setTabOrder(SpeedButton3, DBGrid1);
  setTabOrder(DBGrid1, FieldWidth);
  setTabOrder(FieldWidth, ContentWidth);
  setTabOrder(ContentWidth, CheckBox1);
  setTabOrder(CheckBox1, SkipInvalidCheck);

  const std::pair<QWidget*, QString> names[] = {
      {Edit1, tr("EXCEL文件")},
      {SpeedButton1, tr("选择 EXCEL 文件 (Ctrl+O)")},
      {Edit2, tr("KML 文件")},
      {SpeedButton2, tr("选择 KML 文件 (Ctrl+S)")},
      {FormatCombo, tr("格式")},
      {Edit3, tr("字段数")},
      {CheckBox1, tr("自定义图标")},
      {Edit4, tr("图标文件或网址")},
      {SpeedButton3, tr("选择图标文件")},
      {Image1, tr("图标预览")},
      {Button1, tr("转换 (Ctrl+Enter)")},
      {GroupBox1, tr("表格设置")},
      {FieldWidth, tr("字段宽度")},
      {ContentWidth, tr("内容宽度")},
      {DBGrid1, tr("表格预览")},
      {SkipInvalidCheck, tr("跳过坐标有误的记录")},
      {ProblemCount, tr("坐标有误的记录数")},
      {Label3, tr("访问主页")},
  };
  for (const auto& [control, name] : names) control->setAccessibleName(name);
}

void TForm1::ShowProblemCount() {
  // The map's problems are the grid's marks: counted beside the window, they need no pass here.
  const int count =
      restProblemCount_ && restProblemCount_->first == DataSource1->MarkedPlaceColumns()
          ? restProblemCount_->second
          : DataSource1->ProblemRecordCount();
  ProblemCount->setText(count == 0 ? QString() : tr("坐标有误的记录：%1 条").arg(count));
}

}  // namespace merrowin::ui
