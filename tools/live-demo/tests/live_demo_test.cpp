// The demo program as scripts/demo runs it: a short AI live session whose picture, read back by the
// virtual cameras' reader, is the AI peer's answer; and the command lines and folders it refuses.
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The -1 stays in place when the program crashes or does not finish, so such a run can match none
// of the codes 0, 1 and 2 that the tests expect.
struct DemoRun {
    int exitCode = -1;
    QString output;
    QString errors;
};

// Runs the demo program to its end and collects its exit code and both output streams. The
// arguments go to the program as a list, without a shell, so an empty string arrives as an
// argument of its own.
DemoRun runDemo(const QStringList& arguments, const QString& dataHome) {
    QProcess demo;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The bridge's error log, should a step fail, stays in the test's own folder.
    environment.insert("XDG_DATA_HOME", dataHome);
    demo.setProcessEnvironment(environment);
    demo.start(ZOLTE_LIVE_DEMO_PATH, arguments);
    DemoRun run;
    // False after 90 seconds, and also when the program could not be started. The second wait lets
    // the killed process end before QProcess is destroyed.
    if (!demo.waitForFinished(90'000)) {
        demo.kill();
        demo.waitForFinished();
        return run;
    }
    // After a crash QProcess's exitCode() means nothing, so the exit status is asked first.
    run.exitCode = demo.exitStatus() == QProcess::NormalExit ? demo.exitCode() : -1;
    run.output = QString::fromUtf8(demo.readAllStandardOutput());
    run.errors = QString::fromUtf8(demo.readAllStandardError());
    return run;
}

// The limits leave room for scaling and colour rounding: pure magenta (255, 0, 255) passes, and so
// does (210, 50, 210).
bool isMagenta(QRgb pixel) {
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) > 200;
}

bool isBlack(QRgb pixel) {
    return qRed(pixel) < 16 && qGreen(pixel) < 16 && qBlue(pixel) < 16;
}

class LiveDemoTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test works with paths in a
    // folder that does not exist.
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }
    QString path(const QString& name) const { return m_folder.filePath(name); }

    QTemporaryDir m_folder;
};

TEST_F(LiveDemoTest, SavesTheAiPictureTheVirtualCamerasSee) {
    // The "out" folder does not exist yet, so this run also needs the demo to create it.
    const QString png = path("out/ai-picture.png");
    const DemoRun run = runDemo({"--seconds", "2", "--png", png}, path("data"));
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString() << run.errors.toStdString();
    EXPECT_TRUE(run.output.contains("[usb]")) << "the camera list is printed";
    EXPECT_EQ(run.output.count(" fps, sent "), 2) << "one summary line a second";
    EXPECT_TRUE(run.output.contains("see the AI picture: 1280x720")) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains("the virtual cameras get black again"));
    // This path lies under the XDG_DATA_HOME that runDemo sets, which is why both use
    // path("data").
    EXPECT_FALSE(QFile::exists(path("data/Zolte/Diagnostics/rtc-errors.log"))) << "a clean run logs no error";

    const QImage picture(png);
    ASSERT_FALSE(picture.isNull()) << "a PNG was saved";
    ASSERT_EQ(picture.size(), QSize(1280, 720));
    // The peer frames its answer in magenta; the frame survives the scaling to the camera's size.
    const int w = picture.width(), h = picture.height();
    // At 1280x720 these are (4, 4), (1275, 4), (4, 715) and (1275, 715): a few pixels in from the
    // edge, where the frame must still cover the picture.
    for (const QPoint corner : {QPoint(4, 4), QPoint(w - 5, 4), QPoint(4, h - 5), QPoint(w - 5, h - 5)})
        EXPECT_TRUE(isMagenta(picture.pixel(corner))) << corner.x() << "," << corner.y();
    // Inside the frame is the transformed camera picture, not black.
    qsizetype dark = 0, inside = 0;
    // Samples every fourth pixel and leaves out an eighth at each side: y from 90 to below 630 and
    // x from 160 to below 1120, so 135 x 240 = 32400 samples, of which fewer than 16200 may be
    // black.
    for (int y = h / 8; y < h - h / 8; y += 4)
        for (int x = w / 8; x < w - w / 8; x += 4, ++inside)
            dark += isBlack(picture.pixel(x, y)) ? 1 : 0;
    EXPECT_LT(dark, inside / 2) << dark << " of " << inside << " sampled pixels are black";
}

TEST_F(LiveDemoTest, RefusesWhatItCannotRun) {
    // A plain file stands where the last case needs a folder, so creating that folder fails
    // whatever rights the user has.
    QFile plainFile(path("a-file"));
    ASSERT_TRUE(plainFile.open(QIODevice::WriteOnly));
    plainFile.close();
    struct Case {
        const char* name;
        QStringList arguments;
        int exitCode;
        const char* message;
    };
    // Code 2 marks command lines refused by the parser before the demo starts; code 1 marks a
    // failure thrown while it runs. The message is looked for on the error stream.
    const Case cases[] = {
        {"unknown argument", {"--fast"}, 2, "unknown argument \"--fast\""},
        {"seconds without a value", {"--seconds"}, 2, "--seconds needs a value"},
        {"zero seconds", {"--seconds", "0"}, 2, "--seconds takes a whole number from 1 to 3600"},
        {"seconds with a unit", {"--seconds", "2s"}, 2, "--seconds takes a whole number from 1 to 3600"},
        {"empty png path", {"--png", ""}, 2, "--png needs a file path"},
        {"png folder under a plain file", {"--png", path("a-file/ai.png")}, 1, "cannot create the folder"},
    };
    for (const auto& c : cases) {
        const DemoRun run = runDemo(c.arguments, path("data"));
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name;
        EXPECT_TRUE(run.errors.contains(c.message)) << c.name << ": " << run.errors.toStdString();
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv); // QProcess wants an application object
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
