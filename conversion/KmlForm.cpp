/*
 * Chooses the output form from a file name or from an explicit form name; Standard can be reached
 * only by its name.
 */
#include "conversion/KmlForm.h"

#include <algorithm>

namespace merrowin {

KmlForm FormOfFileName(std::string_view path) {
  constexpr std::string_view kKmz = ".kmz";
  // Without this check the subtraction below would wrap for a short path and substr would throw.
  if (path.size() < kKmz.size()) return KmlForm::Classic;
  const std::string_view ending = path.substr(path.size() - kKmz.size());
  // ASCII case only: the C library's tolower would follow the locale.
  const bool kmz = std::equal(ending.begin(), ending.end(), kKmz.begin(), [](char a, char b) {
    return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
  });
  return kmz ? KmlForm::Kmz : KmlForm::Classic;
}

std::optional<KmlForm> KmlFormNamed(std::string_view name) {
  if (name == "classic") return KmlForm::Classic;
  if (name == "standard") return KmlForm::Standard;
  if (name == "kmz") return KmlForm::Kmz;
  return std::nullopt;
}

}  // namespace merrowin
