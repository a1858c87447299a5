// The results the ratio lines are read from: found by the name a case is
// declared with, whatever the benchmark library adds to it.
#include "FloorRatio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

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

// Feeds a Results with what the library reports, each run or only the
// repetitions themselves.
class FeedingReporter : public benchmark::BenchmarkReporter {
 public:
  FeedingReporter(floorratio::Results& all, floorratio::Results& repetitions)
      : all_(all), repetitions_(repetitions) {}
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      all_.Add(run);
      if (run.run_type == Run::RT_Iteration) repetitions_.Add(run);
    }
  }

 private:
  floorratio::Results& all_;
  floorratio::Results& repetitions_;
};

TEST(FloorRatioResults, TheLibrarysMedianIsTheMedianOfItsRepetitionsPerIteration) {
  benchmark::RegisterBenchmark("Burn", [](benchmark::State& state) {
    for (auto _ : state) {
      double sum = 0;
      for (int i = 0; i < 20000; ++i) benchmark::DoNotOptimize(sum += i);
    }
  })->Iterations(7)->Repetitions(3);
  floorratio::Results all;
  floorratio::Results repetitions;
  FeedingReporter reporter(all, repetitions);
  ASSERT_EQ(benchmark::RunSpecifiedBenchmarks(&reporter), 1u);
  const double median = repetitions.Get("Burn/iterations:7/repeats:3");
  ASSERT_GT(median, 0);
  EXPECT_NEAR(all.Get("Burn/iterations:7/repeats:3"), median, median * 1e-9);
  EXPECT_NEAR(all.Get("Burn/repeats:3"), median, median * 1e-9);
}

}  // namespace
