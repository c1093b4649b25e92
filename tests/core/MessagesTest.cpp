/*
 * Checks when a failure message gets a full stop added for display, by passing each row's message
 * through FailureDisplayText.
 */
#include "conversion/Messages.h"

#include <gtest/gtest.h>

namespace merrowin {
namespace {

TEST(FailureDisplayText, AddsFullStopOnlyAfterCharactersSortingAfterIt) {
  struct Row {
    const char* message;
    const char* shown;
  };
  // The last byte decides: a stop is added if it is greater than '.' (0x2E). So ')' (0x29) gets
  // none, '/' (0x2F) does, and so do the high bytes ending Chinese text.
  const Row rows[] = {
      {"'abc' is not a valid integer value", "'abc' is not a valid integer value."},
      {"mainCore: Cannot perform this operation on a closed dataset",
       "mainCore: Cannot perform this operation on a closed dataset."},
      {"List index out of bounds (3)", "List index out of bounds (3)"},
      {"Stream write error", "Stream write error."},
      {"Ends with a stop.", "Ends with a stop."},
      {"Exclaims!", "Exclaims!"},
      {"Comma,", "Comma,"},
      {"Hyphen-", "Hyphen-"},  // '-' sorts before '.'
      {"Slash/", "Slash/."},
      {"Digit 7", "Digit 7."},
      {"Question?", "Question?."},
      {"目标文件不存在", "目标文件不存在."},
      {"", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.message);
    EXPECT_EQ(FailureDisplayText(row.message), row.shown);
  }
}

}  // namespace
}  // namespace merrowin
