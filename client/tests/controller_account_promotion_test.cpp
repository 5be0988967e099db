// Promotion links and the browser hand-off against the service stand-in: which links count, what the
// status answers do to the proof, the hand-off address check before the browser opens, the six polls
// 1600 ms apart, and the hand-offs that a mode change or a sign-in cancel.

#include "support/account_steps.h"
#include "support/local_service.h"
#include "zolte/build_settings.h"

#include <QTest>

using namespace account_steps;

namespace {

// Contains letters as well as digits, so toUpper() really changes it in the row for upper-case
// digits.
const QString kLinkProof = QStringLiteral("0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef");
// Differs from the link proof, so a request body shows which of the two was sent.
const QString kHandoffProof = QString(64, QLatin1Char('a'));
// Must equal the controller's text exactly. firePoll() also uses it as the sign that no final note
// has been shown yet.
const QString kChecking = QStringLiteral("正在浏览器核对推广来源…");
const QString kMatched = QStringLiteral("已找到推广来源，注册成功后生效。");
// Shown both when the proof is dropped and when the question stays open, so the note alone does
// not tell the outcome; tests look at the stored proof as well.
const QString kRegisterDirectly = QStringLiteral("可直接注册。");

// The default last segment is a UUID of 36 characters, which the controller accepts; chopped(1) on
// the result gives the 35-character case.
QString registrationPage(const QString& last = QStringLiteral("3f2504e0-4f89-41d3-9a0c-0305e82c3301")) {
    return "https://" + QString::fromLatin1(zolte::build::apiHost) + "/next/api/site/app-registration/" +
           last;
}

QByteArray statusPath() {
    return ControllerRig::apiPath(QStringLiteral("account/promotion-handoff/status"));
}

} // namespace

// Makes the type usable in addColumn and QFETCH. The macro has to stand outside any namespace and
// before the first such use.
Q_DECLARE_METATYPE(ScriptedReply)

class ControllerAccountPromotionTest : public QObject {
    Q_OBJECT

public:
    // Runs before QTEST_MAIN creates the application object, so settings that must precede it
    // belong here.
    static void initMain() { ControllerRig::prepareApplication(); }

private slots:
    void init();
    void cleanup() { m_rig.reset(); }

    void malformedLinksAreIgnored_data();
    void malformedLinksAreIgnored();
    void aLinkWhileSignedInIsIgnored();
    void linkStatusAnswers_data();
    void linkStatusAnswers();
    void aReplacedLinksAnswerIsIgnored();
    void handoffOpensTheCheckedPageAndPolls();
    void handoffPollsSixTimesAtMost();
    void handoffPollAnswers_data();
    void handoffPollAnswers();
    void handoffAddressChecks_data();
    void handoffAddressChecks();
    void handoffNeedsItsPolicyAndNoLinkProof_data();
    void handoffNeedsItsPolicyAndNoLinkProof();
    void aModeChangeStartsANewHandoff();
    void signInForgetsTheProofs();

private:
    AppController& controller() { return m_rig->controller(); }
    // Empty when there is no note, which is also what a missing key would give.
    [[nodiscard]] QString info() { return controller().state().value("promotionInfo").toString(); }
    // Enters the registration form with a hand-off answered by `reply`.
    void enterRegistration(const ScriptedReply& reply);
    // Fires the pending status poll with `reply` as its answer; true once it was answered.
    bool firePoll(const ScriptedReply& reply);

    // Rebuilt for each data row, so proofs, timers and queued replies do not carry over.
    std::unique_ptr<ControllerRig> m_rig;
};

// Leaves the rig signed out with the hand-off allowed, so switching to the registration form is
// all that a test needs to start one. The tests that need a session call signIn() themselves.
void ControllerAccountPromotionTest::init() {
    m_rig = std::make_unique<ControllerRig>();
    QVERIFY(makeReady(*m_rig));
    setPolicy(*m_rig, {{"promotionHandoffEnabled", true}});
}

// Mode 1 is the registration form, and the change of mode is itself what sends the hand-off
// request. The function returns before the answer is handled, so the caller has to wait for an
// effect such as the opened page.
void ControllerAccountPromotionTest::enterRegistration(const ScriptedReply& reply) {
    m_rig->service().setReply("POST", ControllerRig::apiPath("account/promotion-handoff"), reply);
    controller().action("authModeChanged", {{"mode", 1}});
}

