// Support, notices, feedback, documents, account tools, the update prompt, the install gate and the
// diagnostics export against the service stand-in.

#include "manifest_signer.h"
#include "media_service_interface.h"
#include "preferences/settings_store.h"
#include "support/account_steps.h"
#include "support/local_service.h"
#include "support/test_environment.h"
#include "update/update_service.h"
#include "zolte/build_settings.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>

using namespace account_steps;

namespace {

// The path is given without a query. The controller asks with "?channel_catalog=1" added, as the
// failure case checks, and the reply scripted here still answers it.
QByteArray experiencePath() {
    return ControllerRig::apiPath(QStringLiteral("account/client-experience"));
}

// The one contact, id 7, has four channels, and the contacts cases address them by position: 0 and
// 3 are plain https links, 1 is http and 2 carries a user name and password in its URL. Reordering
// them breaks those rows. The items cover a read mark that is true, absent and false, so the
// unread count must treat an absent mark as unread.
QJsonObject experiencePayload() {
    return {{"forms_enabled", true},
            {"support_enabled", true},
            {"contacts",
             QJsonArray{QJsonObject{
                 {"id", 7},
                 {"channels",
                  QJsonArray{QJsonObject{{"value", "zolte_help"}, {"url", "https://help.example.org/a"}},
                             QJsonObject{{"value", "v2"}, {"url", "http://help.example.org/b"}},
                             QJsonObject{{"value", "v3"}, {"url", "https://u:p@help.example.org/"}},
                             QJsonObject{{"value", "last"}, {"url", "https://help.example.org/z"}}}}}}},
            {"ticker", QJsonArray{QJsonObject{{"id", 1}, {"title", "维护通知"}}}},
            {"items", QJsonArray{QJsonObject{{"id", 1}, {"is_read", true}}, QJsonObject{{"id", 2}},
                                 QJsonObject{{"id", 3}, {"is_read", false}}}}};
}

// A source text as the controller writes it: translated once the English catalogue is loaded (the
// documents case loads it for the rest of the run).
QString ui(const char* source) {
    // translate() gives the source text back when no catalogue has it, so the same comparison
    // holds before and after the English catalogue is loaded.
    return QCoreApplication::translate("ZolteUI", source);
}

} // namespace

// The install gate rows carry a ScriptedReply in a test data column. addColumn and QFETCH need the
// type registered with the meta-type system, and this has to stand at global scope.
Q_DECLARE_METATYPE(ScriptedReply)

class ControllerAccountSupportTest : public QObject {
    Q_OBJECT

public:
    // QTEST_MAIN calls initMain before it constructs the application object, so this is the place
    // for settings that must exist by then.
    static void initMain() { ControllerRig::prepareApplication(); }

private slots:
    // Qt Test runs init and cleanup around each test function, and for data-driven ones around
    // each row, so no row sees the rig of the one before.
    void init();
    void cleanup();

    void experienceCountsUnreadNotices();
    void aFailedExperienceEmptiesContactsAndTickerOnly();
    void experienceIsSingleAndSignedInOnly();
    void feedbackRoutes_data();
    void feedbackRoutes();
    void feedbackAnswers();
    void aSecondFeedbackActionWhileBusySendsNothing();
    void accountTools_data();
    void accountTools();
    void devicesOfAnotherAccountAreNeverShown();
    void aDevicesFailureShowsOnlyInItsDialog();
    void legalDocuments_data();
    void legalDocuments();
    void contacts_data();
    void contacts();
    void websiteOpensTheProductSite();
    void updatePromptOncePerVersionPerDay();
    void updatePromptWaitsForAnIdleInterface_data();
    void updatePromptWaitsForAnIdleInterface();
    void installGate_data();
    void installGate();
    void installWhileSignedOutAndIdle();
    void diagnosticsExport();
    void diagnosticsWithoutAFile();

private:
    AppController& controller() { return m_rig->controller(); }
    // Reads the controller's current state on each call. A key that is absent gives an invalid
    // QVariant, which converts to false, 0 or an empty string, so comparisons with such values
    // also hold for a key that was never set.
    [[nodiscard]] QVariant state(const char* key) { return controller().state().value(QLatin1String(key)); }
    // Raises the update service's own signal, so the prompt cases feed the controller any offer
    // they like without a manifest or a download. The callers read the state straight afterwards,
    // without waiting.
    void publishUpdate(const QVariantMap& update) { emit m_rig->access().updates().stateChanged(update); }
    // Downloads a signed update of `version` from the stand-in into the update service.
    bool downloadUpdate(const QString& version);
    [[nodiscard]] static QString installRecord();

    std::unique_ptr<ControllerRig> m_rig;
};

