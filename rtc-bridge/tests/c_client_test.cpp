// A plain C program drives the bridge through its header alone; the results are checked here.
#include "bridge_fixture.h"
#include "c_client.h"

#include <rtc_sdk/standin_control.h>

namespace zolte::testing {
namespace {

class CClientTest : public BridgeTest {};

TEST_F(CClientTest, CreatesInitializesListsPreviewsSnapshotsAndDestroys) {
    auto result = std::make_unique<zolte_c_client_result>();
    ASSERT_EQ(zolte_c_client_run(sdkLogFolder().c_str(), result.get()), 0);
    EXPECT_TRUE(result->created);
    EXPECT_EQ(result->initialize_result, 0);
    EXPECT_EQ(result->preview_result, 0);
    EXPECT_EQ(result->preview_off_result, 0);
    EXPECT_STREQ(result->last_error_after_preview, "");

    const JsonValue cameras = parseJson(result->cameras);
    ASSERT_EQ(cameras.items.size(), 2u);
    rtc_standin::Camera usb;
    ASSERT_TRUE(rtc_standin::cameraAt(0, &usb));
    EXPECT_EQ(cameras.items[0]["id"].text, usb.id);
    EXPECT_EQ(result->camera_id, std::string(usb.id)) << "the C side undid the JSON escapes";
    EXPECT_TRUE(cameras.items[0]["usb"].boolean);

    const JsonValue snapshot = parseJson(result->snapshot);
    // A key added to or removed from the snapshot changes this count.
    EXPECT_EQ(snapshot.members.size(), 119u);
    EXPECT_TRUE(snapshot["previewRequested"].boolean);
    EXPECT_EQ(rtc_standin::engineCount(), 0) << "destroy released the engine";
    EXPECT_FALSE(std::filesystem::exists(m_temp.path() / "Zolte" / "Diagnostics" / "rtc-errors.log"));
}

} // namespace
} // namespace zolte::testing
