// A picture chosen for a reference slot is taken in beside the GUI thread: held open on purpose (the
// rig's picture gate), the largest picture the client accepts leaves the GUI thread taking events and the
// running session sending its heartbeats. Whatever the person does meanwhile (another choice, Stop AI, a
// sign-out, closing the window, the client ending) drops the late answer of a picture whose slot, account
// or session is gone: it is never written, uploaded or selected.

#include "controller/reference_slots.h"
#include "support/account_steps.h"
#include "support/live_steps.h"
#include "support/test_images.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <ctime>
#include <memory>

using namespace live_steps;

namespace {

constexpr int kSide = 16000;
constexpr int kTakeInMs = 300000; // a 16000 x 16000 picture on a machine busy with other work
const QString kTakingIn = QStringLiteral("正在处理…");

double guiThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

QRgb quadrant(int x, int y) {
    return x < kSide / 2 ? (y < kSide / 2 ? qRgb(255, 0, 0) : qRgb(0, 160, 0))
                         : (y < kSide / 2 ? qRgb(0, 0, 255) : qRgb(255, 255, 255));
}

} // namespace

class ControllerReferencePicturesTest : public QObject {
    Q_OBJECT

public:
    static void initMain() { ControllerRig::prepareApplication(); }

private slots:
    void init();
    void cleanup();
    void largestPictureLeavesTheSessionRunning();
    void lateAnswerIsDropped_data();
    void lateAnswerIsDropped();

private:
    [[nodiscard]] QVariant state(const char* key) { return m_rig->controller().state().value(key); }
    [[nodiscard]] ControllerTestAccess& access() { return m_rig->access(); }
    [[nodiscard]] QString folder() { return access().referenceCache().accountFolder(); }
    // A small PNG of one colour in the temporary folder.
    [[nodiscard]] QString picture(const QString& name, QColor colour);
    void choose(int slot, const QString& path);
    // Signed in with slot 0 filled and selected; with `running` an AI session runs.
    bool prepare(bool running);

    std::unique_ptr<ControllerRig> m_rig;
    std::unique_ptr<QTemporaryDir> m_files;
};

void ControllerReferencePicturesTest::init() {
    m_files = std::make_unique<QTemporaryDir>();
    m_rig = std::make_unique<ControllerRig>();
    QVERIFY(m_rig->makeReady());
    QVERIFY(QDir(access().referenceCache().baseFolder()).removeRecursively()); // what the row before left
}

void ControllerReferencePicturesTest::cleanup() {
    m_rig.reset();
    m_files.reset();
}

QString ControllerReferencePicturesTest::picture(const QString& name, QColor colour) {
    const QString path = m_files->filePath(name);
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(colour);
    return test_images::writeFile(path, test_images::encoded(image, "png")) ? path : QString();
}

void ControllerReferencePicturesTest::choose(int slot, const QString& path) {
    m_rig->openFileAnswer = path;
    m_rig->controller().chooseReference(slot);
}

bool ControllerReferencePicturesTest::prepare(bool running) {
    if (!(running ? runSession(*m_rig) : readyToStart(*m_rig)))
        return false;
    m_rig->service().setReply("POST", target("account/live/switch"),
                              reply({{"command_id", "c-1"},
                                     {"session_id", kSessionId},
                                     {"command_state", "queued"},
                                     {"confirmation_expected", false}}));
    m_rig->service().setReply("POST", target("account/live/stop"), reply(ended(*m_rig)));
    m_rig->service().setReply("POST", target("account/logout"), reply({}));
    return state("liveState").toString() == (running ? "running" : "idle") && !folder().isEmpty();
}

// The Check: the picture waits on a thread of its own while the window's thread goes on with its work.
void ControllerReferencePicturesTest::largestPictureLeavesTheSessionRunning() {
    const QString path = m_files->filePath("largest.png");
    QVERIFY(test_images::writePng(path, kSide, kSide, false, quadrant));
    QVERIFY(prepare(true));
    QVERIFY(m_rig->access().timer("heartbeatTimer")->isActive());
    m_rig->pictures().shut();
    const double choiceStarted = guiThreadCpuSeconds();
    choose(1, path);
    const double choiceCpu = guiThreadCpuSeconds() - choiceStarted;

    QVERIFY(QTest::qWaitFor([&] { return m_rig->pictures().arrivals() > 0; }, 10000));
    QVERIFY2(m_rig->pictures().threads().first() != QThread::currentThread(),
             "the picture is taken in on the GUI thread");
    QCOMPARE(m_rig->pictures().waiting(), 1);
    QCOMPARE(state("status").toString(), kTakingIn);
    // Held open: the GUI thread takes events, and the session's next heartbeat goes out.
    bool eventTaken = false;
    QTimer::singleShot(0, this, [&] { eventTaken = true; });
    QVERIFY(QTest::qWaitFor([&] { return eventTaken; }, 10000));
    const qsizetype heartbeats = m_rig->apiRequests("account/live/heartbeat").size();
    QVERIFY2(QTest::qWaitFor([&] { return m_rig->apiRequests("account/live/heartbeat").size() > heartbeats; },
                             60000),
             "no heartbeat while the picture was held");
    QCOMPARE(state("liveState").toString(), QStringLiteral("running"));
    QCOMPARE(access().references().value(1), QString());

    // The GUI thread's share: the choice, and the answer once the picture's thread is done (its wait
    // blocks without driving the event loop, so only the answer's own work is counted).
    m_rig->pictures().open();
    const double answerStarted = guiThreadCpuSeconds();
    QVERIFY(access().picturesSettled(kTakeInMs));
    const double answerCpu = guiThreadCpuSeconds() - answerStarted;
    QVERIFY(!access().picturePreparing());
    qInfo("GUI thread CPU: %.3f s for the choice, %.3f s for the answer", choiceCpu, answerCpu);
    QCOMPARE(state("referenceIndex").toInt(), 1);
    const QImage stored = QImage(folder() + "/slot1.jpg");
    QCOMPARE(stored.size(), QSize(2048, 2048));
    QCOMPARE(access().references().value(1), reference_slots::referenceDataUrl([&] {
                 QFile file(folder() + "/slot1.jpg");
                 return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
             }()));
    QVERIFY(QTest::qWaitFor([&] { return !bodies(*m_rig, "account/live/switch").isEmpty(); }, 10000));
    QCOMPARE(bodies(*m_rig, "account/live/switch").first().value("image_url").toString(),
             access().references().value(1));
    QCOMPARE(state("liveState").toString(), QStringLiteral("running"));
}

