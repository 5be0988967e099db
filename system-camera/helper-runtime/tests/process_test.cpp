#include <chrono>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <zolte/helper/flags.h>
#include <zolte/helper/process.h>
#include <zolte/testing/child_process.h>

namespace zolte::helper {
namespace {

using namespace std::chrono_literals;
using testing::ChildProcess;

// A stand-in parent: a copy of this program that lives until its standard input ends.
std::unique_ptr<ChildProcess> startStandInParent() {
    return ChildProcess::start(testing::selfProgram(), {"--wait-for-input"});
}

TEST(ParentWatch, SeesTheParentEnd) {
    auto parent = startStandInParent();
    ASSERT_NE(parent, nullptr);
    auto watch = ParentWatch::open(parent->pid());
    ASSERT_NE(watch, nullptr);
    EXPECT_FALSE(watch->parentGone());
    parent->closeInput();
    ASSERT_EQ(parent->wait(10s), 7);
    EXPECT_TRUE(watch->parentGone());
}

// Windows refuses to open an ended process once no handle keeps it; Wine may still hand out a handle for
// a short while, which then reads as ended. Either way an ended parent never keeps a helper running.
TEST(ParentWatch, AnEndedProcessIsNeverWatchedAsAlive) {
    unsigned long pid = 0;
    {
        auto parent = startStandInParent();
        ASSERT_NE(parent, nullptr);
        pid = parent->pid();
        parent->closeInput();
        ASSERT_EQ(parent->wait(10s), 7);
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

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--wait-for-input") == 0) {
        while (std::fgetc(stdin) != EOF) {
        }
        return 7;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
