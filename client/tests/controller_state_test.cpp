// The state store of a running controller: silent equal writes, the order of the derived keys, media
// snapshots reaching `view` only with their geometry, translated messages, the start eligibility and
// the toast.

#include "support/controller_rig.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

namespace {

// The output size, format, stamp and camera flag are fixed; only the source size, the sample
// counter and the rate vary. A test can so move the counter alone, which must not reach `view`, or
// one of the geometry members, which must.
QJsonObject mediaSnapshot(int width, int height, int captureSamples, double captureFps = 30) {
    return {{"sourceWidth", width},          {"sourceHeight", height},  {"captureFps", captureFps},
            {"outputWidth", 1280},           {"outputHeight", 720},     {"captureSamples", captureSamples},
            {"snapshotSampleUs", 1000000.0}, {"captureFormat", "NV12"}, {"cameraOn", true}};
}

} // namespace

// Qt Test runs init() and cleanup() around each test function and each data row, so each row
// starts with a newly made ready rig. No state, timer or clock reading carries over from one row
// to the next, and a test may leave the controller in whatever state it ends in.
class ControllerStateTest : public QObject {
    Q_OBJECT

public:
    // QTEST_MAIN calls initMain() before it constructs the application object, so this is the
    // place for settings that must be in force by then.
    static void initMain() { ControllerRig::prepareApplication(); }

private slots:
    // The expected texts below, such as "Copied" and "Checking balance…", are the English ones, so
    // the translation has to be installed before the first test runs.
    void initTestCase() { QVERIFY(ControllerRig::installEnglish()); }
    void init();
    void cleanup() { m_rig.reset(); }

    void equalWriteIsSilent_data();
    void equalWriteIsSilent();
    void liveStateWritesTheControlsFirst_data();
    void liveStateWritesTheControlsFirst();
    void replayedSnapshotsChangeViewOnlyWithTheirGeometry();
    void messagesAreShownTranslated_data();
    void messagesAreShownTranslated();
    void walletKeysRecomputeTheStartEligibility();
    void toastClearsWhenItsTimerFires();
    void elapsedTickWritesWholeSecondsOfTheSessionClock();
    void copyConfirmsWhatTheClipboardHolds();

private:
    std::unique_ptr<ControllerRig> m_rig;
};

// A failed QVERIFY here makes Qt Test skip the test function itself, so the tests can use m_rig
// without checking it.
void ControllerStateTest::init() {
    m_rig = std::make_unique<ControllerRig>();
    QVERIFY(m_rig->makeReady());
}

void ControllerStateTest::equalWriteIsSilent_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("first");
    QTest::addColumn<QVariant>("second");
    QTest::addColumn<bool>("changes");
    QTest::newRow("same text") << "status" << QVariant("a") << QVariant("a") << false;
    // Numbers are compared by value and not by type: 1 and 1.0, or an int and a qlonglong 37,
    // count as equal and the second write is dropped.
    QTest::newRow("1 then 1.0") << "paid" << QVariant(1) << QVariant(1.0) << false;
    QTest::newRow("int then JSON integer") << "paid" << QVariant(37) << QVariant(qlonglong(37)) << false;
    // From here on the values look alike but must count as different: an empty text is not an
    // invalid QVariant, 0 is not false and 1 is not "1".
    QTest::newRow("empty text then empty value") << "cameraId" << QVariant(QString()) << QVariant() << true;
    QTest::newRow("0 then false") << "paid" << QVariant(0) << QVariant(false) << true;
    QTest::newRow("1 then \"1\"") << "paid" << QVariant(1) << QVariant("1") << true;
    QTest::newRow("same map") << "order" << QVariant(QVariantMap{{"id", "o1"}})
                              << QVariant(QVariantMap{{"id", "o1"}}) << false;
}

