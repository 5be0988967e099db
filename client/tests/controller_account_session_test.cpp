// What a sign-in brings along and a sign-out takes away, against the service stand-in: the account's
// reference slots and selection, the media engine of a live page that is already there, the account's
// packages, wallet, orders and bills; and back to the signed-out reference, camera and billing state.

#include "controller/reference_slots.h"
#include "native/native_viewport.h"
#include "network/api_client.h"
#include "support/account_steps.h"
#include "support/billing_fixture.h"
#include "support/live_steps.h"
#include "support/test_images.h"

#include <QDir>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

using namespace account_steps;

// Drives a ready controller through sign-ins and sign-outs and reads the result from three places:
// the controller's state map, the reference cache, and the calls recorded by the scripted media
// service. Slots are written to an account's folder before the sign-in, because the sign-in is
// what loads them. Replies are scripted before the action that asks for them. init() builds the
// rig and cleanup() drops it, so what one data row leaves in the controller cannot reach the next.
class ControllerAccountSessionTest : public QObject {
    Q_OBJECT

public:
    // QTEST_MAIN calls a static initMain() before it constructs the application object, so
    // settings that have to be in place by then belong here and not in init().
    static void initMain() { ControllerRig::prepareApplication(); }

private slots:
    void init();
    void cleanup() { m_rig.reset(); }

    void signInLoadsTheAccountsSlots_data();
    void signInLoadsTheAccountsSlots();
    void signInReadsTheAccountsData();
    void signInStartsTheEngineOfAMadeLivePage_data();
    void signInStartsTheEngineOfAMadeLivePage();
    void signOutResetsSlotsCameraAndBilling();
    void nextAccountSeesNothingOfTheLastSession();

private:
    // Reads the controller's own state. The pages read the copy behind view(), which the last test
    // compares instead.
    [[nodiscard]] QVariant state(const char* key) { return m_rig->controller().state().value(key); }
    // The folder of an account's reference slots, as the sign-in will choose it.
    [[nodiscard]] QString folderOf(const QString& accountId) const;

    std::unique_ptr<ControllerRig> m_rig;
    QByteArray m_red;
    QByteArray m_blue;
};

void ControllerAccountSessionTest::init() {
    // A QVERIFY that fails in init() makes QtTest skip the test function, so no test runs on a rig
    // that did not become ready.
    m_rig = std::make_unique<ControllerRig>();
    QVERIFY(makeReady(*m_rig));
    // Two plain colours give two different data URLs, so an image that lands in the wrong slot
    // fails the comparison.
    m_red = test_images::solidJpeg(Qt::red);
    m_blue = test_images::solidJpeg(Qt::blue);
}

// Asks a throwaway cache with the rig's clock and base folder for the path, so the naming rule is
// not copied into the test and the account chosen in the controller's own cache stays as it is.
QString ControllerAccountSessionTest::folderOf(const QString& accountId) const {
    ReferenceUploadCache cache(&m_rig->clock());
    cache.bind(nullptr, m_rig->access().referenceCache().baseFolder());
    cache.setAccount(accountId);
    return cache.accountFolder();
}

// The id signed in with and the id stored under differ in the last row alone: slots lie under
// "42", the sign-in is for 43, and four empty slots with selection 0 must come out.
void ControllerAccountSessionTest::signInLoadsTheAccountsSlots_data() {
    QTest::addColumn<QJsonValue>("accountId");
    QTest::addColumn<QString>("folderId"); // the id the slots were stored under
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("own"); // the slots shown are the ones stored
    QTest::newRow("a numeric id, its slots and selection") << QJsonValue(42) << "42" << 2 << true;
    QTest::newRow("a text id") << QJsonValue("acc-7") << "acc-7" << 0 << true;
    QTest::newRow("another account's slots stay away") << QJsonValue(43) << "42" << 0 << false;
}

void ControllerAccountSessionTest::signInLoadsTheAccountsSlots() {
    QFETCH(QJsonValue, accountId);
    QFETCH(QString, folderId);
    QFETCH(int, selected);
    QFETCH(bool, own);
    // The list has one entry per slot, with an empty string for an empty one: red in slot 0 and
    // blue in slot 2 give {red, "", blue, ""}.
    const QStringList shown = own ? QStringList{reference_slots::referenceDataUrl(m_red),
                                                {},
                                                reference_slots::referenceDataUrl(m_blue),
                                                {}}
                                  : QStringList(4, QString());
    const QString folder = folderOf(folderId);
    QVERIFY(reference_slots::storeReferenceSlot(folder, 0, m_red));
    QVERIFY(reference_slots::storeReferenceSlot(folder, 2, m_blue));
    // Selection 2 is also written for the row that signs in as 43, so its expected 0 shows that
    // the other account's selection stays away along with its images.
    QVERIFY(reference_slots::writeReferenceSelection(folder, folderId == "42" ? 2 : 0));

    QVERIFY(signIn(*m_rig, session("token-1", accountId)));
    // The expected folder comes from the account signed in, not from folderId. For JSON 42 the id
    // becomes the text "42"; in the last row the folder must be that of "43".
    QCOMPARE(m_rig->access().referenceCache().accountFolder(), folderOf(accountId.toVariant().toString()));
    QCOMPARE(m_rig->access().references(), shown);
    QCOMPARE(state("references").toStringList(), shown);
    QCOMPARE(state("referenceIndex").toInt(), selected);
    QDir(folder).removeRecursively();
}

