// The wallet against the service stand-in: the figures a wallet answer gives, unusable and failed answers,
// refreshes folded into one follow-up, and answers that a settlement or a sign-out made outdated.

#include "support/account_steps.h"
#include "support/local_service.h"

#include <QJsonDocument>
#include <QTest>

using namespace account_steps;

namespace {

// Shared by the scripted answers, which need the full API path, while waitForRoute() and
// apiRequests() take the short route "account/wallet".
QByteArray walletPath() {
    return ControllerRig::apiPath(QStringLiteral("account/wallet"));
}

// The payload is spliced in as raw JSON text, so figures such as 1e300 or a 30-digit number reach
// the client's parser exactly as a row spells them. A delay keeps the request open long enough for
// a test to act before the answer arrives.
ScriptedReply walletReply(const QByteArray& payload, int delayMs = 0) {
    ScriptedReply reply = jsonReply(200, R"({"success":true,"data":)" + payload + "}");
    reply.delayMs = delayMs;
    return reply;
}

} // namespace

// Lets ScriptedReply be a test data column. The macro specialises a Qt template, so it has to
// stand at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(ScriptedReply)

class ControllerAccountWalletTest : public QObject {
    Q_OBJECT

public:
    // QTEST_MAIN calls this before it creates the application object, so it suits setup that has
    // to come first.
    static void initMain() { ControllerRig::prepareApplication(); }

private slots:
    void init();
    // Runs after each test and each data row, so no state or scripted reply carries over to the
    // next one.
    void cleanup() { m_rig.reset(); }

    void figures_data();
    void figures();
    void unusableAnswers_data();
    void unusableAnswers();
    void threeRefreshesGiveOneFollowUp();
    void anOutdatedAnswerAsksAgainAndChangesNothing();
    void anAnswerForAnotherAccountIsIgnored();
    void signedOutSendsNothing();

private:
    AppController& controller() { return m_rig->controller(); }
    // A key that holds nothing gives an invalid QVariant, which reads as 0 or false once
    // converted. Where that difference matters, check isValid() first.
    [[nodiscard]] QVariant state(const char* key) { return controller().state().value(QLatin1String(key)); }
    // Refreshes the wallet with `payload` as the answer; true once it was applied or refused.
    bool refreshWith(const QByteArray& payload);

    std::unique_ptr<ControllerRig> m_rig;
};

void ControllerAccountWalletTest::init() {
    m_rig = std::make_unique<ControllerRig>();
    QVERIFY(m_rig->makeReady());
    QVERIFY(signIn(*m_rig));
    // Making the rig ready and signing in may already have sent requests; the counts below must
    // start from 0.
    m_rig->service().clearRequests();
    // The tests start from a wallet that no answer has made ready yet.
    m_rig->access().setState("walletReady", false);
}

// Returns false if no answer is handled within 10 seconds. True does not tell applied from
// refused; the caller reads walletStale for that.
bool ControllerAccountWalletTest::refreshWith(const QByteArray& payload) {
    m_rig->service().setReply("GET", walletPath(), walletReply(payload));
    // The invalid value serves as a marker: the wait below ends as soon as an answer stores true
    // or false. It has to be set before the refresh, or a value left from earlier would end the
    // wait at once.
    m_rig->access().setState("walletStale", QVariant()); // every answer writes it
    m_rig->access().refreshWallet();
    return QTest::qWaitFor([&] { return state("walletStale").isValid(); }, 10000);
}

