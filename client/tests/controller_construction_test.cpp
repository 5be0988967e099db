// AppController as it stands right after construction: the one request it sends, the 121 state keys with
// their defaults in `state` and `view`, the API route from the settings, the timers, and a `view` that
// QML cannot write.

#include "network/api_client.h"
#include "preferences/settings_store.h"
#include "support/controller_rig.h"

#include <QJsonDocument>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace {

// An invalid QVariant stands for a key that is present but holds no value yet. It has no metatype,
// so a default of 0 or of empty text does not pass for it in the defaults table.
QVariant none() {
    return {};
}

// Builds a list of QVariant rather than a QStringList, because the defaults table also compares
// metatypes and the two list types differ there even when they hold the same strings.
QVariantList texts(const QStringList& values) {
    QVariantList list;
    for (const QString& value : values)
        list.append(value);
    return list;
}

// An invalid value removes the key instead of storing an empty one, which is how the "missing" row
// and init() get a setting that was never written. Call it before the rig makes its controller,
// since the route is chosen during construction.
void storeApiRoute(const QVariant& value) {
    auto settings = openSettings();
    if (value.isValid())
        settings->setValue(QStringLiteral("network/apiRoute"), value);
    else
        settings->remove(QStringLiteral("network/apiRoute"));
}

} // namespace

class ControllerConstructionTest : public QObject {
    Q_OBJECT

public:
    // Qt Test calls initMain() before it creates the application object, so whatever has to be in
    // place earlier than that belongs here and not in initTestCase().
    static void initMain() { ControllerRig::prepareApplication(); }

private slots:
    // The default of "updateStatus" is a translated text fixed at construction, so English has to
    // be installed before the first controller exists. A failure here stops the whole run, as Qt
    // Test then skips the test functions.
    void initTestCase() { QVERIFY(ControllerRig::installEnglish()); }
    // Runs before every test function and again before every data row. Removing the stored route
    // each time keeps a row that saved 2 from moving the next controller to 127.0.0.2.
    void init() {
        storeApiRoute({});
        // currentTestFunction() gives the function name without the row tag, so the shared rig
        // survives from one row of the defaults table to the next and is dropped as soon as
        // another function starts.
        if (qstrcmp(QTest::currentTestFunction(), "everyDefaultKeyHoldsItsDefault") != 0)
            m_defaults.reset(); // one stand-in at a time holds the ports
    }

    void sendsOnlyThePolicyLoadWithTheStandardHeaders();
    void everyDefaultKeyHoldsItsDefault_data();
    void everyDefaultKeyHoldsItsDefault();
    void stateHoldsTheDefaultKeysAndThePolicyLoadFlag();
    void apiRouteComesFromTheSettings_data();
    void apiRouteComesFromTheSettings();
    void timersAreConfiguredAsTabled_data();
    void timersAreConfiguredAsTabled();
    void buildsWithTheShippedMediaService();
    void qmlCannotWriteTheView();
    void teardownSendsNothing();

private:
    std::unique_ptr<ControllerRig> m_defaults; // one controller for all rows of the defaults table
};

void ControllerConstructionTest::sendsOnlyThePolicyLoadWithTheStandardHeaders() {
    ControllerRig rig;
    // Checked before the controller is made, so that a port that could not be opened is reported
    // as such and not as a request that never came.
    QVERIFY(rig.listening());
    rig.make();
    QVERIFY(rig.waitForApiRequests(1));
    QTest::qWait(200); // nothing else follows
    // The list is kept in a local variable because `policy` below is a reference into it.
    const QList<RecordedRequest> requests = rig.apiRequests();
    QCOMPARE(requests.size(), 1);
    const RecordedRequest& policy = requests.first();
    QCOMPARE(policy.method, QByteArray("GET"));
    QCOMPARE(policy.target, QByteArray("/next/api/account/policy"));
    QCOMPARE(policy.header("Accept"), QByteArray("application/json"));
    QCOMPARE(policy.header("Content-Type"), QByteArray("application/json"));
    QCOMPARE(policy.header("X-Zolte-Package-Validity"), QByteArray("months"));
    QCOMPARE(policy.header("X-Zolte-Wallet-Payment"), QByteArray("1"));
    QCOMPARE(policy.header("X-Zolte-Live-Binding"), QByteArray("1"));
    // The installation header must be exactly 64 lowercase hexadecimal digits. The test checks the
    // form and not a fixed value.
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{64}$"))
                .match(QString::fromLatin1(policy.header("X-Zolte-Installation")))
                .hasMatch());
    // Nobody is signed in after construction, so the request must go out without credentials.
    QVERIFY(policy.header("Authorization").isEmpty());
    // init() removed the stored route, so this is route 1. The connection goes to a numeric
    // address while TLS still names the host, and the two are therefore checked separately.
    QCOMPARE(policy.localAddress, QHostAddress(QStringLiteral("127.0.0.1")));
    QCOMPARE(policy.tlsName, QStringLiteral("localhost"));
    // The answer is the policy of the sign-in page.
    QTRY_VERIFY(!rig.access().authPolicyLoading());
    // The default of "authPolicy" is an empty map, from which this expression would read 0. The 8
    // shows that the answer has reached `state`, not just that loading ended.
    QCOMPARE(rig.controller().state().value("authPolicy").toMap().value("minimumPasswordLength").toInt(), 8);
}

