// The window's catalogues: every text the code marks has a finished translation in each .qm the
// build makes, the locale picks the catalogue, and a translated window speaks the catalogue's
// language, failures included, while the C locale keeps the designed texts.
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>
#include <algorithm>
#include <functional>
#include <memory>
#include <set>

#include "DialogScript.h"
#include "conversion/ColumnChoice.h"
#include "conversion/Messages.h"
#include "source/ReadFailure.h"
#include "ui/FailureText.h"
#include "ui/Translations.h"
#include "ui/Unit1.h"

namespace {

// The committed .ts files are read from the source tree, the .qm files from the folder the build
// makes them in. The build passes both paths in as macros, so the tests do not depend on the
// working folder.
const QString kSources = QStringLiteral(MERROWIN_SOURCE_DIR);
const QString kCatalogues = QStringLiteral(MERROWIN_QM_DIR);
// Languages that have a catalogue. Each names both merrowin_<language>.ts and
// merrowin_<language>.qm, and gets its own row in everyTextIsTranslated.
const QStringList kLanguages = {QStringLiteral("zh_CN"), QStringLiteral("en")};

// One <message> entry: the context and source text together are the key a translator looks it up
// by.
struct Message {
  QString context;
  QString source;
  // True only for an entry marked type="unfinished"; an entry with another type, or with none,
  // counts as finished.
  bool unfinished = false;
};

// Every message of a .ts file.
std::vector<Message> ReadMessages(const QString& path) {
  // Walks the start tags in document order. A context's name comes before its messages, so
  // `context` holds for every message until the next name. A file that cannot be opened gives an
  // empty list, and malformed XML ends the walk with what was read so far; callers must check for
  // emptiness themselves.
  std::vector<Message> messages;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return messages;
  QXmlStreamReader xml(&file);
  QString context;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == QLatin1String("name")) {
      context = xml.readElementText();
    } else if (xml.name() == QLatin1String("message")) {
      // Added as soon as the tag opens, because the source and translation tags inside it fill in
      // messages.back(), which needs an entry to be there.
      messages.push_back({context, {}, false});
    } else if (xml.name() == QLatin1String("source")) {
      messages.back().source = xml.readElementText();
    } else if (xml.name() == QLatin1String("translation")) {
      // Only the attribute is read. Whether the translation has any text is left to the lookup in
      // the built catalogue.
      messages.back().unfinished =
          xml.attributes().value(QLatin1String("type")) == QLatin1String("unfinished");
    }
  }
  return messages;
}

// One failure of every kind as its thrower raises it, with the details its sentence must show
// (a path holding "%2" catches a sentence filled in two passes).
struct ThrownFailure {
  // Names the row in a test's failure message.
  const char* name;
  // Throws rather than returns the failure, so that rows can raise different exception types and
  // all take the same way through Show.
  std::function<void()> raise;
  // Details the translated sentence must contain, word for word. Empty where the sentence has none
  // to show, or where the row does not check them.
  std::vector<std::string> shown;
};