void ControllerReferencePicturesTest::lateAnswerIsDropped_data() {
    QTest::addColumn<bool>("running"); // chosen while an AI session runs
    QTest::addColumn<QString>("gesture");
    QTest::newRow("another choice") << true << "choose again";
    QTest::newRow("Stop AI") << true << "stop";
    QTest::newRow("the service signs the account out mid-session") << true << "signed out";
    QTest::newRow("sign-out, and another account signs in") << false << "sign-out";
    QTest::newRow("window closed in a session") << true << "quit";
    QTest::newRow("window closed") << false << "quit";
    QTest::newRow("the client ends") << false << "end";
}

void ControllerReferencePicturesTest::lateAnswerIsDropped() {
    QFETCH(bool, running);
    QFETCH(QString, gesture);
    QVERIFY(prepare(running));
    const QString firstFolder = folder();
    const QStringList references = access().references();
    m_rig->pictures().shut();
    choose(2, picture("late.png", Qt::magenta));
    QVERIFY(QTest::qWaitFor([&] { return m_rig->pictures().waiting() == 1; }, 10000));
    QVERIFY(access().picturePreparing());

    QString secondFolder = firstFolder;
    if (gesture == "choose again") {
        choose(3, picture("second.png", Qt::yellow));
    } else if (gesture == "stop") {
        m_rig->controller().action("stopLive");
    } else if (gesture == "signed out") {
        access().resetSignedOut(QStringLiteral("登录已失效"));
    } else if (gesture == "sign-out") {
        m_rig->controller().action("logout");
        QVERIFY(QTest::qWaitFor([&] { return !state("loggedIn").toBool(); }, 10000));
        QVERIFY(account_steps::signIn(*m_rig, account_steps::session("token-2", 43)));
        secondFolder = folder();
        QVERIFY(secondFolder != firstFolder);
    } else if (gesture == "quit") {
        m_rig->controller().quit();
    }
    if (gesture == "end") {
        m_rig->destroyController(); // opens the gate: the controller waits for the picture
    } else {
        QVERIFY(!access().picturePreparing() || gesture == "choose again");
        m_rig->pictures().open();
        QVERIFY(QTest::qWaitFor([&] { return access().picturesSettled(); }, kTakeInMs));
    }

    for (const QString& accountFolder : {firstFolder, secondFolder})
        QVERIFY2(!QFile::exists(accountFolder + "/slot2.jpg"), qPrintable(accountFolder));
    const auto uploads = [&] {
        return m_rig->apiRequests("account/live/switch").size() +
               m_rig->apiRequests("account/reference-images").size();
    };
    if (gesture == "end") {
        QCOMPARE(uploads(), 0);
        return;
    }
    QVERIFY(state("status").toString() != kTakingIn);
    QCOMPARE(access().references().value(2), QString());
    if (gesture == "choose again") { // the second choice is taken in, and switches the session to it
        QCOMPARE(state("referenceIndex").toInt(), 3);
        QVERIFY(QFile::exists(firstFolder + "/slot3.jpg"));
        QVERIFY(QTest::qWaitFor([&] { return uploads() > 0; }, 10000));
        QCOMPARE(uploads(), 1);
        QCOMPARE(bodies(*m_rig, "account/live/switch").first().value("image_url").toString(),
                 access().references().value(3));
        return;
    }
    QCOMPARE(uploads(), 0);
    QVERIFY(state("referenceIndex").toInt() != 2);
    if (secondFolder == firstFolder && state("loggedIn").toBool())
        QCOMPARE(access().references(), references);
    QVERIFY(!QFile::exists(firstFolder + "/selection.json") ||
            reference_slots::loadReferenceSlots(firstFolder).selected != 2);
}

QTEST_MAIN(ControllerReferencePicturesTest)
#include "controller_reference_pictures_test.moc"
