#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "source/Progress.h"

namespace merrowin::testing {

// Keeps every report as (done, total).
class RecordedProgress : public Progress {
 public:
  void Report(std::uint64_t done, std::uint64_t total) override {
    reports.emplace_back(done, total);
  }
  std::vector<std::pair<std::uint64_t, std::uint64_t>> reports;
};

}  // namespace merrowin::testing