void ControllerAccountWalletTest::figures_data() {
    QTest::addColumn<QByteArray>("payload");
    // Only the keys a row lists are checked.
    QTest::addColumn<QVariantMap>("expected"); // an invalid value: the key holds nothing
    const QVariant none;
    // With held at 0 the missing parts leave nothing to divide, so the composition counts as
    // known: 10 + 5 + 0 = 15.
    QTest::newRow("nothing held, no parts") << QByteArray(R"({"paid":10,"gift":5,"held":0})")
                                            << QVariantMap{{"paid", 10.0},
                                                           {"gift", 5.0},
                                                           {"held", 0.0},
                                                           {"accountPoints", 15.0},
                                                           {"accountPaid", 10.0},
                                                           {"accountGift", 5.0},
                                                           {"balanceCompositionKnown", true},
                                                           {"totalConsumedPoints", none},
                                                           {"minimumStartPoints", none},
                                                           {"startBudgetSeconds", none},
                                                           {"startSafetyPoints", none}};
    // The parts add up to 5.005 against 5 held, which is close enough. The total still uses held
    // itself, 10 + 5 + 5 = 20, while the split uses the parts: 10 + 2 and 5 + 3.005.
    QTest::newRow("parts within 0.01")
        << QByteArray(R"({"paid":10,"gift":5,"held":5,"paid_held":2,"gift_held":3.005})")
        << QVariantMap{{"accountPoints", 20.0},
                       {"accountPaid", 12.0},
                       {"accountGift", 8.005},
                       {"balanceCompositionKnown", true}};
    // Here the parts add up to 5.02, so neither side of the split is shown.
    QTest::newRow("parts 0.02 off")
        << QByteArray(R"({"paid":10,"gift":5,"held":5,"paid_held":2,"gift_held":3.02})")
        << QVariantMap{{"accountPaid", none}, {"accountGift", none}, {"balanceCompositionKnown", false}};
    // paid_held alone already equals held, yet the absent gift_held is not taken as 0.
    QTest::newRow("a part missing while held")
        << QByteArray(R"({"paid":10,"gift":5,"held":5,"paid_held":5})")
        << QVariantMap{{"accountPaid", none}, {"balanceCompositionKnown", false}};
    // Held counts as 0 once raised from -2, so no parts are needed for a known composition.
    QTest::newRow("negatives shown as 0") << QByteArray(R"({"paid":-3,"gift":-1,"held":-2})")
                                          << QVariantMap{{"paid", 0.0},
                                                         {"gift", 0.0},
                                                         {"held", 0.0},
                                                         {"accountPoints", 0.0},
                                                         {"balanceCompositionKnown", true}};
    // 9007199254740000 + 991 is exactly 2^53 - 1 and is accepted. The oversized optional figures
    // are dropped one by one without making the whole answer unusable.
    QTest::newRow("the largest exact total")
        << QByteArray(R"({"paid":9007199254740000,"gift":991,"held":0,"total_consumed_points":1e300,)"
                      R"("live_start":{"minimum_points":1e20,"safety_points":1e20}})")
        << QVariantMap{{"accountPoints", 9007199254740991.0},
                       {"totalConsumedPoints", none},
                       {"minimumStartPoints", none},
                       {"startSafetyPoints", none}};
    // One point against a minimum of 30 does not allow a start. An estimate of 0 seconds is kept
    // as a real value, unlike the -1 in the next row.
    QTest::newRow("start requirements")
        << QByteArray(R"({"paid":1,"gift":0,"held":0,"total_consumed_points":77,)"
                      R"("live_start":{"minimum_points":30,"estimated_seconds":0,"safety_points":4}})")
        << QVariantMap{{"totalConsumedPoints", 77.0},
                       {"minimumStartPoints", 30.0},
                       {"startBudgetSeconds", 0.0},
                       {"startSafetyPoints", 4.0},
                       {"liveStartAllowed", false}};
    // A minimum of 0 becomes no minimum at all, and negative seconds or safety points hold
    // nothing; with 100 points the start is allowed.
    QTest::newRow("no minimum at 0 or below")
        << QByteArray(R"({"paid":100,"gift":0,"held":0,)"
                      R"("live_start":{"minimum_points":0,"estimated_seconds":-1,"safety_points":-1}})")
        << QVariantMap{{"minimumStartPoints", none},
                       {"startBudgetSeconds", none},
                       {"startSafetyPoints", none},
                       {"liveStartAllowed", true}};
}