// One row for each of the 121 default keys. A new default needs a row here and a higher count in
// stateHoldsTheDefaultKeysAndThePolicyLoadFlag(). The C++ type of each value is part of the
// expectation: 0 means an int, 0.0 a double and QString() a text.
void ControllerConstructionTest::everyDefaultKeyHoldsItsDefault_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    // The key doubles as the row tag, so a failure names the key and a single one can be run from
    // the command line.
    const auto row = [](const char* key, const QVariant& value) {
        QTest::newRow(key) << QString::fromLatin1(key) << value;
    };
    // Account, sign-in and session
    row("loggedIn", false);
    row("name", QString());
    row("accountId", QString());
    row("hasLocalPassword", true);
    row("busy", false);
    row("status", QString());
    row("authError", QString());
    row("authInfo", QString());
    row("authPolicy", QVariantMap());
    row("recoverySent", false);
    row("connectionWarning", false);
    row("preview", false);
    // Google sign-in
    row("googleSubmitting", false);
    row("googlePending", false);
    row("googleNeedsTerms", false);
    row("googleEmail", QString());
    // Live session, camera and output
    row("liveState", QStringLiteral("idle"));
    row("mediaReady", false);
    row("cameraOn", false);
    // One of the few flags that start as true, along with "hasLocalPassword",
    // "balanceCompositionKnown" and "checkoutBlocked".
    row("previewControlsEnabled", true);
    row("remote", false);
    row("cameraError", QString());
    row("cameraPreviewFailed", false);
    row("cameraPrivacyHelp", false);
    row("cameraQualityNotice", QString());
    row("cameraQualityBlocked", false);
    row("cameraPreparing", false);
    row("cameraId", QString());
    row("rotation", 0);
    row("mirror", false);
    row("canvas", 0);
    row("virtualEnabled", false);
    row("outputGeometryWarningText", QString());
    row("media", QVariantMap());
    row("cameras", QVariantList());
    row("elapsed", 0);
    row("startupPreparing", false);
    row("mode", QStringLiteral("subject_replacement"));
    // Present without a value, which keeps "not known" apart from a real amount of 0 points.
    row("sessionBilledPoints", none());
    row("totalConsumedPoints", none());
    // The metatype check in the test covers the map as a whole. Inside it QVariant compares
    // numbers by value, so a scale stored as the int 1 would still equal the 1.0 given here.
    row("canvasLayout", QVariantMap{{"preset", 1},
                                    {"rotation", 0},
                                    {"mirror", false},
                                    {"fill", false},
                                    {"scale", 1.0},
                                    {"x", 0.0},
                                    {"y", 0.0},
                                    {"left", 0.0},
                                    {"top", 0.0},
                                    {"right", 0.0},
                                    {"bottom", 0.0},
                                    {"locked", false}});
    // Reference images
    row("references", texts({"", "", "", ""}));
    row("referenceIndex", 0);
    row("referenceError", QString());
    // Wallet and start eligibility
    row("walletReady", false);
    row("walletStale", false);
    row("walletConfirming", false);
    row("paid", 0);
    row("gift", 0);
    row("held", 0);
    row("accountPoints", 0);
    row("accountPaid", 0);
    row("accountGift", 0);
    row("balanceCompositionKnown", true);
    row("minimumStartPoints", none());
    row("startBudgetSeconds", none());
    row("startSafetyPoints", none());
    row("liveStartAllowed", false);
    row("liveBalanceNotice", QString());
    row("liveBalanceSeverity", QString());
    // Packages, orders and payment
    row("currency", QStringLiteral("CNY"));
    row("currencies", texts({"CNY"}));
    row("currencyFeedback", QString());
    row("channelPolicy", QVariantMap());
    // Starts equal to "currency", and "currencies" holds that one entry, so the three defaults
    // agree with each other.
    row("checkoutCurrency", QStringLiteral("CNY"));
    row("checkoutQuote", QVariantMap());
    row("checkoutWallet", QVariantMap());
    row("closingOrders", QVariantMap());
    row("orderCloseBusyId", QString());
    row("orderCloseFeedback", QString());
    row("paymentFeedback", QString());
    row("purchaseAgreementAccepted", false);
    row("packages", QVariantList());
    row("purchaseEnabled", false);
    row("alipay", false);
    row("wechat", false);
    row("usdt", false);
    row("channel", QString());
    row("selectedPackage", QVariantMap());
    row("order", QVariantMap());
    row("checkoutCode", QString());
    row("checkoutExpires", QString());
    row("checkoutBlocked", true);
    // History
    row("orders", QVariantList());
    row("bills", QVariantList());
    row("ordersTotal", 0);
    row("billsTotal", 0);
    row("queryBusy", false);
    row("queryProgress", QString());
    // Support, notices, feedback and devices
    row("contacts", QVariantList());
    row("ticker", QVariantList());
    row("supportEnabled", false);
    row("formsEnabled", false);
    row("experienceLoading", false);
    row("experienceError", false);
    row("contactFeedback", QString());
    row("announcements", QVariantList());
    row("noticeCount", 0);
    row("noticeTitle", QString());
    row("noticeDismissed", false);
    row("selectedNoticeId", QString());
    row("feedbackBusy", false);
    row("feedbackError", QString());
    row("feedbackItems", QVariantList());
    // Pages count from 1, so the first page is 1 even while "feedbackTotal" is 0.
    row("feedbackPage", 1);
    row("feedbackTotal", 0);
    row("feedbackFilter", QString());
    row("feedbackDetail", QVariantMap());
    row("devices", QVariantList());
    // Updates: the status is translated once, at construction
    row("updateStatus", QStringLiteral("Updates not checked yet"));
    row("updateReady", false);
    row("updateProgress", 0);
    row("updateAvailable", false);
    // Dialogs and documents
    row("modal", QString());
    row("modalFeedback", QString());
    row("toast", QString());
    row("documentText", QString());
    row("documentTitle", QString());
    row("nativeDialogOpen", false);
    // API route
    row("apiRoute", 1);
    row("apiRouteChecking", false);
}

