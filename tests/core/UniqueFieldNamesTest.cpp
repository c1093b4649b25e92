#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "source/Table.h"
#include "source/Platform.h"

namespace merrowin {
namespace {

// The naming rule as it reads: each name tries its numbers from 1 again.
std::vector<std::string> NamedOneByOne(const std::vector<std::string>& headerTexts) {
  std::vector<std::string> names;
  std::set<std::string> taken;
  for (const std::string& text : headerTexts) {
    std::string name = text;
    for (int number = 1; name.empty() || taken.contains(detail::CaseFold(name)); ++number) {
      name = text.empty() ? "COLUMN" + std::to_string(number) : text + "_" + std::to_string(number);
    }
    taken.insert(detail::CaseFold(name));
    names.push_back(name);
  }
  return names;
}

// Headers drawn from texts that collide with each other's numbered names, in every letter case
// and through case folding (ß folds to ss), name their fields as the rule does.
TEST(UniqueFieldNames, NameAsTheRuleReads) {
  const std::vector<std::string> texts = {"",        "a",       "A",    "a_1",    "A_2",  "a_1_1",
                                          "COLUMN2", "column3", "ß",    "SS",     "ss_1", "Straße",
                                          "STRASSE", "Name",    "名称", "名称_1", "a_01", "COLUMN"};
  std::mt19937 random(24);
  for (int round = 0; round < 500; ++round) {
    std::vector<std::string> header(random() % 40);
    for (std::string& text : header) text = texts[random() % texts.size()];
    SCOPED_TRACE(::testing::PrintToString(header));
    ASSERT_EQ(UniqueFieldNames(header), NamedOneByOne(header));
  }
}

// A header as wide as a sheet of one repeated text, or of empty cells (timed in bench/).
TEST(UniqueFieldNames, WidestHeaders) {
  const struct Row {
    const char* name;
    std::vector<std::string> header;
    std::string first, second, last;
  } rows[] = {
      {"one text", std::vector<std::string>(16384, "Name"), "Name", "Name_1", "Name_16383"},
      {"empty", std::vector<std::string>(16384), "COLUMN1", "COLUMN2", "COLUMN16384"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::vector<std::string> names = UniqueFieldNames(row.header);
    ASSERT_EQ(names.size(), 16384u);
    EXPECT_EQ(names[0], row.first);
    EXPECT_EQ(names[1], row.second);
    EXPECT_EQ(names.back(), row.last);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
  }
}

}  // namespace
}  // namespace merrowin
