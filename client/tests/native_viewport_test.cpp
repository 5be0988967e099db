/*
 * Checks the geometry and state of NativeViewport, an item that places a remote and a local
 * picture, each in a native window of its own. The table-driven tests set a size, a source and
 * flags, then compare the resulting rectangles or visibility with worked values. The others cover
 * signals, blanking, and the order of events when the viewport is created and destroyed. A new
 * viewport starts with no source and all flags off, and several tests rely on that.
 */
#include "native/native_viewport.h"
#include "native/video_geometry.h"
#include "support/test_environment.h"

#include <QSignalSpy>
#include <QTest>

class NativeViewportTest : public QObject {
    Q_OBJECT

public:
    static void initMain() { isolateUserFolders(); }

private slots:
    void fourByThreeRule_data();
    void fourByThreeRule();
    void remoteRectUsesTheOutputSize_data();
    void remoteRectUsesTheOutputSize();
    void localRectLetterboxesOrInsets_data();
    void localRectLetterboxesOrInsets();
    void shownFlags_data();
    void shownFlags();
    void propertyWritesSignalOnlyOnChange();
    void resizingMovesThePictures();
    void windowsAreNamedChildrenAndBlankUntilShown();
    void handlesReadyFollowsOnTheNextTurn();
    void destroyingViewsComesWhileWindowsExist();
};

void NativeViewportTest::fourByThreeRule_data() {
    QTest::addColumn<QSize>("display");
    QTest::addColumn<bool>("fourByThree");
    QTest::newRow("1440x1080") << QSize(1440, 1080) << true;
    QTest::newRow("1080x1440 portrait") << QSize(1080, 1440) << true;
    // 1000 / 720 is about 1.389, too far from 4:3, which is about 1.333.
    QTest::newRow("1000x720 (ratio 1.389)") << QSize(1000, 720) << false;
    // 1020 / 750 = 1.36, which is 4:3 times 1.02 and still accepted. One pixel more gives about
    // 1.3613 and is refused, so this pair of rows pins the tolerance from both sides.
    QTest::newRow("1020x750 on the limit") << QSize(1020, 750) << true;
    QTest::newRow("1021x750 past the limit") << QSize(1021, 750) << false;
    QTest::newRow("1280x720") << QSize(1280, 720) << false;
    QTest::newRow("square") << QSize(720, 720) << false;
}

void NativeViewportTest::fourByThreeRule() {
    QFETCH(QSize, display);
    QFETCH(bool, fourByThree);
    QCOMPARE(isFourByThree(display), fourByThree);
}

void NativeViewportTest::remoteRectUsesTheOutputSize_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<QSizeF>("item");
    QTest::addColumn<QRectF>("expected");
    QTest::newRow("16:9 fills") << 1280 << 720 << 0 << QSizeF(640, 360) << QRectF(0, 0, 640, 360);
    // Rotated 90: display 720x1280, output 720x1280; 720 x 0.28125 = 202.5 rounds to 203.
    QTest::newRow("rotation 90 swaps") << 1280 << 720 << 90 << QSizeF(640, 360) << QRectF(218, 0, 203, 360);
    // The left edge is (640 - 203) / 2 = 218.5, which becomes 218: the width is rounded up at the
    // half, the offset is cut.
    QTest::newRow("rotation 270 swaps") << 1280 << 720 << 270 << QSizeF(640, 360) << QRectF(218, 0, 203, 360);
    QTest::newRow("rotation 180 keeps") << 1280 << 720 << 180 << QSizeF(640, 360) << QRectF(0, 0, 640, 360);
    // An output of 960x720 has the shape of the 800x600 item, so it fills it without bars.
    QTest::newRow("4:3 source gives 960x720")
        << 1440 << 1080 << 0 << QSizeF(800, 600) << QRectF(0, 0, 800, 600);
    // Not close enough to 4:3, so the picture is laid out as 16:9: 800 wide gives 450 high, and
    // (600 - 450) / 2 = 75 above it.
    QTest::newRow("ratio 1.389 gives 16:9")
        << 1000 << 720 << 0 << QSizeF(800, 600) << QRectF(0, 75, 800, 450);
    // 600 / 960 = 0.625, and 720 x 0.625 = 450 wide, which leaves (600 - 450) / 2 = 75 on each
    // side.
    QTest::newRow("3:4 portrait gives 720x960")
        << 720 << 960 << 0 << QSizeF(600, 600) << QRectF(75, 0, 450, 600);
    // Treated as 16:9: 640 wide gives 360 high, with (640 - 360) / 2 = 140 above.
    QTest::newRow("square counts as landscape")
        << 720 << 720 << 0 << QSizeF(640, 640) << QRectF(0, 140, 640, 360);
    // The item counts as 100x50. The height decides: 1280 x 50 / 720 is about 88.9 and rounds to
    // 89, and (100 - 89) / 2 = 5.5 is cut to 5.
    QTest::newRow("item size truncated") << 1280 << 720 << 0 << QSizeF(100.9, 50.9) << QRectF(5, 0, 89, 50);
    QTest::newRow("no source") << 0 << 720 << 0 << QSizeF(640, 360) << QRectF();
    QTest::newRow("negative source") << 1280 << -1 << 0 << QSizeF(640, 360) << QRectF();
    // A width of 0.9 truncates to 0, so there is no room for a picture and the rectangle is empty,
    // as it is without a usable source.
    QTest::newRow("item under a pixel") << 1280 << 720 << 0 << QSizeF(0.9, 360) << QRectF();
}