// Leaves a signed-in controller with its notices and contacts loaded and an empty request log. The
// cases rely on all of this, for instance when they compare an exact number of requests.
void ControllerAccountSupportTest::init() {
    // Stored settings outlive a rig. Without the clear, prompt versions recorded by one case would
    // hold back the prompt in the next.
    openSettings()->clear();
    // Setting a dynamic property to an invalid QVariant removes it, so the language chosen by a
    // documents row does not reach later cases.
    qApp->setProperty("zolteInterfaceLanguage", QVariant());
    m_rig = std::make_unique<ControllerRig>();
    // This must be scripted before the sign-in, because signing in sets off the request for it.
    m_rig->service().setReply("GET", experiencePath(), data(experiencePayload()));
    QVERIFY(m_rig->makeReady());
    QVERIFY(signIn(*m_rig));
    QVERIFY(waitForRoute(*m_rig, "account/client-experience"));
    // The arrival of the request is not enough: the reply must also be taken in. Otherwise a case
    // could start with a load still out, and its own refresh would then send nothing.
    QTRY_COMPARE(state("experienceLoading").toBool(), false);
    // Drops the start and sign-in traffic, so that first() and size() in the cases refer to what
    // the case itself caused.
    m_rig->service().clearRequests();
}

// The rig goes first and the file after it. A record left behind would make the next install case
// see an installation that it did not cause.
void ControllerAccountSupportTest::cleanup() {
    m_rig.reset();
    QFile::remove(installRecord());
}

// The tests take the existence of this file as the sign that an installation was started; its
// contents are not read. It lies below XDG_DATA_HOME, which has to be set for the run.
QString ControllerAccountSupportTest::installRecord() {
    return qEnvironmentVariable("XDG_DATA_HOME") + "/Zolte/hidden-process.log";
}

void ControllerAccountSupportTest::experienceCountsUnreadNotices() {
    QCOMPARE(state("noticeCount").toInt(), 2); // three items, one read, one without a mark
    QCOMPARE(state("announcements").toList().size(), 3);
    QCOMPARE(state("contacts").toList().size(), 1);
    QCOMPARE(state("ticker").toList().first().toMap().value("title").toString(), QStringLiteral("维护通知"));
    QCOMPARE(state("formsEnabled").toBool(), true);
    QCOMPARE(state("supportEnabled").toBool(), true);
    QCOMPARE(state("experienceError").toBool(), false);
}

// After a failed refresh the contacts and the ticker are emptied, while the notices, their unread
// count and the two switches keep the values loaded in init. The error flag tells the two
// situations apart.
void ControllerAccountSupportTest::aFailedExperienceEmptiesContactsAndTickerOnly() {
    m_rig->service().setReply("GET", experiencePath(), failure(500, "x"));
    controller().action("refreshExperience");
    // The flag is set within the action itself, before any reply can arrive. The wait below
    // therefore sees a real change from true to false and not the idle value from before.
    QCOMPARE(state("experienceLoading").toBool(), true);
    QTRY_COMPARE(state("experienceLoading").toBool(), false);
    QCOMPARE(m_rig->apiRequests("account/client-experience").first().target,
             QByteArray("/next/api/account/client-experience?channel_catalog=1"));
    QCOMPARE(state("experienceError").toBool(), true);
    QCOMPARE(state("contacts").toList(), QVariantList());
    QCOMPARE(state("ticker").toList(), QVariantList());
    QCOMPARE(state("announcements").toList().size(), 3);
    QCOMPARE(state("noticeCount").toInt(), 2);
    QCOMPARE(state("formsEnabled").toBool(), true);
    QCOMPARE(state("supportEnabled").toBool(), true);
}

void ControllerAccountSupportTest::experienceIsSingleAndSignedInOnly() {
    // No answer ever comes, so the first request stays out while the second action and the timer
    // ask again. With a quick reply each of them could rightly send its own request.
    m_rig->service().setReply("GET", experiencePath(), ScriptedReply::none());
    controller().action("support");
    controller().action("notices");
    m_rig->access().fire("experienceTimer");
    // Both actions opened a dialog, and the later one holds the modal: "notices" shows under the
    // name "announcements".
    QCOMPARE(state("modal").toString(), QStringLiteral("announcements"));
    QVERIFY(waitForRoute(*m_rig, "account/client-experience"));
    // An unwanted second request cannot be waited for. The pause gives it time to arrive before
    // the count is taken.
    QTest::qWait(50);
    QCOMPARE(m_rig->apiRequests("account/client-experience").size(), 1);

    // The second half repeats the action without an account. The log is cleared after the
    // sign-out, so the request counted above does not hide a new one.
    m_rig->access().resetSignedOut(QStringLiteral("bye"));
    m_rig->service().clearRequests();
    controller().action("support"); // the dialog still opens with what is held
    QCOMPARE(state("modal").toString(), QStringLiteral("support"));
    QTest::qWait(50);
    QVERIFY(m_rig->apiRequests().isEmpty());
}

