// Named objects on POSIX against what another process (or another user) can put in their way: the
// folder and files are the user's own and private, a planted FIFO, link or foreign file is refused at
// once, and a section cut short under its views reads as zeros instead of ending the process.

#include "environment_override.h"
#include "ipc_path.h"
#include "test_names.h"
#include "zolte/platform/named_mutex.h"
#include "zolte/platform/shared_section.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace zolte::platform;
using namespace zolte::platform::testing;
namespace fs = std::filesystem;

namespace {

fs::path sectionPath(const std::string& name) {
    return namedObjectFile(name, "section");
}

mode_t modeOf(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

TEST(PosixIpc, ObjectsAreMadeExclusivelyInAFolderOfTheUsersOwn) {
    const auto name = uniqueObjectName("private");
    auto section = SharedSection::createWritable(name, 4096);
    ASSERT_NE(section, nullptr);
    const auto path = sectionPath(name);
    EXPECT_EQ(path.parent_path().filename().string(), "zolte-u" + std::to_string(::geteuid()));
    EXPECT_EQ(modeOf(path.parent_path()), 0700u);
    EXPECT_EQ(modeOf(path), 0600u);
    auto mutex = NamedMutex::create(name);
    ASSERT_NE(mutex, nullptr);
    EXPECT_EQ(modeOf(namedObjectFile(name, "mutex")), 0600u);
}

struct PlantedCase {
    const char* name;
    std::function<bool(const fs::path&)> plant; // false when it cannot be done here
    NamedObjectRefusal refusal;
};

std::vector<PlantedCase> plantedCases() {
    return {
        {"fifo", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0600) == 0; },
         NamedObjectRefusal::notARegularFile},
        {"link",
         [](const fs::path& p) {
             const auto target = p.string() + ".target";
             std::ofstream(target) << "x";
             return ::symlink(target.c_str(), p.c_str()) == 0;
         },
         NamedObjectRefusal::notARegularFile},
        {"open_to_others",
         [](const fs::path& p) {
             std::ofstream(p) << std::string(65536, '\0');
             return ::chmod(p.c_str(), 0666) == 0;
         },
         NamedObjectRefusal::openToOthers},
        {"other_owner",
         [](const fs::path& p) {
             std::ofstream(p) << std::string(65536, '\0');
             ::chmod(p.c_str(), 0600);
             return ::geteuid() == 0 && ::chown(p.c_str(), 65534, 65534) == 0; // needs root
         },
         NamedObjectRefusal::otherOwner},
    };
}

// Whatever sits at the name first, planted before any writer: refused by readers, writers and the
// mutex alike, at once (a FIFO is never waited on).
TEST(PosixIpc, APlantedObjectIsRefusedAtOnce) {
    for (const auto& c : plantedCases()) {
        SCOPED_TRACE(c.name);
        const auto name = uniqueObjectName(std::string("planted-") + c.name);
        const auto sectionFile = sectionPath(name);
        const auto mutexFile = namedObjectFile(name, "mutex");
        if (!c.plant(sectionFile) || !c.plant(mutexFile)) {
            std::cout << "skipped " << c.name << ": it cannot be planted here\n";
            continue;
        }
        NamedObjectRefusal refusal = NamedObjectRefusal::none;
        EXPECT_EQ(SharedSection::openReadOnly(name, 4096, &refusal), nullptr);
        EXPECT_EQ(refusal, c.refusal);
        refusal = NamedObjectRefusal::none;
        EXPECT_EQ(SharedSection::createWritable(name, 4096, &refusal), nullptr);
        EXPECT_EQ(refusal, c.refusal);
        EXPECT_EQ(NamedMutex::create(name), nullptr);
        EXPECT_FALSE(NamedMutex::exists(name)); // a FIFO opened and waited on would never let it get here
        fs::remove(sectionFile);
        fs::remove(mutexFile);
    }
}

TEST(PosixIpc, AFolderOthersMayWriteOrALinkedFolderIsRefused) {
    const auto name = uniqueObjectName("folder");
    const auto folder = sectionPath(name).parent_path();
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    NamedObjectRefusal refusal = NamedObjectRefusal::none;
    EXPECT_EQ(SharedSection::createWritable(name, 4096, &refusal), nullptr);
    EXPECT_EQ(refusal, NamedObjectRefusal::unsafeFolder);
    refusal = NamedObjectRefusal::none;
    EXPECT_EQ(SharedSection::openReadOnly(name, 4096, &refusal), nullptr);
    EXPECT_EQ(refusal, NamedObjectRefusal::unsafeFolder) << "a reader learns why too";
    ASSERT_EQ(::chmod(folder.c_str(), 0700), 0);

    const auto elsewhere = folder.string() + "-elsewhere";
    fs::rename(folder, elsewhere);
    fs::create_directory_symlink(elsewhere, folder);
    EXPECT_EQ(SharedSection::createWritable(name, 4096, &refusal), nullptr);
    EXPECT_EQ(refusal, NamedObjectRefusal::unsafeFolder);
    fs::remove(folder);
    fs::rename(elsewhere, folder);
    EXPECT_NE(SharedSection::createWritable(name, 4096), nullptr) << "its own folder again";
}