// Replaces the 1600 ms wait with a time-out emitted by hand. It needs a pending poll, so call it
// only after the hand-off page was opened or after an earlier poll left the timer running.
bool ControllerAccountPromotionTest::firePoll(const ScriptedReply& reply) {
    QTimer& timer = m_rig->access().promotionPollTimer();
    // Checks the spacing before each poll, so a repeating timer or another interval fails the test
    // even though the real time is never waited for.
    if (!timer.isActive() || !timer.isSingleShot() || timer.interval() != 1600)
        return false;
    m_rig->service().setReply("POST", statusPath(), reply);
    // Taken before the time-out, so the wait below looks for one request more than were there; in
    // the third poll of a series it waits for number 3.
    const qsizetype before = m_rig->apiRequests("account/promotion-handoff/status").size();
    // Stopping first prevents a second, real time-out. It also gives isActive() its meaning in the
    // final wait: the timer can only be running again if the answer scheduled another poll.
    timer.stop();
    QMetaObject::invokeMethod(&timer, "timeout", Qt::DirectConnection);
    if (!waitForRoute(*m_rig, "account/promotion-handoff/status", int(before) + 1))
        return false;
    // Answered: another poll is pending, or a final note is shown.
    return QTest::qWaitFor([&] { return timer.isActive() || info() != kChecking; }, 10000);
}

// Each link except the empty one differs from a good link in a single point.
void ControllerAccountPromotionTest::malformedLinksAreIgnored_data() {
    QTest::addColumn<QString>("link");
    QTest::newRow("upper-case digits") << "zolte://promotion/" + kLinkProof.toUpper();
    QTest::newRow("63 digits") << "zolte://promotion/" + kLinkProof.left(63);
    QTest::newRow("trailing slash") << "zolte://promotion/" + kLinkProof + "/";
    // Guards against a pattern that ends in $, which would also match before a final line feed.
    QTest::newRow("trailing line feed") << "zolte://promotion/" + kLinkProof + "\n";
    QTest::newRow("empty") << QString();
}

void ControllerAccountPromotionTest::malformedLinksAreIgnored() {
    QFETCH(QString, link);
    const QVariantMap before = controller().state();
    controller().acceptPromotionUrl(link);
    // A good link shows a note at once, so an unchanged map directly after the call already proves
    // that the link was ignored. The pause below then covers a request sent without any visible
    // change.
    QCOMPARE(controller().state(), before);
    QCOMPARE(m_rig->access().promotionLinkProof(), QString());
    QTest::qWait(50);
    QVERIFY(m_rig->apiRequests().isEmpty());
}

void ControllerAccountPromotionTest::aLinkWhileSignedInIsIgnored() {
    QVERIFY(signIn(*m_rig));
    // Removes the requests recorded up to the sign-in, so that the list checked below covers only
    // what the link caused.
    m_rig->service().clearRequests();
    controller().acceptPromotionUrl("zolte://promotion/" + kLinkProof);
    QCOMPARE(m_rig->access().promotionLinkProof(), QString());
    QTest::qWait(50);
    QVERIFY(m_rig->apiRequests("account/promotion-handoff/status").isEmpty());
}

// Only a definite no, an expired state or a 404, drops the proof. An unknown state, a server error
// or a lost answer shows the same note but keeps the proof, since the link may still be good.
void ControllerAccountPromotionTest::linkStatusAnswers_data() {
    QTest::addColumn<ScriptedReply>("reply");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("keepsTheProof");
    QTest::newRow("matched") << data({{"state", "matched"}}) << kMatched << true;
    QTest::newRow("expired") << data({{"state", "expired"}}) << kRegisterDirectly << false;
    QTest::newRow("404") << failure(404, "not found") << kRegisterDirectly << false;
    // The word "pending" makes the hand-off poll again, but for a link it counts as an unknown
    // state and settles the note.
    QTest::newRow("unknown state") << data({{"state", "pending"}}) << kRegisterDirectly << true;
    QTest::newRow("server error") << failure(502, "bad gateway") << kRegisterDirectly << true;
    ScriptedReply dropped = data({{"state", "matched"}});
    dropped.delivery = ScriptedReply::Delivery::Drop; // no answer at all, as after a time-out
    QTest::newRow("no answer") << dropped << kRegisterDirectly << true;
}