// Used by both the untranslated and the Chinese run. Some kinds have two rows, for sentences that
// change with their details, such as a file that cannot be created with and without a reason. A
// new FailureKind needs a row here, or the count in everyKindOfFailureUntranslated fails.
std::vector<ThrownFailure> FailuresOfEveryKind() {
  using merrowin::Failure;
  using Kind = merrowin::FailureKind;
  // Only the path is set; the kind stays at ReadFailure's default. The lambda below captures it by
  // value, since it runs after this function has returned.
  merrowin::ReadFailure notSpreadsheet;
  notSpreadsheet.path = "/tmp/表 %2.xls";
  return {
      {"too many texts", [] { throw Failure(Kind::TooManyTexts); }, {}},
      {"column beyond the last", [] { throw Failure(Kind::ColumnBeyondLast); }, {}},
      {"bad delimiter", [] { throw Failure(Kind::BadDelimiter); }, {}},
      {"too many records", [] { throw Failure(Kind::TooManyRecords); }, {}},
      {"closed dataset", [] { throw Failure(Kind::ClosedDataset, {"mainCore"}); }, {}},
      {"list index", [] { throw Failure(Kind::ListIndexOutOfBounds, {"4"}); }, {"4"}},
      {"field count beyond the columns",
       [] {
         // The field count is given as text with a space in front. The row asks only for "10", so
         // it holds whether or not the space is kept.
         throw merrowin::ui::ConversionFailure(Failure(Kind::ListIndexOutOfBounds, {"4"}),
                                               QStringLiteral(" 10"));
       },
       {"4", "10"}},
      {"no room for the output",
       [] {
         // In order: the output path, the format, the space needed, the space left, and the place
         // that is short of it.
         throw Failure(Kind::NoRoomForOutput, {"/tmp/甲 %2.kmz", "KMZ", "33.5 TB", "9.8 GB", "/mnt/盘"});
       },
       {"/tmp/甲 %2.kmz", "KMZ", "33.5 TB", "9.8 GB", "/mnt/盘"}},
      {"stream write error", [] { throw Failure(Kind::StreamWriteError); }, {}},
      {"icon not found", [] { throw Failure(Kind::IconNotFound, {"/tmp/图 %2.png"}); }, {"/tmp/图 %2.png"}},
      {"icon unreadable",
       [] { throw Failure(Kind::IconUnreadable, {"/tmp/i %2.png", "Permission denied"}); },
       {"/tmp/i %2.png", "Permission denied"}},
      {"cannot create file",
       [] { throw Failure(Kind::CannotCreateFile, {"/tmp/o %2.kml", "Read-only file system"}); },
       {"/tmp/o %2.kml", "Read-only file system"}},
      {"cannot create file, no reason",
       [] { throw Failure(Kind::CannotCreateFile, {"/tmp/map %1.png", {}}); },
       {"/tmp/map %1.png"}},
      {"output is the workbook", [] { throw Failure(Kind::OutputIsWorkbook, {"/tmp/a %2.xls"}); },
       {"/tmp/a %2.xls"}},
      {"not an integer", [] { throw Failure(Kind::NotAnInteger, {"1O"}); }, {"1O"}},
      {"not enough memory", [] { throw Failure(Kind::NotEnoughMemory, {"/tmp/大 %2.xlsx"}); },
       {"/tmp/大 %2.xlsx"}},
      {"column not found", [] { throw merrowin::ColumnNotFound("经度2", {"名称", "经度"}); },
       {"经度2", "名称, 经度"}},
      {"column not found, no columns", [] { throw merrowin::ColumnNotFound("3", {}); }, {"3"}},
      {"cannot open file",
       [] { throw Failure(Kind::CannotOpenFile, {"/tmp/p %2.bmp", "No such file or directory"}); },
       {"/tmp/p %2.bmp", "No such file or directory"}},
      {"unknown picture extension", [] { throw Failure(Kind::UnknownPictureExtension, {"GIF"}); },
       {"GIF"}},
      {"bitmap invalid", [] { throw Failure(Kind::BitmapInvalid); }, {}},
      {"icon invalid", [] { throw Failure(Kind::IconInvalid); }, {}},
      {"metafile invalid", [] { throw Failure(Kind::MetafileInvalid); }, {}},
      {"unreadable workbook", [notSpreadsheet] { throw merrowin::WorkbookFailure(notSpreadsheet); },
       {"/tmp/表 %2.xls"}},
      // Worded by the window's catalogue already: shown as given.
      {"worded", [] { throw Failure(Kind::Worded, {"无法把图标复制到“/tmp/x.png”"}); }, {}},
  };
}

// What the error box says about the failure `row` raises, and the core's text of it.
struct ShownFailure {
  QString text;
  std::string core;
  // Also the value when nothing was thrown, so the kind alone does not prove that a row raised
  // anything; an empty `core` tells the two apart.
  merrowin::FailureKind kind = merrowin::FailureKind::Worded;
};

// Caught by reference, so FailureText gets the object as it was thrown, with whatever a derived
// type adds, and not a copy cut down to Failure. An exception that is not a Failure passes on to
// the caller.
ShownFailure Show(const ThrownFailure& row) {
  try {
    row.raise();
  } catch (const merrowin::Failure& failure) {
    return {merrowin::ui::FailureText(failure), failure.what(), failure.Kind()};
  }
  // Reached only if `raise` threw nothing. Both callers then fail: one on the empty core text, the
  // other because an empty text holds no Chinese.
  return {};
}

