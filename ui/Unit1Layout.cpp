// The window's controls at their designed places, sizes, texts, hints and fonts.
#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "conversion/MakerSettings.h"
#include "ui/FileDialogs.h"
#include "ui/RecordGrid.h"
#include "ui/RecordTableModel.h"
#include "ui/StartUp.h"
#include "ui/Unit1.h"

namespace merrowin::ui {
namespace {

const QColor kNavy(0x00, 0x00, 0x80);
const QColor kPurple(0x80, 0x00, 0x80);

// A string_view need not end in a null, so the length is passed along with the pointer.
QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The designed faces by character height in pixels; the substitutions made at start-up pick
// installed faces for them.
QFont SongFont(int pixels, bool bold = false) {
  QFont font(QString::fromUtf8(kSongFamily));
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

QFont SansFont() {
  QFont font(QString::fromUtf8(kSansFamily));
  font.setPixelSize(11);
  return font;
}

// Changes one role in a copy of the widget's palette and sets the copy back, so its other colours
// stay. The role is set for the active, inactive and disabled states alike.
void SetTextColor(QWidget& widget, QPalette::ColorRole role, const QColor& color) {
  QPalette palette = widget.palette();
  palette.setColor(role, color);
  widget.setPalette(palette);
}

// No layout sizes these labels, so adjustSize fits the label to its text; it has to follow
// setFont, or the size would be that of another font.
QLabel* MakeLabel(QWidget* parent, const QString& text, int left, int top, const QFont& font) {
  auto* label = new QLabel(text, parent);
  label->setFont(font);
  label->move(left, top);
  label->adjustSize();
  return label;
}

QLineEdit* MakeEdit(QWidget* parent, const QString& text, const QRect& geometry) {
  auto* edit = new QLineEdit(text, parent);
  edit->setGeometry(geometry);
  return edit;
}

QToolButton* MakeSpeedButton(QWidget* parent, const QRect& geometry, const QString& hint) {
  auto* button = new QToolButton(parent);
  button->setText(QStringLiteral("..."));
  button->setGeometry(geometry);
  button->setToolTip(hint);
  // A speed button is drawn raised and never takes the focus, so leaving a box by clicking
  // one fires no exit handler.
  button->setAutoRaise(false);
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

}  // namespace

// Creation order matters here: setTabOrder needs both of its widgets to exist, so BuildGroup,
// which makes the two width boxes, and the grid come before the tab chain.
void TForm1::BuildControls() {
  setWindowTitle(tr("KML 生成工具---") + FromUtf8(kHomePage));
  // The flags list the title bar's buttons one by one; there is no maximize button among them.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setFont(SansFont());
  move(185, 106);
  // The same numbers as kDesignedSize in Unit1Resizing.cpp. WindowSplit takes the window's size at
  // its construction as the smallest size of the panel, so the two have to agree.
  resize(765, 347);

  Label1 = MakeLabel(this, tr("EXCEL文件"), 24, 8, SongFont(14));
  Edit1 = MakeEdit(this, {}, {96, 8, 233, 21});
  Edit1->setToolTip(tr("需要转换的EXCEL文件"));
  SpeedButton1 = MakeSpeedButton(this, {344, 8, 23, 22}, Edit1->toolTip());

  Label2 = MakeLabel(this, tr("KML 文件"), 24, 40, SongFont(14));
  Edit2 = MakeEdit(this, {}, {96, 40, 233, 21});
  Edit2->setToolTip(tr("要保存的KML文件"));
  SpeedButton2 = MakeSpeedButton(this, {344, 40, 23, 22}, Edit2->toolTip());

  Label4 = MakeLabel(this, tr("字段数"), 416, 40, SongFont(14));
  Edit3 = MakeEdit(this, QStringLiteral("0"), {464, 36, 49, 21});

  CheckBox1 = new QCheckBox(tr("自定义图标"), this);
  CheckBox1->setFont(SongFont(12));
  CheckBox1->setGeometry(8, 64, 81, 17);
  Edit4 = MakeEdit(this, {}, {96, 64, 233, 21});
  Edit4->setEnabled(false);
  // Edit4 has just been disabled, so this leaves its hint empty. The button below therefore takes
  // IconHint() itself and not Edit4's tooltip, as the other two buttons do with their boxes.
  SetIconHint();
  SpeedButton3 = MakeSpeedButton(this, {344, 68, 23, 22}, IconHint());
  SpeedButton3->setEnabled(false);

  Image1 = new QLabel(this);
  Image1->setGeometry(384, 67, 25, 25);
  Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  Button1 = new QPushButton(tr("转换"), this);
  Button1->setGeometry(424, 64, 75, 25);
  // In a dialog, Enter pressed in an edit box would click an auto-default button and so start a
  // conversion.
  Button1->setAutoDefault(false);

  BuildGroup();

  // The grid is built on a reference to the model, so the model comes first. The grid's rectangle
  // is repeated as kDesignedGrid in Unit1Resizing.cpp, where ArrangeForSize sets it anew; change
  // both together.
  DataSource1 = new RecordTableModel(mainCore, this);
  DBGrid1 = new RecordGrid(*DataSource1, this);
  DBGrid1->setGeometry(8, 96, 753, 225);
  DBGrid1->horizontalHeader()->setFont(SansFont());

  Label3 = MakeLabel(this,
                     tr("欢迎访问") + FromUtf8(kSiteHost) + tr(", Email:") +
                         FromUtf8(kContactEmail),
                     152, 328, SongFont(14, true));
  SetTextColor(*Label3, QPalette::WindowText, kPurple);

  // Each call puts its second widget right after its first, so the chain is built from front to
  // back. It ends at CheckBox1, where BuildChoices hooks on the sheet box.
  setTabOrder(Edit1, Button1);
  setTabOrder(Button1, Edit2);
  setTabOrder(Edit2, Edit3);
  setTabOrder(Edit3, Edit4);
  setTabOrder(Edit4, DBGrid1);
  setTabOrder(DBGrid1, FieldWidth);
  setTabOrder(FieldWidth, ContentWidth);
  setTabOrder(ContentWidth, CheckBox1);
  BuildDialogs();
  BuildAdditions();
}

void TForm1::BuildGroup() {
  GroupBox1 = new QGroupBox(tr("表格设置"), this);
  // The right edge is at 528 + 233 = 761, which leaves the 4 pixels that Unit1Resizing.cpp keeps
  // as kEdge. Positions of the controls inside count from the group's own corner.
  GroupBox1->setGeometry(528, 0, 233, 97);
  GroupBox1->setFont(SansFont());
  GroupBox1->setLayoutDirection(Qt::LeftToRight);
  GroupBox1->setToolTip(tr("在文本框中直接输入宽度即可"));
  SetTextColor(*GroupBox1, QPalette::WindowText, kNavy);
  // The frame runs through the middle of the title, as the designed labels at top 13 expect;
  // Qt's own styles start it below the title and the labels would cross it.
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  // The selectors go by object name, so they apply only while the name set above is the one
  // written here.
  GroupBox1->setStyleSheet(QStringLiteral(
      "QGroupBox#GroupBox1 { border: 1px solid palette(mid); border-radius: 2px; margin-top: 6px; }"
      "QGroupBox#GroupBox1::title { subcontrol-origin: margin; subcontrol-position: top left;"
      " left: 8px; padding: 0 2px; color: navy; }"
      "QGroupBox#GroupBox1 QLineEdit { color: navy; }"));
  SetTextColor(*GroupBox1, QPalette::Text, kNavy);

  Label6 = MakeLabel(GroupBox1, tr("字段宽度"), 31, 13, SongFont(12));
  FieldWidth = MakeEdit(GroupBox1, QStringLiteral("100"), {13, 26, 100, 21});
  Label7 = MakeLabel(GroupBox1, tr("内容宽度"), 33, 50, SongFont(12));
  ContentWidth = MakeEdit(GroupBox1, QStringLiteral("100"), {13, 68, 100, 21});
  // As children of the group the labels would take over its navy WindowText; they get the window's
  // own text colour back.
  for (QLabel* label : {Label6, Label7}) {
    SetTextColor(*label, QPalette::WindowText, palette().color(QPalette::WindowText));
  }
}

void TForm1::BuildDialogs() {
  OpenDialog1 = MakeOpenDialog(this);
  SaveDialog1 = MakeSaveDialog(this);
  OpenPictureDialog1 = MakePictureDialog(this);
}

QString TForm1::IconHint() {
  return tr("如果是网络图片，则直接复制网址；本地文件则需要拷贝到KML的同一目录，并一起打包发布");
}

// The hint shows only while the box can be used. It is worked out at the moment of the call, so
// this has to run again whenever Edit4 is enabled or disabled.
void TForm1::SetIconHint() { Edit4->setToolTip(Edit4->isEnabled() ? IconHint() : QString()); }

}  // namespace merrowin::ui
