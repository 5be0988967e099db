// The AI live session through the C interface against the stand-in engine and its loopback AI peer:
// the whole road into the shared frame region, the start rules and every scripted fault.
#include "peer_process.h"
#include "session_fixture.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <sstream>
#include <thread>

namespace zolte::testing {
namespace {

// The first call, with a null buffer, yields the length, and one more character leaves room for
// the terminator. Reading the lines from c_str() ends the text at the first NUL, so no padding
// sticks to the last name.
std::vector<std::string> callbackTrace() {
    std::string text(static_cast<std::size_t>(rtc_standin::callbackTrace(nullptr, 0)) + 1, '\0');
    rtc_standin::callbackTrace(text.data(), static_cast<int>(text.size()));
    std::vector<std::string> names;
    std::istringstream lines(text.c_str());
    for (std::string line; std::getline(lines, line);)
        names.push_back(line);
    return names;
}

// A missing name gets the largest size_t. Nothing is greater, so an EXPECT_LT with that name on
// its left side fails instead of passing by accident.
std::size_t firstIndexOf(const std::vector<std::string>& trace, const std::string& name) {
    const auto it = std::find(trace.begin(), trace.end(), name);
    return it == trace.end() ? std::numeric_limits<std::size_t>::max()
                             : static_cast<std::size_t>(it - trace.begin());
}

// Follows one picture from start to stop: the camera frame goes to the peer, its answer comes
// back, is scaled into the region and is read by this process and by a second one. Then the
// counters, the callback order and the black frame after the stop are checked.
TEST_F(SessionTest, LoopbackRoadIntoTheSharedFrameRegion) {
    ASSERT_EQ(zolte_rtc_output(m_handle, 1, 1), 0);
    EXPECT_TRUE(snapshot()["virtualEnabled"].boolean);
    ASSERT_EQ(start(), 0) << lastLogEntry();
    // Waiting for the first remote frame separates a session that never received a picture from
    // one whose picture did not reach the region.
    ASSERT_TRUE(waitUntil([&] { return zolte_rtc_has_remote_frame(m_handle) == 1; }));

    RegionReader region;
    ASSERT_TRUE(region.open());
    // The width test skips any frame of another size, and isLive skips black ones, whose tick is
    // 0.
    const auto live =
        region.waitFor([](const RegionReader::Frame& f) { return isLive(f) && f.header.width == 1280; });
    ASSERT_TRUE(live) << "the AI picture reaches the region";
    EXPECT_EQ(live->header.height, 720u);
    // The peer frames its answer in magenta: scaled from 1920x1080 to 1280x720 without crop, the frame stays.
    const std::uint8_t* corner = &live->pixels[(4 * 1280 + 4) * 4];
    // The pixel is column 4 of row 4, at byte (4 * 1280 + 4) * 4 = 20496. Magenta is high in both
    // red and blue, so the check holds whichever of the two comes first in memory. Bounds instead
    // of exact values leave room for changes from scaling.
    EXPECT_GT(corner[0], 200);
    EXPECT_LT(corner[1], 60);
    EXPECT_GT(corner[2], 200);
    EXPECT_EQ(corner[3], 255);
    EXPECT_EQ(PeerProcess({"read-live", "1280", "720", "10000"}).wait(), 0)
        << "another process sees fresh frames";

    // Statistics arrive by callback some time after the first frame, so these figures have to be
    // awaited before the snapshot below is taken.
    ASSERT_TRUE(waitUntil([&] { return snapshot()["statsCallbacks"].integer() > 0; }));
    ASSERT_TRUE(waitUntil([&] { return snapshot()["decodeFps"].integer() > 0; }));
    // The first-packet notices come on the engine's callback thread in their own time: wait for them all.
    ASSERT_TRUE(waitUntil([&] {
        const auto flags = snapshot();
        return flags["firstPacketSent"].boolean && flags["firstRemotePacket"].boolean &&
               flags["firstRemoteFrame"].boolean && flags["firstRemoteDecoded"].boolean;
    }));
    // The checks below share this one snapshot. Calling snapshot() for each would compare counters
    // from different moments while frames keep arriving, and the sum check further down would not
    // hold reliably.
    const JsonValue s = snapshot();
    EXPECT_TRUE(s["active"].boolean);
    EXPECT_TRUE(s["remoteDrawn"].boolean);
    EXPECT_FALSE(s["captureObserverEnabled"].boolean);
    EXPECT_EQ(s["joinResult"].integer(), 0);
    EXPECT_EQ(s["publishResult"].integer(), 0);
    EXPECT_EQ(s["publishState"].integer(), 3);
    EXPECT_EQ(s["remoteViewResult"].integer(), 0);
    EXPECT_EQ(s["remoteSubscribeState"].integer(), 3);
    EXPECT_EQ(s["remotePeerNotifications"].integer(), 1);
    EXPECT_EQ(s["remoteTrackNotifications"].integer(), 1);
    EXPECT_EQ(s["unexpectedPeerNotifications"].integer(), 0);
    EXPECT_TRUE(s["firstPacketSent"].boolean);
    EXPECT_TRUE(s["firstRemotePacket"].boolean);
    EXPECT_TRUE(s["firstRemoteFrame"].boolean);
    EXPECT_TRUE(s["firstRemoteDecoded"].boolean);
    EXPECT_TRUE(s["encoderCompatibility"].boolean);
    EXPECT_EQ(s["encoderFps"].integer(), 30);
    EXPECT_EQ(s["encoderRequestedKbps"].integer(), 3000);
    EXPECT_EQ(s["remoteWidth"].integer(), 1920);
    EXPECT_EQ(s["rawRemoteWidth"].integer(), 1920);
    EXPECT_EQ(s["rawRemoteHeight"].integer(), 1080);
    EXPECT_EQ(s["remoteFormat"].integer(), 4) << "RGBA while the output runs";
    EXPECT_GT(s["remoteSamples"].integer(), 0);
    EXPECT_GT(s["cameraOutputSubmitted"].integer(), 0);
    EXPECT_GT(s["outputWrittenFrames"].integer(), 0);
    // A composed frame is scaled in one of two ways and ends either written or discarded as stale,
    // so both sums count the same frames. For example, 12 scales match 11 writes and 1 discard.
    EXPECT_EQ(s["outputNativeScales"].integer() + s["outputFallbackScales"].integer(),
              s["outputWrittenFrames"].integer() + s["outputStaleDiscards"].integer())
        << "every composed frame was scaled";
    // 1920x1080 and 1280x720 are both 16:9, so nothing is cropped and no geometry warning is due.
    EXPECT_EQ(s["outputCropPercent"].text, "0");
    EXPECT_FALSE(s["outputGeometryWarning"].boolean);
    EXPECT_EQ(s["outputWidth"].integer(), 1280);
    EXPECT_EQ(s["outputHeight"].integer(), 720);
    // 2147483647 is the age reported when no frame has arrived, as NoRemoteFramesMeansNoPicture
    // checks, so a smaller value proves that one did.
    EXPECT_LT(s["receiveAgeMs"].integer(), 2147483647);
    EXPECT_LT(s["networkStatsAgeMs"].integer(), 2147483647);
    EXPECT_GT(rtc_standin::viewDraws(kRemoteWindow), 0u) << "the AI picture is drawn into the remote window";

    // The listener saw the events in the order an engine gives them.
    const auto trace = callbackTrace();
    // Each name is looked up at its first occurrence, so callbacks that repeat, such as the
    // statistics, do not disturb the order.
    const auto join = firstIndexOf(trace, "OnJoinResult");
    EXPECT_LT(join, firstIndexOf(trace, "OnRemoteUserOnline"));
    EXPECT_LT(firstIndexOf(trace, "OnRemoteUserOnline"), firstIndexOf(trace, "OnRemoteTrackAvailable"));
    EXPECT_LT(firstIndexOf(trace, "OnRemoteTrackAvailable"),
              firstIndexOf(trace, "OnVideoSubscribeStateChanged"));
    EXPECT_LT(firstIndexOf(trace, "OnVideoSubscribeStateChanged"),
              firstIndexOf(trace, "OnFirstRemoteVideoPacket"));
    EXPECT_LT(firstIndexOf(trace, "OnFirstRemoteFrameDecoded"),
              firstIndexOf(trace, "OnFirstRemoteVideoFrameDrawn"));
    EXPECT_LT(join, firstIndexOf(trace, "OnSessionStats"));

    ASSERT_EQ(zolte_rtc_stop(m_handle, 5000), 0);
    // The region stays mapped after the stop, so the reader can still see the last frame
    // published. A tick of 0 marks it as black, and the pixels are then checked to be zero in
    // every byte, alpha included.
    const auto black = region.waitFor(isBlack);
    ASSERT_TRUE(black) << "stopping publishes black";
    EXPECT_TRUE(
        std::all_of(black->pixels.begin(), black->pixels.end(), [](std::uint8_t b) { return b == 0; }));
    const JsonValue after = snapshot();
    EXPECT_FALSE(after["active"].boolean);
    EXPECT_FALSE(after["remoteDrawn"].boolean);
    EXPECT_FALSE(after["virtualEnabled"].boolean);
    EXPECT_FALSE(after["previewRequested"].boolean);
    EXPECT_TRUE(after["leaveConfirmed"].boolean);
    EXPECT_EQ(after["leaveCallbackResult"].integer(), 0);
    EXPECT_EQ(zolte_rtc_has_remote_frame(m_handle), 0);
    EXPECT_EQ(callbackTrace().back(), "OnLeaveResult");
    EXPECT_FALSE(std::filesystem::exists(logFile())) << "a clean session logs nothing";
}

// Runs each start against a running 1920x1080 preview, with one argument or one scripted result
// changed at a time. Height and timestamp stay fixed.
TEST_F(SessionTest, StartRules) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*change)(rtc_standin::Script&);
        double fps;
        int width;
        int transform;
        const char* token;
        const char* entry; // null: the start succeeds
    };
    const auto none = [](rtc_standin::Script&) {};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const char* modeChanged = "RTC start: camera mode changed or unsupported; refresh preview";
    // The rate is rounded before it is compared: 29.6 becomes 30 and matches the camera, while
    // 24.4 becomes 24 and is refused as a changed mode. A width of 1280 is refused the same way
    // because the capture runs at 1920. A zero width, a NaN rate or a transform other than 0 is
    // reported as a native exception instead.
    const Case cases[] = {
        {"29.6 fps rounds to the camera's 30", none, 29.6, 1920, 0, "t", nullptr},
        {"24.4 fps is not the camera's rate", none, 24.4, 1920, 0, "t", modeChanged},
        {"another width than the capture", none, 30, 1280, 0, "t", modeChanged},
        {"a transform", none, 30, 1920, 1, "t", "RTC start: native exception"},
        {"no width", none, 30, 0, 0, "t", "RTC start: native exception"},
        {"no frame rate", none, nan, 1920, 0, "t", "RTC start: native exception"},
        {"capture rate refused", [](rtc_standin::Script& s) { s.captureConfigCode = 3; }, 30, 1920, 0, "t",
         "RTC start: native camera frame rate rejected"},
        {"encoder refused", [](rtc_standin::Script& s) { s.encoderConfigCode = 3; }, 30, 1920, 0, "t",
         "RTC start: native source configuration failed"},
        {"publication refused", [](rtc_standin::Script& s) { s.publishVideoCode = 3; }, 30, 1920, 0, "t",
         "RTC start: native camera publication failed"},
        {"preview refused", [](rtc_standin::Script& s) { s.startPreviewCode = 3; }, 30, 1920, 0, "t",
         "RTC start: native camera preview failed"},
        {"join refused", [](rtc_standin::Script& s) { s.joinCallCode = 7; }, 30, 1920, 0, "t",
         "RTC start: JoinChannel rejected: 7"},
        {"no token", none, 30, 1920, 0, "", "RTC start: JoinChannel rejected: -1"},
    };
    for (const auto& c : cases) {
        // The preview is already running here, so a fault such as startPreviewCode meets the start
        // under test and not the setup.
        script(c.change);
        const int result = start(c.fps, c.width, 1080, 0, 0 + c.transform, c.token);
        if (!c.entry) {
            EXPECT_EQ(result, 0) << c.name;
            EXPECT_STREQ(zolte_rtc_last_error(m_handle), "") << c.name;
        } else {
            EXPECT_EQ(result, -1) << c.name;
            EXPECT_TRUE(lastLogEntryIs(c.entry))
                << c.name << ": " << (logEntries().empty() ? "" : logEntries().back());
            // The caller gets one general message for every failure; the specific reason appears
            // only in the log entry checked above.
            EXPECT_STREQ(zolte_rtc_last_error(m_handle), "Media operation failed") << c.name;
            EXPECT_FALSE(snapshot()["active"].boolean) << c.name;
        }
        // The faults are cleared before the stop, so that neither the cleanup nor the next preview
        // runs into them.
        script(none);
        // The stop must succeed even where the start failed. It also ends the preview, which is
        // why the next case has to request it again.
        ASSERT_EQ(zolte_rtc_stop(m_handle, 2000), 0) << c.name;
        preview(m_usbCamera, 1920, 1080);
    }
}

