#include "conversion/OutputEstimate.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>

#include "conversion/FieldTypes.h"
#include "conversion/KmlBuilder.h"
#include "conversion/OutputForms.h"
#include "conversion/OutputTarget.h"
#include "conversion/StandardKml.h"
#include "source/CellLimit.h"
#include "source/Failure.h"

namespace merrowin {
namespace {

// A number, an amount, a date or a boolean takes a few characters at least ("1", "TRUE").
constexpr std::uint64_t kOtherCellCharacters = 4;
// Deflate makes a KML document about a tenth of its size, markup being most of it.
constexpr std::uint64_t kKmzShrink = 10;

KmlForm FormOf(const ConversionOptions& options) {
  return options.form.value_or(FormOfFileName(options.outputPath));
}

// The size of `text` as the form writes it: UTF-16 in the classic document, else UTF-8.
std::uint64_t Written(std::string_view text, bool classic) {
  return classic ? 2 * std::uint64_t{detail::Utf16Length(text)} : text.size();
}

// The markup of one placemark whose texts are all empty, with `fields` description rows, and
// their ExtendedData when the standard form carries them as fields.
std::string EmptyPlacemark(const ConversionOptions& options, const RecordSource& source,
                           std::int32_t fields, bool classic) {
  Place place;
  place.description.resize(static_cast<std::size_t>(std::max(fields, 0)));
  const std::string table =
      BuildDescriptionTable(place, options.fieldWidth, options.contentWidth,
                            classic ? TextEscaping::Xml : TextEscaping::Html);
  const bool customIcon = options.iconAddress.has_value();
  if (classic) return BuildPlacemark(place, table, customIcon, options.iconAddress.value_or(""));
  std::string extendedData;
  if (options.fields) {
    std::vector<std::string> names;
    for (int field = 0; field < fields; ++field) names.push_back(source.FieldDisplayName(field));
    // As texts, so that every field's tags are counted.
    ExtendedDataWriter(kFieldsSchemaId, names,
                       std::vector<FieldType>(names.size(), FieldType::String))
        .Append(extendedData, place, source);
  }
  return BuildStandardPlacemark(place, table, customIcon, {{}, {}, extendedData});
}

struct FreeSpace {
  std::uint64_t bytes = 0;
  std::string mountPoint;
};

// The free space of the file system a new or regular file at `path` would be written to.
std::optional<FreeSpace> FreeSpaceFor(const std::string& path) {
  namespace fs = std::filesystem;
  struct stat target = {};
  if (::stat(path.c_str(), &target) == 0 && !S_ISREG(target.st_mode)) return std::nullopt;
  std::error_code error;
  fs::path folder = fs::weakly_canonical(fs::path(AbsolutePath(path)), error).parent_path();
  struct statvfs space = {};
  struct stat at = {};
  if (error || ::statvfs(folder.c_str(), &space) != 0 || ::stat(folder.c_str(), &at) != 0) {
    return std::nullopt;
  }
  // The mount point is the last folder upwards on the same device.
  for (fs::path up = folder.parent_path(); up != folder; up = folder.parent_path()) {
    struct stat above = {};
    if (::stat(up.c_str(), &above) != 0 || above.st_dev != at.st_dev) break;
    folder = up;
  }
  return FreeSpace{std::uint64_t{space.f_bavail} * space.f_frsize, folder.string()};
}

}  // namespace

std::uint64_t EstimateOutputBytes(const ConversionOptions& options, const RecordSource& source) {
  const KmlForm form = FormOf(options);
  const bool classic = form == KmlForm::Classic;
  const std::string opening =
      classic ? std::string(DocumentOpening())
              : StandardDocumentHead(
                    std::filesystem::path(options.workbookPath).filename().string(), {}, {}) +
                    StandardFolderOpening(source.SheetName()) +
                    std::string(StandardFolderClosing());
  std::uint64_t bytes =
      Written(opening, classic) +
      Written(classic ? DocumentClosing() : StandardDocumentClosing(), classic) + (classic ? 2 : 0);
  const auto records = static_cast<std::uint64_t>(source.RecordCount());
  const std::optional<std::int32_t> count =
      options.fieldCount ? options.fieldCount->Known() : source.FieldCount();
  if (records > 0 && count) {
    const std::int32_t fields = std::clamp(*count, 0, source.FieldCount());
    std::uint64_t perRecord = Written(EmptyPlacemark(options, source, fields, classic), classic);
    for (int field = 0; field < fields; ++field) {
      perRecord += Written(source.FieldDisplayName(field), classic);
    }
    bytes += records * perRecord;
    // The standard form's fields give every text a second time.
    const std::uint64_t copies = !classic && options.fields ? 2 : 1;
    if (const std::optional<FieldSizes> sizes = source.SizesOfFields(fields)) {
      bytes += copies * (classic ? 2 * sizes->textUnits : sizes->textBytes);
      bytes += copies * sizes->otherCells * kOtherCellCharacters * (classic ? 2 : 1);
    }
  }
  return form == KmlForm::Kmz ? bytes / kKmzShrink : bytes;
}

void RequireRoomForOutput(const ConversionOptions& options, const RecordSource& source) {
  const std::optional<FreeSpace> free = FreeSpaceFor(options.outputPath);
  if (!free) return;
  const std::uint64_t needed = EstimateOutputBytes(options, source);
  if (needed <= free->bytes) return;
  throw Failure(FailureKind::NoRoomForOutput,
                {AbsolutePath(options.outputPath), FormOf(options) == KmlForm::Kmz ? "KMZ" : "KML",
                 ByteSizeText(needed), ByteSizeText(free->bytes), free->mountPoint});
}

std::string ByteSizeText(std::uint64_t bytes) {
  if (bytes < 1000) return std::to_string(bytes) + " bytes";
  constexpr const char* kUnits[] = {"KB", "MB", "GB", "TB", "PB", "EB"};
  double size = static_cast<double>(bytes) / 1000;
  std::size_t unit = 0;
  // 999.95 MB shows as 1.0 GB, not as 1000.0 MB.
  for (; size >= 999.95 && unit + 1 < std::size(kUnits); ++unit) size /= 1000;
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, size, std::chars_format::fixed, 1).ptr;
  return std::string(text, end) + " " + kUnits[unit];
}

}  // namespace merrowin
