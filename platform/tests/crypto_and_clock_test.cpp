/*
 * Tests four small platform services: SHA-256 against known digests, the random source, the
 * millisecond clock and the local data folder. The digest cases are a table run through one
 * parameterised test, which hashes each input once in a single call and once in pieces. The clock
 * is measured against the standard steady clock.
 */
#include "zolte/platform/secure_random.h"
#include "zolte/platform/sha256.h"
#include "zolte/platform/tick.h"
#include "zolte/platform/user_paths.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>

using namespace zolte::platform;

struct DigestCase {
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* tag;
    std::string input;
    const char* hex;
};

class Sha256Vectors : public ::testing::TestWithParam<DigestCase> {};

TEST_P(Sha256Vectors, OneShotAndPiecewiseMatchTheKnownDigest) {
    const auto& c = GetParam();
    EXPECT_EQ(toHex(sha256(c.input)), c.hex);

    // Feeding the same bytes in uneven pieces must not change the digest.
    Sha256 hash;
    // The pieces are 1, 4, 13, 40... bytes long, so they do not line up with the 64-byte blocks.
    // For the 56-byte input they start at 0, 1, 5 and 18, and substr cuts the last one to 38
    // bytes. Empty input skips the loop, so finish() is also tested with no update before it.
    for (std::size_t at = 0, step = 1; at < c.input.size(); at += step, step = step * 3 + 1)
        hash.update(std::string_view(c.input).substr(at, step));
    EXPECT_EQ(toHex(hash.finish()), c.hex);
}

INSTANTIATE_TEST_SUITE_P(
    Fips180, Sha256Vectors,
    ::testing::Values(
        DigestCase{"empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        DigestCase{"abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        DigestCase{"two_blocks", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
                   "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        DigestCase{"million_a", std::string(1'000'000, 'a'),
                   "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"}),
    [](const auto& row) { return std::string(row.param.tag); });

TEST(SecureRandom, FillsBuffersWithFreshBytes) {
    std::array<std::byte, 32> a{}, b{};
    ASSERT_TRUE(secureRandomBytes(a));
    ASSERT_TRUE(secureRandomBytes(b));
    // Two honest 32-byte draws are equal with a chance of 1 in 2^256, so a match means the buffer
    // was not filled with fresh bytes.
    EXPECT_NE(a, b);
    EXPECT_TRUE(std::any_of(a.begin(), a.end(), [](std::byte x) { return x != std::byte{0}; }));
    // An empty buffer is a success, not an error.
    EXPECT_TRUE(secureRandomBytes(std::span<std::byte>{}));
}

TEST(MonotonicClock, NeverGoesBackAndFollowsRealTime) {
    using namespace std::chrono;
    // Read before the first tick and again after the second, so the watched span encloses the
    // measured one and can serve as its upper bound.
    const auto before = steady_clock::now();
    const auto first = monotonicMilliseconds();
    EXPECT_GT(first, 0u);
    std::this_thread::sleep_for(milliseconds(50));
    const auto second = monotonicMilliseconds();
    const auto watched = duration_cast<milliseconds>(steady_clock::now() - before).count();
    // 10 ms less than the sleep, which leaves room for a coarse tick.
    EXPECT_GE(second - first, 40u);
    // Milliseconds, not a finer unit: it moves on no more than the steady clock that watched it, give or
    // take the system tick's grain.
    EXPECT_LE(second - first, static_cast<std::uint64_t>(watched) + 20u);
}

TEST(UserPaths, LocalDataFolderIsAnAbsolutePath) {
    const auto folder = localDataFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(folder.is_absolute()) << folder.string();
}
