#include "conversion/ColumnChoice.h"

#include <charconv>

namespace merrowin {
namespace {

// The name as compared the second time: ASCII letters in lower case, blanks (ASCII and the
// ideographic space) left out.
std::string Loose(std::string_view name) {
  constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c == ' ' || c == '\t') continue;
    if (name.substr(i, kIdeographicSpace.size()) == kIdeographicSpace) {
      i += kIdeographicSpace.size() - 1;
      continue;
    }
    out += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return out;
}

}  // namespace

int ResolveColumn(const std::vector<std::string>& fieldNames, std::string_view text) {
  for (std::size_t i = 0; i < fieldNames.size(); ++i) {
    if (fieldNames[i] == text) return static_cast<int>(i);
  }
  const std::string loose = Loose(text);
  for (std::size_t i = 0; i < fieldNames.size() && !loose.empty(); ++i) {
    if (Loose(fieldNames[i]) == loose) return static_cast<int>(i);
  }
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error == std::errc() && end == text.data() + text.size() && number >= 1 &&
      static_cast<std::size_t>(number) <= fieldNames.size()) {
    return number - 1;
  }
  std::string message = "no column \"" + std::string(text) + "\"; the columns are";
  for (std::size_t i = 0; i < fieldNames.size(); ++i) {
    message += (i == 0 ? " " : ", ") + std::to_string(i + 1) + " " + fieldNames[i];
  }
  if (fieldNames.empty()) message += " none";
  throw ColumnChoiceFailure(message);
}

}  // namespace merrowin