void NativeViewportTest::remoteRectUsesTheOutputSize() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, rotation);
    QFETCH(QSizeF, item);
    QFETCH(QRectF, expected);
    NativeViewport viewport;
    viewport.setSize(item);
    viewport.setSource(width, height, rotation);
    QCOMPARE(viewport.remoteRect(), expected);
}

void NativeViewportTest::localRectLetterboxesOrInsets_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<bool>("remote");
    QTest::addColumn<bool>("pictureInPicture");
    QTest::addColumn<QSizeF>("item");
    QTest::addColumn<QRectF>("expected");
    QTest::newRow("letterbox") << 1280 << 720 << 0 << false << false << QSizeF(800, 600)
                               << QRectF(0, 75, 800, 450);
    // Turned to 720x1280 and scaled by 600 / 1280 = 0.46875, it is 337.5 wide, starting at (800 -
    // 337.5) / 2 = 231.25. Unlike the remote rectangle, this one keeps its fractions.
    QTest::newRow("letterbox rotated")
        << 1280 << 720 << 90 << false << false << QSizeF(800, 600) << QRectF(231.25, 0, 337.5, 600);
    // Without a remote picture there is nothing to be inset into, so the flag alone changes
    // nothing.
    QTest::newRow("inset needs remote")
        << 1280 << 720 << 0 << false << true << QSizeF(800, 600) << QRectF(0, 75, 800, 450);
    QTest::newRow("remote without inset letterboxes")
        << 1280 << 720 << 0 << true << false << QSizeF(800, 600) << QRectF(0, 75, 800, 450);
    // 144 wide at 16:9 gives 81 high. The inset sits 12 from the top and right edges: 599 - 144 -
    // 12 = 443.
    QTest::newRow("inset box 144x128 under 600")
        << 1280 << 720 << 0 << true << true << QSizeF(599, 400) << QRectF(443, 12, 144, 81);
    // One pixel more of item width switches to the larger box: 192 x 9 / 16 = 108 high, and 600 -
    // 192 - 12 = 396.
    QTest::newRow("inset box 192x160 from 600")
        << 1280 << 720 << 0 << true << true << QSizeF(600, 400) << QRectF(396, 12, 192, 108);
    // Here the height of the box decides: 160 / 1280 = 0.125, so 720 becomes 90 wide, and 800 - 90
    // - 12 = 698.
    QTest::newRow("portrait inset") << 1280 << 720 << 90 << true << true << QSizeF(800, 600)
                                    << QRectF(698, 12, 90, 160);
    // The box shrinks with a small item while the margin stays 12: 40 - 14 - 12 = 14 for the left
    // edge, and 14 x 9 / 16 = 7.875 high.
    QTest::newRow("inset in a tiny item")
        << 1280 << 720 << 0 << true << true << QSizeF(40, 60) << QRectF(14, 12, 14, 7.875);
    QTest::newRow("no source") << 0 << 0 << 0 << false << false << QSizeF(800, 600) << QRectF();
    QTest::newRow("empty item") << 1280 << 720 << 0 << false << false << QSizeF(0, 600) << QRectF();
}

