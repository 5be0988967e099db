#include <chrono>
#include <gtest/gtest.h>
#include <zolte/helper/flags.h>
#include <zolte/helper/process.h>
#include <zolte/testing/child_process.h>
#include <zolte/testing/test_main.h>

namespace zolte::helper {
namespace {

using namespace std::chrono_literals;

TEST(ParentWatch, SeesTheParentEnd) {
    auto parent = testing::startStandInParent();
    ASSERT_NE(parent, nullptr);
    auto watch = ParentWatch::open(parent->pid());
    ASSERT_NE(watch, nullptr);
    EXPECT_FALSE(watch->parentGone());
    parent->closeInput();
    ASSERT_EQ(parent->wait(10s), testing::kWaitForInputExit);
    EXPECT_TRUE(watch->parentGone());
}

// Windows refuses to open an ended process once no handle keeps it; Wine may still hand out a handle for
// a short while, which then reads as ended. Either way an ended parent never keeps a helper running.
TEST(ParentWatch, AnEndedProcessIsNeverWatchedAsAlive) {
    unsigned long pid = 0;
    {
        auto parent = testing::startStandInParent();
        ASSERT_NE(parent, nullptr);
        pid = parent->pid();
        parent->closeInput();
        ASSERT_EQ(parent->wait(10s), testing::kWaitForInputExit);
    }
    auto watch = ParentWatch::open(pid);
    EXPECT_TRUE(watch == nullptr || watch->parentGone());
}

TEST(ConsoleControl, HandlerInstalls) {
    EXPECT_TRUE(installConsoleControlHandler());
    EXPECT_FALSE(processFlags().stop());
}

} // namespace
} // namespace zolte::helper
