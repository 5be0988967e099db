// The camera list: its JSON form, the rule that hides the product's own virtual cameras, and its cache.
#include "bridge_fixture.h"

#include <cstring>
#include <rtc_sdk/standin_control.h>

namespace zolte::testing {
namespace {

rtc_standin::Camera camera(const char* id, const char* name, int type) {
    rtc_standin::Camera c;
    std::strncpy(c.id, id, sizeof(c.id) - 1);
    std::strncpy(c.name, name, sizeof(c.name) - 1);
    c.deviceType = type;
    c.modes[c.modeCount++] = {1280, 720, 333333, 2000000};
    return c;
}

struct Listed {
    std::string id, name;
    bool usb;
};

std::vector<Listed> listed(const char* json) {
    std::vector<Listed> out;
    const JsonValue list = parseJson(json);
    EXPECT_EQ(list.kind, JsonValue::Kind::Array);
    for (const auto& item : list.items) {
        // Callers may rely on exactly these three keys in this order, so each entry is checked for
        // them.
        EXPECT_EQ(item.members.size(), 3u);
        EXPECT_EQ(item.members.at(0).first, "id");
        EXPECT_EQ(item.members.at(1).first, "name");
        EXPECT_EQ(item.members.at(2).first, "usb");
        out.push_back({item["id"].text, item["name"].text, item["usb"].boolean});
    }
    return out;
}

using CameraListTest = BridgeHandleTest;

TEST_F(CameraListTest, ListsTheEngineCamerasAsJson) {
    EXPECT_STREQ(zolte_rtc_cameras(m_handle), "[]") << "never initialized";
    initialize();
    const auto cameras = listed(zolte_rtc_cameras(m_handle));
    ASSERT_EQ(cameras.size(), 2u);
    rtc_standin::Camera usb, builtIn;
    ASSERT_TRUE(rtc_standin::cameraAt(0, &usb));
    ASSERT_TRUE(rtc_standin::cameraAt(1, &builtIn));
    EXPECT_EQ(cameras[0].id, usb.id) << "backslashes survive the quoting";
    EXPECT_EQ(cameras[0].name, usb.name);
    EXPECT_TRUE(cameras[0].usb);
    EXPECT_EQ(cameras[1].id, builtIn.id);
    EXPECT_FALSE(cameras[1].usb);
}

TEST_F(CameraListTest, HidesTheProductsOwnVirtualCameras) {
    struct Case {
        const char* name;
        bool shown;
    };
    // The rows show that "zolte" and "brisal" match in any case, and "zolte" also in the middle of
    // a name. Near misses such as "Zolt" stay visible, and the last two rows carry a quote, a tab
    // and a non-ASCII letter through the JSON.
    const Case cases[] = {
        {"Zolte Camera", false},
        {"ZOLTE Camera win11\xE7\x89\x88", false},
        {"my zOlTe cam", false},
        {"Brisal Camera", false},
        {"BRISAL", false},
        {"brisal", false},
        {"Brisa Cam", true},
        {"Zolt", true},
        {"Lenovo \"FHD\" Webcam", true},
        {"Caf\xC3\xA9 Cam\tTab", true},
    };
    rtc_standin::clearCameras();
    int index = 0;
    for (const auto& c : cases) {
        const std::string id = "dev-" + std::to_string(index++);
        rtc_standin::addCamera(camera(id.c_str(), c.name, 0));
    }
    initialize();
    // Keeps the order of the table, so the comparison also fails if the bridge reorders the
    // cameras.
    std::vector<std::string> expected;
    for (const auto& c : cases)
        if (c.shown)
            expected.emplace_back(c.name);
    std::vector<std::string> names;
    for (const auto& entry : listed(zolte_rtc_cameras(m_handle)))
        names.push_back(entry.name);
    EXPECT_EQ(names, expected);
}

TEST_F(CameraListTest, CachesTheListUntilADeviceNotification) {
    initialize();
    const std::string first = zolte_rtc_cameras(m_handle);
    const int queries = rtc_standin::cameraListQueries();
    // The cameras vanish without a notification, so the bridge has no reason yet to ask again.
    rtc_standin::clearCameras();
    EXPECT_EQ(zolte_rtc_cameras(m_handle), first) << "within 5 s the cached list is returned";
    // The unchanged count proves that the engine was not asked, which equal texts alone would not.
    EXPECT_EQ(rtc_standin::cameraListQueries(), queries);

    rtc_standin::addCamera(camera("new", "New Cam", 3));
    rtc_standin::notifyDeviceChange();
    // The bridge learns of the change in a callback. Without this wait the next call could still
    // return the cached list.
    ASSERT_TRUE(rtc_standin::waitCallbacksIdle(5000));
    const auto cameras = listed(zolte_rtc_cameras(m_handle));
    EXPECT_EQ(rtc_standin::cameraListQueries(), queries + 1);
    ASSERT_EQ(cameras.size(), 1u);
    EXPECT_EQ(cameras[0].name, "New Cam");
    // One notification gives revision 1; clearing the cameras silently did not count.
    EXPECT_EQ(parseJson(zolte_rtc_snapshot(m_handle))["deviceRevision"].integer(), 1);
}

TEST_F(CameraListTest, NoCamerasGivesAnEmptyList) {
    rtc_standin::clearCameras();
    initialize();
    // Here the empty list comes from an initialized engine without devices, not from a missing
    // one.
    EXPECT_STREQ(zolte_rtc_cameras(m_handle), "[]");
}

} // namespace
} // namespace zolte::testing