// Each row pairs an action and its arguments with the exact request expected. The target is
// compared in its encoded form, since the encoding of ids and filters is the point of several
// rows.
void ControllerAccountSupportTest::feedbackRoutes_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariantMap>("args");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("body");
    // Pages count from 1, so page 0 is raised to 1. A missing page also becomes 1, as the row with
    // a query in its status shows.
    QTest::newRow("list page 0") << "feedbackList" << QVariantMap{{"page", 0}, {"status", "open"}}
                                 << QByteArray("GET")
                                 << QByteArray("/next/api/account/feedback?page=1&status=open")
                                 << QByteArray("{}");
    QTest::newRow("list page 3, no status")
        << "feedbackList" << QVariantMap{{"page", 3}} << QByteArray("GET")
        << QByteArray("/next/api/account/feedback?page=3&status=") << QByteArray("{}");
    // The "&" and "=" in the status become %26 and %3D. The text stays one value of the status
    // parameter and cannot add a second page parameter.
    QTest::newRow("list, a status with a query")
        << "feedbackList" << QVariantMap{{"status", "open&page=9"}} << QByteArray("GET")
        << QByteArray("/next/api/account/feedback?page=1&status=open%26page%3D9") << QByteArray("{}");
    QTest::newRow("detail, a space and a slash")
        << "feedbackDetail" << QVariantMap{{"id", "a b/c"}, {"page", 2}} << QByteArray("GET")
        << QByteArray("/next/api/account/feedback/a%20b%2Fc?page=2") << QByteArray("{}");
    // The slash becomes %2F, so "../wallet" remains a single segment below account/feedback and
    // does not lead to another route.
    QTest::newRow("detail, a path step")
        << "feedbackDetail" << QVariantMap{{"id", "../wallet"}} << QByteArray("GET")
        << QByteArray("/next/api/account/feedback/..%2Fwallet?page=1") << QByteArray("{}");
    // The id moves into the path, and the body is built from the known fields only: the extra "x"
    // of the arguments must not appear in it.
    QTest::newRow("append") << "appendFeedback"
                            << QVariantMap{{"id", "t/1"}, {"body", "more"}, {"request_key", "k-2"}, {"x", 1}}
                            << QByteArray("POST") << QByteArray("/next/api/account/feedback/t%2F1/messages")
                            << QByteArray(R"({"body":"more","request_key":"k-2"})");
    // The arguments hold no client_version; the controller adds it. The value has to follow the
    // version of the build, as in the diagnostics case.
    QTest::newRow("submit") << "submitFeedback"
                            << QVariantMap{{"request_key", "k-1"},
                                           {"category", "bug"},
                                           {"title", "t"},
                                           {"body", "b"},
                                           {"contact", "c"}}
                            << QByteArray("POST") << QByteArray("/next/api/account/feedback")
                            << QByteArray(
                                   R"({"body":"b","category":"bug","client_version":"1.2.32","contact":"c",)"
                                   R"("request_key":"k-1","title":"t"})");
}

void ControllerAccountSupportTest::feedbackRoutes() {
    QFETCH(QString, name);
    QFETCH(QVariantMap, args);
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, body);
    // Every request is left unanswered, so the busy flag cannot fall back before it is checked,
    // whichever route the row uses.
    m_rig->service().setHandler([](const RecordedRequest&) { return ScriptedReply::none(); });
    // A leftover error is planted first. Without it the empty error checked below would prove
    // nothing about the action clearing it.
    m_rig->access().setState("feedbackError", QStringLiteral("old"));
    controller().action(name, args);
    QCOMPARE(state("feedbackBusy").toBool(), true);
    QCOMPARE(state("feedbackError").toString(), QString());
    // Only the list action takes over the filter, and it does so at once, before the reply. A row
    // without a status expects an empty filter.
    if (name == QLatin1String("feedbackList"))
        QCOMPARE(state("feedbackFilter").toString(), args.value("status").toString());
    QVERIFY(m_rig->waitForApiRequests(1));
    const RecordedRequest request = m_rig->apiRequests().first();
    QCOMPARE(request.method, method);
    QCOMPARE(request.target, target);
    // Both sides are parsed, so key order and spacing do not matter. A GET without a body parses
    // to an empty object, which equals the "{}" of its row.
    QCOMPARE(QJsonDocument::fromJson(request.body).object(), QJsonDocument::fromJson(body).object());
}

