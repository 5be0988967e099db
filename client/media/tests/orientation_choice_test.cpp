/*
 * Checks how systemCameraOrientation turns a media snapshot and a live flag into a camera
 * orientation, or into no choice at all. Qt Test runs the check once per table row, handing each
 * row's snapshot, flag and expected value to the test body. Rows cover the source size and its
 * rotation first, then the output size that takes over while live, then sizes that give no
 * picture.
 */
#include "orientation_choice.h"

#include <QTest>

using zolte::CameraOrientation;

class OrientationChoiceTest : public QObject {
    Q_OBJECT

private slots:
    // Qt pairs this table with the test by the _data suffix, and each row must stream its values
    // in column order.
    void choosesTheCameraOrientation_data() {
        QTest::addColumn<QJsonObject>("snapshot");
        QTest::addColumn<bool>("live");
        QTest::addColumn<int>("expected"); // -1: no picture yet, nothing chosen

        auto source = [](int w, int h, int rotation = 0) {
            return QJsonObject{
                {"sourceWidth", w}, {"sourceHeight", h}, {"systemRequestedRotation", rotation}};
        };
        auto withOutput = [](QJsonObject s, int w, int h) {
            s.insert("outputWidth", w);
            s.insert("outputHeight", h);
            return s;
        };
        const int landscape = int(CameraOrientation::Landscape), portrait = int(CameraOrientation::Portrait),
                  landscape43 = int(CameraOrientation::Landscape43),
                  portrait34 = int(CameraOrientation::Portrait34);

        QTest::newRow("640x480 is 4:3 lying") << source(640, 480) << false << landscape43;
        QTest::newRow("480x640 is 4:3 upright") << source(480, 640) << false << portrait34;
        QTest::newRow("1280x720 is 16:9 lying") << source(1280, 720) << false << landscape;
        // A quarter turn swaps the sides: 1920x1080 at 90 is judged as 1080x1920.
        QTest::newRow("1920x1080 turned 90 is upright") << source(1920, 1080, 90) << false << portrait;
        QTest::newRow("640x480 turned 270 is upright") << source(640, 480, 270) << false << portrait34;
        QTest::newRow("turned 180 keeps the sides") << source(480, 640, 180) << false << portrait34;
        QTest::newRow("1000x750 exact 4:3") << source(1000, 750) << false << landscape43;
        // 4:3 needn't be exact: 1000/760 is about 1.316, 1.3% under 1.333, and passes; 1000/770,
        // about 2.6% under, doesn't.
        QTest::newRow("1000x760 within the margin") << source(1000, 760) << false << landscape43;
        QTest::newRow("1000x770 beyond the margin") << source(1000, 770) << false << landscape;
        QTest::newRow("square counts as landscape") << source(720, 720) << false << landscape;
        QTest::newRow("live output 960x720 wins")
            << withOutput(source(1280, 720), 960, 720) << true << landscape43;
        QTest::newRow("live output 720x1280 wins")
            << withOutput(source(640, 480), 720, 1280) << true << portrait;
        // A square source gives landscape, but a square output is passed over.
        QTest::newRow("odd live output falls back to the source")
            << withOutput(source(1280, 720), 1000, 1000) << true << landscape;
        QTest::newRow("output ignored while not live")
            << withOutput(source(1280, 720), 960, 720) << false << landscape;
        QTest::newRow("no picture yet") << source(0, 0) << false << -1;
        QTest::newRow("height missing") << QJsonObject{{"sourceWidth", 640}} << false << -1;
        QTest::newRow("negative size") << source(-640, 480) << false << -1;
        // Both sides fit an int, but 3 * 2,000,000,000 is 6,000,000,000, beyond 32 bits.
        QTest::newRow("huge sides keep 64-bit arithmetic")
            << source(2'000'000'000, 1'500'000'000) << false << landscape43;
    }

    // An empty result becomes -1, so no enum value may be -1.
    void choosesTheCameraOrientation() {
        QFETCH(QJsonObject, snapshot);
        QFETCH(bool, live);
        QFETCH(int, expected);
        const auto chosen = systemCameraOrientation(snapshot, live);
        QCOMPARE(chosen ? int(*chosen) : -1, expected);
    }
};

QTEST_GUILESS_MAIN(OrientationChoiceTest)
#include "orientation_choice_test.moc"