void ControllerAccountWalletTest::figures() {
    QFETCH(QByteArray, payload);
    QFETCH(QVariantMap, expected);
    // Set to true first, so that the false checked below can only come from the answer.
    m_rig->access().setState("walletConfirming", true);
    QVERIFY(refreshWith(payload));
    QCOMPARE(state("walletStale").toBool(), false);
    QCOMPARE(state("walletReady").toBool(), true);
    QCOMPARE(state("walletConfirming").toBool(), false);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const QVariant actual = controller().state().value(it.key());
        // Validity is compared before the number, since an invalid value converts to 0 and would
        // pass for a real 0.
        QVERIFY2(actual.isValid() == it.value().isValid(), qPrintable(it.key()));
        // The tolerance absorbs binary rounding in sums such as 5 + 3.005. Near 2^53 neighbouring
        // doubles are 1 apart, so the largest total is still compared exactly.
        if (it.value().isValid())
            QVERIFY2(qAbs(actual.toDouble() - it.value().toDouble()) < 1e-9 || actual == it.value(),
                     qPrintable(it.key() + ": " + actual.toString()));
    }
}

void ControllerAccountWalletTest::unusableAnswers_data() {
    QTest::addColumn<ScriptedReply>("reply");
    QTest::addColumn<QString>("status");
    // A number sent as text is refused, not converted.
    QTest::newRow("held as text") << walletReply(R"({"paid":1,"gift":2,"held":"3"})")
                                  << QStringLiteral("余额数据暂不可用，请稍后刷新");
    // A missing required figure is not read as 0.
    QTest::newRow("gift missing") << walletReply(R"({"paid":1,"held":0})")
                                  << QStringLiteral("余额数据暂不可用，请稍后刷新");
    // Beyond 2^53 - 1 a double shows digits the service never sent.
    QTest::newRow("paid of 30 digits")
        << walletReply(R"({"paid":123456789012345678901234567890,"gift":0,"held":0})")
        << QStringLiteral("余额数据暂不可用，请稍后刷新");
    // Small negatives such as -2 are shown as 0, but one of this size makes the answer unusable.
    QTest::newRow("held far below zero") << walletReply(R"({"paid":1,"gift":0,"held":-1e300})")
                                         << QStringLiteral("余额数据暂不可用，请稍后刷新");
    // Each figure is acceptable alone; their sum, 2^53, is one too many.
    QTest::newRow("a total past 2^53 - 1") << walletReply(R"({"paid":9007199254740991,"gift":1,"held":0})")
                                           << QStringLiteral("余额数据暂不可用，请稍后刷新");
    // A failed request shows its own message in place of the general one.
    QTest::newRow("failed request") << failure(400, "钱包读取失败") << QStringLiteral("钱包读取失败");
}

void ControllerAccountWalletTest::unusableAnswers() {
    QFETCH(ScriptedReply, reply);
    QFETCH(QString, status);
    // A recognisable figure, so that keeping it differs from resetting it to 0. refreshWith()
    // would not do here, as it wraps its payload in a successful answer and one row is a failure.
    m_rig->access().setState("paid", 9.0);
    m_rig->service().setReply("GET", walletPath(), reply);
    m_rig->access().refreshWallet();
    QTRY_COMPARE(state("walletStale").toBool(), true);
    QCOMPARE(state("status").toString(), status);
    QCOMPARE(state("walletReady").toBool(), false); // never set false here, never true from this
    QCOMPARE(state("paid").toDouble(), 9.0);        // the previous figures stay
    QCOMPARE(state("liveBalanceNotice").toString(), QStringLiteral("余额暂不可用，请稍后刷新"));
}

