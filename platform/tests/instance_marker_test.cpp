#include "companion.h"
#include "test_names.h"
#include "zolte/platform/instance_marker.h"
#include "zolte/platform/named_mutex.h"
#include "zolte/platform/named_object.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace zolte::platform;
using namespace zolte::platform::testing;

TEST(InstanceMarker, FirstMakerIsFirstUntilItCloses) {
    const auto name = uniqueObjectName("instance");
    InstanceMarker first(name);
    EXPECT_FALSE(first.alreadyExisted());
    {
        InstanceMarker second(name);
        EXPECT_TRUE(second.alreadyExisted());
        InstanceMarker third(name);
        EXPECT_TRUE(third.alreadyExisted());
    }
    // Later instances that closed again leave the first one first.
    EXPECT_TRUE(InstanceMarker(name).alreadyExisted());
    first.close();
    first.close();
    EXPECT_FALSE(InstanceMarker(name).alreadyExisted());
}

TEST(InstanceMarker, AnotherProcessHoldingTheMarkerMakesThisOneLater) {
    const auto name = uniqueObjectName("instance-cross");
    const auto ready = scratchFile("marker-ready"), release = scratchFile("marker-release");
    std::filesystem::remove(ready);
    std::filesystem::remove(release);

    const auto child = startCompanion({"hold-instance-marker", name, ready.string(), release.string()});
    ASSERT_NE(child, nullptr);
    ASSERT_TRUE(waitForFile(ready));
    EXPECT_TRUE(InstanceMarker(name).alreadyExisted());

    std::ofstream(release) << "go";
    EXPECT_EQ(child->wait(), 0);
    EXPECT_FALSE(InstanceMarker(name).alreadyExisted());
    std::filesystem::remove(ready);
    std::filesystem::remove(release);
}

TEST(InstanceMarker, MarkerOfADeadFirstInstanceIsFreeAgain) {
    const auto name = uniqueObjectName("instance-dead");
    ASSERT_EQ(runCompanion({"abandon-instance-marker", name}), 0);
    EXPECT_FALSE(InstanceMarker(name).alreadyExisted());
}

#if !defined(_WIN32)
// A process that ends by exit() without destroying its named objects (as a program whose display went
// away ends), or whose exit is cut short, lets go of them as a Windows process's handles do: the file of
// each one it was the last holder of goes with it; one that another process still holds stays.
TEST(NamedObjectFiles, GoWithAProcessThatNeverLeavesMain) {
    struct Case {
        const char* kind;
        const char* how;
        const char* fileKind;
    };
    for (const Case& ending :
         {Case{"marker", "exit", "mutex"}, Case{"mutex", "exit", "mutex"}, Case{"section", "exit", "section"},
          Case{"marker", "cut", "mutex"}, Case{"section", "cut", "section"}}) {
        SCOPED_TRACE(std::string(ending.kind) + " ended by " + ending.how);
        const auto name = uniqueObjectName("exit-holding");
        ASSERT_EQ(runCompanion({"end-holding", ending.kind, ending.how, name}), 0);
        const auto file = namedObjectFile(name, ending.fileKind);
        ASSERT_FALSE(file.empty());
        EXPECT_FALSE(std::filesystem::exists(file));
    }
}

TEST(NamedObjectFiles, StayWhileAnotherProcessHoldsThem) {
    const auto name = uniqueObjectName("exit-shared");
    InstanceMarker held(name);
    ASSERT_EQ(runCompanion({"end-holding", "marker", "exit", name}), 0);
    EXPECT_TRUE(std::filesystem::exists(namedObjectFile(name, "mutex")));
    EXPECT_TRUE(InstanceMarker(name).alreadyExisted());
    held.close();
    EXPECT_FALSE(std::filesystem::exists(namedObjectFile(name, "mutex")));
}
#endif
