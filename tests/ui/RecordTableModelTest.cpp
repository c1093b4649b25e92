/*
 * Checks RecordTableModel without a view, as the layer between a grid and a record source. Each
 * test opens its own source and builds the model on it, then changes records through the model and
 * reads the outcome from the model, the source or the emitted signals. An edit belongs to the
 * source's current record: setData moves there and starts it, and moving the cursor or completing
 * the edit posts it. In most tests a QAbstractItemModelTester watches the model and turns any
 * breach of the Qt model rules into a test failure.
 */
#include <QAbstractItemModelTester>
#include <QColor>
#include <QSignalSpy>
#include <QTest>

#include "conversion/Place.h"
#include "source/Failure.h"
#include "source/MemoryRecordSource.h"
#include "ui/RecordTableModel.h"

using merrowin::MemoryRecordSource;
using merrowin::Value;
using merrowin::ui::RecordTableModel;

namespace {

// Two fields, three records: the smallest table where first, middle and last rows differ.
void OpenPlaces(MemoryRecordSource& source) {
  // The values run record by record; the third record's Lon is an empty Value, which gives the
  // tests a blank number cell.
  source.Open(merrowin::MakeTable({"Name", "Lon"}, {Value{std::string("甲")}, Value{116.5}, Value{std::string("乙")},
                                Value{121.25}, Value{std::string("丙")}, Value{}}));
}

// Goes by the model's own row count, so a row too many or too few shows up as a list of the wrong
// length.
QStringList Column(const RecordTableModel& model, int column) {
  QStringList texts;
  for (int row = 0; row < model.rowCount(); ++row) {
    texts << model.data(model.index(row, column)).toString();
  }
  return texts;
}

}  // namespace

class RecordTableModelTest : public QObject {
  Q_OBJECT

