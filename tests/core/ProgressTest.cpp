/*
 * Checks when ProgressCounter passes a count on to its Progress: once at the start, then when the
 * count has grown by at least a step since the last report, with the total as upper limit.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "RecordedProgress.h"
#include "source/Progress.h"

namespace merrowin {
namespace {

using Reports = std::vector<std::pair<std::uint64_t, std::uint64_t>>;
using testing::RecordedProgress;

TEST(ProgressCounter, ReportsAtStartThenOncePerStep) {
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  // Steps count from the last report, not from round multiples: after 35 with step 10 the next is
  // due at 45, so 44 and 50 stay silent.
  struct Row {
    const char* name;
    std::uint64_t total;
    std::uint64_t step;
    std::vector<std::uint64_t> done;
    Reports expected;
  } rows[] = {
      {"every unit", 10, 4, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {{0, 10}, {4, 10}, {8, 10}}},
      {"step larger than the work", 3, 100, {0, 1, 2}, {{0, 3}}},
      {"a jump counts from where it landed",
       100,
       10,
       {35, 36, 44, 45, 50},
       {{0, 100}, {35, 100}, {45, 100}}},
      {"beyond the total is the total", 5, 2, {7}, {{0, 5}, {5, 5}}},
      {"nothing to do", 0, 1, {}, {{0, 0}}},
      {"zero step is one", 3, 0, {0, 1, 2}, {{0, 3}, {1, 3}, {2, 3}}},
      {"the largest count", kMax, kMax, {kMax - 1, kMax}, {{0, kMax}, {kMax, kMax}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    RecordedProgress progress;
    // The constructor makes the first report, which is why the row without any counts still
    // expects {0, 0}.
    ProgressCounter counter(&progress, row.total, row.step);
    for (const std::uint64_t done : row.done) counter.At(done);
    EXPECT_EQ(progress.reports, row.expected);
  }
}

}  // namespace
}  // namespace merrowin
