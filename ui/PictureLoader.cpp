/*
 * Loads a picture file into a pixmap, with the decoder chosen by the file's extension. LoadPicture
 * looks the extension up in PictureFormats, reads the whole file into memory, then hands the bytes
 * to DecodeRaster, or for metafiles converts them to SVG text that RenderSvg draws. A step that
 * fails throws a Failure. The format table also supplies the dialog filters, and a format added to
 * it needs its own branch in LoadPicture, because what no branch matches is treated as WMF.
 */
#include "ui/PictureLoader.h"

#include <fcntl.h>
#include <unistd.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <cerrno>
#include <optional>
#include <string>

#include "source/Failure.h"
#include "source/SystemError.h"
#include "ui/MetafileSvg.h"

namespace merrowin::ui {
namespace {

// Metafiles carry their own size, often in large logical units; previews need no more.
constexpr int kMaxMetafileSide = 512;

std::string Utf8(const QString& text) { return text.toStdString(); }

// The system's description of errno, without the trailing blanks, line breaks and full stops
// that would clash with the full stop the error box adds.
std::string SentenceErrorText(int error) {
  std::string text = SystemErrorText(error);
  while (!text.empty() &&
         (text.back() == ' ' || text.back() == '\n' || text.back() == '\r' || text.back() == '.')) {
    text.pop_back();
  }
  return text;
}

QByteArray ReadPictureFile(const QString& path) {
  const auto fail = [&path](int error) {
    return Failure(FailureKind::CannotOpenFile, {Utf8(path), SentenceErrorText(error)});
  };
  const int fd = ::open(path.toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    throw fail(errno);
  }
  QByteArray bytes;
  char chunk[65536];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    // A signal can interrupt a read before any byte arrives; that is no error, so it is tried
    // again.
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      // close may overwrite errno, so the read's error is kept first.
      const int error = errno;
      ::close(fd);
      throw fail(error);
    }
    if (got == 0) {
      break;
    }
    bytes.append(chunk, got);
  }
  ::close(fd);
  return bytes;
}

// `invalid` says what a picture that does not decode is; without it, Qt's reader says why.
QPixmap DecodeRaster(const QByteArray& bytes, const char* format,
                     std::optional<FailureKind> invalid) {
  QBuffer buffer;
  buffer.setData(bytes);
  QImageReader reader(&buffer, format);
  reader.setDecideFormatFromContent(false);
  const QImage image = reader.read();
  if (image.isNull()) {
    throw invalid ? Failure(*invalid) : Failure(FailureKind::Worded, {Utf8(reader.errorString())});
  }
  return QPixmap::fromImage(image);
}

QPixmap RenderSvg(const QByteArray& svg) {
  QSvgRenderer renderer(svg);
  // The metafile converters return empty text on failure, which ends here as the same error as SVG
  // that cannot be parsed.
  if (svg.isEmpty() || !renderer.isValid()) {
    throw Failure(FailureKind::MetafileInvalid);
  }
  QSize size = renderer.defaultSize();
  if (size.isEmpty()) {
    size = QSize(kMaxMetafileSide, kMaxMetafileSide);
  }
  // Only larger pictures shrink: 2000×1000 becomes 512×256, while 100×50 stays.
  if (size.width() > kMaxMetafileSide || size.height() > kMaxMetafileSide) {
    size.scale(kMaxMetafileSide, kMaxMetafileSide, Qt::KeepAspectRatio);
  }
  // Scaling 5000×2 gives 512×0, and an image with a zero side is null, so each side is at least 1.
  QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds uninitialised pixels.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  renderer.render(&painter);
  painter.end();
  return QPixmap::fromImage(image);
}

}  // namespace

// Built on the first call and kept, so the descriptions stay in the language in force then.
const std::vector<PictureFormat>& PictureFormats() {
  // Described in the user's language, once the window's catalogue is installed.
  static const std::vector<PictureFormat> formats = {
      {QStringLiteral("wmf"), QCoreApplication::translate("PictureLoader", "Metafiles")},
      {QStringLiteral("emf"), QCoreApplication::translate("PictureLoader", "Enhanced Metafiles")},
      {QStringLiteral("ico"), QCoreApplication::translate("PictureLoader", "Icons")},
      {QStringLiteral("bmp"), QCoreApplication::translate("PictureLoader", "Bitmaps")},
      {QStringLiteral("png"),
       QCoreApplication::translate("PictureLoader", "Portable Network Graphics")},
  };
  return formats;
}

QStringList PictureDialogFilters() {
  QStringList entries;
  QStringList patterns;
  // Walking backwards gives png, bmp, ico, emf, wmf.
  for (auto it = PictureFormats().rbegin(); it != PictureFormats().rend(); ++it) {
    const QString pattern = QStringLiteral("*.") + it->extension;
    entries << it->description + QStringLiteral(" (") + pattern + QLatin1Char(')');
    patterns << pattern;
  }
  // Qt's filters separate patterns by blanks where the classic dialogs used ";".
  entries.prepend(QCoreApplication::translate("PictureLoader", "All") + QStringLiteral(" (") +
                  patterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
  return entries;
}

// “a.b/icon” and “icon.” both give an empty extension, “.png” gives “png”.
QString PictureExtension(const QString& path) {
  const QString name = FileNamePart(path);
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? QString() : name.mid(dot + 1);
}

// Without a “/” lastIndexOf returns -1, so the part starts at 0 and is the whole path.
QString FileNamePart(const QString& path) {
  return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QPixmap LoadPicture(const QString& path) {
  // The error names the extension as written; only the comparison uses lower case, so “PNG” is
  // accepted.
  const QString extension = PictureExtension(path);
  const QString format = extension.toLower();
  bool known = false;
  for (const PictureFormat& candidate : PictureFormats()) {
    known = known || candidate.extension == format;
  }
  if (!known) {
    throw Failure(FailureKind::UnknownPictureExtension, {Utf8(extension)});
  }
  const QByteArray bytes = ReadPictureFile(path);
  if (format == QLatin1String("png")) {
    return DecodeRaster(bytes, "png", std::nullopt);
  }
  if (format == QLatin1String("bmp")) {
    return DecodeRaster(bytes, "bmp", FailureKind::BitmapInvalid);
  }
  if (format == QLatin1String("ico")) {
    return DecodeRaster(bytes, "ico", FailureKind::IconInvalid);
  }
  if (format == QLatin1String("emf")) {
    return RenderSvg(EnhancedMetafileToSvg(bytes));
  }
  // Only wmf is left, since the check above let no other extension through.
  return RenderSvg(WindowsMetafileToSvg(bytes));
}

}  // namespace merrowin::ui
