#pragma once

// Timing and reporting for the frame-path benchmarks. Each figure is a set of rounds: one untimed pass to
// warm caches and lazily sized buffers, then every round timed on its own; the table gives the minimum
// and the median, and ratios of medians against baselines measured in the same run.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>
#include <zolte/frame_sequence.h>

namespace zolte::tools {

struct Timing {
    double minUs = 0;
    double medianUs = 0;
};

template <class Work> Timing measure(int rounds, Work&& work) {
    using Clock = std::chrono::steady_clock;
    work();
    std::vector<double> us(static_cast<std::size_t>(std::max(rounds, 1)));
    for (double& round : us) {
        const auto begin = Clock::now();
        work();
        round = std::chrono::duration<double, std::micro>(Clock::now() - begin).count();
    }
    std::sort(us.begin(), us.end());
    return {us.front(), us[us.size() / 2]};
}

// The reference's read of a mapped frame: the same sequence check the readers make, around `work`.
template <class Work> bool readChecked(const std::byte* sequenceWord, Work&& work) {
    return readSequenceChecked(sequenceWord, 3, work, [] {}).stable;
}

// One line per measured path: its own figures, then its median over each baseline's median.
class BenchTable {
public:
    explicit BenchTable(std::vector<std::string> baselines)
        : m_baselines(std::move(baselines)) {
        std::printf("%-46s %10s %10s", "path", "min us", "median us");
        for (const auto& name : m_baselines)
            std::printf(" %14s", ("x " + name).c_str());
        std::printf("\n");
    }
    void row(const std::string& path, Timing t, const std::vector<Timing>& baselines) const {
        std::printf("%-46s %10.1f %10.1f", path.c_str(), t.minUs, t.medianUs);
        for (const Timing& b : baselines)
            std::printf(" %14.2f", t.medianUs / b.medianUs);
        std::printf("\n");
    }

private:
    std::vector<std::string> m_baselines;
};

} // namespace zolte::tools
