/*
 * Turns secrets into protected blobs for the current user and back, and checks that a changed
 * blob, other entropy or another key gives nothing. The protect helper supplies the usual entropy
 * and description, and the tests pass its blob to unprotectForCurrentUser. Outside Windows the
 * fixture points XDG_DATA_HOME at a new folder for each test, so the first protect call there
 * makes the key file, which tests then inspect, remove or replace. On Windows the fixture is empty
 * and the key file tests are left out. The last test needs no key: it covers the buffer type and
 * the wipe alone.
 */
#include "zolte/platform/protected_data.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#ifndef _WIN32
#include "zolte/platform/user_paths.h"

#include <filesystem>
#include <fstream>
#include <stdlib.h>
#include <sys/stat.h>
#endif

namespace zp = zolte::platform;

namespace {

// The span borrows the text and copies nothing, so the text must outlive the call that uses it.
std::span<const std::byte> bytesOf(std::string_view text) {
    return std::as_bytes(std::span(text.data(), text.size()));
}

std::string textOf(const zp::SecureBytes& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

constexpr std::string_view kEntropy = "Qbrix.PaneLockK7x.Entry.z4";
constexpr std::u16string_view kDescription = u"Zolte remembered login";

// A failure is recorded here but the test goes on with an empty blob: ASSERT macros return without
// a value, so they cannot be used in this function.
std::vector<std::byte> protect(std::string_view secret, std::string_view entropy = kEntropy) {
    auto blob = zp::protectForCurrentUser(bytesOf(secret), bytesOf(entropy), kDescription);
    EXPECT_TRUE(blob.has_value());
    return blob.value_or(std::vector<std::byte>{});
}

#ifndef _WIN32
// Every test runs with a private data folder, so the per-user key is created fresh.
class DataFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the real name over the six X characters, so the pattern is a modifiable
        // string and holds the folder's path afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "zolte-protect-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        ::setenv("XDG_DATA_HOME", m_root.c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove_all(m_root); }
    [[nodiscard]] std::filesystem::path keyFile() const { return m_root / "Zolte" / "user-protection.key"; }

    std::filesystem::path m_root;
};
#else
class DataFolder : public ::testing::Test {};
#endif

} // namespace

TEST_F(DataFolder, RoundTripsSecretsOfEverySize) {
    // The empty secret must come back as a present value of size 0, which differs from the empty
    // optional of a failure.
    for (const std::string& secret :
         {std::string(), std::string("p"), std::string("pässwörd 密码 🔑"), std::string(100000, 'x')}) {
        const auto blob = protect(secret);
        auto plain = zp::unprotectForCurrentUser(blob, bytesOf(kEntropy));
        ASSERT_TRUE(plain.has_value()) << "size " << secret.size();
        EXPECT_EQ(textOf(*plain), secret);
    }
}

TEST_F(DataFolder, BlobDoesNotHoldThePlaintext) {
    const std::string secret = "Visible-Secret-12345";
    const auto blob = protect(secret);
    const std::string raw(reinterpret_cast<const char*>(blob.data()), blob.size());
    EXPECT_EQ(raw.find(secret), std::string::npos);
}

TEST_F(DataFolder, RefusesWrongEntropyAndDamagedOrForeignBlobs) {
    const auto blob = protect("correct horse");
    // Only the last character differs from kEntropy, 5 instead of 4.
    EXPECT_FALSE(zp::unprotectForCurrentUser(blob, bytesOf("Qbrix.PaneLockK7x.Entry.z5")));
    EXPECT_FALSE(zp::unprotectForCurrentUser(blob, {}));

    // Flips one bit in the first, middle and last byte; a blob of 100 bytes would be hit at 0, 50
    // and 99.
    for (std::size_t position : {std::size_t{0}, blob.size() / 2, blob.size() - 1}) {
        auto damaged = blob;
        damaged[position] ^= std::byte{0x01};
        EXPECT_FALSE(zp::unprotectForCurrentUser(damaged, bytesOf(kEntropy))) << "byte " << position;
    }
    const std::vector<std::byte> truncated(blob.begin(), blob.end() - 1);
    EXPECT_FALSE(zp::unprotectForCurrentUser(truncated, bytesOf(kEntropy)));
    EXPECT_FALSE(zp::unprotectForCurrentUser({}, bytesOf(kEntropy)));
    const std::vector<std::byte> garbage(300, std::byte{0x5a});
    EXPECT_FALSE(zp::unprotectForCurrentUser(garbage, bytesOf(kEntropy)));
}

