/*
 * Resolves the user's choice of worksheet to a position in the workbook, either with all sheet
 * names at hand or one sheet at a time. Both ways share the same sheet1 test, but the one-by-one
 * test answers yes only where later sheets cannot change the result. Positions count from 0, while
 * the numbers users give count from 1.
 */
#include "source/SheetChoice.h"

#include <algorithm>

#include "source/NameChoice.h"
#include "source/SheetSearch.h"

namespace merrowin {

SheetChoice SheetChoice::Named(std::string text) {
  SheetChoice choice;
  choice.kind = Kind::Named;
  choice.name = std::move(text);
  return choice;
}

SheetChoice SheetChoice::Numbered(std::size_t number) {
  SheetChoice choice;
  choice.kind = Kind::Numbered;
  choice.number = number;
  return choice;
}

std::optional<std::size_t> FindChosenSheet(const SheetChoice& choice,
                                           const std::vector<std::string>& worksheets) {
  switch (choice.kind) {
    case SheetChoice::Kind::Sheet1:
    case SheetChoice::Kind::SheetOneOrFirst: {
      const auto sheet1 =
          std::find_if(worksheets.begin(), worksheets.end(),
                       [](const std::string& name) { return detail::IsSheet1(name); });
      if (sheet1 != worksheets.end()) return static_cast<std::size_t>(sheet1 - worksheets.begin());
      // Only SheetOneOrFirst falls back to the first worksheet, and only if there is one.
      if (choice.kind == SheetChoice::Kind::Sheet1 || worksheets.empty()) return std::nullopt;
      return 0;
    }
    case SheetChoice::Kind::Named:
      return FindNameOrNumber(choice.name, worksheets);
    case SheetChoice::Kind::Numbered:
      // Rejecting 0 here also keeps the subtraction below from wrapping.
      if (choice.number < 1 || choice.number > worksheets.size()) return std::nullopt;
      return choice.number - 1;
  }
  return std::nullopt;
}

bool IsSurelyChosenSheet(const SheetChoice& choice, std::string_view name, std::size_t index) {
  switch (choice.kind) {
    case SheetChoice::Kind::Sheet1:
    case SheetChoice::Kind::SheetOneOrFirst:
      // The first worksheet is not a sure choice even for SheetOneOrFirst, since a sheet1 may
      // still follow.
      return detail::IsSheet1(name);
    case SheetChoice::Kind::Named:
      // Only an exact match is sure. A text such as 3 may be a name or a number, which takes the
      // full list to settle.
      return name == choice.name;
    case SheetChoice::Kind::Numbered:
      return index + 1 == choice.number;
  }
  return false;
}

std::string ChosenSheetText(const SheetChoice& choice) {
  switch (choice.kind) {
    case SheetChoice::Kind::Named:
      return choice.name;
    case SheetChoice::Kind::Numbered:
      return std::to_string(choice.number);
    case SheetChoice::Kind::Sheet1:
    case SheetChoice::Kind::SheetOneOrFirst:
      break;
  }
  return "sheet1";
}

}  // namespace merrowin
