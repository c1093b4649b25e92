#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace merrowin {

// Which worksheet of a workbook to read.
struct SheetChoice {
  enum class Kind {
    Sheet1,           // the one named sheet1 (any letter case), as always; none is a failure
    SheetOneOrFirst,  // sheet1 when there is one, else the first worksheet
    Named,            // `name` as FindNameOrNumber finds it: by name, else by its number
    Numbered,         // the `number`th worksheet, counting from 1
  };
  Kind kind = Kind::Sheet1;
  std::string name = {};
  std::size_t number = 0;

  // The worksheet the user named (or numbered) in `text`.
  static SheetChoice Named(std::string text);
  // The `number`th worksheet, counting from 1.
  static SheetChoice Numbered(std::size_t number);
};

// Where the chosen worksheet stands among `worksheets` (in workbook order); none when it is
// not there.
std::optional<std::size_t> FindChosenSheet(const SheetChoice& choice,
                                           const std::vector<std::string>& worksheets);

// Whether the worksheet `name` at `index` is the chosen one, known without the worksheets
// after it: what a reader that meets the sheets one by one can decide on its own. When no
// sheet is surely chosen, FindChosenSheet over all of them still may find one.
bool IsSurelyChosenSheet(const SheetChoice& choice, std::string_view name, std::size_t index);

// The choice as the user named it, for a message: the name, or the number.
std::string ChosenSheetText(const SheetChoice& choice);

}  // namespace merrowin