// Takes each feedback action through its reply in one session: list, detail, submit, append and
// finally a failing list. The order matters at the end, where the items of the first list must
// still be there.
void ControllerAccountSupportTest::feedbackAnswers() {
    const QByteArray list = ControllerRig::apiPath("account/feedback");
    m_rig->service().setReply("GET", list, data({{"items", QJsonArray{1, 2}}, {"total", 12}, {"page", 2}}));
    controller().action("feedbackList", {{"page", 2}});
    QTRY_COMPARE(state("feedbackBusy").toBool(), false);
    QCOMPARE(state("feedbackItems").toList().size(), 2);
    // The total comes from the reply and not from the length of the page: 12 in all, with 2 items
    // on this page.
    QCOMPARE(state("feedbackTotal").toInt(), 12);
    QCOMPARE(state("feedbackPage").toInt(), 2);

    m_rig->service().setReply("GET", ControllerRig::apiPath("account/feedback/9"),
                              data({{"id", 9}, {"title", "t"}}));
    controller().action("feedbackDetail", {{"id", 9}});
    // While the request is out the detail is empty. The title appears only with the reply, which
    // is why the next line has to wait.
    QCOMPARE(state("feedbackDetail").toMap(), QVariantMap());
    QTRY_COMPARE(state("feedbackDetail").toMap().value("title").toString(), QStringLiteral("t"));

    // The spy must exist before the action, since it records only signals emitted after its
    // construction.
    QSignalSpy submitted(&controller(), &AppController::feedbackSubmitted);
    // The path is the one of the list above, but replies are kept per method, so the GET scripted
    // earlier stays in force.
    m_rig->service().setReply("POST", list, data({{"id", 31}}));
    controller().action("submitFeedback", {{"request_key", controller().newRequestKey()}, {"title", "t"}});
    QTRY_COMPARE(submitted.size(), 1);
    QCOMPARE(submitted.first().first().toString(), QStringLiteral("31"));

    QSignalSpy appended(&controller(), &AppController::feedbackAppended);
    m_rig->service().setReply("POST", ControllerRig::apiPath("account/feedback/31/messages"), data({}));
    controller().action("appendFeedback", {{"id", "31"}, {"body", "b"}, {"request_key", "k"}});
    QTRY_COMPARE(appended.size(), 1);

    // A refused list shows the service's own message and frees the busy flag, but keeps the two
    // items already held.
    m_rig->service().setReply("GET", list, failure(400, "工单不存在"));
    controller().action("feedbackList", {});
    QTRY_COMPARE(state("feedbackError").toString(), QStringLiteral("工单不存在"));
    QCOMPARE(state("feedbackBusy").toBool(), false);
    QCOMPARE(state("feedbackItems").toList().size(), 2);
}

// One unanswered submission blocks every further feedback action, another submission and a list
// alike. Nothing is queued for later: exactly one request reaches the service.
void ControllerAccountSupportTest::aSecondFeedbackActionWhileBusySendsNothing() {
    m_rig->service().setReply("POST", ControllerRig::apiPath("account/feedback"), ScriptedReply::none());
    controller().action("submitFeedback", {{"request_key", "k-1"}});
    controller().action("submitFeedback", {{"request_key", "k-2"}});
    controller().action("feedbackList", {{"status", "open"}});
    QVERIFY(m_rig->waitForApiRequests(1));
    QTest::qWait(100);
    QCOMPARE(m_rig->apiRequests().size(), 1);
    // A list action normally sets the filter at once. That it is still empty shows that the
    // refused action stopped before touching the state.
    QCOMPARE(state("feedbackFilter").toString(), QString());
}

// An empty modal column means that the kind is refused. Only "password" and "devices" are accepted
// here, so a caller cannot open some other dialog or reach a route through the kind.
void ControllerAccountSupportTest::accountTools_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("modal");
    QTest::addColumn<bool>("asksForDevices");
    QTest::newRow("password") << "password"
                              << "password" << false;
    QTest::newRow("devices") << "devices"
                             << "devices" << true;
    QTest::newRow("another dialog") << "payment"
                                    << "" << false;
    QTest::newRow("a route") << "../wallet"
                             << "" << false;
    QTest::newRow("empty") << ""
                           << "" << false;
}

void ControllerAccountSupportTest::accountTools() {
    QFETCH(QString, kind);
    QFETCH(QString, modal);
    QFETCH(bool, asksForDevices);
    m_rig->service().setReply("GET", ControllerRig::apiPath("account/devices"),
                              data({{"items", QJsonArray{QJsonObject{{"id", "d1"}}}}}));
    m_rig->access().setState("modalFeedback", QStringLiteral("old"));
    controller().action("accountTool", {{"kind", kind}});
    QCOMPARE(state("modal").toString(), modal);
    // An accepted kind clears the old message along with opening its dialog. A refused kind leaves
    // the message alone, so "old" must survive.
    QCOMPARE(state("modalFeedback").toString(), modal.isEmpty() ? QStringLiteral("old") : QString());
    if (asksForDevices)
        QTRY_COMPARE(state("devices").toList().size(), 1);
    // Gives an unwanted or doubled request time to arrive, since the count below must be exactly
    // one or zero.
    QTest::qWait(50);
    QCOMPARE(m_rig->apiRequests("account/devices").size(), asksForDevices ? 1 : 0);
}

// A reply belongs to the account generation under which it was asked for. Once that has moved on,
// the reply is dropped, even though it arrives intact and without an error.
void ControllerAccountSupportTest::devicesOfAnotherAccountAreNeverShown() {
    ScriptedReply slow = data({{"items", QJsonArray{QJsonObject{{"id", "theirs"}}}}});
    // The reply takes 300 ms, which leaves room to change the account after the request has
    // reached the service. The later wait of 500 ms outlasts it, so the empty list is not merely a
    // reply still on its way.
    slow.delayMs = 300;
    m_rig->service().setReply("GET", ControllerRig::apiPath("account/devices"), slow);
    controller().action("accountTool", {{"kind", "devices"}});
    QVERIFY(waitForRoute(*m_rig, "account/devices"));
    m_rig->access().advanceAccountGeneration(); // another account meanwhile
    QTest::qWait(500);
    QCOMPARE(state("devices").toList(), QVariantList());
}