void ControllerAccountPromotionTest::linkStatusAnswers() {
    QFETCH(ScriptedReply, reply);
    QFETCH(QString, shown);
    QFETCH(bool, keepsTheProof);
    m_rig->service().setReply("POST", statusPath(), reply);
    controller().acceptPromotionUrl("zolte://promotion/" + kLinkProof);
    // The note and the proof are in place before the service has answered, so both are checked
    // without waiting.
    QCOMPARE(info(), kChecking);
    QCOMPARE(m_rig->access().promotionLinkProof(), kLinkProof);
    QTRY_COMPARE(info(), shown);
    QCOMPARE(lastBody(*m_rig, "account/promotion-handoff/status"), (QJsonObject{{"proof", kLinkProof}}));
    QCOMPARE(m_rig->access().promotionLinkProof(), keepsTheProof ? kLinkProof : QString());
}

// An answer belongs to the link it was asked for. If the late "expired" were applied to the second
// link, that link's proof would be lost and its note would change.
void ControllerAccountPromotionTest::aReplacedLinksAnswerIsIgnored() {
    const QString second = QString(64, QLatin1Char('b'));
    ScriptedReply slowExpired = data({{"state", "expired"}});
    slowExpired.delayMs = 300;
    // Replies are queued in the order of the requests: the first link gets the slow answer, the
    // second gets none and so stays in the checking state.
    m_rig->service().queueReply("POST", statusPath(), slowExpired);
    m_rig->service().queueReply("POST", statusPath(), ScriptedReply::none());
    controller().acceptPromotionUrl("zolte://promotion/" + kLinkProof);
    // The first request must have taken its reply from the queue before the second link is given,
    // or the two replies could change places.
    QVERIFY(waitForRoute(*m_rig, "account/promotion-handoff/status"));
    controller().acceptPromotionUrl("zolte://promotion/" + second);
    // Twice the 300 ms delay, so the late answer has arrived by the time of the checks.
    QTest::qWait(600);
    QCOMPARE(m_rig->access().promotionLinkProof(), second);
    QCOMPARE(info(), kChecking);
}

void ControllerAccountPromotionTest::handoffOpensTheCheckedPageAndPolls() {
    enterRegistration(data({{"proof", kHandoffProof}, {"browser_url", registrationPage()}}));
    QCOMPARE(info(), kChecking);
    QTRY_COMPARE(m_rig->openedUrls, QList<QUrl>{QUrl(registrationPage())});
    // The hand-off request carries nothing; the proof comes from the service and goes back in the
    // status polls.
    QCOMPARE(lastBody(*m_rig, "account/promotion-handoff"), QJsonObject());
    QCOMPARE(m_rig->access().handoffProof(), kHandoffProof);
    QVERIFY(firePoll(data({{"state", "matched"}})));
    QCOMPARE(lastBody(*m_rig, "account/promotion-handoff/status"), (QJsonObject{{"proof", kHandoffProof}}));
    QCOMPARE(info(), kMatched);
    // A match is final, so no further poll may be scheduled.
    QVERIFY(!m_rig->access().promotionPollTimer().isActive());
    QCOMPARE(m_rig->access().handoffProof(), kHandoffProof); // kept for the registration
}

// Answers each poll with "pending", so that only the limit can end the series.
void ControllerAccountPromotionTest::handoffPollsSixTimesAtMost() {
    enterRegistration(data({{"proof", kHandoffProof}, {"browser_url", registrationPage()}}));
    QTRY_COMPARE(m_rig->openedUrls.size(), 1);
    for (int poll = 1; poll <= 6; ++poll) {
        QVERIFY2(firePoll(data({{"state", "pending"}})), qPrintable(QString::number(poll)));
        // Polls 1 to 5 leave the checking note in place; the sixth gives up and shows the note for
        // direct registration.
        QCOMPARE(info(), poll < 6 ? kChecking : kRegisterDirectly);
    }
    QVERIFY(!m_rig->access().promotionPollTimer().isActive()); // the sixth poll was the last
    QCOMPARE(m_rig->apiRequests("account/promotion-handoff/status").size(), 6);
    // Running out of polls is no refusal, so the proof is kept, unlike after an "expired" answer.
    QCOMPARE(m_rig->access().handoffProof(), kHandoffProof);
}