void ControllerStateTest::equalWriteIsSilent() {
    QFETCH(QString, key);
    QFETCH(QVariant, first);
    QFETCH(QVariant, second);
    QFETCH(bool, changes);
    AppController& controller = m_rig->controller();
    // The first write comes before the spy is attached, so only the signal of the second write is
    // counted.
    m_rig->access().setState(key, first);
    QSignalSpy changed(&controller, &AppController::changed);
    m_rig->access().setState(key, second);
    QCOMPARE(changed.size(), changes ? 1 : 0);
    // The view follows with the new value and its type (QML tells 0 from false).
    const QVariant shown = controller.view()->value(key);
    // A dropped write leaves the earlier value in place with its type: after 1 and then 1.0 the
    // view still holds the int 1.
    const QVariant expected = changes ? second : first;
    // QVariant equality converts between numeric types, so 1 and 1.0 would pass the value
    // comparison alone. The type therefore has a check of its own.
    QCOMPARE(shown.metaType(), expected.metaType());
    QCOMPARE(shown, expected);
}

void ControllerStateTest::liveStateWritesTheControlsFirst_data() {
    QTest::addColumn<QString>("live");
    QTest::addColumn<bool>("nativeStopDone");
    QTest::addColumn<bool>("controls");
    QTest::newRow("connecting") << "connecting" << false << false;
    QTest::newRow("running") << "running" << false << false;
    // The native stop is marked as done here and the controls still stay disabled: the flag counts
    // only in "settling", as the last two rows show.
    QTest::newRow("stopping") << "stopping" << true << false;
    QTest::newRow("settling before the native stop") << "settling" << false << false;
    QTest::newRow("settling after the native stop") << "settling" << true << true;
}

void ControllerStateTest::liveStateWritesTheControlsFirst() {
    QFETCH(QString, live);
    QFETCH(bool, nativeStopDone);
    QFETCH(bool, controls);
    AppController& controller = m_rig->controller();
    // The flag goes in before the live state is written, because the controls key is worked out
    // during that write. Set afterwards, "settling" would be judged by the old flag.
    m_rig->access().setNativeStopDone(nativeStopDone);
    // Each `changed` sees the keys written so far: the controls change before the live state does.
    QStringList seen;
    connect(&controller, &AppController::changed, this, [&] {
        seen.append(controller.view()->value("previewControlsEnabled").toString() + QLatin1Char('/') +
                    controller.view()->value("liveState").toString());
    });
    m_rig->access().setState(QStringLiteral("liveState"), live);
    QStringList expected;
    // When the controls go off there are two signals to see: for "running", "false/idle" and then
    // "false/running". When they stay on, their write is an equal one and silent, so
    // "true/settling" comes first.
    if (!controls)
        expected.append(QStringLiteral("false/idle"));
    expected.append(QStringLiteral("%1/%2").arg(controls ? "true" : "false", live));
    // Only the start of the list is compared. Signals from other keys that are written after the
    // live state do not matter to this order.
    QCOMPARE(seen.mid(0, expected.size()), expected);
    QCOMPARE(controller.state().value("previewControlsEnabled").toBool(), controls);
    // Back to idle: the controls come back whatever the stop did.
    m_rig->access().setState(QStringLiteral("liveState"), QStringLiteral("idle"));
    QCOMPARE(controller.view()->value("previewControlsEnabled").toBool(), true);
}