// The same failure is produced twice: once with the dialog open, where its message must show, and
// once with the dialog closed before the reply, where it must not.
void ControllerAccountSupportTest::aDevicesFailureShowsOnlyInItsDialog() {
    m_rig->service().setReply("GET", ControllerRig::apiPath("account/devices"), failure(400, "读取失败"));
    controller().action("accountTool", {{"kind", "devices"}});
    QTRY_COMPARE(state("modalFeedback").toString(), QStringLiteral("读取失败"));

    ScriptedReply slow = failure(400, "读取失败");
    slow.delayMs = 200;
    m_rig->service().setReply("GET", ControllerRig::apiPath("account/devices"), slow);
    controller().action("accountTool", {{"kind", "devices"}});
    // Closing comes before the 200 ms reply, so the failure finds its dialog gone.
    controller().action("closeModal");
    // The log still holds the first request, hence the count of 2. The 400 ms that follow let the
    // delayed failure arrive before the message is checked.
    QVERIFY(waitForRoute(*m_rig, "account/devices", 2));
    QTest::qWait(400);
    QCOMPARE(state("modalFeedback").toString(), QString());
}

// The "translated" column says whether the English text is put before the Chinese original. It is
// true only for the row with the language "en"; zh-Hans and an unset language both give the
// original alone.
void ControllerAccountSupportTest::legalDocuments_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("translated");
    QTest::newRow("privacy in en") << "privacy"
                                   << "en"
                                   << "PRIVACY-POLICY.md"
                                   << "隐私政策" << true;
    QTest::newRow("terms in zh-Hans") << "terms"
                                      << "zh-Hans"
                                      << "USER-AGREEMENT.md"
                                      << "用户协议" << false;
    QTest::newRow("billing without a language") << "billing"
                                                << ""
                                                << "BILLING-REFUND-RULES.md"
                                                << "积分购买协议" << false;
}

void ControllerAccountSupportTest::legalDocuments() {
    QFETCH(QString, key);
    QFETCH(QString, language);
    QFETCH(QString, file);
    QFETCH(QString, title);
    QFETCH(bool, translated);
    QVERIFY(ControllerRig::installEnglish()); // the English catalogue stays for the rest of the run
    // The language property decides which document text is composed, while the loaded catalogue
    // translates the titles. The two are independent: the zh-Hans row still expects its title
    // through ui().
    qApp->setProperty("zolteInterfaceLanguage", language);
    auto read = [](const QString& path) {
        QFile resource(path);
        return resource.open(QIODevice::ReadOnly) ? QString::fromUtf8(resource.readAll()) : QString();
    };
    // The master is the Chinese text directly below Legal. The English one has the same file name
    // in the "en" folder.
    const QString master = read(":/assets/Legal/" + file);
    controller().action("legal", {{"key", key}});
    QCOMPARE(state("modal").toString(), QStringLiteral("document"));
    QCOMPARE(controller().view()->value("documentTitle").toString(), ui(title.toUtf8().constData()));
    // Rows without a translation end here, so the check of unknown keys below runs only in the
    // English row.
    if (!translated) {
        QCOMPARE(state("documentText").toString(), master);
        return;
    }
    QCOMPARE(state("documentTitle").toString(), QStringLiteral("Privacy policy"));
    // The expected text is a short note, the English document, a rule and then the whole master,
    // so the original is never left out.
    QCOMPARE(state("documentText").toString(),
             QStringLiteral("Localized reading notes. The complete Simplified Chinese original follows.") +
                 "\n\n" + read(":/assets/Legal/en/" + file) + "\n\n---\n\n" + master);

    // An unknown key changes nothing, "modal" included.
    controller().action("closeModal");
    // The entire state is compared, not only the document fields, so any side effect of a refused
    // key shows up. "Privacy" is refused as well: keys are matched with their case.
    const QVariantMap before = controller().state();
    controller().action("legal", {{"key", "../PRIVACY-POLICY.md"}});
    controller().action("legal", {{"key", "Privacy"}});
    QCOMPARE(controller().state(), before);
}

// The index is the position of a channel in the payload of contact 7, with 3 as the last valid
// one. Rows with an empty feedback expect the action to be ignored silently.
void ControllerAccountSupportTest::contacts_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QVariant>("id");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("opened");   // empty: nothing opens
    QTest::addColumn<QString>("feedback"); // empty: unchanged
    QTest::newRow("open https") << "openContact" << QVariant(7) << 0 << "https://help.example.org/a"
                                << "已打开联系页面";
    // The id may arrive as a number or as text; "7" has to find the same contact as 7.
    QTest::newRow("open, the id as text")
        << "openContact" << QVariant("7") << 3 << "https://help.example.org/z"
        << "已打开联系页面";
    // Channel 1 is http and channel 2 in the next row carries user information. Neither is opened,
    // although both contact and index exist.
    QTest::newRow("open http") << "openContact" << QVariant(7) << 1 << ""
                               << "";
    QTest::newRow("open with user information") << "openContact" << QVariant(7) << 2 << ""
                                                << "";
    QTest::newRow("open an unknown contact") << "openContact" << QVariant(8) << 0 << ""
                                             << "";
    QTest::newRow("copy the last channel") << "copyContact" << QVariant(7) << 3 << ""
                                           << "账号已复制";
    QTest::newRow("copy index -1") << "copyContact" << QVariant(7) << -1 << ""
                                   << "";
    QTest::newRow("copy index past the end") << "copyContact" << QVariant(7) << 4 << ""
                                             << "";
}

