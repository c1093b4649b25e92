#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include "source/Failure.h"
#include "source/MemoryRecordSource.h"
#include "ui/RecordTableModel.h"

using merrowin::MemoryRecordSource;
using merrowin::Value;
using merrowin::ui::RecordTableModel;

namespace {

// Two fields, three records: the smallest table where first, middle and last rows differ.
void OpenPlaces(MemoryRecordSource& source) {
  source.Open(merrowin::MakeTable({"Name", "Lon"}, {Value{std::string("甲")}, Value{116.5}, Value{std::string("乙")},
                                Value{121.25}, Value{std::string("丙")}, Value{}}));
}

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
    QCOMPARE(model.rowCount(model.index(0, 0)), 0);
    QCOMPARE(model.columnCount(model.index(0, 0)), 0);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Lon"));
    QCOMPARE(Column(model, 0), QStringList({"甲", "乙", "丙"}));
    QCOMPARE(Column(model, 1), QStringList({"116.5", "121.25", ""}));
    QVERIFY(!model.data(model.index(0, 0), Qt::DecorationRole).isValid());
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
    QCOMPARE(source.CurrentRecord(), 1);
    QVERIFY(source.Editing());
    QCOMPARE(model.headerData(1, Qt::Vertical).toString(), QStringLiteral("I"));
    model.MoveCursor(2);
    QVERIFY(!source.Editing());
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
    QCOMPARE(source.Editing(), typed != QStringLiteral("116,5"));
    QCOMPARE(QString::fromStdString(source.FieldCoordinateText(1)), coordinate);
  }

  void untouchedAppendedRecordIsDropped() {
    MemoryRecordSource source;
    OpenPlaces(source);
    RecordTableModel model(source);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.AppendRow();
    QCOMPARE(model.rowCount(), 4);
    QCOMPARE(source.CurrentRecord(), 3);
    QCOMPARE(model.headerData(3, Qt::Vertical).toString(), QStringLiteral("*"));
    QVERIFY(model.HasUntouchedAppend());
    model.DropUntouchedAppend();
    QCOMPARE(model.rowCount(), 3);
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
    QCOMPARE(source.CurrentRecord(), 1);
    // An appended record is only dropped, the one before it stays.
    model.AppendRow();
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
    try {
      model.OpenWorkbook("/nonexistent/none.xls");
    } catch (const merrowin::Failure&) {
      failed = true;
    }
    QVERIFY(failed);
    QCOMPARE(reset.size(), 1);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), 0);
  }
};

QTEST_MAIN(RecordTableModelTest)
#include "RecordTableModelTest.moc"
