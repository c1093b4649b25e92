/*
 * Resolves what a user typed to an index in a list of names, trying the strictest match first and
 * a position number last, and joins names for messages.
 */
#include "source/NameChoice.h"

#include <algorithm>
#include <charconv>

#include "source/Platform.h"

namespace merrowin {
namespace {

// Letter case and blanks are what people change when they retype a header ("Lat (deg)"); a
// Chinese input method types the ideographic space.
std::string Loose(std::string_view name) {
  constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";
  std::string folded = detail::CaseFold(name);
  // Erasing moves the following bytes up to `at`, so searching on from there also catches adjacent
  // ideographic spaces.
  for (std::size_t at = folded.find(kIdeographicSpace); at != std::string::npos;
       at = folded.find(kIdeographicSpace, at)) {
    folded.erase(at, kIdeographicSpace.size());
  }
  std::erase_if(folded, [](char c) { return c == ' ' || c == '\t'; });
  return folded;
}

std::optional<std::size_t> PositionNumber(std::string_view text, std::size_t count) {
  std::size_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The whole text must be digits: "2a" stops early and is refused, as are empty text and
  // overflowing numbers. With five names, "3" gives index 2.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  if (number < 1 || number > count) return std::nullopt;
  return number - 1;
}

}  // namespace

std::optional<std::size_t> FindNameOrNumber(std::string_view wanted,
                                            const std::vector<std::string>& names) {
  const auto exact = std::find(names.begin(), names.end(), wanted);
  if (exact != names.end()) return static_cast<std::size_t>(exact - names.begin());
  const std::string loose = Loose(wanted);
  // A blank-only request folds to nothing and would otherwise match the first blank name.
  if (!loose.empty()) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (Loose(names[i]) == loose) return i;
    }
  }
  return PositionNumber(wanted, names.size());
}

std::string NameList(const std::vector<std::string>& names) {
  std::string list;
  for (std::size_t i = 0; i < names.size(); ++i) list += (i > 0 ? ", " : "") + names[i];
  return list;
}

}  // namespace merrowin