void ControllerAccountSupportTest::contacts() {
    QFETCH(QString, action);
    QFETCH(QVariant, id);
    QFETCH(int, index);
    QFETCH(QString, opened);
    QFETCH(QString, feedback);
    // Both messages start empty, so an empty one afterwards means that the action wrote nothing.
    m_rig->access().setState("contactFeedback", QString());
    m_rig->access().setState("toast", QString());
    controller().action(action, {{"id", id}, {"index", index}});
    // The rig records the URLs instead of starting a browser. For the copy rows the list must stay
    // empty too.
    QCOMPARE(m_rig->openedUrls, opened.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(opened)});
    QCOMPARE(state("contactFeedback").toString(),
             feedback.isEmpty() ? QString() : ui(feedback.toUtf8().constData()));
    if (action == QLatin1String("copyContact") && !feedback.isEmpty()) {
        // Index 3 leads to the channel whose value is "last". What is copied is that value, not
        // the URL.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("last"));
        QCOMPARE(state("toast").toString(), ui("已复制"));
    }
}

void ControllerAccountSupportTest::websiteOpensTheProductSite() {
    controller().action("website");
    QCOMPARE(m_rig->openedUrls, QList<QUrl>{QUrl(QString::fromLatin1(zolte::build::websiteUrl))});
}

// Follows one offer through its life: held back during a running session, shown when idle,
// dismissed, silent for the rest of the day, replaced by a newer version, withdrawn, and shown
// again the next day.
void ControllerAccountSupportTest::updatePromptOncePerVersionPerDay() {
    m_rig->access().setState("liveState", QStringLiteral("running"));
    publishUpdate(
        {{"updateAvailable", true}, {"updateVersion", "1.2.3"}, {"updateStatus", "发现新版本 1.2.3"}});
    // The offer's fields reach the state even while the prompt is held back, so the version and
    // the status text can be shown during a session.
    QCOMPARE(state("updateVersion").toString(), QStringLiteral("1.2.3")); // merged
    QCOMPARE(state("updateStatus").toString(), QStringLiteral("发现新版本 1.2.3"));
    QCOMPARE(state("updatePrompt").toBool(), false);

    m_rig->access().setState("liveState", QStringLiteral("idle"));
    // The prompt is decided when the service publishes again, so the offer is repeated after the
    // session state has changed.
    publishUpdate({{"updateAvailable", true}, {"updateVersion", "1.2.3"}});
    QCOMPARE(state("updatePrompt").toBool(), true);
    controller().action("updatePromptShown");
    controller().action("dismissUpdatePrompt");
    QCOMPARE(state("updatePrompt").toBool(), false);
    QCOMPARE(openSettings()->value("updates/promptVersions").toStringList(), QStringList{"1.2.3"});

    publishUpdate({{"updateAvailable", true}, {"updateVersion", "1.2.3"}});
    QCOMPARE(state("updatePrompt").toBool(), false); // not again today
    // The record is kept per version: 1.2.3 was dismissed, 1.2.4 was not and prompts on the same
    // day.
    publishUpdate({{"updateAvailable", true}, {"updateVersion", "1.2.4"}});
    QCOMPARE(state("updatePrompt").toBool(), true);
    // Withdrawing the offer also takes down a prompt that is showing.
    publishUpdate({{"updateAvailable", false}});
    QCOMPARE(state("updatePrompt").toBool(), false);

    // 24 * 3600 * 1000 ms is 86,400,000 ms, one full day on the rig's clock. It lands on the next
    // day at whatever time the clock started.
    m_rig->clock().advance(24 * 3600 * 1000);
    publishUpdate({{"updateAvailable", true}, {"updateVersion", "1.2.3"}});
    QCOMPARE(state("updatePrompt").toBool(), true); // a new day

    // Dismissed without an update: nothing recorded, the prompt goes all the same.
    publishUpdate({{"updateAvailable", false}, {"updateVersion", "9.9.9"}});
    // The prompt is forced on, since an unavailable offer does not raise it by itself.
    m_rig->access().setState("updatePrompt", true);
    controller().action("dismissUpdatePrompt");
    QCOMPARE(state("updatePrompt").toBool(), false);
    QVERIFY(!openSettings()->value("updates/promptVersions").toStringList().contains("9.9.9"));
}

// Each row sets a single obstacle and leaves the rest idle, so a condition dropped from the
// controller's check fails exactly one row.
void ControllerAccountSupportTest::updatePromptWaitsForAnIdleInterface_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("a start being prepared") << "startupPreparing" << QVariant(true);
    QTest::newRow("busy") << "busy" << QVariant(true);
    QTest::newRow("a native dialog") << "nativeDialogOpen" << QVariant(true);
    QTest::newRow("another dialog") << "modal" << QVariant("support");
    QTest::newRow("quitting") << "quit" << QVariant(true);
}

