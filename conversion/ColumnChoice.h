#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "source/Failure.h"

namespace merrowin {

// A column asked for that the sheet does not have; the message names the columns it has.
class ColumnChoiceFailure : public Failure {
 public:
  using Failure::Failure;
};

// The column, counted from 0, that `text` chooses among `fieldNames`: the field of that exact
// name, else the one whose name is the same ignoring ASCII letter case and blanks, else the
// field numbered `text` counting from 1. Fails with ColumnChoiceFailure, `no column "X"; the
// columns are 1 名称, 2 经度, 3 纬度`.
int ResolveColumn(const std::vector<std::string>& fieldNames, std::string_view text);

}  // namespace merrowin