TEST_F(DataFolder, ProtectingTwiceGivesDifferentBlobs) {
    EXPECT_NE(protect("same secret"), protect("same secret"));
}

#ifndef _WIN32
TEST_F(DataFolder, KeyFileIsPrivateToTheUser) {
    // Called only to make the key file; the blob is not needed.
    protect("x");
    struct stat info {};
    // lstat does not follow links, so a link at this path would fail the regular file check.
    ASSERT_EQ(::lstat(keyFile().c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_size, 32);
    // Only the key remains: no temporary file is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(keyFile().parent_path()), {}), 1);
}

TEST_F(DataFolder, BlobOfAnotherUsersKeyDoesNotUnprotect) {
    const auto blob = protect("secret");
    // Another user (or machine) has another key.
    std::filesystem::remove(keyFile());
    // Makes a new key, so the refusal below comes from a wrong key and not from a missing one.
    protect("another");
    EXPECT_FALSE(zp::unprotectForCurrentUser(blob, bytesOf(kEntropy)));
}

TEST_F(DataFolder, UnprotectNeverCreatesAKey) {
    // No protect call comes first, so the folder holds no key yet.
    const std::vector<std::byte> blob(64, std::byte{1});
    EXPECT_FALSE(zp::unprotectForCurrentUser(blob, bytesOf(kEntropy)));
    EXPECT_FALSE(std::filesystem::exists(keyFile()));
}

TEST_F(DataFolder, RefusesAKeyFileOthersCanReadOrThatIsALink) {
    const auto blob = protect("secret");
    // Group read turns 0600 into 0640, enough for both directions to refuse the key.
    std::filesystem::permissions(keyFile(), std::filesystem::perms::group_read,
                                 std::filesystem::perm_options::add);
    EXPECT_FALSE(zp::unprotectForCurrentUser(blob, bytesOf(kEntropy)));
    EXPECT_FALSE(zp::protectForCurrentUser(bytesOf("x"), bytesOf(kEntropy), kDescription));

    // Back to 0600, so the link is the only reason left for the last refusal.
    std::filesystem::permissions(keyFile(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace);
    const auto moved = m_root / "elsewhere.key";
    std::filesystem::rename(keyFile(), moved);
    std::filesystem::create_symlink(moved, keyFile());
    EXPECT_FALSE(zp::unprotectForCurrentUser(blob, bytesOf(kEntropy)));
}

TEST_F(DataFolder, ConcurrentFirstUseAgreesOnOneKey) {
    constexpr int kThreads = 8;
    // Sized before the threads start: each writes its own element, with no lock and no
    // reallocation.
    std::vector<std::vector<std::byte>> blobs(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&blobs, i] {
            blobs[static_cast<std::size_t>(i)] =
                zp::protectForCurrentUser(bytesOf("shared"), bytesOf(kEntropy), kDescription)
                    .value_or(std::vector<std::byte>{});
        });
    for (auto& thread : threads)
        thread.join();
    // Had two threads kept different keys, blobs made with the key that is not in the file would
    // fail here.
    for (const auto& blob : blobs) {
        auto plain = zp::unprotectForCurrentUser(blob, bytesOf(kEntropy));
        ASSERT_TRUE(plain.has_value());
        EXPECT_EQ(textOf(*plain), "shared");
    }
}
#endif

TEST(SecureBytes, MovesWithoutCopyingAndWipes) {
    zp::SecureBytes first(16);
    std::memset(first.data(), 0xAB, first.size());
    // Noted before the move, to show that the second buffer takes over the same memory.
    const std::byte* storage = first.data();
    zp::SecureBytes second(std::move(first));
    EXPECT_EQ(second.data(), storage);
    EXPECT_TRUE(first.empty());
    std::vector<unsigned char> probe(8, 0xCD);
    zp::secureWipe(probe.data(), probe.size());
    EXPECT_EQ(probe, std::vector<unsigned char>(8, 0));
}