void ControllerStateTest::replayedSnapshotsChangeViewOnlyWithTheirGeometry() {
    AppController& controller = m_rig->controller();
    ScriptedMediaService& media = m_rig->media();
    // A replay of the 500 ms snapshots: counters move every time, the geometry twice.
    const QList<QJsonObject> replay = {mediaSnapshot(1280, 720, 10), mediaSnapshot(1280, 720, 25),
                                       mediaSnapshot(1280, 720, 40), mediaSnapshot(640, 480, 55),
                                       mediaSnapshot(640, 480, 70),  mediaSnapshot(640, 480, 85, 29.5)};
    // The spy is attached before the loop and never cleared, so the signals of one snapshot are
    // the difference between the counts before and after it.
    QSignalSpy changed(&controller, &AppController::changed);
    QList<int> changesPerSnapshot;
    for (const QJsonObject& snapshot : replay) {
        const qsizetype before = changed.size();
        // The count is read right after the emit, so the controller has to handle the snapshot
        // before emit returns. The device list is the same each time and therefore only causes
        // writes with the first snapshot.
        emit media.snapshot(snapshot, QJsonArray{QJsonObject{{"id", "usb-1"}, {"usb", true}}});
        changesPerSnapshot.append(int(changed.size() - before));
        // `state` keeps the whole snapshot; the last one is kept for diagnostics.
        QCOMPARE(controller.state().value("media").toMap(), snapshot.toVariantMap());
        QCOMPARE(m_rig->access().lastSnapshot(), snapshot);
    }
    // The first also brings the camera list and, with it, the camera chosen from that list.
    QCOMPARE(changesPerSnapshot, (QList<int>{3, 0, 0, 1, 0, 1}));
    QCOMPARE(controller.state().value("cameraId").toString(), QStringLiteral("usb-1"));
    const QVariantMap shown = controller.view()->value("media").toMap();
    // The whole map is compared, so a further member such as captureSamples would fail here. One
    // counter let through would make `view` change with each snapshot.
    QCOMPARE(shown, (QVariantMap{{"sourceWidth", 640},
                                 {"sourceHeight", 480},
                                 {"captureFps", 29.5},
                                 {"outputWidth", 1280},
                                 {"outputHeight", 720}}));
}

void ControllerStateTest::messagesAreShownTranslated_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("shown");
    // The entry matches although the text holds a number, and the number is carried into the
    // English sentence.
    QTest::newRow("insufficient points, 120 kept")
        << "status" << QVariant("当前可用积分不足 120，请先充值后开始 AI")
        << QVariant("At least 120 available credits are required. Top up before starting AI.");
    // A text without a translation is shown as it came, so a message from the server is not lost.
    QTest::newRow("a server message without entry")
        << "authError" << QVariant("服务暂时不可用") << QVariant("服务暂时不可用");
    QTest::newRow("a source text") << "toast" << QVariant("已复制") << QVariant("Copied");
    QTest::newRow("a number under a message key") << "modalFeedback" << QVariant(7) << QVariant(7);
    // The same text is translated under "toast" two rows above. "name" is not a message key, so
    // its value must stay untouched even when it happens to equal a message.
    QTest::newRow("a text under another key") << "name" << QVariant("已复制") << QVariant("已复制");
}

void ControllerStateTest::messagesAreShownTranslated() {
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(QVariant, shown);
    AppController& controller = m_rig->controller();
    m_rig->access().setState(key, value);
    QCOMPARE(controller.state().value(key), value); // the store keeps the source
    QCOMPARE(controller.view()->value(key), shown);
}