void ControllerAccountPromotionTest::handoffPollAnswers_data() {
    QTest::addColumn<ScriptedReply>("second");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("polling");
    // Kept apart from the polling column because the two are independent: a match stops the polls
    // and keeps the proof, while an expiry stops them and drops it.
    QTest::addColumn<bool>("keepsTheProof");
    QTest::newRow("expired") << data({{"state", "expired"}}) << kRegisterDirectly << false << false;
    QTest::newRow("matched") << data({{"state", "matched"}}) << kMatched << false << true;
    QTest::newRow("a failure is retried") << failure(500, "x") << kChecking << true << true;
}

void ControllerAccountPromotionTest::handoffPollAnswers() {
    QFETCH(ScriptedReply, second);
    QFETCH(QString, shown);
    QFETCH(bool, polling);
    QFETCH(bool, keepsTheProof);
    enterRegistration(data({{"proof", kHandoffProof}, {"browser_url", registrationPage()}}));
    QTRY_COMPARE(m_rig->openedUrls.size(), 1);
    // An undecided first poll puts the hand-off in the middle of its series, so the row's answer
    // is the second one.
    QVERIFY(firePoll(data({{"state", "pending"}})));
    QVERIFY(firePoll(second));
    QCOMPARE(info(), shown);
    QCOMPARE(m_rig->access().promotionPollTimer().isActive(), polling);
    QCOMPARE(m_rig->access().handoffProof(), keepsTheProof ? kHandoffProof : QString());
}

// Covers the proof as well as the address, since a hand-off needs both to be good. The refused
// rows end the same way as a failed request.
void ControllerAccountPromotionTest::handoffAddressChecks_data() {
    QTest::addColumn<ScriptedReply>("reply");
    QTest::addColumn<bool>("browserOpens");
    const QString host = QString::fromLatin1(zolte::build::apiHost);
    const QString path = "/next/api/site/app-registration/3f2504e0-4f89-41d3-9a0c-0305e82c3301";
    // Builds a successful answer with a good proof unless a row passes its own, so a row about the
    // address varies the address alone.
    auto offer = [](const QString& url, const QString& proof = kHandoffProof) {
        return data({{"proof", proof}, {"browser_url", url}});
    };
    // The default https port written out is the same endpoint, so this variant is accepted while
    // 8443 is not.
    QTest::newRow("port 443 given") << offer("https://" + host + ":443" + path) << true;
    QTest::newRow("query") << offer(registrationPage() + "?ref=1") << false;
    QTest::newRow("fragment") << offer(registrationPage() + "#x") << false;
    QTest::newRow("35 characters") << offer(registrationPage().chopped(1)) << false;
    QTest::newRow("http") << offer("http://" + host + path) << false;
    QTest::newRow("port 8443") << offer("https://" + host + ":8443" + path) << false;
    QTest::newRow("user information") << offer("https://u@" + host + path) << false;
    QTest::newRow("another host") << offer("https://example.org" + path) << false;
    QTest::newRow("upper-case proof") << offer(registrationPage(), kHandoffProof.toUpper()) << false;
    QTest::newRow("short proof") << offer(registrationPage(), kHandoffProof.left(63)) << false;
    QTest::newRow("failed request") << failure(500, "x") << false;
}

void ControllerAccountPromotionTest::handoffAddressChecks() {
    QFETCH(ScriptedReply, reply);
    QFETCH(bool, browserOpens);
    enterRegistration(reply);
    QVERIFY(waitForRoute(*m_rig, "account/promotion-handoff"));
    if (browserOpens) {
        QTRY_COMPARE(m_rig->openedUrls.size(), 1);
        QCOMPARE(info(), kChecking);
        QVERIFY(m_rig->access().promotionPollTimer().isActive());
        return;
    }
    // enterRegistration() leaves the checking note showing, so this waits for the refusal to
    // replace it. The checks after it would prove little before that, because no page is open and
    // no timer runs while the answer is on its way.
    QTRY_COMPARE(info(), kRegisterDirectly);
    QVERIFY(m_rig->openedUrls.isEmpty());
    // A proof that came with a refused address is not stored either, even where the proof itself
    // is well formed.
    QCOMPARE(m_rig->access().handoffProof(), QString());
    QVERIFY(!m_rig->access().promotionPollTimer().isActive());
}