void ControllerAccountWalletTest::threeRefreshesGiveOneFollowUp() {
    m_rig->service().setReply("GET", walletPath(), walletReply(R"({"paid":1,"gift":0,"held":0})", 200));
    m_rig->access().refreshWallet();
    // The first request must have reached the service before the loop runs, so that all three
    // calls fall within its 200 ms delay.
    QVERIFY(waitForRoute(*m_rig, "account/wallet"));
    for (int i = 0; i < 3; ++i)
        m_rig->access().refreshWallet();
    QVERIFY(waitForRoute(*m_rig, "account/wallet", 2));
    // Leaves time for the second answer and for a third request, if one were sent, to show up.
    QTest::qWait(600);
    QCOMPARE(m_rig->apiRequests("account/wallet").size(), 2);
    QCOMPARE(state("walletReady").toBool(), true);
}

void ControllerAccountWalletTest::anOutdatedAnswerAsksAgainAndChangesNothing() {
    // The test relies on the queued reply answering the first request and the set reply answering
    // the one after it.
    m_rig->service().queueReply("GET", walletPath(), walletReply(R"({"paid":111,"gift":0,"held":0})", 200));
    m_rig->service().setReply("GET", walletPath(), walletReply(R"({"paid":222,"gift":0,"held":0})", 200));
    // Every value "paid" takes on the way: the outdated 111 must never be one of them.
    QList<double> paid;
    QObject watcher; // the recording ends with this test
    // The watcher is declared after the list and so destroyed before it, which disconnects the
    // lambda before its captured list is gone.
    connect(&m_rig->controller(), &AppController::changed, &watcher, [&] {
        const double now = state("paid").toDouble();
        if (paid.isEmpty() || paid.last() != now)
            paid.append(now);
    });
    m_rig->access().refreshWallet();
    QVERIFY(waitForRoute(*m_rig, "account/wallet"));
    // Must fall between the request's arrival and its delayed answer. The second request then
    // comes without another refreshWallet() call from the test.
    m_rig->access().advanceWalletGeneration(); // a settlement meanwhile
    QVERIFY(waitForRoute(*m_rig, "account/wallet", 2));
    QTRY_COMPARE(state("paid").toDouble(), 222.0);
    QVERIFY2(!paid.contains(111.0), qPrintable(QString::number(paid.size())));
    QCOMPARE(m_rig->apiRequests("account/wallet").size(), 2);
}

// Another account signed in meanwhile: its answer, again-flag included, is dropped whole.
void ControllerAccountWalletTest::anAnswerForAnotherAccountIsIgnored() {
    m_rig->service().setReply("GET", walletPath(), walletReply(R"({"paid":5,"gift":0,"held":0})", 300));
    m_rig->access().refreshWallet();
    // The first request is still open, so this call only asks for a follow-up, which must be
    // dropped along with the answer.
    m_rig->access().refreshWallet();
    QVERIFY(waitForRoute(*m_rig, "account/wallet"));
    m_rig->access().advanceAccountGeneration();
    // Twice the reply's delay, so the answer has had time to arrive and a follow-up to be sent
    // before the checks.
    QTest::qWait(600);
    QCOMPARE(state("paid").toInt(), 0);
    QCOMPARE(state("walletReady").toBool(), false);
    QCOMPARE(m_rig->apiRequests("account/wallet").size(), 1);
}

void ControllerAccountWalletTest::signedOutSendsNothing() {
    m_rig->access().resetSignedOut(QStringLiteral("bye"));
    m_rig->access().refreshWallet();
    // The timer is a second way to a refresh, so it is fired by hand as well as calling
    // refreshWallet() directly.
    m_rig->access().fire("paymentRefreshTimer");
    QTest::qWait(100);
    QVERIFY(m_rig->apiRequests("account/wallet").isEmpty());
}

// The class with Q_OBJECT is defined in a .cpp, so its moc output has to be included at the end,
// after the definition.
QTEST_MAIN(ControllerAccountWalletTest)
#include "controller_account_wallet_test.moc"
