// The dialog hub wired to the real controller and the local service stand-in: a WeChat Pay checkout opens
// the payment dialog whose QR code, grabbed from the screen and read by zbarimg, is the reply's code_url;
// closing sends one "closeModal" and a checkout reply that arrives after the close does not open it again;
// a wallet transfer's code holds its address alone.

#include "support/billing_fixture.h"
#include "support/qml_scene.h"

#include <QImage>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

using namespace billing_replies;

namespace {

// The window hands itself to the dialogs as their host, and "hub" is the name by which the tests
// find them. It has to be visible, since the tests wait for its exposure and then grab its pixels.
const QByteArray kDialogScene = R"(
import QtQuick
import Zolte
Window {
    id: hostWindow
    width: 1100
    height: 760
    visible: true
    Dialogs {
        objectName: "hub"
        host: hostWindow
    }
}
)";

// Characters that must survive the trip through the image URL: a blank, '&', '%', '/', '#' and a non-ASCII
// letter.
const QString kCode = QStringLiteral("weixin://wxpay/bizpayurl?pr=Zo 42&sign=%2F/é#x");
const QString kAddress = QStringLiteral("TXYZopqrstuvwxyz123456789ABCDEFGHJ");

// The members are inserted last and replace a default with the same key, so a test can override
// the channel or either time as well as add what its channel needs.
QJsonObject checkoutReply(const QString& channel, const QJsonObject& members) {
    QJsonObject reply{{"channel", channel}, {"server_time", isoAfter(0)}, {"expires_at", isoAfter(900)}};
    for (auto it = members.begin(); it != members.end(); ++it)
        reply.insert(it.key(), it.value());
    return reply;
}

// What zbarimg reads from the shown image item, enlarged without smoothing so each module stays sharp.
QString decodeQr(const QmlScene& scene, const QString& imageName) {
    // Each failing step returns its own text in angle brackets, because QVERIFY cannot be used in
    // a function that returns a value. The caller's QCOMPARE then prints which step failed.
    auto* item = qobject_cast<QQuickItem*>(scene.find(imageName));
    if (!item || !item->isVisible())
        return QStringLiteral("<no image>");
    const QRectF area = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    // The pixels come from the grabbed window and not from the image source, so a code that is
    // clipped or covered by another item fails as well.
    const QImage shot = scene.window()->grabWindow().copy(area.toAlignedRect());
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("code.png"));
    if (!shot.scaled(shot.size() * 3, Qt::KeepAspectRatio, Qt::FastTransformation).save(path))
        return QStringLiteral("<not saved>");
    // waitForFinished() also returns false when zbarimg cannot be started, so a machine without it
    // ends in "<not read>". The temporary folder lives until this function returns and so outlasts
    // the process that reads from it.
    QProcess zbar;
    // The code's bytes as they are: without -Sbinary zbarimg guesses a character set for them.
    zbar.start(QStringLiteral("zbarimg"),
               {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sbinary"), path});
    if (!zbar.waitForFinished(20000) || zbar.exitCode() != 0)
        return QStringLiteral("<not read>");
    return QString::fromUtf8(zbar.readAllStandardOutput());
}

} // namespace

// Each test makes its QmlScene as a local object, so the scene is gone before cleanup() destroys
// the rig whose controller it shows. Keep that order when adding a test.
class DialogsServiceTest : public BillingTest {
    Q_OBJECT

public:
    static void initMain() {
        ControllerRig::prepareApplication();
        QmlScene::prepareApplication();
    }

private slots:
    void initTestCase() { QmlScene::registerTypes(); }
    void init();
    void cleanup() { m_rig.reset(); }

    void wechatCheckoutShowsItsCode();
    void closedDialogStaysClosedForALateReply();
    void walletCodeHoldsTheAddressAlone();

private:
    [[nodiscard]] bool opened(const QmlScene& scene) const;
    void scriptCheckout(const QString& id, const QJsonObject& reply, int delayMs = 0);
};

// The rig comes first, as the other two calls go through it. The request list is cleared after the
// sign-in, so what signing in sent does not mix with the requests of the test.
void DialogsServiceTest::init() {
    QVERIFY(startRig());
    m_rig->access().signIn();
    m_rig->service().clearRequests();
}

// This asks the QML hub itself and not the controller's "modal" state. The tests check both, since
// either could change without the other.
bool DialogsServiceTest::opened(const QmlScene& scene) const {
    return scene.find(QStringLiteral("hub"))->property("opened").toBool();
}

// The reply is stored for the path of one order, so it has to be set before the action that sends
// the checkout. A delay keeps the request in flight for that long.
void DialogsServiceTest::scriptCheckout(const QString& id, const QJsonObject& reply, int delayMs) {
    m_rig->service().setReply("POST", ControllerRig::apiPath("account/orders/" + id + "/checkout"),
                              ok(reply, delayMs));
}

