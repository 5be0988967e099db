#include "companion.h"
#include "test_names.h"
#include "zolte/platform/instance_marker.h"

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
