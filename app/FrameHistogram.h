#pragma once
// Quantiles of a run of any length in fixed memory: values counted in buckets that grow by a fixed
// ratio, so every quantile is within that ratio of the exact one. A play run lasts for weeks; a list
// of every frame's time would grow by megabytes a day.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace app {

class FrameHistogram {
public:
    // Buckets from `smallest` up to `largest`, each `ratio` times the one before; values outside count
    // in the first or the last bucket.
    FrameHistogram(double smallest, double largest, double ratio)
        : m_smallest(smallest),
          m_logRatio(std::log(ratio)),
          m_counts(static_cast<size_t>(std::ceil(std::log(largest / smallest) / m_logRatio)) + 1, 0) {}

    void Add(double v) {
        ++m_counts[Bucket(v)];
        ++m_total;
    }

    // The value at quantile `q` (0..1) of those added (the round(q * (n - 1))-th smallest, 0-based), as
    // its bucket's lower edge; 0 when nothing was added.
    double Quantile(double q) const {
        if (m_total == 0) return 0;
        const uint64_t rank = std::min<uint64_t>(
            m_total - 1, static_cast<uint64_t>(std::floor(q * static_cast<double>(m_total - 1) + 0.5)));
        uint64_t seen = 0;
        for (size_t i = 0; i < m_counts.size(); ++i) {
            seen += m_counts[i];
            if (seen > rank) return i == 0 ? m_smallest : m_smallest * std::exp(m_logRatio * i);
        }
        return m_smallest * std::exp(m_logRatio * (m_counts.size() - 1));
    }

    uint64_t count() const { return m_total; }
    size_t buckets() const { return m_counts.size(); }

private:
    size_t Bucket(double v) const {
        if (!(v > m_smallest)) return 0;  // also NaN
        const double b = std::floor(std::log(v / m_smallest) / m_logRatio);
        return b >= static_cast<double>(m_counts.size() - 1) ? m_counts.size() - 1 : static_cast<size_t>(b);
    }

    double m_smallest;
    double m_logRatio;
    std::vector<uint64_t> m_counts;
    uint64_t m_total = 0;
};

}  // namespace app