// A Han character or CJK punctuation.
bool HasChinese(const QString& text) {
  // U+3000 is where CJK punctuation begins, with the Han characters and full-width forms above it.
  // The curly quotes “ ” (U+201C, U+201D) lie below, so quotes around a path do not make an
  // English sentence pass.
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x3000; });
}

}  // namespace

// The slots share the application's installed translators, and Qt Test runs them in the order they
// are declared. Those before chineseWindowAndFailures need no translator installed; that slot
// installs the Chinese catalogue, the next two rely on it, and englishWindow takes it out before
// installing its own. Moving a slot, or running one of the dependent ones alone, changes what it
// sees.
class TranslationsTest : public QObject {
  Q_OBJECT

 private slots:
  void catalogueFollowsTheLocale_data() {
    // An empty catalogue means none is loaded and the designed texts stay. Every Chinese locale
    // here gets zh_CN, and a language without a catalogue, such as de_DE, falls back to English
    // rather than to the designed Chinese.
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("catalogue");
    QTest::addRow("C") << "C" << QString();
    QTest::addRow("POSIX") << "POSIX" << QString();
    QTest::addRow("zh_CN") << "zh_CN" << "zh_CN";
    QTest::addRow("zh_TW") << "zh_TW" << "zh_CN";
    QTest::addRow("zh_HK") << "zh_HK" << "zh_CN";
    QTest::addRow("en_US") << "en_US" << "en";
    QTest::addRow("en_GB") << "en_GB" << "en";
    QTest::addRow("de_DE") << "de_DE" << "en";
  }

  void catalogueFollowsTheLocale() {
    QFETCH(QString, locale);
    QFETCH(QString, catalogue);
    QCOMPARE(merrowin::ui::CatalogueFor(QLocale(locale)), catalogue);
  }

  // The sources hold no unfinished entry, and each built catalogue translates every text the
  // code marks today (found afresh by lupdate, so a text added without a translation fails).
  void everyTextIsTranslated_data() {
    QTest::addColumn<QString>("language");
    // addRow takes a printf format, so the language goes in as an argument and not as the format
    // itself.
    for (const QString& language : kLanguages) QTest::addRow("%s", qPrintable(language)) << language;
  }

