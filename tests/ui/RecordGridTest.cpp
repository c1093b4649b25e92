/*
 * Drives a RecordGrid with real key and mouse events and checks what the user would see: how the
 * view scrolls, how the column titles are drawn and what the row indicator shows during an edit.
 * Each test first calls ShowRecords, which fills the source and then builds the window, the model
 * and the grid on top of it. Events go in through the grid, and results are read back from the
 * grid, the model or the source. After each test cleanup takes the window down before it closes
 * the source.
 */
#include <QHeaderView>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QTest>
#include <memory>
#include <vector>

#include "WindowTestSupport.h"
#include "source/MemoryRecordSource.h"
#include "source/Table.h"
#include "ui/RecordGrid.h"
#include "ui/RecordTableModel.h"

using merrowin::MemoryRecordSource;
using merrowin::Value;
using merrowin::ui::RecordGrid;
using merrowin::ui::RecordTableModel;

namespace {

// Indicator text of the current record while it is not being edited; during an edit the tests
// expect "I" instead.
const QString kCurrentMark = QStringLiteral("\u25B6");

// The column titles as the header hands them to the style for drawing.
class TitleRecorder final : public QProxyStyle {
 public:
  // Holds copies, because the style option they come from is only good for the duration of the
  // draw call.
  struct Title {
    int section = -1;
    QString text;
    Qt::Alignment alignment;
    QRect rect;
    bool bold = false;
  };

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    // The cast gives null for other kinds of option. The element is tested as well because a
    // header's background is drawn with the same option type, and only the label carries the title
    // as it is painted.
    if (const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option);
        header != nullptr && element == CE_HeaderLabel) {
      // State_On is kept because Qt's common style draws such a label in bold, which makes the
      // text wider.
      titles.push_back({header->section, header->text, header->textAlignment, header->rect,
                        (header->state & State_On) != 0});
    }
    QProxyStyle::drawControl(element, option, painter, widget);
  }

  // Mutable because drawControl is const in QStyle.
  mutable std::vector<Title> titles;
};

}  // namespace

// The grid on its own, over a record source held in memory, driven by key and mouse events.
class RecordGridTest : public QObject {
  Q_OBJECT

 private:
  MemoryRecordSource source_;
  // Owns the model and the grid as its child objects, so the two raw pointers below are valid only
  // from ShowRecords until cleanup.
  std::unique_ptr<QWidget> window_;
  RecordGrid* grid_ = nullptr;
  RecordTableModel* model_ = nullptr;

  // Opens `records` records of three fields and shows them in a grid of the window's size.
  void ShowRecords(int records, std::vector<std::string> fields = {"名称", "经度", "纬度"}) {
    // Cells run record by record in one flat list: record 2 of the default fields gives "地点2",
    // 102.0, 102.0. The first field is always the name, so the inner loop starts at 1.
    std::vector<Value> cells;
    for (int record = 0; record < records; ++record) {
      cells.emplace_back(std::string("地点") + std::to_string(record));
      for (std::size_t field = 1; field < fields.size(); ++field) {
        cells.emplace_back(100.0 + record);
      }
    }
    // The fields are moved away here, so this has to come after the loop that reads their count.
    source_.Open(merrowin::MakeTable(std::move(fields), cells));
    window_ = std::make_unique<QWidget>();
    window_->resize(765, 347);
    model_ = new RecordTableModel(source_, window_.get());
    grid_ = new RecordGrid(*model_, window_.get());
    grid_->setGeometry(8, 96, 753, 225);
    QVERIFY(ShowActiveWindow(*window_));
  }

  // The rectangle is in viewport coordinates, hence the viewport as target. The row has to be
  // scrolled into view, or the point lies outside it.
  void ClickCell(int row, int column) {
    ClickOn(grid_->viewport(), grid_->visualRect(model_->index(row, column)).center());
  }

  QString Indicator(int row) const { return model_->headerData(row, Qt::Vertical).toString(); }

 private slots:
  void cleanup() {
    // The model was built on source_, so it goes, together with the window, before the source is
    // closed.
    window_.reset();
    source_.Close();
  }

  void lastPageStartsWithWholeRow_data() {
    QTest::addColumn<bool>("byKey");
    QTest::addRow("ctrl_end") << true;
    QTest::addRow("scroll_bar_to_end") << false;
  }