// The rows must not wait for anything. Once the event loop runs, the policy answer can fill
// "authPolicy", and the row that expects an empty map would then fail.
void ControllerConstructionTest::everyDefaultKeyHoldsItsDefault() {
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    // The first row to run builds the rig and the later ones reuse it, so a single selected row
    // works as well as the full table.
    if (!m_defaults) {
        m_defaults = std::make_unique<ControllerRig>();
        m_defaults->make();
    }
    const AppController& controller = m_defaults->controller();
    // value() of an absent key returns an invalid QVariant, which equals none(). Without these two
    // checks a missing "sessionBilledPoints" would pass as correct.
    QVERIFY2(controller.state().contains(key), qPrintable(key));
    QVERIFY2(controller.view()->contains(key), qPrintable(key));
    const QVariant stored = controller.state().value(key);
    const QVariant shown = controller.view()->value(key);
    // The type is compared before the value because QVariant treats numbers of different types as
    // equal: an int 0 and a double 0.0 would pass on the value alone.
    QCOMPARE(stored.metaType(), value.metaType());
    QCOMPARE(stored, value);
    QCOMPARE(shown.metaType(), value.metaType());
    QCOMPARE(shown, value);
}

// The counterpart of the defaults table: the table shows that each listed key exists, and the
// count here shows that there are no others.
void ControllerConstructionTest::stateHoldsTheDefaultKeysAndThePolicyLoadFlag() {
    ControllerRig rig;
    AppController& controller = rig.make();
    QStringList keys = controller.state().keys();
    // The policy load, sent during construction, adds the one flow key "authPolicyLoading".
    QCOMPARE(controller.state().value(QStringLiteral("authPolicyLoading")), QVariant(true));
    keys.removeOne(QStringLiteral("authPolicyLoading"));
    QCOMPARE(keys.size(), 121);
    QStringList shown = controller.view()->keys();
    shown.removeOne(QStringLiteral("authPolicyLoading"));
    // Only the view's keys are sorted here. The comparison relies on state() listing its keys in
    // ascending order, as a QVariantMap does.
    std::sort(shown.begin(), shown.end());
    QCOMPARE(shown, keys);
}

