/*
 * Exercises named shared memory from both ends: a writer creates a section under a name, readers
 * open it by that name and a size, and bytes stored through the writer's view must show up in the
 * reader's. Two tests do this across processes by starting the companion, and in one of them a
 * ready file and a release file order the steps between the two. The Windows tests cover which
 * existing sections a writer may take over and which are refused, with the reason handed back
 * through an out parameter.
 */
#include "companion.h"
#include "test_names.h"
#include "zolte/platform/shared_section.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

#ifdef _WIN32
#include "zolte/platform/win/unicode.h"
#include "zolte/platform/win/unique_handle.h"

#include <sddl.h>
#endif

using namespace zolte::platform;
using namespace zolte::platform::testing;

TEST(SharedSection, MissingSectionCannotBeOpened) {
    EXPECT_EQ(SharedSection::openReadOnly(uniqueObjectName("missing"), 4096), nullptr);
}

TEST(SharedSection, ReadOnlyViewSeesTheWritersBytesAndCannotWrite) {
    const auto name = uniqueObjectName("view");
    auto writer = SharedSection::createWritable(name, 65536);
    ASSERT_NE(writer, nullptr);
    ASSERT_NE(writer->writableData(), nullptr);
    // Runs before the first store, so it shows that a new section reads as zeros over its whole
    // size.
    EXPECT_TRUE(
        std::all_of(writer->data(), writer->data() + 65536, [](std::byte b) { return b == std::byte{0}; }));

    auto reader = SharedSection::openReadOnly(name, 65536);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->writableData(), nullptr);
    // Index 65535 is the last of 65536 bytes, which a view mapped too short would miss. The store
    // comes after the reader opened, so a reader holding a copy would fail here.
    writer->writableData()[65535] = std::byte{0x5A};
    EXPECT_EQ(reader->data()[65535], std::byte{0x5A});
}

TEST(SharedSection, ReaderInAnotherProcessSeesTheContent) {
    const auto name = uniqueObjectName("to-child");
    constexpr std::size_t size = 1 << 20;
    auto writer = SharedSection::createWritable(name, size);
    ASSERT_NE(writer, nullptr);
    std::memset(writer->writableData(), 0xA7, size);
    // The value travels as decimal text, "167" for 0xA7, since the companion parses it with
    // std::stoi and compares each byte as an int. It exits with 3 if the section cannot be opened
    // and 4 if a byte differs or its view is writable.
    EXPECT_EQ(runCompanion({"read-section", name, std::to_string(size), std::to_string(0xA7)}), 0);
}

TEST(SharedSection, SectionOfAnotherProcessIsReadableWhileItLivesAndGoneAfter) {
    const auto name = uniqueObjectName("from-child");
    constexpr std::size_t size = 8192;
    const auto stem = std::filesystem::temp_directory_path() / ("section-" + std::to_string(ZOLTE_TEST_PID));
    const auto ready = stem.string() + "-ready", release = stem.string() + "-release";
    // A stale ready file would end the wait below before the child has made its section, and a
    // stale release file would let the child leave too early.
    std::filesystem::remove(ready);
    std::filesystem::remove(release);

    const auto child = startCompanion({"write-section", name, std::to_string(size), "77", ready, release});
    ASSERT_NE(child, nullptr);
    // The child fills the section before it writes the ready file, so the file's existence means
    // the content is complete. 6000 rounds of 5 ms give it about 30 seconds.
    for (int i = 0; i < 6000 && !std::filesystem::exists(ready); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(std::filesystem::exists(ready));

    {
        // The reader lives in a scope of its own, because on Windows an open view would keep the
        // section alive and the last check would still find it.
        auto reader = SharedSection::openReadOnly(name, size);
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(std::to_integer<int>(reader->data()[0]), 77);
        EXPECT_EQ(std::to_integer<int>(reader->data()[size - 1]), 77);
    }
    // Only the file's existence counts, not its text. Waiting for exit code 0 then makes sure the
    // child has let go of the section before the name is tried again.
    std::ofstream(release) << "go";
    EXPECT_EQ(child->wait(), 0);
    // The last holder is gone, so is the section.
    EXPECT_EQ(SharedSection::openReadOnly(name, size), nullptr);
    std::filesystem::remove(ready);
    std::filesystem::remove(release);
}

#ifdef _WIN32
// A writer that finds the section already there takes it over only when it is sound: this user's own
// and fully committed, as the section of a previous writer that readers kept is.
TEST(SharedSection, AWriterReusesItsOwnKeptSectionOnly) {
    const auto name = uniqueObjectName("kept");
    auto first = SharedSection::createWritable(name, 65536);
    ASSERT_NE(first, nullptr);
    // New sections start as zeros, so finding 0x42 through the second writer proves it got the
    // same memory, uncleared.
    first->writableData()[100] = std::byte{0x42};
    auto reader = SharedSection::openReadOnly(name, 65536);
    ASSERT_NE(reader, nullptr);
    first.reset(); // the reader keeps the section
    NamedObjectRefusal refusal = NamedObjectRefusal::none;
    auto second = SharedSection::createWritable(name, 65536, &refusal);
    ASSERT_NE(second, nullptr) << describe(refusal);
    EXPECT_EQ(second->data()[100], std::byte{0x42});
}

TEST(SharedSection, ASectionOfReservedPagesIsRefusedByWritersAndReaders) {
    const auto name = uniqueObjectName("reserved");
    // SEC_RESERVE sets pages aside without committing them, and touching such a page raises an
    // access violation. The handle stays open through both calls, as it alone keeps the name in
    // existence.
    win::UniqueHandle reserved(::CreateFileMappingW(
        INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE | SEC_RESERVE, 0, 65536, win::widen(name).c_str()));
    ASSERT_TRUE(reserved.valid());
    NamedObjectRefusal refusal = NamedObjectRefusal::none;
    EXPECT_EQ(SharedSection::createWritable(name, 65536, &refusal), nullptr);
    EXPECT_EQ(refusal, NamedObjectRefusal::notCommitted);
    // Reset so that the value left by the writer's call cannot satisfy the reader's check.
    refusal = NamedObjectRefusal::none;
    EXPECT_EQ(SharedSection::openReadOnly(name, 65536, &refusal), nullptr);
    EXPECT_EQ(refusal, NamedObjectRefusal::notCommitted);
}

TEST(SharedSection, ASectionOfAnotherOwnerIsRefusedByWriters) {
    const auto name = uniqueObjectName("foreign");
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // The owner is SYSTEM while the access list grants everyone full access, so a refusal can come
    // from the owner and not from missing rights.
    ASSERT_TRUE(::ConvertStringSecurityDescriptorToSecurityDescriptorW(L"O:SYD:(A;;GA;;;WD)", SDDL_REVISION_1,
                                                                       &descriptor, nullptr));
    SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
    win::UniqueHandle foreign(::CreateFileMappingW(INVALID_HANDLE_VALUE, &attributes, PAGE_READWRITE, 0,
                                                   65536, win::widen(name).c_str()));
    ::LocalFree(descriptor);
    // Giving an object an owner outside the caller's token takes a special privilege, so creation
    // may fail in an ordinary session.
    if (!foreign.valid())
        GTEST_SKIP() << "this system does not let a test give a section another owner";
    NamedObjectRefusal refusal = NamedObjectRefusal::none;
    EXPECT_EQ(SharedSection::createWritable(name, 65536, &refusal), nullptr);
    EXPECT_EQ(refusal, NamedObjectRefusal::otherOwner);
}
#endif
