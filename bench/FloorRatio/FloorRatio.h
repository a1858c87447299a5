// Runs the benchmarks chosen on the command line with the usual console
// table, then prints one line per case with its ratio to its floor, from the
// medians of the repetitions when there are several.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace floorratio {

// What the cases measured, by run name ("BM_Sort/100000").
class Results {
 public:
  // The median over repetitions of a user counter, or of the CPU time per
  // iteration in nanoseconds when counter is empty; NaN when it did not run.
  double Get(const std::string& run, const std::string& counter = "") const {
    const auto median = medians_.find(Key(run, counter));
    if (median != medians_.end()) return median->second;
    const auto found = values_.find(Key(run, counter));
    if (found == values_.end() || found->second.empty()) return std::nan("");
    std::vector<double> values = found->second;
    std::sort(values.begin(), values.end());
    const size_t half = values.size() / 2;
    return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
  }

  // Under its whole name, and without a fixed iteration count
  // ("PerStep/iterations:600" is also "PerStep"), so that
  // a case with Iterations(n) is found by the name it is declared with.
  void Add(const benchmark::BenchmarkReporter::Run& run) {
    if (run.error_occurred) return;
    std::vector<std::string> names{run.run_name.str()};
    if (!run.run_name.iterations.empty()) {
      benchmark::BenchmarkName withoutIterations = run.run_name;
      withoutIterations.iterations.clear();
      names.push_back(withoutIterations.str());
    }
    for (const std::string& name : names) AddAs(name, run);
  }

 private:
  void AddAs(const std::string& name, const benchmark::BenchmarkReporter::Run& run) {
    // An aggregate counts the repetitions as its iterations, and its
    // accumulated time is the statistic times that count, so both kinds of
    // run give their time per iteration the same way.
    const double iterations = static_cast<double>(std::max<benchmark::IterationCount>(run.iterations, 1));
    const double nanoseconds = run.cpu_accumulated_time / iterations * 1e9;
    if (run.run_type == benchmark::BenchmarkReporter::Run::RT_Aggregate) {
      if (run.aggregate_name != "median") return;
      medians_[Key(name, "")] = nanoseconds;
      for (const auto& counter : run.counters) medians_[Key(name, counter.first)] = counter.second.value;
      return;
    }
    values_[Key(name, "")].push_back(nanoseconds);
    for (const auto& counter : run.counters) values_[Key(name, counter.first)].push_back(counter.second.value);
  }
  static std::string Key(const std::string& run, const std::string& counter) { return run + '\n' + counter; }
  std::map<std::string, std::vector<double>> values_;
  std::map<std::string, double> medians_;
};

// Prints "ratio <label>: <value> <unit> = <value / floor>x <floor name> (<floor>)"
// for each floor given; nothing when the case or all its floors did not run.
struct Floor {
  const char* name;
  double value;
};

inline void PrintRatio(const std::string& label, double value, const char* unit, std::vector<Floor> floors) {
  if (std::isnan(value)) return;
  std::string line;
  for (const Floor& floor : floors) {
    if (std::isnan(floor.value) || floor.value <= 0) continue;
    char part[256];
    std::snprintf(part, sizeof part, "%s%.2fx %s (%.4g)", line.empty() ? "" : ", ", value / floor.value, floor.name,
                  floor.value);
    line += part;
  }
  if (line.empty()) return;
  std::printf("ratio %s: %.4g %s = %s\n", label.c_str(), value, unit, line.c_str());
}

namespace detail {

class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  explicit CollectingReporter(Results& results)
      : ConsoleReporter(isatty(fileno(stdout)) ? OO_Color : OO_None), results_(results) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) results_.Add(run);
  }

 private:
  Results& results_;
};

}  // namespace detail

// The whole main of a benchmark: printRatios is called with what ran.
inline int RunAndPrintRatios(int argc, char** argv, const std::function<void(const Results&)>& printRatios) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Results results;
  detail::CollectingReporter reporter(results);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::fflush(stdout);
  printRatios(results);
  return 0;
}

// The common case: each measured run beside one floor run, by run name
// ("Pair/1"), with the target shown beside the ratio when given ("<= 2").
struct Pair {
  std::string measured;
  std::string floor;
  std::string target;
};

inline int RunWithFloorRatios(int argc, char** argv, std::vector<Pair> pairs) {
  return RunAndPrintRatios(argc, argv, [&pairs](const Results& results) {
    for (const Pair& pair : pairs) {
      const std::string label = pair.measured + (pair.target.empty() ? "" : " (target " + pair.target + ")");
      PrintRatio(label, results.Get(pair.measured), "ns", {{pair.floor.c_str(), results.Get(pair.floor)}});
    }
  });
}

}  // namespace floorratio