  void lastPageStartsWithWholeRow() {
    QFETCH(bool, byKey);
    ShowRecords(200);
    // Starts from a cell near the top, so that Ctrl+End has to move both the cursor and the page.
    ClickCell(1, 1);
    if (byKey) {
      PressKey(grid_, Qt::Key_End, Qt::ControlModifier);
      QCOMPARE(grid_->currentIndex(), model_->index(199, 2));
      QCOMPARE(source_.CurrentRecord(), 199);
    } else {
      grid_->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    }
    // The row at the viewport's upper edge must begin exactly at 0, which means it is not cut off,
    // while the bottom of row 199 must still fit in the viewport.
    const int top = grid_->rowAt(0);
    QVERIFY(top > 0);
    QCOMPARE(grid_->rowViewportPosition(top), 0);
    QVERIFY(grid_->rowViewportPosition(199) + grid_->rowHeight(199) <= grid_->viewport()->height());
    // Typing there opens the editor over the cell; it stays there, and the page stays, when
    // the user widens a column meanwhile.
    const QModelIndex cell = model_->index(199, 1);
    ClickCell(199, 1);
    TypeKeys(grid_, QStringLiteral("7"));
    const QWidget* editor = grid_->indexWidget(cell);
    QVERIFY(editor != nullptr);
    QVERIFY(grid_->visualRect(cell).contains(editor->geometry().center()));
    // The editor need not share the cell's top edge, so the distance is noted here and only has to
    // be the same after the resize.
    const int editorAbove = grid_->visualRect(cell).top() - editor->geometry().top();
    grid_->setColumnWidth(0, grid_->columnWidth(0) + 20);
    // Widening column 0 by 20 pixels pushes column 1 to the right; the editor may follow only once
    // events are processed, so the check is retried.
    QTRY_COMPARE(grid_->visualRect(cell).left(), editor->geometry().left());
    QCOMPARE(grid_->visualRect(cell).top() - editor->geometry().top(), editorAbove);
    QCOMPARE(grid_->rowAt(0), top);
    QCOMPARE(grid_->rowViewportPosition(top), 0);
    PressKey(grid_, Qt::Key_Escape);
    // And back to the first page.
    PressKey(grid_, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(grid_->rowAt(0), 0);
    QCOMPARE(grid_->rowViewportPosition(0), 0);
  }

  void titlesReadFromTheLeftAndEndInAnEllipsis() {
    ShowRecords(3, {"名称", "很长很长的字段名称 Longitude", "Lat"});
    for (int column = 0; column < 3; ++column) {
      grid_->setColumnWidth(column, 40);
    }
    TitleRecorder recorder;
    // setStyle does not take ownership, so the recorder can live on the stack, but the header must
    // let go of it before it is destroyed.
    grid_->horizontalHeader()->setStyle(&recorder);
    grid_->horizontalHeader()->grab();
    grid_->horizontalHeader()->setStyle(nullptr);
    // Keyed by section, so a title drawn more than once counts once, and a size of 3 means that
    // every column was drawn.
    QMap<int, TitleRecorder::Title> titles;
    for (const TitleRecorder::Title& title : recorder.titles) {
      titles.insert(title.section, title);
    }
    QCOMPARE(titles.size(), 3);
    for (const TitleRecorder::Title& title : titles) {
      QVERIFY2(title.alignment & Qt::AlignLeft, qPrintable(title.text));
      QFont font = grid_->horizontalHeader()->font();
      // Measures with the weight the label was drawn in; the normal font would understate the
      // width of a bold title.
      font.setBold(title.bold);
      QVERIFY2(QFontMetrics(font).horizontalAdvance(title.text) <= title.rect.width(),
               qPrintable(title.text));
    }
    QCOMPARE(titles[0].text, QStringLiteral("名称"));
    QVERIFY2(titles[1].text.endsWith(QChar(0x2026)), qPrintable(titles[1].text));
    // Without its last character, the ellipsis, the shortened title must be an unaltered beginning
    // of the full one.
    QVERIFY(QStringLiteral("很长很长的字段名称 Longitude").startsWith(titles[1].text.chopped(1)));
    QCOMPARE(titles[2].text, QStringLiteral("Lat"));
  }

  void indicatorShowsTheEditAsSoonAsItStarts_data() {
    QTest::addColumn<QString>("how");
    QTest::addRow("enter") << "enter";
    QTest::addRow("f2") << "f2";
    QTest::addRow("typing") << "typing";
    QTest::addRow("double_click") << "double_click";
  }

  void indicatorShowsTheEditAsSoonAsItStarts() {
    QFETCH(QString, how);
    ShowRecords(3);
    ClickCell(1, 0);
    QCOMPARE(Indicator(1), kCurrentMark);
    // The viewport starts where the indicator column ends, so its x stands for that column's
    // width.
    const int cellsLeft = grid_->viewport()->x();
    if (how == "enter") {
      PressKey(grid_, Qt::Key_Return);
    } else if (how == "f2") {
      PressKey(grid_, Qt::Key_F2);
    } else if (how == "typing") {
      TypeKeys(grid_, QStringLiteral("x"));
    } else {
      const QPoint at = grid_->visualRect(model_->index(1, 0)).center();
      // The event is sent to the native window, so the cell's centre is mapped from viewport to
      // window coordinates.
      QTest::mouseDClick(window_->windowHandle(), Qt::LeftButton, {},
                         grid_->viewport()->mapTo(window_.get(), at));
    }
    QVERIFY(grid_->indexWidget(model_->index(1, 0)) != nullptr);
    QCOMPARE(Indicator(1), QStringLiteral("I"));
    QCOMPARE(Indicator(0), QString());
    // The indicator keeps its width, so the cells do not shift.
    QTRY_COMPARE(grid_->viewport()->x(), cellsLeft);
    // Esc undoes the edit and the record is only current again.
    PressKey(grid_, Qt::Key_Escape);
    QVERIFY(grid_->indexWidget(model_->index(1, 0)) == nullptr);
    QVERIFY(!source_.Editing());
    QCOMPARE(Indicator(1), kCurrentMark);
  }
};

QTEST_MAIN(RecordGridTest)
#include "RecordGridTest.moc"
