// A running AI live session on a slow uplink shaped by a token bucket, as home and mobile uplinks are
// (a small request passes at line rate, a long upload fills the link's queue): the person switches to a
// 4 MiB reference image, and the session runs through the whole upload and on after it.
//
// The test runs in a network of its own (made at its start; it needs the right to make one) whose
// loopback carries 256 kbit/s through a token bucket with a deep queue, both ways.

#include "network/api_client.h"
#include "support/account_steps.h"
#include "support/live_steps.h"
#include "support/shaped_network.h"

#include <QRandomGenerator>
#include <QTest>

using namespace live_steps;

namespace {

// Why the shaped network could not be made; empty once it is.
QString g_unshaped = QStringLiteral("not tried");

} // namespace

class ControllerLiveSlowUplinkTest : public QObject {
    Q_OBJECT

public:
    static void initMain() {
        g_unshaped = enterShapedNetwork();
        ControllerRig::prepareApplication();
    }

private slots:
    void initTestCase() {
        if (!g_unshaped.isEmpty())
            QSKIP(qPrintable(g_unshaped));
    }
    void aSessionRunsThroughItsOwnReferenceUpload();

private:
    [[nodiscard]] QVariant state(const char* key) { return m_rig->controller().state().value(key); }
    std::unique_ptr<ControllerRig> m_rig;
};

void ControllerLiveSlowUplinkTest::aSessionRunsThroughItsOwnReferenceUpload() {
    m_rig = std::make_unique<ControllerRig>();
    QVERIFY(m_rig->makeReady());
    m_rig->service().setReply("POST", target("account/live/heartbeat"),
                              reply({{"session_id", kSessionId}, {"state", "running"}}));
    QVERIFY(runSession(*m_rig));
    QVERIFY(m_rig->access().timer("heartbeatTimer")->isActive());

    QByteArray image(3 * 1024 * 1024, Qt::Uninitialized); // 4 MiB as Base64
    QRandomGenerator noise(72);
    noise.fillRange(reinterpret_cast<quint32*>(image.data()), image.size() / qsizetype{sizeof(quint32)});
    QStringList references = m_rig->access().references();
    references[1] = QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(image.toBase64());
    m_rig->access().setReferences(references);
    m_rig->service().setReply("POST", target("account/live/switch"),
                              reply({{"command_id", "c-1"},
                                     {"session_id", kSessionId},
                                     {"command_state", "queued"},
                                     {"confirmation_expected", false}}));
    const auto running = [&] { return state("liveState").toString() == QLatin1String("running"); };
    const qsizetype heartbeatsBefore = m_rig->apiRequests("account/live/heartbeat").size();
    m_rig->controller().action("reference", {{"index", 1}});

    // Minutes at this rate: the session must stay up all the while.
    QVERIFY(
        QTest::qWaitFor([&] { return !running() || !state("referenceSwitchSubmitting").toBool(); }, 400000));
    QVERIFY2(running(), qPrintable(state("status").toString()));
    QCOMPARE(m_rig->apiRequests("account/live/switch").size(), 1);
    QVERIFY2(m_rig->apiRequests("account/live/heartbeat").size() > heartbeatsBefore,
             "no heartbeat reached the service during the upload");
    QCOMPARE(state("referenceSwitchState").toString(), QStringLiteral("queued"));

    // And on after it: two more heartbeats answered.
    const qsizetype heartbeatsAfter = m_rig->apiRequests("account/live/heartbeat").size();
    QVERIFY(QTest::qWaitFor(
        [&] {
            return !running() || m_rig->apiRequests("account/live/heartbeat").size() >= heartbeatsAfter + 2;
        },
        120000));
    QVERIFY2(running(), qPrintable(state("status").toString()));
}

QTEST_MAIN(ControllerLiveSlowUplinkTest)
#include "controller_live_slow_uplink_test.moc"
