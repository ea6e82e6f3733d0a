#pragma once
// A Google Benchmark main that also prints the ratio of named pairs, so each benchmark binary says
// how our code compares with its baseline in the same run, and exits 1 when a ratio misses its target
// or a benchmark reports an error:
//   HUEWAVE_BENCH_RATIO("BM_EngineFrame", "BM_VirtualCalls", 2.0);   // target: ratio <= 2.0
//   HUEWAVE_BENCH_MAIN();
// Unless the command line says otherwise, every benchmark runs ten short repetitions in a random
// interleaved order, so a busy moment of the machine falls on both sides of a pair instead of one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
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

// Per-iteration times of every repetition, by benchmark name.
struct Samples {
    std::vector<double> ns;
    double Min() const { return *std::min_element(ns.begin(), ns.end()); }
    double Median() const {
        std::vector<double> s = ns;
        std::sort(s.begin(), s.end());
        const size_t n = s.size();
        return n % 2 ? s[n / 2] : (s[n / 2 - 1] + s[n / 2]) / 2;
    }
};

class CapturingReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, Samples> samples;
    std::vector<std::string> errors;
    void ReportRuns(const std::vector<Run>& runs) override {
        // The console shows the aggregates of repeated benchmarks; the repetitions are kept here.
        std::vector<Run> shown;
        for (const Run& r : runs) {
            if (r.error_occurred) {
                errors.push_back(r.benchmark_name() + ": " + r.error_message);
                shown.push_back(r);
                continue;
            }
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                samples[r.run_name.str()].ns.push_back(r.GetAdjustedRealTime() * ToNs(r.time_unit));
            if (r.run_type == Run::RT_Aggregate || r.repetitions <= 1) shown.push_back(r);
        }
        if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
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

// The command line with the house defaults added for every flag it does not give.
inline std::vector<char*> WithDefaults(int argc, char** argv) {
    static const char* kDefaults[][2] = {
        {"--benchmark_repetitions", "--benchmark_repetitions=10"},
        {"--benchmark_enable_random_interleaving", "--benchmark_enable_random_interleaving=true"},
        {"--benchmark_min_time", "--benchmark_min_time=0.1"},
    };
    std::vector<char*> out(argv, argv + argc);
    for (const auto& d : kDefaults) {
        const bool given = std::any_of(argv + 1, argv + argc, [&](const char* a) {
            return std::strncmp(a, d[0], std::strlen(d[0])) == 0;
        });
        if (!given) out.push_back(const_cast<char*>(d[1]));
    }
    out.push_back(nullptr);
    return out;
}

inline void PrintFigures(const CapturingReporter& reporter) {
    for (const auto& [name, s] : reporter.samples)
        std::printf("FIGURE %s: min %.1f ns, median %.1f ns over %zu repetitions\n", name.c_str(), s.Min(),
                    s.Median(), s.ns.size());
}

inline int Main(int argc, char** argv) {
    std::vector<char*> args = WithDefaults(argc, argv);
    int n = static_cast<int>(args.size()) - 1;
    benchmark::Initialize(&n, args.data());
    CapturingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintFigures(reporter);
    int misses = 0;
    for (const Ratio& r : Ratios()) {
        auto a = reporter.samples.find(r.ours), b = reporter.samples.find(r.baseline);
        if (a == reporter.samples.end() || b == reporter.samples.end()) continue;
        // The median decides; the min says what the code can do when the machine is quiet.
        const double median = a->second.Median() / b->second.Median();
        const double best = a->second.Min() / b->second.Min();
        const bool ok = r.higherIsBetter ? (1.0 / median) >= r.maxRatio : median <= r.maxRatio;
        if (r.higherIsBetter)
            std::printf("RATIO %s is %.2fx faster than %s (min %.2fx, target >= %.2fx): %s\n", r.ours.c_str(),
                        1.0 / median, r.baseline.c_str(), 1.0 / best, r.maxRatio, ok ? "met" : "MISSED");
        else
            std::printf("RATIO %s / %s = %.2f (min %.2f, target <= %.2f): %s\n", r.ours.c_str(),
                        r.baseline.c_str(), median, best, r.maxRatio, ok ? "met" : "MISSED");
        misses += ok ? 0 : 1;
    }
    for (const std::string& e : reporter.errors)
        std::printf("ERROR %s\n", e.c_str());
    benchmark::Shutdown();
    return misses == 0 && reporter.errors.empty() ? 0 : 1;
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
