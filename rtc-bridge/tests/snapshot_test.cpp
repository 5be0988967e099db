// The media snapshot's form: all 119 keys in their order with their defaults, parsed rather than
// matched as text, and numbers written the same whatever the process locale.
#include "bridge_fixture.h"
#include "json_text.h"

#include <locale>

namespace zolte::testing {
namespace {

// Checks the text the bridge returns for the state of a handle, the spelling of numbers in it, and
// which canvas layouts a handle takes. The text is parsed, then its members are compared with this
// key list and with two tables: one for defaults other than zero or false, one for keys without a
// fixed value. The number test needs no handle, but it swaps the process-wide locale and has to
// put it back. The layout test judges each call by its return value and by the log entries it
// leaves.
const std::vector<std::string> kKeys = {"snapshotSampleUs",
                                        "outputSampleUs",
                                        "captureObserverEnabled",
                                        "localStatsAgeMs",
                                        "networkStatsAgeMs",
                                        "availableSendBitrateRaw",
                                        "sendKbps",
                                        "receiveKbps",
                                        "systemCpu",
                                        "appCpu",
                                        "sendLoss",
                                        "receiveLoss",
                                        "networkRttMs",
                                        "encoderCompatibility",
                                        "encoderRequestedKbps",
                                        "remoteCallbackLastUs",
                                        "remoteCallbackMaxUs",
                                        "outputQueueOverwrites",
                                        "outputLockRejects",
                                        "outputStaleDiscards",
                                        "outputNativeScales",
                                        "outputFallbackScales",
                                        "outputComposeLastUs",
                                        "outputComposeMaxUs",
                                        "sdkVersion",
                                        "sourceWidth",
                                        "sourceHeight",
                                        "joinResult",
                                        "connectionStatus",
                                        "errorCode",
                                        "publishState",
                                        "publishResult",
                                        "remoteSubscribeState",
                                        "remoteViewResult",
                                        "leaveRequestResult",
                                        "leaveCallbackResult",
                                        "leaveConfirmed",
                                        "captureFps",
                                        "encodeFps",
                                        "sentFps",
                                        "remoteWidth",
                                        "remoteHeight",
                                        "decodedWidth",
                                        "decodedHeight",
                                        "rawRemoteWidth",
                                        "rawRemoteHeight",
                                        "localRenderWidth",
                                        "localRenderHeight",
                                        "frameRatePolicy",
                                        "previewGeneration",
                                        "previewConfigMs",
                                        "capabilityQueryMs",
                                        "cameraSelectMs",
                                        "captureConfigMs",
                                        "previewStartMs",
                                        "previewFirstCaptureMs",
                                        "previewFirstDrawMs",
                                        "captureMaxGapMs",
                                        "previewSamples",
                                        "captureFormat",
                                        "captureAgeMs",
                                        "cameraOn",
                                        "previewRequested",
                                        "virtualEnabled",
                                        "decodeFps",
                                        "renderFps",
                                        "captureFailed",
                                        "connectionInterrupted",
                                        "statsCallbacks",
                                        "localStatsCallbacks",
                                        "firstPacketSent",
                                        "captureSamples",
                                        "preEncodeSamples",
                                        "preEncodeWidth",
                                        "preEncodeHeight",
                                        "preEncodeRotation",
                                        "encodedWidth",
                                        "encodedHeight",
                                        "encodedRotation",
                                        "encodedSamples",
                                        "remoteSamples",
                                        "receiveAgeMs",
                                        "remotePeerNotifications",
                                        "remoteTrackNotifications",
                                        "ignoredRemoteSourceFrames",
                                        "unexpectedPeerNotifications",
                                        "unexpectedTrackNotifications",
                                        "remotePackets",
                                        "remoteBitrateKbps",
                                        "remoteRttMs",
                                        "firstRemotePacket",
                                        "firstRemoteFrame",
                                        "firstRemoteDecoded",
                                        "remoteViewVisible",
                                        "remoteViewWidth",
                                        "remoteViewHeight",
                                        "encoderFps",
                                        "encoderRetryError",
                                        "encoderRetryResult",
                                        "encoderRetryAttempts",
                                        "requestedFps",
                                        "cameraOutputSubmitted",
                                        "cameraOutputRejected",
                                        "outputWidth",
                                        "outputHeight",
                                        "outputCropPercent",
                                        "outputGeometryWarning",
                                        "outputWrittenFrames",
                                        "outputAgeMs",
                                        "outputLatencyLastMs",
                                        "outputLatencyMaxMs",
                                        "outputLatencyTotalMs",
                                        "outputFresh",
                                        "remoteFormat",
                                        "remoteRotation",
                                        "renderAgeMs",
                                        "deviceRevision",
                                        "active",
                                        "remoteDrawn"};

// Keys that are not plain zeros or false in a fresh handle, with their values as written.
const std::vector<std::pair<std::string, std::string>> kFreshValues = {
    {"captureObserverEnabled", "true"},
    {"localStatsAgeMs", "2147483647"},
    {"networkStatsAgeMs", "2147483647"},
    {"joinResult", "-2147483648"},
    {"remoteViewResult", "-1"},
    {"captureFormat", "-1"},
    {"captureAgeMs", "2147483647"},
    {"receiveAgeMs", "2147483647"},
    {"outputWidth", "1280"},
    {"outputHeight", "720"},
    {"remoteFormat", "-1"},
};
// These have no fixed default, so the value loop skips them; their place in the key order is still
// checked. A key added here loses its comparison with a default.
const std::vector<std::string> kVaryingKeys = {"snapshotSampleUs", "outputSampleUs", "sdkVersion"};

// A locale whose decimal separator is a comma, as many users' are.
struct CommaDecimal : std::numpunct<char> {
    // decimal_point() of the facet ends up in this override. Grouping is left as the base class
    // has it, which is none, so the only thing that differs from the classic locale is the
    // separator: 4.5 comes out of a stream as 4,5.
    char do_decimal_point() const override { return ','; }
};

using SnapshotTest = BridgeHandleTest;

// Looks at the raw text first, for what a parser would hide (blanks, the exact start and end), and
// then at the parsed members, for the order of the keys and their values.
TEST_F(SnapshotTest, FreshHandleHasEveryKeyInOrderWithItsDefault) {
    // Guards the list itself. If a key were dropped from both kKeys and the snapshot, the
    // comparison of the two further down would still succeed; the fixed count makes such a change
    // show.
    ASSERT_EQ(kKeys.size(), 119u);
    const std::string text = zolte_rtc_snapshot(m_handle);
    // With a start position of 0, rfind can match at index 0 and nowhere else, so this is a test
    // for a prefix that does not search the rest of the text.
    EXPECT_EQ(text.rfind("{\"snapshotSampleUs\":", 0), 0u);
    EXPECT_TRUE(text.ends_with(",\"remoteDrawn\":false}")) << text.substr(text.size() - 40);
    // This covers string values as well as the layout between members: a blank inside the value of
    // sdkVersion would fail here too.
    EXPECT_EQ(text.find_first_of(" \n"), std::string::npos) << "no blanks or line breaks";
    const JsonValue s = parseJson(text);
    std::vector<std::string> keys;
    // Relies on members being kept in the order of the text. The expected order is not
    // alphabetical (snapshotSampleUs comes before outputSampleUs), so a container sorted by key
    // could not pass.
    for (const auto& [key, value] : s.members)
        keys.push_back(key);
    // Comparing whole vectors catches a missing, an additional and a moved key at once. A new
    // snapshot key therefore has to enter kKeys at its exact position, and the count of 119 has to
    // change in both tests that use it.
    EXPECT_EQ(keys, kKeys);
    for (const auto& [key, value] : s.members) {
        if (std::find(kVaryingKeys.begin(), kVaryingKeys.end(), key) != kVaryingKeys.end())
            continue;
        // Not being found is the normal case and means that the key must be a plain zero or false.
        // A key with any other default needs an entry in kFreshValues.
        const auto special = std::find_if(kFreshValues.begin(), kFreshValues.end(),
                                          [&](const auto& entry) { return entry.first == key; });
        // Values are compared as strings, so the spelling counts and not just the amount: 0.0
        // would not match 0. A boolean is turned back into its word, to let one table serve both
        // kinds.
        const std::string written =
            value.kind == JsonValue::Kind::Bool ? (value.boolean ? "true" : "false") : value.text;
        // For example, captureAgeMs is found and must read 2147483647, while cameraOn is not found
        // and must read 0 or false. The key is added to the message because a failure inside a
        // loop does not tell which round it was.
        if (special != kFreshValues.end())
            EXPECT_EQ(written, special->second) << key;
        else
            EXPECT_TRUE(written == "0" || written == "false") << key << " = " << written;
    }
    EXPECT_EQ(s["sdkVersion"].kind, JsonValue::Kind::String);
    // The sample time must already be set on a handle that was never initialized, so zero is not
    // accepted here although it is the default of most other numbers.
    EXPECT_GT(s["snapshotSampleUs"].integer(), 0);
}

// Initializing must not change the set of keys, and without a preview the camera and activity
// flags stay false.
TEST_F(SnapshotTest, InitializedHandleWithoutPreview) {
    // Both values stand for window handles that belong to no window. That is why the remote view
    // below is expected to be invisible and 0 wide, rather than to have the size of something on
    // the screen.
    initialize(0x1001, 0x1002);
    const JsonValue s = snapshot();
    // The count is enough here, as names and order are compared in the test of the fresh handle.
    EXPECT_EQ(s.members.size(), 119u);
    EXPECT_FALSE(s["cameraOn"].boolean);
    EXPECT_FALSE(s["active"].boolean);
    EXPECT_FALSE(s["remoteViewVisible"].boolean) << "no such window";
    EXPECT_EQ(s["remoteViewWidth"].integer(), 0);
}

// Runs the writer under a locale with a decimal comma. A writer that formatted through the global
// locale would produce 4,16667, which splits into two JSON tokens.
TEST(SnapshotNumbers, DoublesHaveSixSignificantDigitsInAnyLocale) {
    struct Case {
        double value;
        const char* text;
    };
    // Rounding shows in 4.1666666666, which becomes 4.16667. Trailing zeros and a bare point are
    // dropped, so 25.0 becomes 25. The value 4.2553191 is a crop percentage as the output can
    // report it: 32 rows out of 752.
    const Case cases[] = {{0.0, "0"},     {25.0, "25"},  {4.1666666666, "4.16667"}, {4.2553191, "4.25532"},
                          {6.25, "6.25"}, {100.0, "100"}};
    // The call returns the locale it replaces, which is kept for the end of the test. The new
    // facet needs no delete, since a facet created with the default reference count belongs to the
    // locale that holds it.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    for (const auto& c : cases) {
        std::string text;
        JsonObjectWriter writer(text);
        writer.add("v", c.value);
        // The smallest 32-bit value, which is also the fresh default of joinResult. It is written
        // as a subtraction because the literal 2147483648 does not fit an int.
        writer.add("n", std::int32_t{-2147483647 - 1});
        // Has to come before the comparison, which expects a closed object.
        writer.finish();
        EXPECT_EQ(text, std::string("{\"v\":") + c.text + ",\"n\":-2147483648}");
    }
    // Reached after a failed comparison too, because EXPECT does not leave the function. Without
    // this line later tests in the process would run with the decimal comma.
    std::locale::global(previous);
}

// Each row departs from the identity in one argument, so a rejection can be put down to that
// argument alone. The log text tells the two kinds of refusal apart.
TEST_F(SnapshotTest, CanvasLayoutAcceptsOnlyTheIdentity) {
    struct Case {
        const char* name;
        int mode;
        // Both 0 and 1 are accepted; a value from 2 upwards is an invalid option.
        unsigned optionA;
        double scale, offsetX, crop;
        int rotation;
        unsigned optionB;
        const char* entry; // null: accepted
    };
    // Option B shows the order of the checks. The value 1 is a valid option but a rejected layout,
    // while 2 reports invalid options and not the layout, so the range of the options is judged
    // first.
    const Case cases[] = {
        {"identity", 0, 0, 1.0, 0, 0, 0, 0, nullptr},
        {"identity with option A", 0, 1, 1.0, 0, 0, 0, 0, nullptr},
        {"option A above 1", 0, 2, 1.0, 0, 0, 0, 0, "RTC canvas: invalid options"},
        {"option B above 1", 0, 0, 1.0, 0, 0, 0, 2, "RTC canvas: invalid options"},
        {"option B set", 0, 0, 1.0, 0, 0, 0, 1, "RTC canvas: layout rejected"},
        {"another mode", 1, 0, 1.0, 0, 0, 0, 0, "RTC canvas: layout rejected"},
        {"scaled", 0, 0, 1.5, 0, 0, 0, 0, "RTC canvas: layout rejected"},
        {"offset", 0, 0, 1.0, 0.5, 0, 0, 0, "RTC canvas: layout rejected"},
        {"cropped", 0, 0, 1.0, 0, 0.1, 0, 0, "RTC canvas: layout rejected"},
        {"rotated", 0, 0, 1.0, 0, 0, 90, 0, "RTC canvas: layout rejected"},
    };
    for (const auto& c : cases) {
        // Starts each row with an empty log, so that the entries read afterwards come from this
        // call alone. Removing a file that does not exist is no error, which covers the rows after
        // an accepted call.
        std::filesystem::remove(logFile());
        // The arguments passed as literal 0 have no column in the table and keep their identity
        // value in each row.
        const int result = zolte_rtc_canvas_layout(m_handle, c.mode, c.optionA, c.scale, c.offsetX, 0, c.crop,
                                                   0, 0, 0, c.rotation, c.optionB);
        EXPECT_EQ(result, c.entry ? -1 : 0) << c.name;
        // Compares the whole list: a refusal must log exactly one entry and an accepted layout
        // none.
        EXPECT_EQ(logEntries(), c.entry ? std::vector<std::string>{c.entry} : std::vector<std::string>{})
            << c.name;
    }
    int width = 0, height = 0;
    std::vector<unsigned char> buffer(1280 * 720 * 4);
    // A null buffer of size 0 copies nothing but still reports the size, so a caller can ask for
    // the dimensions before allocating. They match the outputWidth and outputHeight of a fresh
    // handle.
    EXPECT_EQ(zolte_rtc_copy_canvas(m_handle, nullptr, 0, &width, &height), 0);
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);
    // The buffer has the full 3,686,400 bytes, and the width pointer is null this time; the call
    // must return 0 and not write through it.
    EXPECT_EQ(
        zolte_rtc_copy_canvas(m_handle, buffer.data(), static_cast<int>(buffer.size()), nullptr, &height), 0);
}

} // namespace
} // namespace zolte::testing
