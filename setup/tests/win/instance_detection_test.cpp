#include "logic/ascii.h"
#include "logic/exit_codes.h"
#include "test_support.h"
#include "win/instance_detection.h"

#include <gtest/gtest.h>

using namespace zolte::setup;
using namespace zolte::setup::testing;

namespace {

class InUseTest : public ::testing::Test {
protected:
    ScratchFolder scratch{L"inuse"};
    // Members are initialised in declaration order, so scratch has to stay above product and
    // version, which are built from it.
    const std::wstring product = scratch / L"Apps\\Product";
    const std::wstring version = product + L"\\versions\\1.2.3";

    int inUse(const std::wstring& folder) { return runSetupHelper(L"in-use " + inQuotes(folder)); }
};

} // namespace

TEST_F(InUseTest, NothingRunningFromTheFolder) {
    makeFolders(version);
    EXPECT_EQ(inUse(product), kExitOk);
    RunningStandIn helper(version + L"\\ZolteFrameHub.exe");
    EXPECT_EQ(inUse(product), kExitOk) << "other programs of the product do not count";
    RunningStandIn elsewhere(scratch / L"Apps\\Other\\ZolteClient.exe");
    EXPECT_EQ(inUse(product), kExitOk) << "a client of another folder does not count";
}

TEST_F(InUseTest, AClientBelowTheFolderCountsInEveryCase) {
    RunningStandIn client(version + L"\\ZolteClient.exe");
    makeLink(scratch / L"Junction", product);
    struct Case {
        std::wstring folder;
        int code;
    };
    // Matching goes by whole path elements: Apps\Prod is a text prefix of Apps\Product, and
    // versions\1.2 of versions\1.2.3, yet both give kExitOk. A part that does not exist is
    // harmless when a following .. removes it, as in missing\.., while not-there names a folder
    // with no client below it.
    const Case cases[] = {
        {product, kExitInUse},
        {product + L"\\", kExitInUse},
        {version, kExitInUse},
        {scratch / L"APPS\\product", kExitInUse},
        {scratch / L"Apps\\Prod", kExitOk},
        {scratch / L"Apps\\Product\\versions\\1.2", kExitOk},
        {scratch / L"Apps\\Product\\versions\\..\\versions", kExitInUse},
        {scratch / L"Junction", kExitInUse},
        {scratch / L"Apps\\Product\\missing\\..", kExitInUse},
        {scratch / L"Apps\\Product\\not-there", kExitOk},
    };
    for (const auto& c : cases)
        EXPECT_EQ(inUse(c.folder), c.code) << zolte::platform::win::narrow(c.folder);
}

TEST_F(InUseTest, TheLauncherAndOtherLetterCasesCount) {
    {
        RunningStandIn launcher(product + L"\\Zolte.exe");
        EXPECT_EQ(inUse(product), kExitInUse);
    }
    // The launcher object's block has ended here, so this second result is meant to rest on the
    // client alone.
    RunningStandIn client(version + L"\\zolteclient.EXE");
    EXPECT_EQ(inUse(product), kExitInUse);
}

TEST_F(InUseTest, AClientStartedThroughALinkIsFoundByTheRealFolder) {
    makeFolders(version);
    makeLink(scratch / L"Junction", product);
    // The process starts under the Junction path and the question uses the product path, so a
    // plain text comparison of the two would miss it.
    RunningStandIn client(scratch / L"Junction\\versions\\1.2.3\\ZolteClient.exe");
    EXPECT_EQ(inUse(product), kExitInUse);
}

TEST_F(InUseTest, WeaklyCanonicalResolvesTheExistingPartAndAppendsTheRest) {
    makeFolders(version);
    makeLink(scratch / L"Junction", product);
    struct Case {
        std::wstring path;
        std::wstring canonical;
    };
    // In the first row Junction becomes the product folder, and new\x.exe, which does not exist,
    // is appended unchanged. In the third, .. takes versions away again before the missing Later
    // is appended.
    const Case cases[] = {
        {scratch / L"Junction\\versions\\new\\x.exe", product + L"\\versions\\new\\x.exe"},
        {scratch / L"Junction\\versions\\1.2.3", version},
        {scratch / L"apps\\PRODUCT\\versions\\..\\Later", product + L"\\Later"},
    };
    for (const auto& c : cases) {
        const std::wstring canonical = weaklyCanonicalPath(c.path);
        // Letter case is ignored so that the check does not depend on whether the result keeps the
        // case of the request or that on disk.
        EXPECT_TRUE(asciiEqualsIgnoringCase(canonical, c.canonical))
            << zolte::platform::win::narrow(canonical) << " vs " << zolte::platform::win::narrow(c.canonical);
    }
}

TEST_F(InUseTest, UsageErrors) {
    EXPECT_EQ(runSetupHelper(L"in-use"), kExitUsage);
    EXPECT_EQ(runSetupHelper(L"in-use " + inQuotes(product) + L" " + inQuotes(product)), kExitUsage);
}