void ControllerConstructionTest::apiRouteComesFromTheSettings_data() {
    QTest::addColumn<QVariant>("setting");
    QTest::addColumn<int>("route");
    QTest::addColumn<QString>("address");
    QTest::newRow("missing") << QVariant() << 1 << "127.0.0.1";
    QTest::newRow("2") << QVariant(2) << 2 << "127.0.0.2";
    // The text form matters because QSettings hands numbers back as strings when it reads them
    // from an INI file.
    QTest::newRow("\"2\" as text") << QVariant(QStringLiteral("2")) << 2 << "127.0.0.2";
    QTest::newRow("0") << QVariant(0) << 1 << "127.0.0.1";
    QTest::newRow("3") << QVariant(3) << 1 << "127.0.0.1";
    QTest::newRow("two") << QVariant(QStringLiteral("two")) << 1 << "127.0.0.1";
}

void ControllerConstructionTest::apiRouteComesFromTheSettings() {
    QFETCH(QVariant, setting);
    QFETCH(int, route);
    QFETCH(QString, address);
    // Must come before make(), or the controller would be built with the route that init() left
    // behind.
    storeApiRoute(setting);
    ControllerRig rig;
    AppController& controller = rig.make();
    // Chosen before the first request is sent.
    QCOMPARE(controller.state().value(QStringLiteral("apiRoute")), QVariant(route));
    QCOMPARE(controller.view()->value(QStringLiteral("apiRoute")), QVariant(route));
    QCOMPARE(rig.access().api().route(), route);
    QVERIFY(rig.waitForApiRequests(1));
    const RecordedRequest policy = rig.apiRequests().first();
    QCOMPARE(policy.localAddress, QHostAddress(address));
    QCOMPARE(policy.tlsName, QStringLiteral("localhost")); // the host name, on either route
    QCOMPARE(policy.header("Host"), QByteArray("localhost"));
}

// Intervals are in milliseconds. The table has 16 rows, the number the test expects from
// timerNames(), so a new timer needs a row and a new count. Only framesTimer and
// sessionSampleTimer run from the start.
void ControllerConstructionTest::timersAreConfiguredAsTabled_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("interval");
    QTest::addColumn<bool>("singleShot");
    QTest::addColumn<bool>("running");
    QTest::newRow("toastTimer") << "toastTimer" << 2200 << true << false;
    QTest::newRow("googlePollTimer") << "googlePollTimer" << 2500 << false << false;
    QTest::newRow("framesTimer") << "framesTimer" << 5000 << false << true;
    QTest::newRow("sessionSampleTimer") << "sessionSampleTimer" << 15000 << false << true;
    QTest::newRow("experienceTimer") << "experienceTimer" << 30000 << false << false;
    QTest::newRow("elapsedTickTimer") << "elapsedTickTimer" << 250 << false << false;
    QTest::newRow("paymentRefreshTimer") << "paymentRefreshTimer" << 10000 << false << false;
    QTest::newRow("sessionProbeTimer") << "sessionProbeTimer" << 5000 << false << false;
    // 0 is the interval of a fresh QTimer, so this timer and the next three have no delay set at
    // construction and are told apart by being single-shot.
    QTest::newRow("firstFrameTimer") << "firstFrameTimer" << 0 << true << false;
    QTest::newRow("startupDeadlineTimer") << "startupDeadlineTimer" << 0 << true << false;
    QTest::newRow("outputConfirmTimer") << "outputConfirmTimer" << 0 << true << false;
    QTest::newRow("switchConfirmTimer") << "switchConfirmTimer" << 0 << true << false;
    QTest::newRow("heartbeatTimer") << "heartbeatTimer" << 5000 << false << false;
    QTest::newRow("paymentQueryTimer") << "paymentQueryTimer" << 25000 << false << false;
    QTest::newRow("countdownTimer") << "countdownTimer" << 1000 << false << false;
    QTest::newRow("settleTimer") << "settleTimer" << 1500 << false << false;
}

