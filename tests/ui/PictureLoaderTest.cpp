/*
 * Writes small files into a temporary folder, loads them with LoadPicture and compares the failure
 * text, where an empty text stands for success. Pictures are encoded by Qt or built by
 * Metafiles.h, so the test needs no fixture files. The rows of load_data show that the extension
 * alone picks the format and that content which does not fit it is refused. The file dialog's
 * filters and the name part of a path are checked separately.
 */
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include "Metafiles.h"
#include "source/Failure.h"
#include "ui/PictureLoader.h"

using merrowin::ui::FileNamePart;
using merrowin::ui::LoadPicture;
using merrowin::ui::PictureDialogFilters;

namespace {

// The buffer writes straight into `bytes`. If Qt has no writer for `format`, nothing is written
// and the result is empty.
QByteArray Encoded(const char* format) {
  QImage image(16, 12, QImage::Format_ARGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

// The failure text of loading `path`, empty when it loaded into a picture.
QString LoadFailure(const QString& path) {
  try {
    const QPixmap picture = LoadPicture(path);
    // A null pixmap without an exception gets a text of its own, so it cannot pass for a success.
    return picture.isNull() ? QStringLiteral("null picture") : QString();
  } catch (const merrowin::Failure& failure) {
    return QString::fromStdString(failure.what());
  }
}

}  // namespace

class PictureLoaderTest : public QObject {
  Q_OBJECT

 private slots:
  void load_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("failure");
    // 48 is the length of the text without its closing zero.
    const QByteArray junk("this is no picture at all, not even close to one", 48);
    QTest::addRow("png") << "a.png" << Encoded("png") << "";
    QTest::addRow("extension_in_upper_case") << "A.PNG" << Encoded("png") << "";
    QTest::addRow("bmp") << "a.bmp" << Encoded("bmp") << "";
    QTest::addRow("ico") << "a.ico" << Encoded("ico") << "";
    QTest::addRow("emf") << "a.emf" << metafiles::Emf() << "";
    QTest::addRow("wmf") << "a.wmf" << metafiles::Wmf() << "";
    // The content is a good PNG here and in the next rows, so the extension must be what is
    // refused. The message repeats it as written, capitals included.
    QTest::addRow("gif_is_unknown")
        << "icon.gif" << Encoded("png") << "Unknown picture file extension (.gif)";
    QTest::addRow("jpeg_is_unknown")
        << "a.JPG" << Encoded("png") << "Unknown picture file extension (.JPG)";
    QTest::addRow("no_extension") << "picture" << Encoded("png")
                                  << "Unknown picture file extension (.)";
    // The dot belongs to the folder, so the file itself has no extension.
    QTest::addRow("dot_in_folder_only")
        << "x.png/picture" << Encoded("png") << "Unknown picture file extension (.)";
    // Valid PNG bytes under the name .bmp fail, because the extension decides how they are read.
    QTest::addRow("content_not_examined")
        << "a.bmp" << Encoded("png") << "Bitmap image is not valid";
    QTest::addRow("bad_bmp") << "a.bmp" << junk << "Bitmap image is not valid";
    QTest::addRow("bad_ico") << "a.ico" << junk << "Icon image is not valid";
    QTest::addRow("bad_emf") << "a.emf" << junk << "Metafile is not valid";
    QTest::addRow("bad_wmf") << "a.wmf" << junk << "Metafile is not valid";
    QTest::addRow("empty_emf") << "a.emf" << QByteArray() << "Metafile is not valid";
    // The first 100 bytes hold the 88 of the header and 12 of the 24 that make up the rectangle
    // record, so the file breaks off inside a record.
    QTest::addRow("truncated_emf")
        << "a.emf" << metafiles::Emf().left(100) << "Metafile is not valid";
    QTest::addRow("bad_png") << "a.png" << junk << "Unable to read image data";
  }

  void load() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, failure);
    QTemporaryDir folder;
    const QString path = folder.filePath(name);
    // The name "x.png/picture" needs its folder made first, since QFile creates no folders.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    // Closing writes out what is still buffered; LoadPicture opens the file anew by its path.
    file.close();
    QCOMPARE(LoadFailure(path), failure);
  }

  void missingFileNamesPathAndReason() {
    QTemporaryDir folder;
    // The extension is a known one, so the failure comes from opening the file and not from its
    // name.
    const QString path = folder.filePath(QStringLiteral("gone.png"));
    QCOMPARE(LoadFailure(path),
             QStringLiteral("Cannot open file \"%1\". No such file or directory").arg(path));
  }

  void folderInsteadOfFile() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("dir.bmp"));
    // Makes a folder whose name ends in .bmp, which passes as a picture name and fails on being
    // opened.
    QVERIFY(QDir().mkpath(path));
    QCOMPARE(LoadFailure(path),
             QStringLiteral("Cannot open file \"%1\". Is a directory").arg(path));
  }

  void filtersNewestFormatFirst() {
    // The order counts: the filter for all formats comes first, then one for each of the five
    // extensions that load_data loads with success.
    QCOMPARE(PictureDialogFilters(),
             QStringList({"All (*.png *.bmp *.ico *.emf *.wmf)",
                          "Portable Network Graphics (*.png)", "Bitmaps (*.bmp)", "Icons (*.ico)",
                          "Enhanced Metafiles (*.emf)", "Metafiles (*.wmf)"}));
  }

  void fileNamePart_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::addRow("absolute") << "/home/u/pics/pin.png"
                              << "pin.png";
    QTest::addRow("bare_name") << "pin.png"
                               << "pin.png";
    QTest::addRow("chinese") << "/图片/标记.png"
                             << "标记.png";
    // What follows the last slash is the name, so a path ending in one has an empty name and not
    // "u".
    QTest::addRow("trailing_slash") << "/home/u/"
                                    << "";
  }

  void fileNamePart() {
    QFETCH(QString, path);
    QFETCH(QString, name);
    QCOMPARE(FileNamePart(path), name);
  }
};

QTEST_MAIN(PictureLoaderTest)
#include "PictureLoaderTest.moc"
