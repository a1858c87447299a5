// The results the ratio lines are read from: found by the name a case is
// declared with, whatever the benchmark library adds to it.
#include "FloorRatio.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

benchmark::BenchmarkReporter::Run MakeRun(const char* function, const char* args, const char* iterations,
                                          double seconds, benchmark::IterationCount count) {
  benchmark::BenchmarkReporter::Run run;
  run.run_name.function_name = function;
  run.run_name.args = args;
  run.run_name.iterations = iterations;
  run.iterations = count;
  run.cpu_accumulated_time = seconds;
  return run;
}

TEST(FloorRatioResults, FindsEachCaseByItsDeclaredNameAndGivesTheMedianPerIteration) {
  floorratio::Results results;
  for (double seconds : {3.0, 1.0, 2.0}) results.Add(MakeRun("Step", "", "iterations:600", seconds * 600e-9, 600));
  results.Add(MakeRun("BM_Sort", "100000", "", 5e-9, 1));
  const struct {
    const char* name;
    double expected;
  } cases[] = {
      {"Step/iterations:600", 2.0},
      {"Step", 2.0},
      {"BM_Sort/100000", 5.0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(results.Get(c.name), c.expected) << c.name;
  EXPECT_TRUE(std::isnan(results.Get("BM_Sort"))) << "arguments are part of the name";
  EXPECT_TRUE(std::isnan(results.Get("Missing")));
}

}  // namespace
