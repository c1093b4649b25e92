/*
 * Turns the packed base map file into layers of features, parts and points, and keeps one copy for
 * the whole program. SharedBaseMap looks for the file, LoadBaseMap reads its bytes, and
 * ReadBaseMap checks the magic, unpacks the rest and reads layer after layer through a single
 * ByteReader. Damage is thrown as a Failure from wherever it is noticed; SharedBaseMap turns that
 * into a text stored beside an empty map.
 */
#include "ui/map/BaseMap.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <string>

#include "source/Failure.h"
#include "source/ByteReader.h"

namespace merrowin::ui {
namespace {

using detail::ByteReader;

constexpr std::string_view kMagic = "MRWMAP01";
// Points are stored in the world square (MapViewport.h), its side divided into 2^22 units.
constexpr std::int64_t kUnitsPerSide = std::int64_t{1} << 22;
// A power of two, so the scaling is exact in a double: unit 2097152 becomes 0.5.
constexpr double kSidePerUnit = 1.0 / static_cast<double>(kUnitsPerSide);
// Serves both as the highest kind number, counted from 1, and as the largest number of layers in a
// file.
constexpr int kLayerKinds = 5;

// A base-128 unsigned integer of at most 32 bits; longer ones fail the reader.
std::uint32_t Varint(ByteReader& reader) {
  // Seven bits a byte, lowest first, with the top bit set while more follow: 0xAC 0x02 gives 44 +
  // (2 << 7) = 300.
  std::uint32_t value = 0;
  for (int shift = 0; shift < 35; shift += 7) {
    const std::uint8_t byte = reader.U8();
    value |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0) return value;
  }
  reader.Bytes(reader.Remaining() + 1);  // makes the failure sticky at this offset
  return 0;
}

// Undoes the folding of signs into the lowest bit, which keeps small negative steps short: 0, 1,
// 2, 3 become 0, -1, 1, -2.
std::int32_t Zigzag(std::uint32_t value) {
  return static_cast<std::int32_t>(value >> 1) ^ -static_cast<std::int32_t>(value & 1);
}

[[noreturn]] void Damaged(std::size_t offset) {
  throw Failure(FailureKind::Worded,
                {QCoreApplication::translate("BaseMap", "The base map is damaged (offset %1).")
                     .arg(offset)
                     .toStdString()});
}

// Reads one layer. Every count is checked against the bytes left before it is trusted: a
// feature, part or point takes at least one, two or two bytes.
BaseMapLayer ReadLayer(ByteReader& reader) {
  BaseMapLayer layer;
  const std::uint8_t kind = reader.U8();
  if (kind < 1 || kind > kLayerKinds) Damaged(reader.Offset());
  layer.kind = static_cast<BaseMapLayerKind>(kind);
  const std::uint32_t features = Varint(reader);
  const std::uint32_t parts = Varint(reader);
  const std::uint32_t points = Varint(reader);
  // The remaining bytes are halved rather than the counts doubled, as a doubled 32-bit count could
  // wrap around and pass. This has to stand before the reserves, which would otherwise allocate
  // whatever a damaged file asks for.
  if (!reader.Ok() || features > reader.Remaining() || parts > reader.Remaining() / 2 ||
      points > reader.Remaining() / 2) {
    Damaged(reader.Offset());
  }
  layer.features.reserve(features);
  layer.partStarts.reserve(parts + 1);
  layer.points.reserve(points);
  // The points are stored as steps from the point before. The position runs on through the whole
  // layer and is not reset at a new part or feature, so nothing can be skipped while reading.
  std::int64_t x = 0, y = 0;
  for (std::uint32_t f = 0; f < features; ++f) {
    BaseMapFeature feature;
    feature.rank = reader.U8();
    feature.partCount = Varint(reader);
    feature.firstPart = static_cast<std::uint32_t>(layer.partStarts.size());
    // The subtraction cannot wrap: this same check on the earlier features has kept partStarts at
    // or below `parts`.
    if (!reader.Ok() || feature.partCount > parts - feature.firstPart) Damaged(reader.Offset());
    // Starts inside out, so the first point within the square sets all four sides. A feature
    // without points keeps this and gets a rectangle of negative size, which Qt counts as empty.
    std::int64_t left = kUnitsPerSide, top = kUnitsPerSide, right = 0, bottom = 0;
    for (std::uint32_t p = 0; p < feature.partCount; ++p) {
      const std::uint32_t count = Varint(reader);
      if (!reader.Ok() || count > points - layer.points.size()) Damaged(reader.Offset());
      layer.partStarts.push_back(static_cast<std::uint32_t>(layer.points.size()));
      for (std::uint32_t i = 0; i < count; ++i) {
        x += Zigzag(Varint(reader));
        y += Zigzag(Varint(reader));
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        layer.points.emplace_back(x * kSidePerUnit, y * kSidePerUnit);
      }
      if (!reader.Ok()) Damaged(reader.Offset());
    }
    feature.bounds = QRectF(QPointF(left * kSidePerUnit, top * kSidePerUnit),
                            QPointF(right * kSidePerUnit, bottom * kSidePerUnit));
    layer.features.push_back(feature);
  }
  // The checks above rule out too many parts or points; this one catches too few.
  if (layer.partStarts.size() != parts || layer.points.size() != points) {
    Damaged(reader.Offset());
  }
  // A closing entry, so that part p runs from partStarts[p] up to partStarts[p + 1] for the last
  // part too. Parts of 3 and 2 points give 0, 3, 5.
  layer.partStarts.push_back(static_cast<std::uint32_t>(layer.points.size()));
  return layer;
}

}  // namespace