// Packages, wallet and the first pages of orders and bills, all with the account's token.
void ControllerAccountSessionTest::signInReadsTheAccountsData() {
    // Gives the account reads a plain answer first; the two replies set below then replace those
    // for orders and wallet. They are picked by position, 2 for orders and 1 for wallet, so a new
    // order in accountReadTargets() has to be followed here.
    scriptAccountReads(*m_rig);
    const QJsonObject order = billing_replies::pendingOrder("o-1", "alipay");
    m_rig->service().setReply("GET", accountReadTargets()[2],
                              data({{"items", QJsonArray{order}}, {"total", 1}}));
    m_rig->service().setReply("GET", accountReadTargets()[1],
                              data({{"paid", 120}, {"gift", 5}, {"held", 0}}));
    QVERIFY(signIn(*m_rig, session(), false));
    QStringList targets;
    for (const RecordedRequest& request : m_rig->apiRequests())
        if (request.method == "GET" && accountReadTargets().contains(request.target)) {
            targets.append(QString::fromUtf8(request.target));
            QCOMPARE(request.header("Authorization"), QByteArray("Bearer token-1"));
        }
    // Sorting both lists takes the arrival order out of the comparison but keeps duplicates: a
    // target read twice makes the list longer and the check fails.
    targets.sort();
    QStringList expected;
    for (const QByteArray& target : accountReadTargets())
        expected.append(QString::fromUtf8(target));
    expected.sort();
    QCOMPARE(targets, expected); // each read once
    // The balance shown is the wallet's "paid" field alone; the 5 gift points are not added to the
    // 120.
    QCOMPARE(state("paid").toDouble(), 120.0);
    QCOMPARE(state("walletReady").toBool(), true);
    QCOMPARE(state("ordersTotal").toInt(), 1);
    QCOMPARE(state("orders").toList().size(), 1);
    QCOMPARE(state("purchaseEnabled").toBool(), true);
}

void ControllerAccountSessionTest::signInStartsTheEngineOfAMadeLivePage_data() {
    QTest::addColumn<bool>("windowMade");
    QTest::newRow("its local window is made: the engine starts") << true;
    QTest::newRow("not made yet: the handles start it later") << false;
}

// The viewport's handlesReady has already passed when attach() is called, so the controller cannot
// be started by that signal. What remains is the start at attach, which needs a made local window,
// and the start at sign-in, which is the one under test.
void ControllerAccountSessionTest::signInStartsTheEngineOfAMadeLivePage() {
    QFETCH(bool, windowMade);
    auto viewport = std::make_unique<NativeViewport>();
    QSignalSpy handlesReady(viewport.get(), &NativeViewport::handlesReady);
    QTRY_COMPARE(handlesReady.size(), 1); // goes by before the page is attached
    // Asking for winId() makes Qt create the native window, which is why the call is left out in
    // the other row: there it would make the very window that has to be missing.
    if (windowMade)
        (void)viewport->localWindow()->winId();
    m_rig->controller().attach(viewport.get());
    if (windowMade)
        QTRY_COMPARE(m_rig->media().operations(), QStringList{"initialize"}); // the attach's own start
    // Drops the "initialize" that attach() caused, so the one found after the sign-in can only
    // come from the sign-in.
    m_rig->media().calls.clear();
    QVERIFY(signIn(*m_rig));
    QCOMPARE(m_rig->media().operations(), windowMade ? QStringList{"initialize"} : QStringList{});
    // The engine must be given the handle of the local window as its first argument. The handle is
    // read here in this row alone, since reading it would create a window in the other.
    if (windowMade)
        QCOMPARE(m_rig->media().calls.first().arguments.first().toULongLong(),
                 static_cast<quint64>(viewport->localWindow()->winId()));
}

