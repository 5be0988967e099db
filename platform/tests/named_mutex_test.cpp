/*
 * Checks a named mutex from two sides: its name, which can be found while a handle is open, and
 * its ownership, which one handle takes with tryLock and gives back with unlock. Each test draws
 * its own name from uniqueObjectName. The rival for ownership is a second thread or a companion
 * process, and in the cross-process test two scratch files set the order of steps.
 */
#include "companion.h"
#include "test_names.h"
#include "zolte/platform/named_mutex.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace zolte::platform;
using namespace zolte::platform::testing;

TEST(NamedMutex, MissingMutexDoesNotExistAndCannotBeOpened) {
    const auto name = uniqueObjectName("missing");
    EXPECT_FALSE(NamedMutex::exists(name));
    EXPECT_EQ(NamedMutex::openExisting(name), nullptr);
}

TEST(NamedMutex, ExistsWhileAHandleIsOpenAndVanishesAfter) {
    const auto name = uniqueObjectName("lifetime");
    {
        auto mutex = NamedMutex::create(name);
        ASSERT_NE(mutex, nullptr);
        EXPECT_FALSE(mutex->owned());
        EXPECT_TRUE(NamedMutex::exists(name));
        // This second handle is a temporary that closes with the statement, so none outlives the
        // block.
        EXPECT_NE(NamedMutex::openExisting(name), nullptr);
    }
    EXPECT_FALSE(NamedMutex::exists(name));
}

TEST(NamedMutex, OwnershipExcludesOtherHandlesUntilUnlocked) {
    const auto name = uniqueObjectName("exclusive");
    auto first = NamedMutex::create(name);
    auto second = NamedMutex::openExisting(name);
    ASSERT_TRUE(first && second);

    ASSERT_TRUE(first->tryLock());
    EXPECT_TRUE(first->owned());
    // Windows mutexes are owned by threads: ask from another thread, as a second user would.
    bool secondGotIt = true;
    // The flag starts as true, so a false one proves that tryLock ran and failed.
    std::thread([&] { secondGotIt = second->tryLock(); }).join();
    EXPECT_FALSE(secondGotIt);

    first->unlock();
    EXPECT_FALSE(first->owned());
    // Lock and unlock share one thread, since Windows lets only the owning thread release a mutex.
    std::thread([&] {
        secondGotIt = second->tryLock();
        second->unlock();
    }).join();
    EXPECT_TRUE(secondGotIt);
}

TEST(NamedMutex, OwnedByAnotherProcessUntilItReleases) {
    const auto name = uniqueObjectName("cross");
    const auto ready = scratchFile("mutex-ready"), release = scratchFile("mutex-release");
    // A leftover ready file would end the wait below before the companion holds the mutex.
    std::filesystem::remove(ready);
    std::filesystem::remove(release);

    const auto child = startCompanion({"hold-mutex", name, ready.string(), release.string()});
    ASSERT_NE(child, nullptr);
    ASSERT_TRUE(waitForFile(ready));

    EXPECT_TRUE(NamedMutex::exists(name));
    EXPECT_EQ(runCompanion({"mutex-exists", name}), 0);
    auto mine = NamedMutex::openExisting(name);
    ASSERT_NE(mine, nullptr);
    EXPECT_FALSE(mine->tryLock());

    std::ofstream(release) << "go";
    // Wait for the exit first: tryLock below asks only once.
    EXPECT_EQ(child->wait(), 0);
    EXPECT_TRUE(mine->tryLock());
    std::filesystem::remove(ready);
    std::filesystem::remove(release);
}

TEST(NamedMutex, MutexAbandonedByADeadOwnerCountsAsOwned) {
    const auto name = uniqueObjectName("abandoned");
    // Keep the object alive across the child's death, as the waiting side does.
    auto mine = NamedMutex::create(name);
    ASSERT_NE(mine, nullptr);
    ASSERT_EQ(runCompanion({"abandon-mutex", name}), 0);
    EXPECT_TRUE(mine->tryLock());
}