void ControllerConstructionTest::timersAreConfiguredAsTabled() {
    QFETCH(QString, name);
    QFETCH(int, interval);
    QFETCH(bool, singleShot);
    QFETCH(bool, running);
    ControllerRig rig;
    rig.make();
    QCOMPARE(rig.access().timerNames().size(), 16);
    QTimer* timer = rig.access().timer(name);
    QVERIFY(timer);
    QCOMPARE(timer->objectName(), name);
    // Without a parent the timers are not part of the controller's object tree, so findChild()
    // would not find them and the tree does not delete them.
    QVERIFY(!timer->parent());
    QCOMPARE(timer->interval(), interval);
    QCOMPARE(timer->isSingleShot(), singleShot);
    QCOMPARE(timer->isActive(), running);
    // A coarse timer, Qt's default, may be off by about 5 percent. Only the startup deadline asks
    // for millisecond accuracy.
    QCOMPARE(timer->timerType(),
             name == QLatin1String("startupDeadlineTimer") ? Qt::PreciseTimer : Qt::CoarseTimer);
    // The update service's own check timer, every five minutes.
    const auto* updateCheck = rig.controller().findChild<QTimer*>(QStringLiteral("updateCheckTimer"));
    QVERIFY(updateCheck);
    QCOMPARE(updateCheck->interval(), 300000);
    QVERIFY(updateCheck->isActive());
}

void ControllerConstructionTest::buildsWithTheShippedMediaService() {
    ControllerRig::Options options;
    options.realMedia = true;
    ControllerRig rig(options);
    AppController& controller = rig.make();
    QVERIFY(rig.waitForApiRequests(1));
    QCOMPARE(controller.state().value(QStringLiteral("mediaReady")), QVariant(false));
    // No engine yet: the five-second sample writes nothing.
    rig.access().fire(QStringLiteral("framesTimer"));
    QVERIFY(rig.access().frameStats().currentFile().isEmpty());
}

// Covers both kinds of write, to an existing key and to a new one. The engine is declared after
// the rig and so is destroyed first, which keeps the controller alive for as long as QML refers to
// it.
void ControllerConstructionTest::qmlCannotWriteTheView() {
    ControllerRig rig;
    AppController& controller = rig.make();
    rig.access().setState(QStringLiteral("status"), QStringLiteral("kept"));
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("backend"), &controller);
    QQmlComponent component(&engine);
    component.setData(
        "import QtQml\n"
        "QtObject {\n"
        "    property string before: backend.view.status\n"
        "    function tryWrite() { backend.view.status = 'written by QML'; backend.view.added = 1 }\n"
        "}\n",
        QUrl());
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QCOMPARE(object->property("before").toString(), QStringLiteral("kept"));
    // Created after setState() so that the change made by the test itself is not counted.
    QSignalSpy changed(&controller, &AppController::changed);
    QMetaObject::invokeMethod(object.get(), "tryWrite");
    QCOMPARE(controller.view()->value(QStringLiteral("status")), QVariant(QStringLiteral("kept")));
    QCOMPARE(controller.state().value(QStringLiteral("status")), QVariant(QStringLiteral("kept")));
    QVERIFY(!controller.state().contains(QStringLiteral("added")));
    QCOMPARE(changed.size(), 0);
}

// Signs in first, so that the controller is torn down with an account present, when a closing
// request would be most likely.
void ControllerConstructionTest::teardownSendsNothing() {
    ControllerRig rig;
    rig.make();
    QVERIFY(rig.waitForApiRequests(1));
    // Drops the policy request, so anything found at the end was sent afterwards, including by
    // signIn().
    rig.service().clearRequests();
    // Connected while the media service still exists. The spy is what lets the test see its end
    // after the pointer can no longer be used.
    QSignalSpy mediaGone(&rig.media(), &QObject::destroyed);
    rig.access().signIn();
    rig.destroyController();
    // The media service must be gone once the controller is, and must have been destroyed exactly
    // once.
    QCOMPARE(mediaGone.size(), 1);
    // A request that should not come cannot be waited for, so the test gives a late one 200 ms to
    // show up.
    QTest::qWait(200);
    QVERIFY(rig.apiRequests().isEmpty());
}

QTEST_MAIN(ControllerConstructionTest)
#include "controller_construction_test.moc"