void ControllerAccountSessionTest::signOutResetsSlotsCameraAndBilling() {
    const QString folder = folderOf("42");
    // No selection is written here, and the sign-in still ends on index 1, the position of the one
    // stored image.
    QVERIFY(reference_slots::storeReferenceSlot(folder, 1, m_red));
    QVERIFY(signIn(*m_rig));
    QCOMPARE(state("referenceIndex").toInt(), 1);
    ControllerTestAccess& access = m_rig->access();
    access.applyOrder(billing_replies::pendingOrder("o-1", "wechat"));
    access.setStartAfterArm(true);
    access.setState("cameraError", QStringLiteral("未检测到摄像头"));
    access.setState("cameraQualityBlocked", true);
    // The engine counts as initialised and the preview as on before the snapshot arrives; its 1280
    // and 720 then make up the start of the capture key. A key that is set here is what gives the
    // later check for an empty one its meaning.
    m_rig->media().setInitialized(true);
    access.setPreviewOn(true);
    emit m_rig->media().snapshot({{"sourceWidth", 1280}, {"sourceHeight", 720}}, {});
    QCOMPARE(access.captureKey(), QStringLiteral("1280x720:0"));

    // Calls the reset directly, without a logout request. It lets go of the account's folder and
    // empties the shown slots, but the files stay on disk, as the second sign-in below proves.
    access.resetSignedOut(QStringLiteral("已退出登录"));
    QCOMPARE(access.referenceCache().accountFolder(), QString());
    QCOMPARE(access.references(), QStringList(4, QString()));
    QCOMPARE(state("references").toStringList(), QStringList(4, QString()));
    QCOMPARE(state("referenceIndex").toInt(), 0);
    QCOMPARE(access.captureKey(), QString());
    QCOMPARE(access.startAfterArm(), false);
    QCOMPARE(state("cameraError").toString(), QString());
    QCOMPARE(state("cameraQualityBlocked").toBool(), false);
    QCOMPARE(access.currentOrder(), QJsonObject());
    QCOMPARE(state("orders").toList(), QVariantList());
    QCOMPARE(state("checkoutCode").toString(), QString());
    for (const char* timer :
         {"paymentQueryTimer", "countdownTimer", "paymentRefreshTimer", "sessionProbeTimer"})
        QVERIFY2(!access.timer(timer)->isActive(), timer);
    QCOMPARE(state("status").toString(), QStringLiteral("已退出登录"));

    // The slots come back with the next sign-in of the account.
    QVERIFY(signIn(*m_rig));
    QCOMPARE(state("referenceIndex").toInt(), 1);
    QCOMPARE(access.references().value(1), reference_slots::referenceDataUrl(m_red));
    QDir(folder).removeRecursively();
}

// A session of 01:08 that ended and settled, a sign-out, and another account's sign-in: the live page
// shows that account what it shows a fresh client, not the last account's time or charge.
void ControllerAccountSessionTest::nextAccountSeesNothingOfTheLastSession() {
    const QStringList sessionKeys = {"elapsed",       "sessionBilledPoints",      "totalConsumedPoints",
                                     "liveSessionId", "referenceSwitchState",     "referenceError",
                                     "liveState",     "outputGeometryWarningText"};
    // What the pages read: the display copy of the state.
    const auto shown = [this](const QString& key) {
        return m_rig->controller().view()->value(key).toString();
    };
    // The expected values are taken from the client before its first sign-in, not written out, so
    // the test follows the defaults if these change.
    QMap<QString, QString> fresh;
    for (const QString& key : sessionKeys)
        fresh.insert(key, shown(key));
    QVERIFY(live_steps::runSession(*m_rig));
    m_rig->access().startSessionClock();
    // The test's clock stands still until it is moved: 68000 ms forward and one tick fired by hand
    // give an elapsed time of 68 seconds, without waiting.
    m_rig->clock().advance(68000);
    m_rig->access().fire("elapsedTickTimer");
    QCOMPARE(state("elapsed").toInt(), 68);
    m_rig->service().setReply("POST", live_steps::target("account/live/stop"),
                              live_steps::reply(live_steps::ended(*m_rig, 68)));
    // The stop is asked for, and the media service then reports that it has stopped; the state is
    // awaited after both have been given.
    m_rig->controller().action("stopLive");
    emit m_rig->media().stopped();
    QTRY_COMPARE(state("liveState").toString(), QStringLiteral("idle"));
    // Time and charge stay on display after the session has ended. This is what makes the
    // comparison below worth doing: there are values of 68 that the next account could still see.
    QCOMPARE(state("elapsed").toInt(), 68);
    QCOMPARE(state("sessionBilledPoints").toInt(), 68);

    m_rig->service().setReply("POST", ControllerRig::apiPath("account/logout"), data({}));
    m_rig->controller().action("logout");
    QTRY_VERIFY(!state("loggedIn").toBool());
    // Both the token and the id differ from those of the first account, so this is a change of
    // account and not a return.
    QVERIFY(signIn(*m_rig, session("token-2", 43)));
    for (const QString& key : sessionKeys)
        QVERIFY2(shown(key) == fresh.value(key),
                 qPrintable(key + QStringLiteral(" shows \"") + shown(key) + QStringLiteral("\", not \"") +
                            fresh.value(key) + QLatin1Char('"')));
}

QTEST_MAIN(ControllerAccountSessionTest)
#include "controller_account_session_test.moc"
