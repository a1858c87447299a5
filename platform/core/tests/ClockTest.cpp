#include <morvex/Clock.h>

#include <gtest/gtest.h>

namespace {

using morvex::GetCurrentSystemTimeInMilliseconds;
using morvex::SetTimeSourceForTests;

TEST(Clock, RunsForwardInMilliseconds) {
  const double first = GetCurrentSystemTimeInMilliseconds();
  double later = first;
  for (int i = 0; i < 1000000 && later == first; ++i) later = GetCurrentSystemTimeInMilliseconds();
  EXPECT_GE(first, 0.0);
  EXPECT_GT(later, first);
  EXPECT_LT(later - first, 1000.0);
}

TEST(Clock, TestSourceReplacesItUntilCleared) {
  double now = 40.0;
  SetTimeSourceForTests([&now] { return now; });
  EXPECT_EQ(40.0, GetCurrentSystemTimeInMilliseconds());
  now = 41.5;
  EXPECT_EQ(41.5, GetCurrentSystemTimeInMilliseconds());
  SetTimeSourceForTests({});
  const double real = GetCurrentSystemTimeInMilliseconds();
  EXPECT_NE(41.5, real);
  EXPECT_LE(real, GetCurrentSystemTimeInMilliseconds());
}

}  // namespace