void ControllerAccountSupportTest::updatePromptWaitsForAnIdleInterface() {
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    // Quitting is not a state key but a flag of its own, so this row goes through a separate
    // setter.
    if (key == QLatin1String("quit"))
        m_rig->access().setQuitRequested(true);
    else
        m_rig->access().setState(key, value);
    // The same offer prompts at once in an idle interface, as the case above shows. The obstacle
    // must therefore be set before it is published.
    publishUpdate({{"updateAvailable", true}, {"updateVersion", "1.2.3"}});
    QCOMPARE(state("updatePrompt").toBool(), false);
    controller().action("updatePromptShown"); // no prompt shown: nothing recorded
    QVERIFY(!openSettings()->contains("updates/promptVersions"));
}

// Takes an update through the real path: a signed manifest, a check, a download and its
// verification. Returns false if the offer is not seen within 10 seconds or the installer is not
// ready within another 20.
bool ControllerAccountSupportTest::downloadUpdate(const QString& version) {
    const QByteArray installer(64 * 1024, 'z');
    const QString url = QString::fromLatin1(zolte::build::updateInstallerBase) + "Zolte-" + version +
                        "-Windows-x64-Setup.exe";
    // Size and hash are computed from the very bytes served below. Changing the installer without
    // them would make the offer contradict its download.
    const QJsonObject offer{
        {"product", "zolte-qt"},
        {"platform", "windows"},
        {"architecture", "x86_64"},
        {"available", true},
        {"version", version},
        {"url", url},
        {"size", installer.size()},
        {"sha256",
         QString::fromLatin1(QCryptographicHash::hash(installer, QCryptographicHash::Sha256).toHex())},
        {"notes", "n"}};
    // The signature covers these exact bytes, so the payload is serialised once and the same array
    // goes to both the signer and the manifest. Serialising it again in another format would no
    // longer match.
    const QByteArray payload = QJsonDocument(offer).toJson(QJsonDocument::Compact);
    const QByteArray manifest =
        updateManifest(payload, signUpdatePayload(payload, localServiceFile("update-private.pem")));
    m_rig->service().setReply("GET", "/updates/latest.json", jsonReply(200, manifest));
    m_rig->service().setReply("GET", QUrl(url).path().toUtf8(),
                              {200, installer, {}, "application/octet-stream"});
    // A check already out (the one of the sign-in) makes another one wait: ask until the offer is seen.
    const bool offered = QTest::qWaitFor(
        [&] {
            if (state("updateAvailable").toBool())
                return true;
            // qWaitFor calls this predicate again and again, so the check is requested on every
            // pass until one gets through and its offer reaches the state.
            controller().action("checkUpdate");
            return false;
        },
        10000);
    if (!offered)
        return false;
    controller().action("downloadUpdate");
    return QTest::qWaitFor([&] { return state("updateReady").toBool(); }, 20000);
}

// The first three rows are the session states that count as over and allow the installation. A
// running session and a failed query both hold it back.
void ControllerAccountSupportTest::installGate_data() {
    QTest::addColumn<ScriptedReply>("reply");
    QTest::addColumn<bool>("installs");
    for (const char* over : {"idle", "ended", "none"})
        QTest::newRow(over) << data({{"state", over}}) << true;
    QTest::newRow("running") << data({{"state", "running"}}) << false;
    QTest::newRow("failed") << failure(500, "x") << false;
}

void ControllerAccountSupportTest::installGate() {
    QFETCH(ScriptedReply, reply);
    QFETCH(bool, installs);
    QVERIFY(downloadUpdate("9.0.0"));
    // With a session running locally the installation is turned down at once with its own message.
    // This is the first of two gates; the second asks the service.
    m_rig->access().setState("liveState", QStringLiteral("running"));
    controller().action("installUpdate");
    QCOMPARE(state("status").toString(), ui("请在真实登录且 AI 已停止、核账完成后安装更新"));

    m_rig->access().setState("liveState", QStringLiteral("idle"));
    ScriptedReply slow = reply;
    // The delay leaves a gap between the action and the answer, in which the next check can show
    // that nothing has been installed yet.
    slow.delayMs = 100;
    m_rig->service().setReply("GET", ControllerRig::apiPath("account/live/current"), slow);
    controller().action("installUpdate");
    QVERIFY(!QFile::exists(installRecord())); // signed in: the service decides first
    QVERIFY(waitForRoute(*m_rig, "account/live/current"));
    if (installs) {
        QTRY_VERIFY(QFile::exists(installRecord()));
        return;
    }
    // A running session and a failed query end in the same message: without a confirmed end of the
    // session there is no installation.
    QTRY_COMPARE(state("status").toString(), ui("会话状态尚未确认，暂不能安装"));
    QVERIFY(!QFile::exists(installRecord()));
}

