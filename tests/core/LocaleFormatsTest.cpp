/*
 * Checks that date and number formats follow the locale set in the environment, and that value
 * text stays independent of the C library's current locale. The first test switches LC_ALL around
 * ReadLocaleFormats and formats one fixed moment and number with the result. The second changes
 * the process locale and expects unchanged text. Locales that are not installed are skipped.
 */
#include "source/LocaleFormats.h"

#include <gtest/gtest.h>
#include <locale.h>
#include <stdlib.h>

#include <string>

#include "source/ValueText.h"

namespace merrowin {
namespace {

bool LocaleAvailable(const char* name) {
  locale_t locale = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr));
  if (locale == static_cast<locale_t>(nullptr)) return false;
  freelocale(locale);
  return true;
}

// Reads the formats as the program would under LC_ALL=name, restoring the environment after.
LocaleFormats FormatsUnder(const char* name) {
  const char* previous = getenv("LC_ALL");
  // The copy is needed because setenv may invalidate the pointer that getenv returned.
  const std::string saved = previous ? previous : "";
  setenv("LC_ALL", name, 1);
  LocaleFormats formats = ReadLocaleFormats();
  if (previous) {
    setenv("LC_ALL", saved.c_str(), 1);
  } else {
    // An unset variable is removed again, not left behind as an empty one.
    unsetenv("LC_ALL");
  }
  return formats;
}

TEST(LocaleFormats, ReadsTheEnvironmentLocale) {
  struct Row {
    const char* locale;
    const char* dateTime;  // 2023-03-15 13:05:09
    const char* number;    // 116.3975
  };
  const Row rows[] = {
      {"C", "03/15/23 13:05:09", "116.3975"},
      {"de_DE.UTF-8", "15.03.2023 13:05:09", "116,3975"},
      {"en_US.UTF-8", "03/15/2023 01:05:09 PM", "116.3975"},
      {"zh_CN.UTF-8", "2023年03月15日 13:05:09", "116.3975"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.locale);
    if (!LocaleAvailable(row.locale)) {
      GTEST_LOG_(INFO) << row.locale << " is not installed here";
      continue;
    }
    const LocaleFormats formats = FormatsUnder(row.locale);
    // The whole part counts days and the fraction is the time of day: 47109 of 86400 seconds,
    // about 0.5452, is 13:05:09.
    const double when = 45000 + (13 * 3600 + 5 * 60 + 9) / 86400.0;
    EXPECT_EQ(DateTimeText(DateTime{when}, formats), row.dateTime);
    EXPECT_EQ(ValueText(Value{116.3975}, formats), row.number);
  }
}

TEST(LocaleFormats, NumberTextIgnoresTheCLibraryLocale) {
  if (!LocaleAvailable("de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  LocaleFormats formats;
  const std::string before = ValueText(Value{1234.5678}, formats) + ValueText(Value{Currency{5}}, formats);
  const std::string previous = setlocale(LC_ALL, nullptr);
  setlocale(LC_ALL, "de_DE.UTF-8");
  const std::string after = ValueText(Value{1234.5678}, formats) + ValueText(Value{Currency{5}}, formats);
  setlocale(LC_ALL, previous.c_str());
  EXPECT_EQ(after, before);
  // Currency counts ten-thousandths, so Currency{5} reads 0.0005 and directly follows 1234.5678.
  EXPECT_EQ(after, "1234.56780.0005");
}

}  // namespace
}  // namespace merrowin