void ControllerStateTest::walletKeysRecomputeTheStartEligibility() {
    AppController& controller = m_rig->controller();
    QCOMPARE(controller.view()->value("liveBalanceNotice").toString(), QString());
    m_rig->access().setState(QStringLiteral("loggedIn"), true);
    QCOMPARE(controller.view()->value("liveBalanceNotice").toString(), QStringLiteral("Checking balance…"));
    // Both amounts are written before walletReady, whose write recomputes the eligibility.
    // Changing "paid" afterwards would not show until the next trigger.
    m_rig->access().setState(QStringLiteral("paid"), 100);
    m_rig->access().setState(QStringLiteral("gift"), 20);
    m_rig->access().setState(QStringLiteral("walletReady"), true);
    QCOMPARE(controller.view()->value("liveStartAllowed").toBool(), true);
    QCOMPARE(controller.view()->value("liveBalanceNotice").toString(), QString());
    // "paid" is no trigger: the eligibility follows at the next trigger only.
    m_rig->access().setState(QStringLiteral("minimumStartPoints"), 500);
    // The minimum is no trigger either: the start stays allowed although 100 + 20 = 120 is now
    // below 500.
    QCOMPARE(controller.view()->value("liveStartAllowed").toBool(), true);
    // Flipping the flag and putting it back triggers the recomputation and leaves the wallet as it
    // was, so the new minimum is the only difference the result can come from.
    m_rig->access().setState(QStringLiteral("walletStale"), true);
    m_rig->access().setState(QStringLiteral("walletStale"), false);
    QCOMPARE(controller.view()->value("liveStartAllowed").toBool(), false);
    QCOMPARE(controller.view()->value("liveBalanceNotice").toString(),
             QStringLiteral("At least 500 available credits are required. Please top up."));
    QCOMPARE(controller.view()->value("liveBalanceSeverity").toString(), QStringLiteral("danger"));
    // The live state is a trigger as well: once a session is connecting, the notice and its
    // severity are both emptied, although the balance is still too low.
    m_rig->access().setState(QStringLiteral("liveState"), QStringLiteral("connecting"));
    QCOMPARE(controller.view()->value("liveBalanceNotice").toString(), QString());
    QCOMPARE(controller.view()->value("liveBalanceSeverity").toString(), QString());
}

void ControllerStateTest::toastClearsWhenItsTimerFires() {
    AppController& controller = m_rig->controller();
    controller.copy(QStringLiteral("first"));
    QTimer* toast = m_rig->access().timer(QStringLiteral("toastTimer"));
    QVERIFY(toast->isActive());
    QCOMPARE(toast->interval(), 2200);
    QCOMPARE(controller.view()->value("toast").toString(), QStringLiteral("Copied"));
    // Firing the timer by hand spares the test the 2200 ms wait. The toast has to be emptied and
    // the timer must not be left running.
    m_rig->access().fire(QStringLiteral("toastTimer"));
    QCOMPARE(controller.view()->value("toast").toString(), QString());
    QVERIFY(!toast->isActive());
}

void ControllerStateTest::elapsedTickWritesWholeSecondsOfTheSessionClock() {
    AppController& controller = m_rig->controller();
    QCOMPARE(m_rig->access().timer(QStringLiteral("elapsedTickTimer"))->interval(), 250);
    // Nine seconds pass before a session clock exists. They must neither show now nor be counted
    // once it has started.
    m_rig->clock().advance(9000);
    m_rig->access().fire(QStringLiteral("elapsedTickTimer"));
    QCOMPARE(controller.state().value("elapsed"), QVariant(0)); // no session clock running
    m_rig->access().startSessionClock();
    // Seconds are cut off and not rounded: 2999 ms give 2, and the one further millisecond to 3000
    // gives 3.
    m_rig->clock().advance(2999);
    m_rig->access().fire(QStringLiteral("elapsedTickTimer"));
    QCOMPARE(controller.state().value("elapsed"), QVariant(2));
    m_rig->clock().advance(1);
    m_rig->access().fire(QStringLiteral("elapsedTickTimer"));
    QCOMPARE(controller.view()->value("elapsed"), QVariant(3));
}

void ControllerStateTest::copyConfirmsWhatTheClipboardHolds() {
    AppController& controller = m_rig->controller();
    for (const QString& text : {QStringLiteral("account-42"), QString()}) {
        // The toast is emptied before each round. Otherwise the "Copied" of the first round would
        // still be there and would satisfy the check of the second, the empty text, whatever
        // copy() did.
        m_rig->access().setState(QStringLiteral("toast"), QString());
        controller.copy(text);
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
        QCOMPARE(controller.state().value("toast").toString(), QStringLiteral("Copied"));
    }
}

QTEST_MAIN(ControllerStateTest)
#include "controller_state_test.moc"
