#pragma once
// A benchmark main that prints, after the usual table, one line per measured
// case with its time divided by the time of its floor in the same run, so a
// reader sees at a glance where the code stands. CPU time per iteration; the
// median when the runs are repeated.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace morvex {
namespace bench {

struct FloorRatio {
  // Benchmark function names, followed by "/" and the arguments for a
  // case that takes some ("Pair/1").
  std::string measured;
  std::string floor;
  std::string target;  // shown beside the ratio, e.g. "<= 2"
};

class FloorRatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit FloorRatioReporter(std::vector<FloorRatio> ratios) : ratios_(std::move(ratios)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate;
      if (median && run.aggregate_name != "median") continue;
      const std::string& args = run.run_name.args;
      Time& time = seconds_[run.run_name.function_name + (args.empty() ? "" : "/" + args)];
      if (time.fromMedian && !median) continue;
      time.fromMedian = median;
      time.seconds = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nRatio to the floor (CPU time per iteration):\n");
    for (const FloorRatio& ratio : ratios_) {
      const auto measured = seconds_.find(ratio.measured), floor = seconds_.find(ratio.floor);
      if (measured == seconds_.end() || floor == seconds_.end() || floor->second.seconds <= 0.0) {
        std::printf("  %s / %s: not measured\n", ratio.measured.c_str(), ratio.floor.c_str());
        continue;
      }
      std::printf("  %s / %s: %.2fx%s%s%s\n", ratio.measured.c_str(), ratio.floor.c_str(),
                  measured->second.seconds / floor->second.seconds, ratio.target.empty() ? "" : " (target ",
                  ratio.target.c_str(), ratio.target.empty() ? "" : ")");
    }
    std::fflush(stdout);
  }

 private:
  struct Time {
    bool fromMedian = false;
    double seconds = 0.0;
  };
  std::vector<FloorRatio> ratios_;
  std::map<std::string, Time> seconds_;
};

inline int RunWithFloorRatios(int argc, char** argv, std::vector<FloorRatio> ratios) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  FloorRatioReporter reporter(std::move(ratios));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
}  // namespace morvex