void NativeViewportTest::localRectLetterboxesOrInsets() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, rotation);
    QFETCH(bool, remote);
    QFETCH(bool, pictureInPicture);
    QFETCH(QSizeF, item);
    QFETCH(QRectF, expected);
    NativeViewport viewport;
    viewport.setSize(item);
    viewport.setSource(width, height, rotation);
    viewport.setRemote(remote);
    viewport.setPictureInPicture(pictureInPicture);
    QCOMPARE(viewport.localRect(), expected);
}

void NativeViewportTest::shownFlags_data() {
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("remote");
    QTest::addColumn<bool>("pictureInPicture");
    QTest::addColumn<bool>("pending");
    QTest::addColumn<bool>("remoteRendered");
    QTest::addColumn<bool>("hasSource");
    QTest::addColumn<bool>("localShown");
    QTest::addColumn<bool>("remoteShown");
    QTest::newRow("inactive shows nothing")
        << false << true << true << true << true << true << false << false;
    QTest::newRow("camera only") << true << false << false << false << false << true << true << false;
    // Without a source size there is no rectangle to place the camera picture in, so it stays
    // hidden.
    QTest::newRow("camera without geometry")
        << true << false << false << false << false << false << false << false;
    QTest::newRow("remote hides the camera")
        << true << true << false << false << true << true << false << true;
    QTest::newRow("remote with inset") << true << true << true << false << true << true << true << true;
    // Pending is enough to show the remote view before its first frame; the next row has neither
    // flag and stays hidden.
    QTest::newRow("pending before any frame")
        << true << true << false << true << false << true << false << true;
    QTest::newRow("remote neither pending nor rendered")
        << true << true << false << false << false << true << false << false;
}

void NativeViewportTest::shownFlags() {
    QFETCH(bool, active);
    QFETCH(bool, remote);
    QFETCH(bool, pictureInPicture);
    QFETCH(bool, pending);
    QFETCH(bool, remoteRendered);
    QFETCH(bool, hasSource);
    QFETCH(bool, localShown);
    QFETCH(bool, remoteShown);
    NativeViewport viewport;
    viewport.setActive(active);
    viewport.setRemote(remote);
    viewport.setPictureInPicture(pictureInPicture);
    viewport.setRemotePending(pending);
    // The local flag is false in every row, yet some expect the camera to be shown: localShown()
    // does not wait for a rendered camera frame.
    viewport.setViewsShown(false, remoteRendered);
    if (hasSource)
        viewport.setSource(1280, 720, 0);
    QCOMPARE(viewport.localShown(), localShown);
    QCOMPARE(viewport.remoteShown(), remoteShown);
}

void NativeViewportTest::propertyWritesSignalOnlyOnChange() {
    NativeViewport viewport;
    QSignalSpy remoteChanged(&viewport, &NativeViewport::remoteChanged);
    QSignalSpy activeChanged(&viewport, &NativeViewport::activeChanged);
    QSignalSpy viewportChanged(&viewport, &NativeViewport::viewportChanged);
    QSignalSpy presentationChanged(&viewport, &NativeViewport::presentationChanged);

    // These are the values a new viewport already has, so none of the six writes may signal.
    viewport.setRemote(false);
    viewport.setActive(false);
    viewport.setRemotePending(false);
    viewport.setPictureInPicture(false);
    viewport.setSource(0, 0, 0);
    viewport.setViewsShown(false, false);
    QCOMPARE(viewportChanged.count(), 0);
    QCOMPARE(presentationChanged.count(), 0);

    viewport.setRemote(true);
    viewport.setActive(true);
    QCOMPARE(remoteChanged.count(), 1);
    QCOMPARE(activeChanged.count(), 1);
    viewport.setRemotePending(true);
    viewport.setPictureInPicture(true);
    viewport.setSource(1280, 720, 0);
    viewport.setViewsShown(true, false);
    // Six writes that each change something give six of each signal. setSource() takes three
    // values and setViewsShown() two, but each call counts as one change.
    QCOMPARE(viewportChanged.count(), 6);
    QCOMPARE(presentationChanged.count(), 6);
}

