#pragma once
// A Google Benchmark main that also prints the ratio of named pairs, so each benchmark binary says
// how our code compares with its baseline in the same run, and exits 1 when a ratio misses its target:
//   HUEWAVE_BENCH_RATIO("BM_EngineFrame", "BM_VirtualCalls", 2.0);   // target: ratio <= 2.0
//   HUEWAVE_BENCH_MAIN();
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace hwbench {

struct Ratio {
    std::string ours, baseline;
    double maxRatio;  // targets above 1 are "at most"; use InverseRatio for "at least"
    bool higherIsBetter;
};

inline std::vector<Ratio>& Ratios() {
    static std::vector<Ratio> r;
    return r;
}

struct RatioRegistrar {
    RatioRegistrar(const char* ours, const char* baseline, double target, bool higherIsBetter = false) {
        Ratios().push_back({ours, baseline, target, higherIsBetter});
    }
};

class CapturingReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> timeNs;  // per iteration
    std::set<std::string> medians;
    void ReportRuns(const std::vector<Run>& runs) override {
        // With repetitions the median speaks for the benchmark; a single run speaks for itself.
        for (const Run& r : runs) {
            const double ns = r.GetAdjustedRealTime() * ToNs(r.time_unit);
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                timeNs[r.run_name.str()] = ns;
                medians.insert(r.run_name.str());
            } else if (r.run_type == Run::RT_Iteration && r.iterations > 0 && !medians.count(r.run_name.str())) {
                timeNs[r.run_name.str()] = ns;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    static double ToNs(benchmark::TimeUnit u) {
        switch (u) {
            case benchmark::kNanosecond:
                return 1;
            case benchmark::kMicrosecond:
                return 1e3;
            case benchmark::kMillisecond:
                return 1e6;
            case benchmark::kSecond:
                return 1e9;
        }
        return 1;
    }
};

inline int Main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    CapturingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    int misses = 0;
    for (const Ratio& r : Ratios()) {
        auto a = reporter.timeNs.find(r.ours), b = reporter.timeNs.find(r.baseline);
        if (a == reporter.timeNs.end() || b == reporter.timeNs.end() || b->second <= 0) continue;
        const double ratio = a->second / b->second;
        const bool ok = r.higherIsBetter ? (1.0 / ratio) >= r.maxRatio : ratio <= r.maxRatio;
        if (r.higherIsBetter)
            std::printf("RATIO %s is %.2fx faster than %s (target >= %.2fx): %s\n", r.ours.c_str(),
                        1.0 / ratio, r.baseline.c_str(), r.maxRatio, ok ? "met" : "MISSED");
        else
            std::printf("RATIO %s / %s = %.2f (target <= %.2f): %s\n", r.ours.c_str(), r.baseline.c_str(),
                        ratio, r.maxRatio, ok ? "met" : "MISSED");
        misses += ok ? 0 : 1;
    }
    benchmark::Shutdown();
    return misses == 0 ? 0 : 1;
}

}  // namespace hwbench

#define HUEWAVE_BENCH_RATIO(ours, baseline, target) \
    static ::hwbench::RatioRegistrar HUEWAVE_BENCH_CAT(s_ratio_, __LINE__)(ours, baseline, target)
#define HUEWAVE_BENCH_SPEEDUP(ours, baseline, atLeast) \
    static ::hwbench::RatioRegistrar HUEWAVE_BENCH_CAT(s_ratio_, __LINE__)(ours, baseline, atLeast, true)
#define HUEWAVE_BENCH_CAT2(a, b) a##b
#define HUEWAVE_BENCH_CAT(a, b) HUEWAVE_BENCH_CAT2(a, b)
#define HUEWAVE_BENCH_MAIN()                \
    int main(int argc, char** argv) {       \
        return ::hwbench::Main(argc, argv); \
    }