 private slots:
  void closedSourceIsEmpty() {
    MemoryRecordSource source("mainCore");
    RecordTableModel model(source);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), 0);
    QVERIFY(!model.headerData(0, Qt::Horizontal).isValid());
  }

  void cellsAndTitlesComeFromTheSource() {
    MemoryRecordSource source;
    OpenPlaces(source);
    RecordTableModel model(source);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 3);
    // The table is flat: a cell used as parent must report no children, or views would take it for
    // a tree.
    QCOMPARE(model.rowCount(model.index(0, 0)), 0);
    QCOMPARE(model.columnCount(model.index(0, 0)), 0);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Lon"));
    QCOMPARE(Column(model, 0), QStringList({"甲", "乙", "丙"}));
    QCOMPARE(Column(model, 1), QStringList({"116.5", "121.25", ""}));
    QVERIFY(!model.data(model.index(0, 0), Qt::DecorationRole).isValid());
    // Row 3 is one past the last record and must give an invalid value.
    QVERIFY(!model.data(model.index(3, 0)).isValid());
    // The record indicator marks the current record only.
    QCOMPARE(model.headerData(0, Qt::Vertical).toString(), QStringLiteral("\u25B6"));
    QCOMPARE(model.headerData(1, Qt::Vertical).toString(), QString());
  }

  void editIsPostedWhenTheCursorLeavesTheRecord() {
    MemoryRecordSource source;
    OpenPlaces(source);
    RecordTableModel model(source);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QVERIFY(model.setData(model.index(1, 0), QStringLiteral("北京")));
    QCOMPARE(changed.size(), 1);
    // The cursor stood on record 0; setData on row 1 has moved it, since only the current record
    // can be edited.
    QCOMPARE(source.CurrentRecord(), 1);
    QVERIFY(source.Editing());
    QCOMPARE(model.headerData(1, Qt::Vertical).toString(), QStringLiteral("I"));
    model.MoveCursor(2);
    QVERIFY(!source.Editing());
    // FieldText reads the current record, so the source has to go back to record 1 before the
    // posted text can be checked.
    source.MoveTo(1);
    QCOMPARE(source.FieldText(0), std::string("北京"));
  }

  void typedTextKeepsNumbersNumbers_data() {
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("coordinate");
    QTest::addRow("unchanged_text") << ","
                                    << "116,5"
                                    << "116.5";
    QTest::addRow("new_number_point") << "."
                                      << "117.25"
                                      << "117.25";
    QTest::addRow("new_number_comma") << ","
                                      << "117,25"
                                      << "117.25";
    QTest::addRow("not_a_number") << "."
                                  << "东经117"
                                  << "东经117";
    QTest::addRow("trailing_blank") << "."
                                    << "117 "
                                    << "117 ";
  }

  // Typed text that reads as a number in the current locale must come out as that number, and
  // anything else must stay as typed. With a comma as separator "117,25" gives "117.25", whereas
  // "117 " keeps its blank and remains text.
  void typedTextKeepsNumbersNumbers() {
    QFETCH(QString, separator);
    QFETCH(QString, typed);
    QFETCH(QString, coordinate);
    MemoryRecordSource source;
    merrowin::LocaleFormats formats;
    formats.decimalSeparator = separator.toStdString();
    source.SetLocaleFormats(formats);
    OpenPlaces(source);
    RecordTableModel model(source);
    QVERIFY(model.setData(model.index(0, 1), typed));
    // With a comma separator the cell already shows 116.5 as "116,5", so typing that same text
    // must not start an edit.
    QCOMPARE(source.Editing(), typed != QStringLiteral("116,5"));
    QCOMPARE(QString::fromStdString(merrowin::CoordinateFieldText(source, 1)), coordinate);
  }

  void coordinateProblemsShowInTheirCells() {
    MemoryRecordSource source;
    // Record 0 has a latitude above 90, stored as text with a leading blank; record 1 has a
    // negative latitude, and record 2 a longitude in degrees and minutes. The last two are valid
    // and must stay unmarked.
    source.Open(merrowin::MakeTable(
        {"名称", "经度", "纬度"},
        {Value{std::string("北京")}, Value{116.4}, Value{std::string(" 95.2")},
         Value{std::string("深圳")}, Value{114.06}, Value{-22.54}, Value{std::string("重庆")},
         Value{std::string("106°33'")}, Value{29.56}}));
    RecordTableModel model(source);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const auto tip = [&](int row, int column) {
      return model.data(model.index(row, column), Qt::ToolTipRole).toString();
    };
    // The exact colour is compared, so some other background does not pass for the problem mark.
    const auto marked = [&](int row, int column) {
      const QVariant background = model.data(model.index(row, column), Qt::BackgroundRole);
      return background.isValid() && background.value<QColor>() == QColor(255, 218, 218);
    };
    // This pair is not reported as swapped: its longitude, 116.4, could not be a latitude either,
    // so only the range of 95.2 is at fault.
    QCOMPARE(tip(0, 2), QStringLiteral("纬度 95.2 超出 -90～90"));
    QVERIFY(marked(0, 2));
    QVERIFY(!marked(0, 1) && !marked(0, 0));
    QCOMPARE(tip(0, 1), QString());
    QVERIFY(!marked(1, 1) && !marked(1, 2) && !marked(2, 1) && !marked(2, 2));
    QVERIFY(model.setData(model.index(1, 1), QStringLiteral("abc")));
    QCOMPARE(tip(1, 1), QStringLiteral("经度“abc”不是坐标"));
    QVERIFY(marked(1, 1) && !marked(1, 2));
    // Typing a latitude that makes the pair look swapped marks the longitude cell too.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QVERIFY(model.setData(model.index(2, 1), QStringLiteral("29.56")));
    // 29.56 is within range both as longitude and as latitude, so the pair is still plain at this
    // point.
    QVERIFY(!marked(2, 1) && !marked(2, 2));
    QVERIFY(model.setData(model.index(2, 2), QStringLiteral("106.55")));
    // Now 106.55 is too large for a latitude, but exchanging it with 29.56 would give a valid
    // pair, so both cells get the swapped message instead of a range message.
    QCOMPARE(tip(2, 1), QStringLiteral("经纬度可能颠倒"));
    QCOMPARE(tip(2, 2), QStringLiteral("经纬度可能颠倒"));
    const QList<QVariant> last = changed.back();
    // Only column 2 was typed into, yet the last signal must span columns 1 and 2 and name the
    // background role; otherwise a view would not repaint the longitude cell.
    QCOMPARE(last.at(0).toModelIndex(), model.index(2, 1));
    QCOMPARE(last.at(1).toModelIndex(), model.index(2, 2));
    QVERIFY(last.at(2).value<QList<int>>().contains(Qt::BackgroundRole));
    // An appended record stays plain until something is typed into it.
    model.AppendRow();
    QVERIFY(!marked(3, 1) && !marked(3, 2));
    // Typing just the name ends the untouched state, and from then on the two empty coordinates
    // are reported.
    QVERIFY(model.setData(model.index(3, 0), QStringLiteral("新")));
    QCOMPARE(tip(3, 1), QStringLiteral("经度为空"));
    QCOMPARE(tip(3, 2), QStringLiteral("纬度为空"));
  }

  void untouchedAppendedRecordIsDropped() {
    MemoryRecordSource source;
    OpenPlaces(source);
    RecordTableModel model(source);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.AppendRow();
    // The new record is a row at once and becomes the current one, marked "*", although nothing
    // has been typed into it.
    QCOMPARE(model.rowCount(), 4);
    QCOMPARE(source.CurrentRecord(), 3);
    QCOMPARE(model.headerData(3, Qt::Vertical).toString(), QStringLiteral("*"));
    QVERIFY(model.HasUntouchedAppend());
    model.DropUntouchedAppend();
    QCOMPARE(model.rowCount(), 3);
    // The source is checked too, because the blank record must be gone there and not merely hidden
    // by the model.
    QCOMPARE(source.RecordCount(), 3);
    // Leaving it for another row drops it just the same.
    model.AppendRow();
    model.MoveCursor(0);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(source.CurrentRecord(), 0);
  }

  void typedAppendedRecordIsKept() {
    MemoryRecordSource source;
    OpenPlaces(source);
    RecordTableModel model(source);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.AppendRow();
    // Typing what the cell already holds is no change.
    QVERIFY(model.setData(model.index(3, 1), QString()));
    QVERIFY(model.HasUntouchedAppend());
    // The first real change. From here on DropUntouchedAppend must leave the record alone, and
    // CompleteEdit posts it as the fourth.
    QVERIFY(model.setData(model.index(3, 0), QStringLiteral("丁")));
    model.DropUntouchedAppend();
    model.CompleteEdit();
    QCOMPARE(source.RecordCount(), 4);
    QCOMPARE(Column(model, 0), QStringList({"甲", "乙", "丙", "丁"}));
  }

  void deleteRemovesTheCurrentRecord() {
    MemoryRecordSource source;
    OpenPlaces(source);
    RecordTableModel model(source);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    model.MoveCursor(1);
    model.DeleteCurrentRow();
    QCOMPARE(removed.size(), 1);
    QCOMPARE(Column(model, 0), QStringList({"甲", "丙"}));
    // The record after the deleted one moves up into its place, so the cursor stays at 1 and now
    // stands on "丙".
    QCOMPARE(source.CurrentRecord(), 1);
    // An appended record is only dropped, the one before it stays.
    model.AppendRow();
    // Deleting while the appended row is current must remove that row alone, so the same two names
    // remain.
    model.DeleteCurrentRow();
    QCOMPARE(Column(model, 0), QStringList({"甲", "丙"}));
  }

  void failedOpenLeavesTheGridEmpty() {
    MemoryRecordSource source("mainCore");
    OpenPlaces(source);
    RecordTableModel model(source);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    bool failed = false;
    // The exception is caught and noted in a flag so that the test can go on to inspect the model
    // afterwards.
    try {
      model.OpenWorkbook("/nonexistent/none.xls");
    } catch (const merrowin::Failure&) {
      failed = true;
    }
    QVERIFY(failed);
    // Exactly one reset tells attached views to forget the three places; the earlier table does
    // not come back when opening fails.
    QCOMPARE(reset.size(), 1);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), 0);
  }
};

QTEST_MAIN(RecordTableModelTest)
#include "RecordTableModelTest.moc"