// The timestamp chooses the way of joining: 0 joins by token, reported as kind 1, and any other
// value used here joins by authentication record, reported as kind 2.
TEST_F(SessionTest, JoinsByTokenOrByAuthenticationRecord) {
    char token[64];
    ASSERT_EQ(start(30, 1920, 1080, 0), 0);
    EXPECT_EQ(rtc_standin::lastJoinKind(token, sizeof(token)), 1);
    EXPECT_STREQ(token, "token-1");
    ASSERT_EQ(zolte_rtc_stop(m_handle, 2000), 0);
    // The stop has ended the preview, and a start needs a capture of matching size.
    preview(m_usbCamera, 1920, 1080);
    ASSERT_EQ(start(30, 1920, 1080, 1'765'000'000), 0);
    EXPECT_EQ(rtc_standin::lastJoinKind(token, sizeof(token)), 2);
}

// A new session start keeps what the preview, the camera and the last leave found, and counts the
// session's own figures from nothing. The second join is refused, so no callback counts again. The
// encoder is slow, so the start finds a frame of the first session on its way.
TEST_F(SessionTest, ASessionStartKeepsThePreviewFiguresAndResetsTheSessionOnes) {
    constexpr int kEncodeDelayMs = 100;
    script([](rtc_standin::Script& s) {
        s.statsIntervalMs = 100;
        s.encodeDelayMs = kEncodeDelayMs;
    });
    ASSERT_EQ(zolte_rtc_output(m_handle, 1, 1), 0);
    ASSERT_EQ(start(), 0) << lastLogEntry();
    // The first session must have non-zero figures before it is replaced. Otherwise the zero
    // checks at the end would pass without showing any reset.
    ASSERT_TRUE(waitUntil([&] {
        const auto s = snapshot();
        return s["statsCallbacks"].integer() > 0 && s["remoteSamples"].integer() > 0 &&
               s["firstRemoteDecoded"].boolean;
    }));
    const JsonValue first = snapshot();

    // This script starts from the fixture's defaults again, so the encode delay has to be
    // repeated, while the statistics interval returns to 50 ms.
    script([](rtc_standin::Script& s) {
        s.encodeDelayMs = kEncodeDelayMs;
        s.joinCallCode = -3;
    });
    // No stop comes between the two starts. The second start therefore has to leave the first
    // session itself, and the leaveConfirmed check below relies on that.
    ASSERT_NE(start(), 0);
    ASSERT_TRUE(rtc_standin::waitCallbacksIdle(5000));
    // Idle callbacks do not rule out a frame still in the encoder. Waiting 2 * 100 = 200 ms gives
    // it time to finish, so the zero for encodedSamples also shows that a late sample of the old
    // session is not counted.
    std::this_thread::sleep_for(std::chrono::milliseconds(2 * kEncodeDelayMs)); // a late sample lands
    const JsonValue second = snapshot();
    for (const char* kept : {"previewGeneration", "sourceWidth", "sourceHeight", "captureFormat",
                             "previewStartMs", "previewConfigMs"})
        EXPECT_EQ(second[kept].integer(), first[kept].integer()) << kept;
    // The camera keeps capturing across both starts, so this count may grow but must not fall
    // back.
    EXPECT_GE(second["captureSamples"].integer(), first["captureSamples"].integer());
    EXPECT_TRUE(second["leaveConfirmed"].boolean) << "the first session's leave";
    EXPECT_TRUE(second["encoderCompatibility"].boolean);
    for (const char* reset : {"statsCallbacks", "remoteSamples", "remotePeerNotifications",
                              "remoteTrackNotifications", "remoteWidth", "decodedWidth", "encodedSamples"})
        EXPECT_EQ(second[reset].integer(), 0) << reset;
    // The smallest 32-bit integer marks an answer that has not come, which keeps it apart from 0
    // for success and from real error codes such as -5.
    EXPECT_EQ(second["joinResult"].integer(), std::numeric_limits<std::int32_t>::min())
        << "no join answer yet";
    EXPECT_FALSE(second["firstRemoteDecoded"].boolean);
    EXPECT_FALSE(second["firstPacketSent"].boolean);
}

TEST_F(SessionTest, AFailedJoinCallbackEndsTheSession) {
    // joinResult is the code the callback delivers, whereas joinCallCode makes the join call
    // itself fail. The start therefore still returns 0, and the session ends only when the
    // callback arrives.
    script([](rtc_standin::Script& s) { s.joinResult = -5; });
    ASSERT_EQ(start(), 0) << lastLogEntry();
    ASSERT_TRUE(rtc_standin::waitCallbacksIdle(5000));
    const JsonValue s = snapshot();
    EXPECT_FALSE(s["active"].boolean);
    EXPECT_EQ(s["joinResult"].integer(), -5);
    (void)snapshot();
    // Two snapshots have been taken since the callback. Comparing the whole list shows that asking
    // again adds no second entry.
    EXPECT_EQ(logEntries(), std::vector<std::string>{"RTC join callback: -5"}) << "logged once per change";
}

// Covers three ways a leave can fail: no callback, a callback with an error, and a refused call.
// In each one the stop returns -1 but the session still counts as inactive.
TEST_F(SessionTest, LeaveFaults) {
    struct Case {
        const char* name;
        void (*change)(rtc_standin::Script&);
        const char* entry;
    };
    const Case cases[] = {
        {"withheld", [](rtc_standin::Script& s) { s.withholdLeave = true; },
         "RTC stop: LeaveChannel callback timed out"},
        {"reported failure", [](rtc_standin::Script& s) { s.leaveResult = 3; },
         "RTC stop: LeaveChannel callback reported failure"},
        {"refused", [](rtc_standin::Script& s) { s.leaveCallCode = 4; },
         "RTC stop: LeaveChannel request failed"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(start(), 0) << c.name << lastLogEntry();
        // The fault is set only after the start, so the join itself runs normally.
        script(c.change);
        EXPECT_EQ(zolte_rtc_stop(m_handle, 200), -1) << c.name;
        EXPECT_TRUE(lastLogEntryIs(c.entry)) << c.name;
        EXPECT_FALSE(snapshot()["active"].boolean) << c.name;
        // The engine is recreated by the caller after a failed stop.
        script([](rtc_standin::Script&) {});
        zolte_rtc_destroy(m_handle);
        // The destroyed handle must be replaced at once, because the next case and TearDown() both
        // use m_handle.
        m_handle = zolte_rtc_create();
        initialize(kLocalWindow, kRemoteWindow);
        preview(m_usbCamera, 1920, 1080);
    }
}

// A stop that timed out leaves the join pending. The callback that comes later still settles it,
// without another leave request from the test.
TEST_F(SessionTest, ALateLeaveCallbackStillEndsTheJoin) {
    ASSERT_EQ(start(), 0) << lastLogEntry();
    script([](rtc_standin::Script& s) { s.withholdLeave = true; });
    EXPECT_EQ(zolte_rtc_stop(m_handle, 50), -1);
    // At this point the leave has no answer, so its result still holds the smallest 32-bit
    // integer.
    EXPECT_EQ(snapshot()["leaveCallbackResult"].integer(), std::numeric_limits<std::int32_t>::min());
    rtc_standin::releaseWithheldLeave();
    ASSERT_TRUE(rtc_standin::waitCallbacksIdle(5000));
    EXPECT_TRUE(snapshot()["leaveConfirmed"].boolean);
    // With a time-out of 0 the stop has no time to wait, so it can succeed only because the late
    // callback has already confirmed the leave.
    EXPECT_EQ(zolte_rtc_stop(m_handle, 0), 0) << "no join is pending any more";
}

TEST_F(SessionTest, NoRemoteFramesMeansNoPicture) {
    script([](rtc_standin::Script& s) { s.remoteFrames = false; });
    ASSERT_EQ(zolte_rtc_output(m_handle, 1, 1), 0);
    ASSERT_EQ(start(), 0) << lastLogEntry();
    // More than ten encoded samples show that the sending side works, so the missing picture below
    // comes from the remote side alone.
    ASSERT_TRUE(waitUntil([&] { return snapshot()["encodedSamples"].integer() > 10; }));
    ASSERT_TRUE(rtc_standin::waitCallbacksIdle(5000));
    const JsonValue s = snapshot();
    EXPECT_TRUE(s["active"].boolean);
    EXPECT_FALSE(s["remoteDrawn"].boolean);
    EXPECT_EQ(s["remoteSamples"].integer(), 0);
    EXPECT_EQ(s["outputWrittenFrames"].integer(), 0);
    EXPECT_EQ(s["receiveAgeMs"].integer(), 2147483647);
    EXPECT_FALSE(s["outputFresh"].boolean);
}

TEST_F(SessionTest, RemoteFramesThatStopTurnTheOutputBlack) {
    script([](rtc_standin::Script& s) { s.remoteFrameLimit = 5; });
    ASSERT_EQ(zolte_rtc_output(m_handle, 1, 1), 0);
    ASSERT_EQ(start(), 0) << lastLogEntry();
    // Waits until all five allowed frames have been handed back, so no further frame can renew the
    // picture while black is awaited.
    ASSERT_TRUE(rtc_standin::waitRemoteFramesReturned(5, 10000));
    RegionReader region;
    ASSERT_TRUE(region.open());
    ASSERT_TRUE(region.waitFor(isLive));
    // The second itself is the writer's to keep (its own tests drive its clock): here black comes.
    ASSERT_TRUE(region.waitFor(isBlack, 60000)) << "black after a second without frames";
    const JsonValue s = snapshot();
    EXPECT_FALSE(s["outputFresh"].boolean);
    EXPECT_LE(s["remoteSamples"].integer(), 5);
    EXPECT_TRUE(s["active"].boolean) << "the session itself goes on";
}

TEST_F(SessionTest, EngineErrorsAndConnectionStates) {
    ASSERT_EQ(zolte_rtc_output(m_handle, 1, 1), 0);
    ASSERT_EQ(start(), 0) << lastLogEntry();
    ASSERT_TRUE(waitUntil([&] { return zolte_rtc_has_remote_frame(m_handle) == 1; }));

    // Raised events reach the listener on the callback thread, so each group is followed by
    // waitCallbacksIdle() before the snapshot is read.
    rtc_standin::raiseError(5, "minor");
    rtc_standin::raiseConnectionStatus(5, 2);
    ASSERT_TRUE(rtc_standin::waitCallbacksIdle(5000));
    JsonValue s = snapshot();
    EXPECT_TRUE(s["active"].boolean) << "error 5 only records the code";
    EXPECT_EQ(s["errorCode"].integer(), 5);
    EXPECT_TRUE(s["connectionInterrupted"].boolean);
    EXPECT_FALSE(s["captureFailed"].boolean);
    EXPECT_TRUE(lastLogEntryIs("RTC SDK callback: 5"));

    // The second status clears the interruption that the first one set, while the camera error
    // sets captureFailed. The two flags are thus shown to change independently.
    rtc_standin::raiseConnectionStatus(-3, 9);
    rtc_standin::raiseError(17039622, "camera");
    ASSERT_TRUE(rtc_standin::waitCallbacksIdle(5000));
    s = snapshot();
    EXPECT_TRUE(s["captureFailed"].boolean);
    EXPECT_FALSE(s["connectionInterrupted"].boolean);

    rtc_standin::raiseError(0x1030305, "publication failed");
    ASSERT_TRUE(rtc_standin::waitCallbacksIdle(5000));
    s = snapshot();
    EXPECT_FALSE(s["active"].boolean) << "a publication failure ends the session";
    RegionReader region;
    ASSERT_TRUE(region.open());
    // Nobody called stop here: the publication failure alone has to replace the live picture with
    // black.
    EXPECT_TRUE(region.waitFor(isBlack));
}

TEST_F(SessionTest, APeerOtherThanTheAiPeerIsOnlyCounted) {
    script([](rtc_standin::Script& s) {
        // The name is a fixed array inside Script, so it is written with its size as the bound.
        std::snprintf(s.aiPeerUserId, sizeof(s.aiPeerUserId), "someone-else");
    });
    ASSERT_EQ(zolte_rtc_output(m_handle, 1, 1), 0);
    ASSERT_EQ(start(), 0) << lastLogEntry();
    ASSERT_TRUE(waitUntil([&] { return snapshot()["unexpectedTrackNotifications"].integer() == 1; }));
    // Three frames must really have come back from the peer. Only then do the zero counts below
    // mean that its frames were ignored, not that none were sent.
    ASSERT_TRUE(rtc_standin::waitRemoteFramesReturned(3, 10000));
    const JsonValue s = snapshot();
    // The stranger counts in both figures: 1 among all peers and 1 among the unexpected ones.
    EXPECT_EQ(s["remotePeerNotifications"].integer(), 1);
    EXPECT_EQ(s["unexpectedPeerNotifications"].integer(), 1);
    EXPECT_EQ(s["remoteSamples"].integer(), 0);
    EXPECT_EQ(s["cameraOutputSubmitted"].integer(), 0);
    EXPECT_EQ(zolte_rtc_has_remote_frame(m_handle), 0);
}

// While a session is active, a different camera id or another rotation is refused, but the mirror
// setting for the same camera is accepted and the session goes on.
TEST_F(SessionTest, PreviewChangesDuringTheSession) {
    ASSERT_EQ(start(), 0) << lastLogEntry();
    EXPECT_EQ(zolte_rtc_preview(m_handle, "", 1, 0, 0), -1);
    EXPECT_TRUE(lastLogEntryIs("RTC preview: stop AI before changing camera or rotation"));
    EXPECT_EQ(zolte_rtc_preview(m_handle, usbCamera().c_str(), 1, 0, 90), -1);
    EXPECT_EQ(zolte_rtc_preview(m_handle, usbCamera().c_str(), 1, 1, 0), 0) << "the mirror may change";
    EXPECT_TRUE(snapshot()["active"].boolean);
}

TEST_F(SessionTest, OutputSelectionRules) {
    EXPECT_EQ(zolte_rtc_output(m_handle, 2, 0), -1);
    EXPECT_TRUE(lastLogEntryIs("RTC output: invalid options"));
    EXPECT_EQ(zolte_rtc_output(m_handle, 0, 1), -1);
    EXPECT_TRUE(lastLogEntryIs("RTC output: R2 virtual output is AI-only; local preview remains native"));
    EXPECT_FALSE(snapshot()["virtualEnabled"].boolean);

    ASSERT_EQ(zolte_rtc_output(m_handle, 1, 1), 0);
    RegionReader region;
    ASSERT_TRUE(region.open());
    // A write to the region changes the sequence word, so an equal value after the second enable
    // shows that nothing was written in between.
    const auto sequence = region.sequence();
    const auto overwrites = snapshot()["outputQueueOverwrites"].integer();
    ASSERT_EQ(zolte_rtc_output(m_handle, 1, 1), 0) << "enabling again for the same capture";
    EXPECT_EQ(region.sequence(), sequence) << "no black frame";
    EXPECT_EQ(snapshot()["outputQueueOverwrites"].integer(), overwrites);
    // The other process gets its own log folder, so its files do not mix with those of this test.
    EXPECT_EQ(PeerProcess({"bridge-output", sdkLogFolder() + "-peer"}).wait(), 0)
        << "a second client process cannot take the output";

    ASSERT_EQ(start(), 0) << lastLogEntry();
    // Turning the output off is refused only because the session runs.
    EXPECT_EQ(zolte_rtc_output(m_handle, 0, 0), -1);
    EXPECT_TRUE(lastLogEntryIs("RTC output: stop AI before selecting original output"));
}

TEST_F(SessionTest, FramesTheWriterCannotTakeAreCounted) {
    struct Case {
        const char* name;
        int remoteWidth, remoteHeight;
        bool warning;
        bool rejected;
    };
    // The camera delivers 640x480, so the output is 960x720.
    const Case cases[] = {
        {"odd width", 1279, 720, false, true},
        {"1920x1080 needs 25 % crop", 1920, 1080, true, false},
    };
    rtc_standin::Camera small;
    ASSERT_TRUE(rtc_standin::cameraAt(1, &small));
    std::snprintf(small.id, sizeof(small.id), "small-camera");
    small.modeCount = 1;
    small.modes[0] = {640, 480, 333333, 2000000};
    rtc_standin::addCamera(small);
    // The new camera is announced and the callbacks are awaited before the first preview asks for
    // it by id.
    rtc_standin::notifyDeviceChange();
    ASSERT_TRUE(rtc_standin::waitCallbacksIdle(5000));
    for (const auto& c : cases) {
        preview("small-camera", 640, 480);
        // The stop at the end of each round switches off both the preview and the output, so each
        // round requests them again.
        ASSERT_EQ(zolte_rtc_output(m_handle, 1, 1), 0) << c.name;
        script([&](rtc_standin::Script& s) {
            s.remoteWidth = c.remoteWidth;
            s.remoteHeight = c.remoteHeight;
            // A single remote frame makes the counts below exact.
            s.remoteFrameLimit = 1;
        });
        // The count of returned frames runs on across sessions. Reading it before the start lets
        // the wait ask for one more frame than before, not for one from an earlier round.
        const auto returned = rtc_standin::remoteFramesReturned();
        ASSERT_EQ(start(30, 640, 480), 0) << c.name;
        ASSERT_TRUE(rtc_standin::waitRemoteFramesReturned(returned + 1, 10000)) << c.name;
        ASSERT_TRUE(waitFor("remoteSamples", 1)) << c.name;
        const JsonValue s = snapshot();
        EXPECT_EQ(s["outputWidth"].integer(), 960) << c.name;
        EXPECT_EQ(s["outputGeometryWarning"].boolean, c.warning) << c.name;
        // Neither frame is submitted, but for different reasons: the odd width counts as a
        // rejection, while the frame that needs too much crop raises the warning and leaves the
        // rejection count at 0.
        EXPECT_EQ(s["cameraOutputSubmitted"].integer(), 0) << c.name;
        EXPECT_EQ(s["cameraOutputRejected"].integer(), c.rejected ? 1 : 0) << c.name;
        if (c.warning) {
            EXPECT_EQ(s["outputCropPercent"].text, "25") << c.name;
        }
        ASSERT_EQ(zolte_rtc_stop(m_handle, 2000), 0);
    }
}

} // namespace
} // namespace zolte::testing
