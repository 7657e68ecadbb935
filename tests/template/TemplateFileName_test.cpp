// The game calendar and the placeholders of the "-o" pattern.

#include <gtest/gtest.h>

#include <string>

#include "report/Report.h"
#include "template/TemplateFileName.h"

namespace {

// One game date, as round and age, with the file name and month name expected for it; the age
// picks the calendar.
struct DateCase {
  int m_nRound;
  int m_nAge;
  const char* m_pcName;
  const char* m_pcMonth;
};

class Calendar : public testing::TestWithParam<DateCase> {};

TEST_P(Calendar, PatternAndMonthName)
{
  CReport report("");
  report.m_nRunde = GetParam().m_nRound;
  report.m_nZeitalter = GetParam().m_nAge;
  // Base 36 makes "@P" write 1234 as "ya" (34 * 36 + 10), while "@p" stays decimal.
  report.m_nPBase = 36;
  EXPECT_EQ(PatternFileName("@p@P-@r-@j-@m-@w-@p", 1234, report), GetParam().m_pcName);
  EXPECT_STREQ(CCalendar(GetParam().m_nRound, GetParam().m_nAge).MonthName(GetParam().m_nAge),
               GetParam().m_pcMonth);
}

// From age 2 the expected values fit three rounds to a month and nine months to a year, counted
// from round 184: round 334 is 150 rounds or 50 months later, so year 6, month 5, week 1. Age 2
// writes the month without a leading zero, age 3 with one.
INSTANTIATE_TEST_SUITE_P(Rounds, Calendar,
                         testing::Values(DateCase{100, 1, "1234ya-100-09-04-1-1234", "April"},
                                         DateCase{96, 1, "1234ya-96-08-12-1-1234", "Dezember"},
                                         DateCase{200, 2, "1234ya-200-01-5-2-1234", "Schneebann"},
                                         DateCase{200, 3, "1234ya-200-01-05-2-1234", "Schneebann"},
                                         DateCase{184, 2, "1234ya-184-01-9-1-1234", "Feldsegen"},
                                         DateCase{334, 2, "1234ya-334-06-5-1-1234", "Schneebann"},
                                         // before the second calendar: counted back from its first month
                                         DateCase{181, 2, "1234ya-181-01--1-1-1234", "Sonnenfeuer"},
                                         DateCase{178, 2, "1234ya-178-01--2-1-1234", "Mond der milden Winde"}));

// One pass from left to right: what a placeholder gives is never read again,
// and an '@' before one stays.
TEST(PatternFileName, PlaceholdersAreReplacedOnceFromLeftToRight)
{
  CReport report("");
  report.m_nRunde = 100;
  report.m_nZeitalter = 1;
  report.m_nPBase = 36;
  // The base-36 digits 22, 14, 14, 27 spell "meer", 1045107 in decimal. Its first letter matters:
  // in "w@@P.txt" the kept '@' lands before "meer", and a second pass would take "@m" for the
  // month.
  const int meer = 36 * 36 * 36 * 22 + 36 * 36 * 14 + 36 * 14 + 27;
  const struct {
    const char* pattern;
    const char* name;
  } cases[] = {
      {"w@@P.txt", "w@meer.txt"},
      {"@P@m", "meer04"},
      {"@@@p", "@@1045107"},
      {"zug-@x-@", "zug-@x-@"},
      {"@P-@P", "meer-meer"},
  };
  for (const auto& c : cases) EXPECT_EQ(PatternFileName(c.pattern, meer, report), c.name) << c.pattern;
}

}  // namespace