  // Goes from the committed .ts to the built .qm to the code: no entry may be unfinished, the .qm
  // must load, and it must hold a translation for each marked text.
  void everyTextIsTranslated() {
    QFETCH(QString, language);
    const QString ts = kSources + QStringLiteral("/ui/translations/merrowin_") + language + ".ts";
    const std::vector<Message> committed = ReadMessages(ts);
    // ReadMessages gives an empty list for a file it cannot open, and the loop below would then
    // pass without checking anything.
    QVERIFY2(!committed.empty(), qPrintable(ts));
    for (const Message& message : committed) {
      QVERIFY2(!message.unfinished, qPrintable(message.context + ": " + message.source));
    }
    // Loaded but never installed: it is asked directly, so the application stays untranslated for
    // the slots that follow.
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral("merrowin_") + language, kCatalogues));
    // Where lupdate is not at this path, the committed entries stand in, and the test then shows
    // only that the .qm matches the .ts.
    std::vector<Message> marked = committed;
    const QString lupdate = QStringLiteral("/usr/lib/qt6/bin/lupdate");
    if (QFile::exists(lupdate)) {
      // Removed with its contents at the end of this block, so the fresh file must be read before
      // then.
      QTemporaryDir scratch;
      const QString fresh = scratch.filePath(QStringLiteral("fresh.ts"));
      // Scans the ui folder, with the source root as an include path. QProcess::execute gives a
      // negative number when the program cannot start or crashes, so those cases fail here too.
      QCOMPARE(QProcess::execute(lupdate, {QStringLiteral("-silent"), QStringLiteral("-I"), kSources,
                                           kSources + QStringLiteral("/ui"), QStringLiteral("-ts"),
                                           fresh}),
               0);
      marked = ReadMessages(fresh);
      // Fewer fresh texts than committed ones means that the .ts keeps entries the code no longer
      // marks, or that the scan found too little to be a check.
      QVERIFY(marked.size() >= committed.size());
    }
    for (const Message& message : marked) {
      // A QTranslator gives an empty string for a text it does not have, where tr() would fall
      // back to the source text and hide the gap.
      const QString translated =
          translator.translate(message.context.toUtf8().constData(), message.source.toUtf8().constData());
      QVERIFY2(!translated.isEmpty(), qPrintable(language + " lacks " + message.context + ": " +
                                                 message.source));
    }
  }

  // Without a catalogue (the C locale) a failure reads exactly as the core words it.
  void untranslatedFailuresKeepTheCoresText() {
    QVERIFY(!merrowin::ui::WindowTranslated());
    // The field count 10 is carried along but does not appear in the untranslated sentence, which
    // shows only the 4. The Chinese sentence, tested below, uses both.
    const merrowin::ui::ConversionFailure outOfBounds(
        merrowin::Failure(merrowin::FailureKind::ListIndexOutOfBounds, {"4"}), QStringLiteral("10"));
    // The error box's rule adds no full stop after ")".
    QCOMPARE(merrowin::ui::FailureText(outOfBounds), QStringLiteral("List index out of bounds (4)"));
    QCOMPARE(merrowin::ui::FailureText(merrowin::Failure(merrowin::FailureKind::IconInvalid)),
             QStringLiteral("Icon image is not valid."));
  }

  // Untranslated, every kind reads as the core words it (the command line's text).
  void everyKindOfFailureUntranslated() {
    QVERIFY(!merrowin::ui::WindowTranslated());
    std::set<merrowin::FailureKind> kinds;
    for (const ThrownFailure& row : FailuresOfEveryKind()) {
      const ShownFailure shown = Show(row);
      kinds.insert(shown.kind);
      // Without this, a row that threw nothing would compare two texts that both come from an
      // empty failure.
      QVERIFY2(!shown.core.empty(), row.name);
      QCOMPARE(shown.text, QString::fromStdString(merrowin::FailureDisplayText(shown.core)));
    }
    // Worded has to stay the last enumerator, with the kinds numbered from 0 without gaps: if its
    // value were 9, ten different kinds would have to turn up. Counting a set keeps kinds with two
    // rows from making up for one that has none.
    QCOMPARE(kinds.size(), static_cast<std::size_t>(merrowin::FailureKind::Worded) + 1);
  }

  // Last, as a translator stays installed: the window and its failures in plain Chinese.
  void chineseWindowAndFailures() {
    // The translators this installs belong to qApp and outlive the slot; englishWindow finds them
    // as its children.
    QVERIFY(merrowin::ui::InstallTranslations(*qApp, QLocale(QStringLiteral("zh_CN")), {kCatalogues}));
    QVERIFY(merrowin::ui::WindowTranslated());
    const merrowin::ui::ConversionFailure outOfBounds(
        merrowin::Failure(merrowin::FailureKind::ListIndexOutOfBounds, {"4"}), QStringLiteral("10"));
    // Both numbers are used here: 10 from the conversion's field count, 4 from the failure's own
    // detail.
    QCOMPARE(merrowin::ui::FailureText(outOfBounds),
             QStringLiteral("字段数 10 超过了工作表的列数 4。"));
    merrowin::ReadFailure noSheet;
    noSheet.kind = merrowin::ReadFailure::Kind::NoSheet1;
    noSheet.path = "/tmp/a.xls";
    noSheet.worksheets = {"数据", "说明"};
    QCOMPARE(merrowin::ui::FailureText(merrowin::WorkbookFailure(noSheet)),
             QStringLiteral("“/tmp/a.xls”中没有名为 sheet1 的工作表（它的工作表有：数据、说明）。"));
    QCOMPARE(merrowin::ui::FailureText(merrowin::Failure(merrowin::FailureKind::NotAnInteger, {"abc"})),
             QStringLiteral("“abc”不是有效的整数。"));
    // A failure of no known kind still reaches the user, in the core's words.
    QCOMPARE(merrowin::ui::FailureText(std::runtime_error("Something new")),
             QStringLiteral("Something new."));

    // Declared before the form, so it is in place before the window exists and is destroyed after
    // it.
    DialogScript dialogs;
    merrowin::ui::TForm1 form;
    // The test has filled in neither file box, so the click brings up a message instead of a
    // conversion.
    form.Button1->click();
    QCOMPARE(dialogs.MessageTexts(), QStringList({"目标文件和源文件不能为空，请重试"}));
    // OK reads 确定 in every box.
    QCOMPARE(dialogs.Messages().front().buttons, QStringList({"确定"}));
  }

  // Every kind of failure the readers and the column choice raise reads in Chinese, the
  // reader's account of the damage included. Still under the Chinese catalogue.
  void everyFailureKindInChinese() {
    using Kind = merrowin::ReadFailure::Kind;
    // Builds a ReadFailure and returns its finished sentence. What `detail` holds depends on the
    // kind: a sheet's name, an encoding's name, or an English phrase about the limit or the
    // damage. The offset shows only in the Undecodable and Damaged sentences; the other rows pass
    // 0.
    const auto workbook = [](Kind kind, std::string path, std::string detail, std::uint64_t offset,
                             std::vector<std::string> worksheets) {
      merrowin::ReadFailure failure;
      failure.kind = kind;
      failure.path = std::move(path);
      failure.detail = std::move(detail);
      failure.offset = offset;
      failure.worksheets = std::move(worksheets);
      return merrowin::ui::FailureText(merrowin::WorkbookFailure(failure));
    };
    // The sentences are made while this array is being filled, so the Chinese catalogue must be
    // installed by then. An English phrase has to come out in Chinese with its figures and part
    // names kept: "has more than 16,384 columns (row 2)" becomes “超过 16,384 列（第 2 行）”. The phrases
    // are written out here, not taken from a reader.
    const struct {
      const char* name;
      QString shown;
      const char* expected;
    } rows[] = {
        {"sheet not found", workbook(Kind::SheetNotFound, "/tmp/a.xls", "数据2", 0, {"数据", "说明"}),
         "找不到工作表“数据2”；工作簿里的工作表有：数据、说明。"},
        {"sheet not found, no sheets", workbook(Kind::SheetNotFound, "/tmp/a.xls", "2", 0, {}),
         "找不到工作表“2”；工作簿里没有工作表。"},
        {"unknown encoding", workbook(Kind::UnknownEncoding, "/tmp/a.csv", "KLINGON", 0, {}),
         "无法读取“/tmp/a.csv”：没有名为“KLINGON”的文字编码。"},
        {"undecodable", workbook(Kind::Undecodable, "/tmp/a.csv", "UTF-8", 17, {}),
         "“/tmp/a.csv”不能按 UTF-8 编码读取：位置 17 处的字节不是这种编码的字符。"},
        {"not text", workbook(Kind::NotText, "/tmp/a.csv", {}, 0, {}),
         "“/tmp/a.csv”不是文本文件：其中有 NUL 字符。"},
        {"too many rows", workbook(Kind::BeyondLimits, "/tmp/a.csv", "has more than 1,048,576 rows", 0, {}),
         "“/tmp/a.csv”超过 1,048,576 行。"},
        {"too many columns",
         workbook(Kind::BeyondLimits, "/tmp/a.csv", "has more than 16,384 columns (row 2)", 0, {}),
         "“/tmp/a.csv”超过 16,384 列（第 2 行）。"},
        {"text cell too long",
         workbook(Kind::BeyondLimits, "/tmp/a.csv",
                  "has a cell longer than 32,767 characters (row 3, column 2)", 0, {}),
         "“/tmp/a.csv”有一个单元格超过 32,767 个字符（第 3 行，第 2 列）。"},
        {"checksum",
         workbook(Kind::Damaged, "/tmp/a.xlsx",
                  "the zip member xl/worksheets/sheet1.xml fails its checksum", 4096, {}),
         "“/tmp/a.xlsx”已损坏：在位置 4096 处 zip 成员 xl/worksheets/sheet1.xml 的校验和（CRC-32）不符。"},
        {"workbook cell too long",
         workbook(Kind::Damaged, "/tmp/a.xlsx",
                  "the part xl/worksheets/sheet1.xml has a cell longer than 32,767 characters", 100, {}),
         "“/tmp/a.xlsx”已损坏：在位置 100 处 部件 xl/worksheets/sheet1.xml 有一个单元格超过 32,767 个字符。"},
        {"start tag too large",
         workbook(Kind::Damaged, "/tmp/a.ods", "the part content.xml holds a value too large to read", 9, {}),
         "“/tmp/a.ods”已损坏：在位置 9 处 部件 content.xml 含有一个大得无法读取的值。"},
        {"cell listed twice",
         workbook(Kind::Damaged, "/tmp/a.xlsx", "the part xl/worksheets/sheet1.xml has the cell B2 twice", 7, {}),
         "“/tmp/a.xlsx”已损坏：在位置 7 处 部件 xl/worksheets/sheet1.xml 单元格 B2 出现了两次。"},
        {"xls record", workbook(Kind::Damaged, "/tmp/a.xls", "a number cell is cut short", 512, {}),
         "“/tmp/a.xls”已损坏：在位置 512 处 一个数字单元格不完整。"},
        {"column not found",
         merrowin::ui::FailureText(merrowin::ColumnNotFound("经度2", {"名称", "经度"})),
         "找不到列“经度2”；表中的列有：名称, 经度。"},
        {"no room for the output",
         merrowin::ui::FailureText(merrowin::Failure(merrowin::FailureKind::NoRoomForOutput,
                                                     {"/tmp/o.kml", "KML", "33.5 TB", "9.8 GB", "/tmp"})),
         "无法创建文件“/tmp/o.kml”：这个 KML 文件大约需要 33.5 TB，而 /tmp 上只剩 9.8 GB 的空间。"},
        {"column not found, no columns",
         merrowin::ui::FailureText(merrowin::ColumnNotFound("3", {})), "找不到列“3”；工作表里没有列。"},
    };
    for (const auto& row : rows) {
      // QVERIFY2 rather than QCOMPARE, so that the message can name the row. The first mismatch
      // ends the slot, leaving later rows unchecked.
      QVERIFY2(row.shown == QString::fromUtf8(row.expected),
               qPrintable(QString::fromUtf8(row.name) + ": " + row.shown));
    }
  }

  // Every kind reads in Chinese, not in the core's English (Chinese beside the details), with its
  // details given whole.
  // Still under the Chinese catalogue.
  void everyKindOfFailureInChinese() {
    QVERIFY(merrowin::ui::WindowTranslated());
    for (const ThrownFailure& row : FailuresOfEveryKind()) {
      const ShownFailure shown = Show(row);
      // A copy to cut the details out of, while shown.text stays whole for the messages.
      QString wording = shown.text;
      for (const std::string& detail : row.shown) {
        const QString text = QString::fromStdString(detail);
        QVERIFY2(wording.contains(text), qPrintable(QString::fromUtf8(row.name) + ": " + shown.text));
        // Details may be Chinese themselves: the 表 in "/tmp/表 %2.xls" would let an English
        // sentence pass, so only what is left over is judged. As each detail is cut before the
        // next is looked for, one that appears only inside an earlier detail would not be found.
        wording.remove(text);
      }
      QVERIFY2(HasChinese(wording), qPrintable(QString::fromUtf8(row.name) + ": " + shown.text));
    }
  }

  void englishWindow() {
    // Qt asks the newest translator first and then the older ones, so with the Chinese catalogue
    // left in place a text lacking in the English one could still come out in Chinese.
    // findChildren returns a list of its own, which makes deleting the children during the loop
    // possible.
    for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
      QCoreApplication::removeTranslator(translator);
      delete translator;
    }
    QVERIFY(merrowin::ui::InstallTranslations(*qApp, QLocale(QStringLiteral("en_US")), {kCatalogues}));
    DialogScript dialogs;
    // Built after the catalogue is installed, as its texts are already expected in English
    // straight after construction.
    merrowin::ui::TForm1 form;
    QCOMPARE(form.Button1->text(), QStringLiteral("Convert"));
    QCOMPARE(form.Edit1->toolTip(), QStringLiteral("The spreadsheet to convert"));
    // value(0) gives an empty string when there are no filters, so the comparison fails instead of
    // reading past the end.
    QCOMPARE(form.SaveDialog1->nameFilters().value(0), QStringLiteral("KML file (*.kml)"));
    // A path that does not exist makes the open fail, and the system's reason has to end up inside
    // the translated sentence.
    form.Edit1->setText(QStringLiteral("/nonexistent/a.xls"));
    form.Button1->click();
    QCOMPARE(dialogs.MessageTexts(),
             QStringList({"Cannot open workbook \"/nonexistent/a.xls\": No such file or directory."}));
  }
};

// Creates the application object that qApp, the translators and the window need before any slot
// runs.
QTEST_MAIN(TranslationsTest)
#include "TranslationsTest.moc"