void NativeViewportTest::resizingMovesThePictures() {
    NativeViewport viewport;
    viewport.setSource(1280, 720, 0);
    // Attached after setSource(), so that only the resize below is counted.
    QSignalSpy viewportChanged(&viewport, &NativeViewport::viewportChanged);
    viewport.setSize(QSizeF(640, 360));
    QCOMPARE(viewportChanged.count(), 1);
    QCOMPARE(viewport.remoteRect(), QRectF(0, 0, 640, 360));
    // The rectangles are relative to the item itself, so moving it leaves them as they are and
    // gives no signal.
    viewport.setPosition(QPointF(10, 10));
    QCOMPARE(viewportChanged.count(), 1);
}

void NativeViewportTest::windowsAreNamedChildrenAndBlankUntilShown() {
    NativeViewport viewport;
    // The object names are part of what is tested: the lookup works only while the windows are
    // children of the viewport and keep these exact names.
    auto* local = viewport.findChild<NativeVideoWindow*>(QStringLiteral("ZolteSdkLocalWindow"));
    auto* remote = viewport.findChild<NativeVideoWindow*>(QStringLiteral("ZolteSdkRemoteWindow"));
    QVERIFY(local);
    QVERIFY(remote);
    QCOMPARE(viewport.localWindow(), local);
    QCOMPARE(viewport.remoteWindow(), remote);
    QVERIFY(local->blank());
    QVERIFY(remote->blank());

    // Blanking follows these two flags alone; the viewport is not even active yet.
    viewport.setViewsShown(true, false);
    QVERIFY(!local->blank());
    QVERIFY(remote->blank());
    viewport.setViewsShown(false, true);
    QVERIFY(local->blank());
    QVERIFY(!remote->blank());

    viewport.setActive(true);
    viewport.setRemote(true);
    // The remote view was rendered, active and switched on, so it was shown until here.
    // blankViews() has to forget the rendered flag as well, or remoteShown() would stay true.
    viewport.blankViews();
    QVERIFY(local->blank());
    QVERIFY(remote->blank());
    QVERIFY(!viewport.remoteShown());

    // A window gone (deleted elsewhere) reads as null and is skipped.
    delete local;
    QCOMPARE(viewport.localWindow(), nullptr);
    // Nothing is compared after these two calls: the test passes if they get past the missing
    // local window while the remote one still exists.
    viewport.setViewsShown(true, true);
    viewport.blankViews();
}

void NativeViewportTest::handlesReadyFollowsOnTheNextTurn() {
    NativeViewport viewport;
    QSignalSpy ready(&viewport, &NativeViewport::handlesReady);
    // The signal must not come from the constructor, where no receiver could be connected yet.
    QCOMPARE(ready.count(), 0);
    QTRY_COMPARE(ready.count(), 1);
    // One more pass through the event loop would bring out a second emission, as the signal is due
    // only once.
    QCoreApplication::processEvents();
    QCOMPARE(ready.count(), 1);
    QVERIFY(viewport.localWindow()->winId() != 0);
}

void NativeViewportTest::destroyingViewsComesWhileWindowsExist() {
    auto* viewport = new NativeViewport;
    // QPointer turns null when its window is deleted, so the checks after the delete do not touch
    // freed memory.
    QPointer<QWindow> local = viewport->localWindow();
    QPointer<QWindow> remote = viewport->remoteWindow();
    bool windowsExisted = false;
    // The lambda runs inside the delete below, directly at the emission, and both window pointers
    // must still be valid at that moment. A receiver can thus let go of the windows in time.
    connect(viewport, &NativeViewport::destroyingViews, this,
            [&] { windowsExisted = viewport->localWindow() && viewport->remoteWindow(); });
    delete viewport;
    QVERIFY(windowsExisted);
    QVERIFY(!local);
    QVERIFY(!remote);
}

// Creates a GUI application object, which the native windows in these tests need.
QTEST_MAIN(NativeViewportTest)
#include "native_viewport_test.moc"