// Another user made the user's folder of named objects first: the objects live in the user's runtime
// folder instead, where writer, reader and mutex all find them; without a runtime folder of the user's
// own they are refused as an unsafe folder.
TEST(PosixIpc, AFolderTakenByAnotherUserMovesToTheRuntimeFolder) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "making a folder of another user needs root";
    if (std::getenv("ZOLTE_IPC_DIR") == nullptr)
        GTEST_SKIP() << "it moves the user's folder of named objects: only in a private IPC folder";
    const auto name = uniqueObjectName("taken");
    const auto folder = sectionPath(name).parent_path();
    const auto ours = folder.string() + "-ours";
    fs::rename(folder, ours);
    // The user's own folder comes back however the test ends.
    const std::unique_ptr<const fs::path, std::function<void(const fs::path*)>> restore(
        &folder, [&ours](const fs::path* taken) {
            fs::remove(*taken);
            fs::rename(ours, *taken);
        });
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
    const auto runtime = fs::temp_directory_path() / ("zolte-test-runtime-" + std::to_string(::getpid()));
    ASSERT_TRUE(fs::create_directory(runtime));
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    // The fallback runtime folder's record in the user's cache is taken by another user as well.
    const auto cache = runtime.string() + "-cache";
    const auto takenRecord = fs::path(cache) / "zolte-runtime";
    ASSERT_TRUE(fs::create_directories(takenRecord));
    const auto noSessions = runtime.string() + "-no-session-folders";
    ASSERT_TRUE(fs::create_directory(noSessions));
    ASSERT_EQ(::chown(takenRecord.c_str(), 65534, 65534), 0);
    {
        EnvironmentOverride session("XDG_RUNTIME_DIR", runtime);
        EnvironmentOverride userCache("XDG_CACHE_HOME", cache);
        auto writer = SharedSection::createWritable(name, 4096);
        ASSERT_NE(writer, nullptr);
        EXPECT_EQ(sectionPath(name).parent_path(), runtime / "zolte-ipc");
        EXPECT_EQ(modeOf(runtime / "zolte-ipc"), 0700u);
        writer->writableData()[7] = std::byte{42};
        auto reader = SharedSection::openReadOnly(name, 4096);
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(reader->data()[7], std::byte{42});
        auto mutex = NamedMutex::create(name);
        ASSERT_NE(mutex, nullptr);
        EXPECT_TRUE(mutex->tryLock());
        EXPECT_TRUE(NamedMutex::exists(name));

        // No longer the user's alone, on a machine that gives the user no session folder either.
        fs::permissions(runtime, fs::perms::all, fs::perm_options::replace);
        EXPECT_EQ(detail::ipcObjectPlace(uniqueObjectName("taken"), "section", noSessions).refusal,
                  NamedObjectRefusal::unsafeFolder);
    }
    fs::remove_all(runtime);
    fs::remove_all(cache);
    fs::remove_all(noSessions);
}

TEST(PosixIpc, ASectionSmallerThanAskedIsRefused) {
    const auto name = uniqueObjectName("small");
    auto writer = SharedSection::createWritable(name, 4096);
    ASSERT_NE(writer, nullptr);
    NamedObjectRefusal refusal = NamedObjectRefusal::none;
    EXPECT_EQ(SharedSection::openReadOnly(name, 8192, &refusal), nullptr);
    EXPECT_EQ(refusal, NamedObjectRefusal::tooSmall);
}

// Another process cuts the file short while a writer and a reader have it mapped: both touch the
// lost part and go on, the reader sees zeros, and both learn that the section is no longer whole.
TEST(PosixIpc, ASectionCutShortUnderItsViewsReadsAsZeros) {
    const auto name = uniqueObjectName("truncated");
    constexpr std::size_t size = 1 << 20;
    auto writer = SharedSection::createWritable(name, size);
    ASSERT_NE(writer, nullptr);
    std::memset(writer->writableData(), 0x5A, size);
    auto reader = SharedSection::openReadOnly(name, size);
    ASSERT_NE(reader, nullptr);
    EXPECT_TRUE(reader->intact());
    EXPECT_EQ(std::to_integer<int>(reader->data()[size - 1]), 0x5A);

    ASSERT_EQ(::truncate(sectionPath(name).c_str(), 4096), 0);
    EXPECT_FALSE(reader->intact());
    EXPECT_EQ(std::to_integer<int>(reader->data()[0]), 0x5A) << "what is left stays";
    EXPECT_EQ(std::to_integer<int>(reader->data()[size - 1]), 0) << "what is gone reads as zeros";
    writer->writableData()[size - 1] = std::byte{1}; // a write there goes nowhere, and does not fault
    EXPECT_FALSE(writer->intact());
}

} // namespace
