#pragma once

// Run-time choice between builds of one pixel loop. The loop is written once, as plain C++ that g++
// vectorises, in a function marked ZOLTE_PIXEL_LOOP; runForCpu<loop>(args...) instantiates it twice, once
// for AVX2, and runs the build the processor suits. (target_clones would need ifunc, which Windows
// executables do not have.) Hand-written kernels choose among three levels, simdLevel(): the baseline
// (SSE2 on x86), SSSE3 and AVX2.

#include <atomic>
#include <utility>

#define ZOLTE_PIXEL_LOOP [[gnu::always_inline]] inline

#if defined(__x86_64__) || defined(__i386__)
#define ZOLTE_TARGET_AVX2 [[gnu::target("avx2")]]
#define ZOLTE_TARGET_SSSE3 [[gnu::target("ssse3")]]
// SSE2 is the x86 filter's baseline; the attribute lets a module built without -msse2 compile the kernels
// all the same.
#define ZOLTE_TARGET_SSE2 [[gnu::target("sse2")]]
#else
#define ZOLTE_TARGET_AVX2
#define ZOLTE_TARGET_SSSE3
#define ZOLTE_TARGET_SSE2
#endif

namespace zolte::pixels {

enum class SimdChoice { Auto, Baseline, Ssse3, Avx2 };

// Tests run each loop in both builds: this pins the choice for the whole process (Auto by default).
inline std::atomic<SimdChoice>& simdOverride() noexcept {
    static std::atomic<SimdChoice> choice{SimdChoice::Auto};
    return choice;
}

[[nodiscard]] inline bool cpuHasAvx2() noexcept {
#if defined(__x86_64__) || defined(__i386__)
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
#else
    return false;
#endif
}

[[nodiscard]] inline bool cpuHasSsse3() noexcept {
#if defined(__x86_64__) || defined(__i386__)
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("ssse3") != 0;
    }();
    return has;
#else
    return false;
#endif
}

[[nodiscard]] inline bool cpuSupports(SimdChoice choice) noexcept {
    return choice == SimdChoice::Avx2 ? cpuHasAvx2() : choice == SimdChoice::Ssse3 ? cpuHasSsse3() : true;
}

// The level to run: the pinned one where the processor has it (else the baseline), by default the best
// it has.
[[nodiscard]] inline SimdChoice simdLevel() noexcept {
    const SimdChoice pinned = simdOverride().load(std::memory_order_relaxed);
    if (pinned != SimdChoice::Auto)
        return cpuSupports(pinned) ? pinned : SimdChoice::Baseline;
    return cpuHasAvx2() ? SimdChoice::Avx2 : cpuHasSsse3() ? SimdChoice::Ssse3 : SimdChoice::Baseline;
}

[[nodiscard]] inline bool useAvx2() noexcept {
    return simdLevel() == SimdChoice::Avx2;
}

// Pins the choice for a scope; false from available() when the processor cannot run the pinned build.
class ScopedSimdChoice {
public:
    explicit ScopedSimdChoice(SimdChoice choice) noexcept
        : m_choice(choice)
        , m_previous(simdOverride().exchange(choice)) {}
    ~ScopedSimdChoice() { simdOverride() = m_previous; }
    ScopedSimdChoice(const ScopedSimdChoice&) = delete;
    ScopedSimdChoice& operator=(const ScopedSimdChoice&) = delete;
    [[nodiscard]] bool available() const noexcept { return cpuSupports(m_choice); }

private:
    SimdChoice m_choice;
    SimdChoice m_previous;
};

inline const char* simdChoiceName(SimdChoice choice) noexcept {
    switch (choice) {
    case SimdChoice::Baseline:
        return "baseline";
    case SimdChoice::Ssse3:
        return "ssse3";
    case SimdChoice::Avx2:
        return "avx2";
    case SimdChoice::Auto:
        break;
    }
    return "auto";
}

template <class Function> [[nodiscard]] Function pickForCpu(Function avx2, Function baseline) noexcept {
    return useAvx2() ? avx2 : baseline;
}

// The kernel of the level to run (simdLevel).
template <class Kernel>
[[nodiscard]] Kernel pickForLevel(Kernel avx2, Kernel ssse3, Kernel baseline) noexcept {
    switch (simdLevel()) {
    case SimdChoice::Avx2:
        return avx2;
    case SimdChoice::Ssse3:
        return ssse3;
    case SimdChoice::Baseline:
    case SimdChoice::Auto:
        break;
    }
    return baseline;
}

template <auto Loop, class... Args> ZOLTE_TARGET_AVX2 void avx2Build(Args... args) {
    Loop(std::forward<Args>(args)...);
}
template <auto Loop, class... Args> void baselineBuild(Args... args) {
    Loop(std::forward<Args>(args)...);
}

// Runs `Loop` (a ZOLTE_PIXEL_LOOP function) in the build that suits the processor. Each module that calls
// it carries both builds; compile it with optimisation on (-O3) so that g++ vectorises them.
template <auto Loop, class... Args> void runForCpu(Args&&... args) {
    pickForCpu(&avx2Build<Loop, Args&&...>, &baselineBuild<Loop, Args&&...>)(std::forward<Args>(args)...);
}

} // namespace zolte::pixels
