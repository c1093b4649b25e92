/*
 * Matches the name by case folding, so SHEET1 and Sheet1 are both found.
 */
#include "source/SheetSearch.h"

#include "source/Platform.h"

namespace merrowin::detail {

bool IsSheet1(std::string_view name) {
  static const std::string wanted = CaseFold("sheet1");
  return CaseFold(name) == wanted;
}

}  // namespace merrowin::detail
