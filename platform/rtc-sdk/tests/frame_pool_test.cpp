// The rules of the stand-in engine's picture memory: memory someone still holds is never handed out
// again, memory that came back is (and stays named), sizes never mix, and a stream makes only as many
// mappings as it holds at once.

#include "frame_memory.h"
#include "frame_pool.h"

#include <cstdint>
#include <cstring>
#include <deque>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#ifdef __linux__
#include <fstream>
#include <sstream>
#endif

namespace zolte::rtc_standin {
namespace {

constexpr std::size_t kPicture = 640 * 480 * 4;
constexpr std::size_t kLuma = 640 * 480;
constexpr std::size_t kChroma = 320 * 240;

#ifdef __linux__
// The name of the mapping holding `address` in this process's memory map ("" when none).
std::string mappingNameOf(const void* address) {
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        std::istringstream fields(line);
        std::uintptr_t start = 0, end = 0;
        char dash = 0;
        fields >> std::hex >> start >> dash >> end;
        if (at >= start && at < end) {
            const auto path = line.find('/');
            return path == std::string::npos ? std::string() : line.substr(path);
        }
    }
    return {};
}
#endif

TEST(FramePool, MemoryStillHeldIsNeverHandedOutAgain) {
    FramePool pool;
    FrameBuffer first = pool.acquire(kPicture);
    const std::uint8_t* memory = first.data();
    FrameBuffer holder = first; // a second holder, as the AI peer's slot holds a sent frame
    EXPECT_EQ(holder.data(), memory);
    EXPECT_EQ(holder.holders(), 2);
    first = {};
    const FrameBuffer whileHeld = pool.acquire(kPicture);
    EXPECT_NE(whileHeld.data(), memory);

    holder = {}; // the last holder lets go
    FrameBuffer reused = pool.acquire(kPicture);
    EXPECT_EQ(reused.data(), memory);
    EXPECT_EQ(reused.size(), kPicture);
    EXPECT_EQ(pool.counts().made, 2u);
    EXPECT_EQ(pool.counts().reused, 1u);
    // Whole, writable memory.
    std::memset(reused.data(), 0x5a, reused.size());
    EXPECT_EQ(reused[kPicture - 1], 0x5a);
#ifdef __linux__
    // Reused memory is still the stand-in's named memory that the session benchmark subtracts.
    EXPECT_NE(mappingNameOf(reused.data()).find(kFrameMemoryName), std::string::npos)
        << mappingNameOf(reused.data());
#endif
}

TEST(FramePool, AnotherSizeNeverGetsAMappingOfTheWrongSize) {
    FramePool pool(FramePool::Limits{8, 16});
    (void)pool.acquire(kPicture); // comes back at once
    ASSERT_EQ(pool.idleOfSize(kPicture), 1u);
    for (const std::size_t bytes : {kPicture / 2, kPicture * 2, kPicture - 1}) {
        FrameBuffer other = pool.acquire(bytes);
        EXPECT_EQ(other.size(), bytes);
        std::memset(other.data(), 1, other.size()); // ASan: the whole size is mapped
    }
    EXPECT_EQ(pool.counts().reused, 0u);
    EXPECT_EQ(pool.counts().made, 4u);
    EXPECT_EQ(pool.idleOfSize(kPicture), 1u);

    // A camera that changed its size for good: the old size's mappings go, held ones when they come back.
    FrameBuffer heldOldSize = pool.acquire(kPicture);
    for (int request = 0; request < 20; ++request)
        (void)pool.acquire(kLuma);
    EXPECT_EQ(pool.idleOfSize(kPicture), 0u);
    heldOldSize = {};
    EXPECT_EQ(pool.idleOfSize(kPicture), 0u);
    EXPECT_EQ(pool.idleOfSize(kLuma), 1u);
}

TEST(FramePool, AStreamMakesOnlyTheMappingsItHoldsAtOnce) {
    FramePool pool;
    std::deque<FrameBuffer> sentFrames; // the frames the AI peer still works on
    constexpr int kFrames = 600;
    for (int frame = 0; frame < kFrames; ++frame) {
        sentFrames.push_back(pool.acquire(kPicture));
        if (sentFrames.size() > 3)
            sentFrames.pop_front();
        const FrameBuffer y = pool.acquire(kLuma), u = pool.acquire(kChroma), v = pool.acquire(kChroma);
        EXPECT_NE(u.data(), v.data());
    }
    // Four pictures at once (three held, the newest before the oldest goes), one luma, two chroma planes.
    EXPECT_EQ(pool.counts().made, 7u);
    EXPECT_EQ(pool.counts().reused, 4u * kFrames - 7u);
}

TEST(FramePool, KeepsAFewIdleMappingsOfASizeAndFreesThemOnRequest) {
    FramePool pool(FramePool::Limits{2, 256});
    {
        std::deque<FrameBuffer> burst;
        for (int i = 0; i < 5; ++i)
            burst.push_back(pool.acquire(kPicture));
    }
    EXPECT_EQ(pool.idleOfSize(kPicture), 2u);
    pool.releaseIdle();
    EXPECT_EQ(pool.counts().idle, 0u);
}

TEST(FramePool, BuffersOutliveTheirPool) {
    auto pool = std::make_unique<FramePool>();
    FrameBuffer held = pool->acquire(kLuma);
    (void)pool->acquire(kChroma);
    pool.reset();
    std::memset(held.data(), 7, held.size()); // still mapped (ASan would see a freed one)
    EXPECT_EQ(held[0], 7);
    held = {}; // unmapped now: no pool to return to
}

} // namespace
} // namespace zolte::rtc_standin