// Without an account there is no session to ask about, so the action installs within the call and
// sends no request. The download comes first and must survive the sign-out.
void ControllerAccountSupportTest::installWhileSignedOutAndIdle() {
    QVERIFY(downloadUpdate("9.0.1"));
    m_rig->access().resetSignedOut(QStringLiteral("bye"));
    m_rig->service().clearRequests();
    controller().action("installUpdate");
    QVERIFY(QFile::exists(installRecord())); // at once
    QVERIFY(m_rig->apiRequests().isEmpty());
}

void ControllerAccountSupportTest::diagnosticsExport() {
    QTemporaryDir folder;
    // The rig answers the save dialog with this path, so no native dialog opens.
    m_rig->saveFileAnswer = folder.filePath("Zolte-Qt-diagnostics.json");
    m_rig->media().setInitialized(true);
    emit m_rig->media().snapshot({{"captureFps", 30}, {"sourceWidth", 1280}}, {});
    // The dialog flag is true only while the action runs, so reading it afterwards would always
    // give false. Sampling it at each changed signal catches the moment in between.
    QList<bool> dialogFlags;
    connect(&controller(), &AppController::changed, this,
            [&] { dialogFlags.append(state("nativeDialogOpen").toBool()); });
    controller().action("diagnostics");
    QCOMPARE(m_rig->saveFileRequests.size(), 1);
    QCOMPARE(m_rig->saveFileRequests.first().caption, ui("导出诊断"));
    QCOMPARE(m_rig->saveFileRequests.first().path, QStringLiteral("Zolte-Qt-diagnostics.json"));
    QCOMPARE(m_rig->saveFileRequests.first().filter, QStringLiteral("JSON (*.json)"));
    QVERIFY(dialogFlags.contains(true));
    QCOMPARE(state("nativeDialogOpen").toBool(), false);
    QCOMPARE(state("status").toString(), ui("诊断已导出，不含账号令牌或参考图片"));

    QFile file(m_rig->saveFileAnswer);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QJsonObject document = QJsonDocument::fromJson(bytes).object();
    // QJsonObject gives its keys in sorted order, so the list is alphabetical. The exact
    // comparison also fails when a field is added, which makes anyone extending the export look at
    // what it reveals.
    QCOMPARE(document.keys(), (QStringList{"framework", "live_state", "media", "media_ready", "version"}));
    QCOMPARE(document.value("version").toString(), QStringLiteral("1.2.32"));
    QCOMPARE(document.value("framework").toString(), QStringLiteral("Qt 6 Quick"));
    QCOMPARE(document.value("media").toObject().value("captureFps").toInt(), 30);
    QCOMPARE(document.value("media_ready").toBool(), true);
    QCOMPARE(document.value("live_state").toString(), QStringLiteral("idle"));
    // The raw bytes are searched rather than single fields, so the text would be found at any
    // depth of the document.
    QVERIFY(!bytes.contains("token-1"));
    QVERIFY(bytes.contains("\n    \"")); // indented
}

void ControllerAccountSupportTest::diagnosticsWithoutAFile() {
    m_rig->access().setState("status", QStringLiteral("before"));
    // An empty answer stands for a cancelled dialog. The dialog was asked for, but the status
    // keeps its old text and the dialog flag is down again.
    m_rig->saveFileAnswer.clear();
    controller().action("diagnostics");
    QCOMPARE(m_rig->saveFileRequests.size(), 1);
    QCOMPARE(state("nativeDialogOpen").toBool(), false);
    QCOMPARE(state("status").toString(), QStringLiteral("before"));

    // A folder that cannot take the file: no file, no message.
    m_rig->saveFileAnswer = "/proc/zolte-no-such-folder/x.json";
    controller().action("diagnostics");
    QCOMPARE(state("status").toString(), QStringLiteral("before"));

    // A file whose bytes do not all reach the disk (the process may write 16 bytes a file): it is not put
    // in place and not reported as exported.
    QTemporaryDir folder;
    m_rig->saveFileAnswer = folder.filePath("Zolte-Qt-diagnostics.json");
    rlimit limit{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &limit), 0);
    // Only the soft limit drops to 16 bytes. The hard limit stays, since an unprivileged process
    // could not raise it again afterwards.
    const rlimit small{16, limit.rlim_max};
    // By default SIGXFSZ ends the process when a write goes past the limit. Ignored, the write
    // fails with an error instead, which is the failure wanted here. It must be ignored before the
    // limit is lowered.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    controller().action("diagnostics");
    // The limit is restored before the signal handler and before any further check, so neither the
    // test's own output nor a later write meets the small limit.
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, previous);
    QCOMPARE(state("status").toString(), QStringLiteral("before"));
    // The export is longer than 16 bytes, so a partial file would show here. None may remain under
    // the chosen name.
    QVERIFY(!QFile::exists(m_rig->saveFileAnswer));
}

// The class with Q_OBJECT is defined in this source file and not in a header, so the moc output
// has to be included here, after the class.
QTEST_MAIN(ControllerAccountSupportTest)
#include "controller_account_support_test.moc"
