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
#include <memory>

#include "DialogScript.h"
#include "source/ReadFailure.h"
#include "ui/FailureText.h"
#include "ui/Translations.h"
#include "ui/Unit1.h"

namespace {

const QString kSources = QStringLiteral(MERROWIN_SOURCE_DIR);
const QString kCatalogues = QStringLiteral(MERROWIN_QM_DIR);
const QStringList kLanguages = {QStringLiteral("zh_CN"), QStringLiteral("en")};

struct Message {
  QString context;
  QString source;
  bool unfinished = false;
};

// Every message of a .ts file.
std::vector<Message> ReadMessages(const QString& path) {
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
      messages.push_back({context, {}, false});
    } else if (xml.name() == QLatin1String("source")) {
      messages.back().source = xml.readElementText();
    } else if (xml.name() == QLatin1String("translation")) {
      messages.back().unfinished =
          xml.attributes().value(QLatin1String("type")) == QLatin1String("unfinished");
    }
  }
  return messages;
}

}  // namespace

class TranslationsTest : public QObject {
  Q_OBJECT

 private slots:
  void catalogueFollowsTheLocale_data() {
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
    for (const QString& language : kLanguages) QTest::addRow("%s", qPrintable(language)) << language;
  }

  void everyTextIsTranslated() {
    QFETCH(QString, language);
    const QString ts = kSources + QStringLiteral("/ui/translations/merrowin_") + language + ".ts";
    const std::vector<Message> committed = ReadMessages(ts);
    QVERIFY2(!committed.empty(), qPrintable(ts));
    for (const Message& message : committed) {
      QVERIFY2(!message.unfinished, qPrintable(message.context + ": " + message.source));
    }
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral("merrowin_") + language, kCatalogues));
    std::vector<Message> marked = committed;
    const QString lupdate = QStringLiteral("/usr/lib/qt6/bin/lupdate");
    if (QFile::exists(lupdate)) {
      QTemporaryDir scratch;
      const QString fresh = scratch.filePath(QStringLiteral("fresh.ts"));
      QCOMPARE(QProcess::execute(lupdate, {QStringLiteral("-silent"), QStringLiteral("-I"), kSources,
                                           kSources + QStringLiteral("/ui"), QStringLiteral("-ts"),
                                           fresh}),
               0);
      marked = ReadMessages(fresh);
      QVERIFY(marked.size() >= committed.size());
    }
    for (const Message& message : marked) {
      const QString translated =
          translator.translate(message.context.toUtf8().constData(), message.source.toUtf8().constData());
      QVERIFY2(!translated.isEmpty(), qPrintable(language + " lacks " + message.context + ": " +
                                                 message.source));
    }
  }

  // Without a catalogue (the C locale) a failure reads exactly as the core words it.
  void untranslatedFailuresKeepTheCoresText() {
    QVERIFY(!merrowin::ui::WindowTranslated());
    const merrowin::ui::ConversionFailure outOfBounds("List index out of bounds (4)",
                                                      QStringLiteral("10"));
    // The error box's rule adds no full stop after ")".
    QCOMPARE(merrowin::ui::FailureText(outOfBounds), QStringLiteral("List index out of bounds (4)"));
    QCOMPARE(merrowin::ui::FailureText(merrowin::Failure("Icon image is not valid")),
             QStringLiteral("Icon image is not valid."));
  }

  // Last, as a translator stays installed: the window and its failures in plain Chinese.
  void chineseWindowAndFailures() {
    QVERIFY(merrowin::ui::InstallTranslations(*qApp, QLocale(QStringLiteral("zh_CN")), {kCatalogues}));
    QVERIFY(merrowin::ui::WindowTranslated());
    const merrowin::ui::ConversionFailure outOfBounds("List index out of bounds (4)",
                                                      QStringLiteral("10"));
    QCOMPARE(merrowin::ui::FailureText(outOfBounds),
             QStringLiteral("字段数 10 超过了工作表的列数 4。"));
    merrowin::ReadFailure noSheet;
    noSheet.kind = merrowin::ReadFailure::Kind::NoSheet1;
    noSheet.path = "/tmp/a.xls";
    noSheet.worksheets = {"数据", "说明"};
    QCOMPARE(merrowin::ui::FailureText(merrowin::WorkbookFailure(noSheet)),
             QStringLiteral("“/tmp/a.xls”中没有名为 sheet1 的工作表（它的工作表有：数据、说明）。"));
    QCOMPARE(merrowin::ui::FailureText(merrowin::Failure("'abc' is not a valid integer value")),
             QStringLiteral("“abc”不是有效的整数。"));
    // A failure of no known kind still reaches the user, in the core's words.
    QCOMPARE(merrowin::ui::FailureText(merrowin::Failure("Something new")),
             QStringLiteral("Something new."));

    DialogScript dialogs;
    merrowin::ui::TForm1 form;
    form.Button1->click();
    QCOMPARE(dialogs.MessageTexts(), QStringList({"目标文件和源文件不能为空，请重试"}));
    // OK reads 确定 in every box.
    QCOMPARE(dialogs.Messages().front().buttons, QStringList({"确定"}));
  }

  void englishWindow() {
    for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
      QCoreApplication::removeTranslator(translator);
      delete translator;
    }
    QVERIFY(merrowin::ui::InstallTranslations(*qApp, QLocale(QStringLiteral("en_US")), {kCatalogues}));
    DialogScript dialogs;
    merrowin::ui::TForm1 form;
    QCOMPARE(form.Button1->text(), QStringLiteral("Convert"));
    QCOMPARE(form.Edit1->toolTip(), QStringLiteral("The spreadsheet to convert"));
    QCOMPARE(form.SaveDialog1->nameFilters().value(0), QStringLiteral("KML file (*.kml)"));
    form.Edit1->setText(QStringLiteral("/nonexistent/a.xls"));
    form.Button1->click();
    QCOMPARE(dialogs.MessageTexts(),
             QStringList({"Cannot open workbook \"/nonexistent/a.xls\": No such file or directory."}));
  }
};

QTEST_MAIN(TranslationsTest)
#include "TranslationsTest.moc"