// Each row takes away one condition for a hand-off and leaves the others as init() set them.
void ControllerAccountPromotionTest::handoffNeedsItsPolicyAndNoLinkProof_data() {
    QTest::addColumn<QString>("situation");
    QTest::newRow("hand-off not enabled") << "disabled";
    QTest::newRow("registration closed") << "closed";
    QTest::newRow("a link proof exists") << "link";
    QTest::newRow("sign-in mode") << "signin";
}

void ControllerAccountPromotionTest::handoffNeedsItsPolicyAndNoLinkProof() {
    QFETCH(QString, situation);
    if (situation == QLatin1String("disabled"))
        setPolicy(*m_rig, {{"promotionHandoffEnabled", false}});
    if (situation == QLatin1String("closed"))
        setPolicy(*m_rig, {{"promotionHandoffEnabled", true}, {"registrationEnabled", false}});
    if (situation == QLatin1String("link")) {
        m_rig->service().setReply("POST", statusPath(), data({{"state", "matched"}}));
        controller().acceptPromotionUrl("zolte://promotion/" + kLinkProof);
        // Waits for the final note, so that a late status answer cannot change it between the
        // snapshot and the comparison.
        QTRY_COMPARE(info(), kMatched);
    }
    const QString before = info();
    // Only the sign-in row sends mode 0; the others do enter the registration form and must be
    // held back by their own condition.
    controller().action("authModeChanged", {{"mode", situation == QLatin1String("signin") ? 0 : 1}});
    QCOMPARE(info(), before);
    QTest::qWait(50);
    // The link row has already sent a status request, so this list must match the exact route and
    // not count account/promotion-handoff/status.
    QVERIFY(m_rig->apiRequests("account/promotion-handoff").isEmpty());
}

void ControllerAccountPromotionTest::aModeChangeStartsANewHandoff() {
    // Would open the browser if it were accepted; the delay lets the mode change get in before it.
    ScriptedReply slow = data({{"proof", kHandoffProof}, {"browser_url", registrationPage()}});
    slow.delayMs = 300;
    enterRegistration(slow);
    QVERIFY(waitForRoute(*m_rig, "account/promotion-handoff"));
    controller().action("authModeChanged", {{"mode", 0}});
    QCOMPARE(info(), QString()); // cancelled without a link proof: the note goes
    // The second hand-off stays unanswered, so a page that opens later could only come from the
    // first one.
    enterRegistration(ScriptedReply::none());
    QVERIFY(waitForRoute(*m_rig, "account/promotion-handoff", 2));
    // Longer than the 300 ms delay of the first answer, which has therefore arrived and been
    // ignored.
    QTest::qWait(500);
    QVERIFY(m_rig->openedUrls.isEmpty()); // the first hand-off's answer came too late
    QCOMPARE(info(), kChecking);
    // One hand-off per visit of the form.
    controller().action("clearAuthFeedback");
    QTest::qWait(50);
    QCOMPARE(m_rig->apiRequests("account/promotion-handoff").size(), 2);
}

void ControllerAccountPromotionTest::signInForgetsTheProofs() {
    m_rig->service().setReply("POST", statusPath(), data({{"state", "matched"}}));
    controller().acceptPromotionUrl("zolte://promotion/" + kLinkProof);
    // Waits until the proof is confirmed and kept, so that its absence later is the work of the
    // sign-in and not of a status answer.
    QTRY_COMPARE(info(), kMatched);
    QVERIFY(signIn(*m_rig));
    QCOMPARE(m_rig->access().promotionLinkProof(), QString());
    // The note goes together with the proof, since it promises an effect on a registration that is
    // no longer under way.
    QCOMPARE(info(), QString());
}

// The generated moc code follows in the same file because the test class is declared here and not
// in a header.
QTEST_MAIN(ControllerAccountPromotionTest)
#include "controller_account_promotion_test.moc"