// The result points into `layers`, so it holds only as long as the map lives and its layers are
// not changed. Without a layer of that kind it is null.
const BaseMapLayer* BaseMap::Find(BaseMapLayerKind kind) const {
  const auto found = std::find_if(layers.begin(), layers.end(),
                                  [kind](const BaseMapLayer& layer) { return layer.kind == kind; });
  return found == layers.end() ? nullptr : &*found;
}

BaseMap ReadBaseMap(const QByteArray& bytes) {
  if (!bytes.startsWith(QByteArray::fromRawData(kMagic.data(), kMagic.size()))) {
    throw Failure(FailureKind::Worded,
                  {QCoreApplication::translate("BaseMap", "The base map is no Merrowin base map.")
                       .toStdString()});
  }
  // What follows the magic is qCompress's form: the size big-endian, then a zlib stream.
  const QByteArray payload = qUncompress(bytes.mid(static_cast<qsizetype>(kMagic.size())));
  // qUncompress answers bad data with an empty array. The offset here counts in the file; those
  // reported from the reader count in the unpacked bytes.
  if (payload.isEmpty()) Damaged(kMagic.size());
  ByteReader reader(std::as_bytes(std::span(payload.constData(), payload.size())));
  BaseMap map;
  const std::uint8_t layers = reader.U8();
  if (layers > kLayerKinds) Damaged(0);
  for (std::uint8_t i = 0; i < layers; ++i) map.layers.push_back(ReadLayer(reader));
  if (!reader.AtEnd()) Damaged(reader.Offset());
  return map;
}

BaseMap LoadBaseMap(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    throw Failure(FailureKind::Worded,
                  {QCoreApplication::translate("BaseMap", "Cannot open file \"%1\". %2")
                       .arg(path, file.errorString())
                       .toStdString()});
  }
  return ReadBaseMap(file.readAll());
}

QString BaseMapPath() {
  const std::array candidates = {
      QCoreApplication::applicationDirPath() + QStringLiteral("/../share/merrowin/basemap.bin"),
      QStringLiteral(MERROWIN_INSTALLED_BASEMAP),
      QStringLiteral(MERROWIN_SOURCE_BASEMAP),
  };
  // The first candidate that is a file wins, so a map placed relative to the program goes before
  // the two paths fixed at build time. An empty string means none was found.
  for (const QString& candidate : candidates) {
    if (QFileInfo(candidate).isFile()) return QFileInfo(candidate).absoluteFilePath();
  }
  return {};
}

// The static is filled on the first call, and a failure is kept like a success: the file is not
// looked for again until the program restarts. Exceptions other than Failure leave the static
// unset, so the next call tries anew.
const SharedBaseMapState& SharedBaseMap() {
  static const SharedBaseMapState state = [] {
    SharedBaseMapState loaded;
    const QString path = BaseMapPath();
    if (path.isEmpty()) {
      loaded.failure =
          QCoreApplication::translate("BaseMap", "No base map file (basemap.bin) was found.");
      return loaded;
    }
    // The map still shows the points without its base map, so the failure is shown on it
    // rather than stopping the window.
    try {
      loaded.map = LoadBaseMap(path);
    } catch (const Failure& failure) {
      loaded.failure = QString::fromStdString(failure.what());
    }
    return loaded;
  }();
  return state;
}

QString NaturalEarthCredit() { return QStringLiteral("Made with Natural Earth"); }

}  // namespace merrowin::ui