void DialogsServiceTest::wechatCheckoutShowsItsCode() {
    QmlScene scene(controller(), kDialogScene);
    QVERIFY(scene.window());
    QVERIFY(QTest::qWaitForWindowExposed(scene.window()));
    scriptCheckout("o-1", checkoutReply("wechat", {{"code_url", kCode}}));
    controller().action("continueOrder", {{"order", pendingOrder("o-1", "wechat").toVariantMap()}});
    // The action returns before the reply is in, so the checks that follow are retried while the
    // event loop runs.
    QTRY_VERIFY(opened(scene));
    QTRY_COMPARE(state("checkoutCode").toString(), kCode);
    // The image has to be loaded before the window is grabbed, or the screenshot would hold no
    // code to read.
    QTRY_COMPARE(scene.find(QStringLiteral("paymentQrImage"))->property("status").toInt(), 1); // Image.Ready
    QCOMPARE(decodeQr(scene, QStringLiteral("paymentQrImage")), kCode);

    // Closing raises the order generation by one for each "closeModal", so reading it before the
    // click shows how many were sent: a second one would make the difference 2.
    const int generation = m_rig->access().orderGeneration();
    QVERIFY(scene.click(QStringLiteral("dialogCloseButton")));
    QTRY_VERIFY(!opened(scene));
    QCOMPARE(state("modal").toString(), QString());
    QCOMPARE(m_rig->access().orderGeneration(), generation + 1); // one "closeModal"
}

void DialogsServiceTest::closedDialogStaysClosedForALateReply() {
    QmlScene scene(controller(), kDialogScene);
    QVERIFY(scene.window());
    QVERIFY(QTest::qWaitForWindowExposed(scene.window()));
    const QString late = QStringLiteral("weixin://wxpay/bizpayurl?pr=late");
    // The 1500 ms leave time to see the dialog open and to close it while the reply is still on
    // its way.
    scriptCheckout("o-1", checkoutReply("wechat", {{"code_url", late}}), 1500);
    controller().action("continueOrder", {{"order", pendingOrder("o-1", "wechat").toVariantMap()}});
    QTRY_VERIFY(opened(scene)); // a WeChat checkout shows the dialog while it is prepared
    QCOMPARE(state("paymentPhase").toString(), QStringLiteral("preparing"));

    const int generation = m_rig->access().orderGeneration();
    // Escape is the other way to close, beside the button used above, and it too must send a
    // single "closeModal".
    QTest::keyClick(scene.window(), Qt::Key_Escape);
    QTRY_VERIFY(!opened(scene));
    QCOMPARE(state("modal").toString(), QString());
    QCOMPARE(m_rig->access().orderGeneration(), generation + 1); // one "closeModal"

    // Only when the late code has reached the state is the reply known to be handled. Checking the
    // dialog earlier would prove nothing, because the reply could still open it.
    QTRY_COMPARE_WITH_TIMEOUT(state("checkoutCode").toString(), late, 10000);
    QCOMPARE(state("modal").toString(), QString());
    QVERIFY(!opened(scene));
    QVERIFY(!scene.find(QStringLiteral("hub"))->property("visible").toBool());
}

void DialogsServiceTest::walletCodeHoldsTheAddressAlone() {
    QmlScene scene(controller(), kDialogScene);
    QVERIFY(scene.window());
    QVERIFY(QTest::qWaitForWindowExposed(scene.window()));
    // The amounts fit together: 10.000 less the discount of 0.012 is 9.988, the figure that the
    // quote repeats and the dialog has to show.
    const QJsonObject wallet{{"mode", "gate_wallet"},      {"chain", "TRX"},
                             {"address", kAddress},        {"base_amount", "10.000"},
                             {"discount_amount", "0.012"}, {"amount", "9.988"}};
    scriptCheckout("o-2", checkoutReply("usdt", {{"payment_mode", "gate_wallet"},
                                                 {"wallet", wallet},
                                                 {"usdt_quote", QJsonObject{{"amount", "9.988"}}}}));
    controller().action("continueOrder",
                        {{"order", pendingOrder("o-2", "usdt", "USD", 1000).toVariantMap()}});
    QTRY_VERIFY(opened(scene));
    QTRY_VERIFY(scene.find(QStringLiteral("walletContent"))->property("visible").toBool());
    QTRY_COMPARE(scene.find(QStringLiteral("walletAddressQrImage"))->property("status").toInt(), 1);
    // The decoded text is compared as a whole, so a scheme in front of the address or an amount
    // behind it would fail.
    QCOMPARE(decodeQr(scene, QStringLiteral("walletAddressQrImage")), kAddress);
    QCOMPARE(scene.find(QStringLiteral("walletAmount"))->property("text").toString(),
             QStringLiteral("9.988"));
}

QTEST_MAIN(DialogsServiceTest)
#include "dialogs_service_test.moc"
