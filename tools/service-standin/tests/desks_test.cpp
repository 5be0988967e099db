// The smaller desks of the service stand-in: Google sign-in finished on the authorization page,
// promotion links and browser hand-offs, the client experience with read marks, feedback tickets,
// incidents, the signed update manifest, and what every route answers without a valid sign-in.

#include "manifest_signer.h"
#include "service_client.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>
#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>

namespace {

// The secret half of a Google flow: start receives just its hash, and poll and cancel must show
// the text itself.
const QString kVerifier = QStringLiteral("dGhpcyBpcyB0aGUgY2xhaW0gdmVyaWZpZXIgb2YgYSB0ZXN0");

// Hashes the verifier's characters as they stand, without decoding them first, and gives 64
// lower-case hex digits. Both sides must do it the same way, or each poll ends in claim_mismatch.
QString challengeOf(const QString& verifier) {
    return QString::fromLatin1(
        QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// RSA PKCS#1 v1.5 with SHA-256, as the client checks the manifest.
bool signatureValid(const QByteArray& payload, const QByteArray& signature, const QString& publicKeyPath) {
    // A key file that cannot be opened counts as an invalid signature, so the test fails and does
    // not pass unnoticed.
    QFile file(publicKeyPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray pem = file.readAll();
    // The BIO reads straight from the memory of pem and makes no copy, so pem must live longer
    // than it. Declaring pem first ensures this, as locals are destroyed in reverse order.
    const std::unique_ptr<BIO, decltype(&BIO_free)> input(BIO_new_mem_buf(pem.constData(), int(pem.size())),
                                                          BIO_free);
    // Gives null if the text is not a PEM public key; the return below checks for that before the
    // key is used.
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        PEM_read_bio_PUBKEY(input.get(), nullptr, nullptr, nullptr), EVP_PKEY_free);
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // The comparison with 1 matters: OpenSSL returns 0 for a signature that does not fit, but may
    // return a negative value on other errors, which a plain truth test would take for success. No
    // padding is set, so the default for RSA keys applies, PKCS#1 v1.5.
    return key && context &&
           EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha256(), nullptr, key.get()) == 1 &&
           EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                            std::size_t(signature.size()),
                            reinterpret_cast<const unsigned char*>(payload.constData()),
                            std::size_t(payload.size())) == 1;
}

} // namespace

// Every test builds its own ServiceClient, with settings chosen for the desk it visits, so
// tickets, flows and read marks of one test are not seen by another.
class DesksTest : public QObject {
    Q_OBJECT

private slots:
    void googleSignInOnTheAuthorizationPage_data();
    void googleSignInOnTheAuthorizationPage();
    void googleFlowNeedsItsVerifier();
    void promotionLinksAndHandoffs();
    void registrationWithAPromotionProof();
    void experienceAndReadMarks();
    void feedbackTickets();
    void incidents();
    void updateManifestIsSigned_data();
    void updateManifestIsSigned();
    void accountRoutesNeedASignIn_data();
    void accountRoutesNeedASignIn();
};

void DesksTest::googleSignInOnTheAuthorizationPage_data() {
    QTest::addColumn<QString>("hint");
    QTest::addColumn<bool>("existing");
    QTest::newRow("new account, terms first") << "" << false;
    // The hint names the demo account, whose owner is not asked for the terms again.
    QTest::newRow("known address signs in at once") << "demo@zolte.local" << true;
}

// Plays both parties of the flow: the client, which starts it and polls, and the browser, which
// opens the authorization page between two polls. The poll's state goes from "pending" by way of
// "needs_terms", for a new address, to "completed".
void DesksTest::googleSignInOnTheAuthorizationPage() {
    QFETCH(QString, hint);
    QFETCH(bool, existing);
    ServiceSettings settings;
    settings.accounts = {demoAccount()};
    ServiceClient client(settings);
    const QJsonObject flow =
        client.post("account/google/start", {{"claim_challenge", challengeOf(kVerifier)}}).data();
    const QString flowId = flow.value("flow_id").toString();
    // QUuid turns text it cannot parse into the null id, so this checks the format as well as the
    // presence.
    QVERIFY(!QUuid(flowId).isNull());
    const QUrl address(flow.value("authorization_url").toString(),
                       QUrl::StrictMode); // as the client reads it
    QVERIFY(address.isValid());
    QCOMPARE(address.scheme(), "https");
    QCOMPARE(address.host(), "google.localhost");
    QCOMPARE(address.path(), "/o/oauth2/v2/auth");
    // The state parameter carries the flow id; it is the link by which the page finds the flow the
    // client is polling.
    QCOMPARE(QUrlQuery(address).queryItemValue("state"), flowId);
    // Sent unchanged until the terms are needed. Its termsAccepted is false, so the row with the
    // known address proves that an existing account completes without them.
    const QJsonObject poll{{"flow_id", flowId}, {"claim_verifier", kVerifier}, {"termsAccepted", false}};
    QCOMPARE(client.post("account/google/poll", poll).data().value("state").toString(), "pending");

    // Stands for the browser. The host google.localhost is dropped and just path and query are
    // requested from the same service, with the hint added to choose the address.
    const ServiceAnswer page = client.get(address.path() + "?" + address.query() + "&login_hint=" + hint);
    QCOMPARE(page.status, 200);
    QJsonObject answer = client.post("account/google/poll", poll).data();
    // "needs_terms" leaves the flow open: the same flow id and verifier are sent again, now with
    // the terms accepted, and that second poll creates the account.
    if (!existing) {
        QCOMPARE(answer, (QJsonObject{{"state", "needs_terms"}, {"email", "google.user@example.com"}}));
        QJsonObject accepted = poll;
        accepted.insert("termsAccepted", true);
        answer = client.post("account/google/poll", accepted).data();
    }
    QCOMPARE(answer.value("state").toString(), "completed");
    const QJsonObject session = answer.value("session").toObject();
    // 10001 is the demo account, so Google joined the account already there; 10002 is the next
    // free id, so a new one was made.
    QCOMPARE(session.value("accountId").toInteger(), existing ? 10001 : 10002);
    // An account created through Google has no password of its own, while the demo account keeps
    // the one it had.
    QCOMPARE(session.value("hasLocalPassword"), existing);
    client.token = session.value("accessToken").toString();
    QCOMPARE(client.get("account/wallet").status, 200);
    // The session is handed out once. After that even the right verifier is turned away.
    QCOMPARE(client.post("account/google/poll", poll).status, 403); // the flow is over
}

void DesksTest::googleFlowNeedsItsVerifier() {
    ServiceClient client;
    // Too short, and upper case, to be a digest as challengeOf() makes it, so the flow is refused
    // at the start.
    QCOMPARE(client.post("account/google/start", {{"claim_challenge", "ABC"}}).status, 422);
    const QString flowId = client.post("account/google/start", {{"claim_challenge", challengeOf(kVerifier)}})
                               .data()
                               .value("flow_id")
                               .toString();
    // Knowing the flow id is not enough. One extra character in the verifier changes its hash,
    // which then no longer fits the challenge given at the start.
    const ServiceAnswer stranger =
        client.post("account/google/poll", {{"flow_id", flowId}, {"claim_verifier", kVerifier + "x"}});
    QCOMPARE(stranger.status, 403);
    QCOMPARE(stranger.code(), "claim_mismatch");
    // Answers 200 although the verifier is wrong, but must cancel nothing. The poll further down
    // proves it: it still finds the flow and reports it as expired.
    QCOMPARE(client.post("account/google/cancel", {{"flow_id", flowId}, {"claim_verifier", kVerifier + "x"}})
                 .status,
             200);
    // Ten minutes are 600000 ms; the extra millisecond puts the clock just past the end of the
    // flow.
    client.advance(10 * 60 * 1000 + 1); // still there after the stranger's cancel, but expired now
    QCOMPARE(client.post("account/google/poll", {{"flow_id", flowId}, {"claim_verifier", kVerifier}}).data(),
             (QJsonObject{{"state", "expired"}}));
    // The authorization page must not bring an expired flow back, so its address is no longer
    // found.
    QCOMPARE(client.get("/o/oauth2/v2/auth?state=" + flowId).status, 404);
}

// Covers both kinds of proof the status route knows: a source from the settings, which matches at
// once, and a hand-off, which goes from "pending" to "matched" when its page is opened and to
// "expired" with time.
void DesksTest::promotionLinksAndHandoffs() {
    const QString source = QString(64, 'a');
    ServiceSettings settings;
    settings.promotionSources = {source};
    ServiceClient client(settings);
    QCOMPARE(client.post("account/promotion-handoff/status", {{"proof", source}}).data(),
             (QJsonObject{{"state", "matched"}}));
    // Well formed but not known: the answer is a 404 that still carries a state in its data. The
    // single "A" below does not have the form of a proof and gets 422.
    const ServiceAnswer unknown =
        client.post("account/promotion-handoff/status", {{"proof", QString(64, 'b')}});
    QCOMPARE(unknown.status, 404);
    QCOMPARE(unknown.data().value("state").toString(), "unknown");
    QCOMPARE(client.post("account/promotion-handoff/status", {{"proof", "A"}}).status, 422);

    const QJsonObject handoff = client.post("account/promotion-handoff").data();
    const QString proof = handoff.value("proof").toString();
    // The address is meant for a browser. The checks take it apart because the test requests just
    // its path from the service.
    const QUrl page(handoff.value("browser_url").toString());
    QVERIFY(
        QRegularExpression("^/next/api/site/app-registration/[a-f0-9-]{36}$").match(page.path()).hasMatch());
    QCOMPARE(page.host(), "localhost");
    QCOMPARE(
        client.post("account/promotion-handoff/status", {{"proof", proof}}).data().value("state").toString(),
        "pending");
    // This visit is what moves the hand-off on; the status calls before and after it are the same.
    QCOMPARE(client.get(page.path()).status, 200);
    QCOMPARE(
        client.post("account/promotion-handoff/status", {{"proof", proof}}).data().value("state").toString(),
        "matched");
    // Being matched does not stop the clock: a little over ten minutes after its start the
    // hand-off is expired all the same.
    client.advance(10 * 60 * 1000 + 1);
    QCOMPARE(
        client.post("account/promotion-handoff/status", {{"proof", proof}}).data().value("state").toString(),
        "expired");
}

void DesksTest::registrationWithAPromotionProof() {
    const QString source = QString(64, 'c');
    ServiceSettings settings;
    settings.promotionSources = {source};
    // With verification off the registration bodies below can leave out challenge_id and
    // email_code.
    settings.verificationRequired = false;
    ServiceClient client(settings);
    // Registers twice, with the configured source and with an unknown proof of the same form. The
    // unknown one must not block the registration, it just brings no gift: the wallets show 100
    // and 0.
    for (const QString& proof : {source, QString(64, 'd')}) {
        const QString email = proof == source ? "promoted@example.org" : "plain@example.org";
        const QJsonObject session = client
                                        .post("account/register", {{"identifier", email},
                                                                   {"password", "Abcdefg1"},
                                                                   {"termsAccepted", true},
                                                                   {"promotion_proof", proof}})
                                        .data();
        // Each round takes over the token of the account just made, so the wallet read next
        // belongs to that account.
        client.token = session.value("accessToken").toString();
        QCOMPARE(client.get("account/wallet").data().value("gift").toInteger(), proof == source ? 100 : 0);
    }
}

void DesksTest::experienceAndReadMarks() {
    ServiceSettings settings;
    settings.accounts = {demoAccount()};
    ServiceClient client(settings);
    QVERIFY(client.signIn("demo@zolte.local", "Zolte2026demo"));
    QJsonObject experience = client.get("account/client-experience?channel_catalog=1").data();
    QCOMPARE(experience.value("forms_enabled"), true);
    QCOMPARE(experience.value("support_enabled"), true);
    QCOMPARE(experience.value("contacts").toArray().first().toObject().value("id").toString(), "customer");
    QCOMPARE(experience.value("ticker").toArray().size(), 2);
    const QJsonArray items = experience.value("items").toArray();
    QCOMPARE(items.first().toObject().value("is_read"), false);
    // The id comes from the answer itself, so the test does not depend on how the announcements
    // are named.
    const QString id = items.first().toObject().value("id").toString();
    QCOMPARE(client.post("account/announcements/" + id + "/read").status, 200);
    // An id that no announcement has is reported, not silently marked as read.
    QCOMPARE(client.post("account/announcements/n-unknown/read").status, 404);
    // Fetched again because the object above is a copy of the earlier answer and does not change
    // with the mark.
    experience = client.get("account/client-experience?channel_catalog=1").data();
    QCOMPARE(experience.value("items").toArray().first().toObject().value("is_read"), true);
    // Marking one announcement must not touch the others, so the last one stays unread.
    QCOMPARE(experience.value("items").toArray().last().toObject().value("is_read"), false);
}

// Follows tickets from creation through the paged list to a follow-up message. The request keys
// matter throughout: a client may send the same request again and must not get a second ticket or
// message for it.
void DesksTest::feedbackTickets() {
    ServiceSettings settings;
    settings.accounts = {demoAccount()};
    ServiceClient client(settings);
    QVERIFY(client.signIn("demo@zolte.local", "Zolte2026demo"));
    // Lacks fields such as the category and is refused. The key "r0" must stay free, because the
    // first full ticket in the loop uses it.
    QCOMPARE(client.post("account/feedback", {{"request_key", "r0"}, {"title", "t"}, {"body", "x"}}).status,
             422);
    QStringList ids;
    // Six tickets are one more than a list page holds, so page 2 shows 6 - 5 = 1. Each is sent
    // twice, yet the total has to be 6, not 12.
    for (int i = 0; i < 6; ++i) {
        const QJsonObject ticket{{"request_key", QStringLiteral("r%1").arg(i)},
                                 {"category", "customer"},
                                 {"title", QStringLiteral("问题 %1").arg(i)},
                                 {"body", "画面卡顿"},
                                 {"contact", ""},
                                 {"client_version", "1.0.0"}};
        ids << client.post("account/feedback", ticket).data().value("id").toString();
        QCOMPARE(client.post("account/feedback", ticket).data().value("id").toString(),
                 ids.last()); // same key
        // Gives the tickets different times, so that their order in the list is certain. The
        // newest come first, which leaves the first ticket alone on page 2.
        client.advance(1000);
    }
    QJsonObject list = client.get("account/feedback?page=2&status=").data();
    QCOMPARE(list.value("total").toInt(), 6);
    QCOMPARE(list.value("page").toInt(), 2);
    QCOMPARE(list.value("items").toArray().size(), 1);
    QCOMPARE(list.value("items").toArray().first().toObject().value("id").toString(), ids.first());
    // None is open yet. The same query after the follow-up gives 1, which shows that the user's
    // message is what opens the ticket again.
    QCOMPARE(client.get("account/feedback?page=1&status=open").data().value("total").toInt(), 0);

    const QJsonObject follow{{"body", "补充一下"}, {"request_key", "f1"}};
    // Sent twice with one request key. Both answers are 200, but a second stored copy would raise
    // the total below from 3 to 4.
    QCOMPARE(client.post("account/feedback/" + ids[0] + "/messages", follow).status, 200);
    QCOMPARE(client.post("account/feedback/" + ids[0] + "/messages", follow).status, 200); // taken once
    const QJsonObject detail = client.get("account/feedback/" + ids[0] + "?page=3").data();
    // The three messages are the ticket's own text, an answer by staff and the follow-up. They
    // come one to a page, oldest first, so page 3 holds the follow-up and page 2 the staff answer.
    QCOMPARE(detail.value("total").toInt(), 3);
    QCOMPARE(detail.value("page").toInt(), 3);
    QCOMPARE(detail.value("items").toArray().first().toObject().value("body").toString(), "补充一下");
    QCOMPARE(detail.value("ticket").toObject().value("status").toString(), "open");
    QCOMPARE(client.get("account/feedback?page=1&status=open").data().value("total").toInt(), 1);
    QCOMPARE(client.get("account/feedback/" + ids[0] + "?page=2")
                 .data()
                 .value("items")
                 .toArray()
                 .first()
                 .toObject()
                 .value("author_role"),
             "staff");
}

void DesksTest::incidents() {
    ServiceSettings settings;
    settings.accounts = {demoAccount()};
    ServiceClient client(settings);
    QVERIFY(client.signIn("demo@zolte.local", "Zolte2026demo"));
    // Most fields are missing, so the report is refused. It must not be kept either, since the
    // count after the complete one is 1.
    QCOMPARE(client.post("account/incidents", {{"kind", "session_sample"}}).status, 422);
    // The metrics may be empty, but the object is sent along with the other fields.
    const QJsonObject record{{"event_id", "e-1"},     {"session_id", "s"},        {"version", "1.0.0"},
                             {"platform", "Windows"}, {"kind", "no_first_frame"}, {"metrics", QJsonObject()}};
    QCOMPARE(client.post("account/incidents", record).data(), (QJsonObject{{"accepted", true}}));
    // Reads the store of the service directly, because the answer just says that the report was
    // accepted.
    QCOMPARE(client.service.incidents().size(), 1);
    QCOMPARE(client.service.incidents().first().toObject().value("kind").toString(), "no_first_frame");
}

void DesksTest::updateManifestIsSigned_data() {
    QTest::addColumn<QString>("version");
    QTest::newRow("no update") << "";
    QTest::newRow("1.2.3 offered") << "1.2.3";
}

// Checks the signature first and then what the manifest offers. With an empty version there is
// nothing to download, but the manifest still has to be served and signed, so that "no update" can
// be verified too.
void DesksTest::updateManifestIsSigned() {
    QFETCH(QString, version);
    ServiceSettings settings;
    settings.offeredVersion = version;
    // ZOLTE_LOCAL_SERVICE_DIR has to be defined as a quoted string, since the compiler joins it
    // with the file name. The public key checked against below must belong to this private one.
    settings.updateKeyPath = QStringLiteral(ZOLTE_LOCAL_SERVICE_DIR "/update-private.pem");
    ServiceClient client(settings);
    const ServiceAnswer manifest = client.get("/updates/latest.json");
    QCOMPARE(manifest.status, 200);
    QCOMPARE(manifest.json.value("algorithm").toString(), "RSA-SHA256");
    QCOMPARE(manifest.json.value("key_id").toString(), "zolte-qt-rsa-2026-a");
    // The signature covers the decoded bytes, not the Base64 text, so the payload is decoded
    // before it is verified. The offer is then parsed from these very bytes, which keeps what is
    // read the same as what was signed.
    const QByteArray payload = QByteArray::fromBase64(manifest.json.value("payload").toString().toLatin1());
    QVERIFY(signatureValid(payload,
                           QByteArray::fromBase64(manifest.json.value("signature").toString().toLatin1()),
                           QStringLiteral(ZOLTE_LOCAL_SERVICE_DIR "/update-public.pem")));
    const QJsonObject offer = QJsonDocument::fromJson(payload).object();
    QCOMPARE(offer.value("product").toString(), "zolte-qt");
    QCOMPARE(offer.value("available"), !version.isEmpty());
    if (version.isEmpty()) {
        // The name an empty version would produce, with two dashes in a row. It must not lead to
        // an installer.
        QCOMPARE(client.get("/downloads/Zolte--Windows-x64-Setup.exe").status, 404);
        return;
    }
    const QString url = offer.value("url").toString();
    QCOMPARE(url, "https://localhost/downloads/Zolte-1.2.3-Windows-x64-Setup.exe");
    // Just the path is requested, as the host in the offer is meant for the real download.
    const ServiceAnswer installer = client.get(QUrl(url).path());
    QCOMPARE(installer.status, 200);
    // Size and digest in the signed offer must describe the bytes actually served; a client that
    // checks its download against them would reject it otherwise.
    QCOMPARE(installer.body.size(), offer.value("size").toInteger());
    QCOMPARE(
        QString::fromLatin1(QCryptographicHash::hash(installer.body, QCryptographicHash::Sha256).toHex()),
        offer.value("sha256").toString());
    // Only the offered version can be downloaded; a neighbouring number is not found.
    QCOMPARE(client.get("/downloads/Zolte-1.2.4-Windows-x64-Setup.exe").status, 404);
}

void DesksTest::accountRoutesNeedASignIn_data() {
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("route");
    // The names come from the pairs themselves, for example "GET account/wallet", so a failing row
    // shows its route. A new route that needs a sign-in belongs in this list.
    for (const auto& [method, route] : std::initializer_list<std::pair<const char*, const char*>>{
             {"GET", "account/wallet"},
             {"GET", "account/bills?page=1"},
             {"GET", "account/packages?validity_months=1&currency=CNY"},
             {"POST", "account/orders"},
             {"POST", "account/orders/x/checkout"},
             {"POST", "account/live/start"},
             {"POST", "account/live/heartbeat"},
             {"GET", "account/live/current"},
             {"GET", "account/reference-images/capabilities"},
             {"DELETE", "account/reference-images"},
             {"GET", "account/client-experience?channel_catalog=1"},
             {"POST", "account/feedback"},
             {"GET", "account/devices"},
             {"POST", "account/incidents"},
             {"POST", "account/logout"}})
        QTest::newRow(QByteArray(method) + ' ' + route) << QByteArray(method) << QString::fromLatin1(route);
}

// Sends every route without a body and without a token. The sign-in has to be checked before
// anything else: the order "x" does not exist and the feedback is empty, yet the answer must be
// 401, not 404 or 422.
void DesksTest::accountRoutesNeedASignIn() {
    QFETCH(QByteArray, method);
    QFETCH(QString, route);
    ServiceClient client;
    const ServiceAnswer answer = client.send(method, route);
    QCOMPARE(answer.status, 401);
    QCOMPARE(answer.code(), "unauthorized");
    // The same wording on each route, compared in full, so a changed text has to be changed here
    // as well.
    QCOMPARE(answer.message(), "登录已失效，请重新登录");
}

// Runs the slots without a display. The moc output follows because the class with Q_OBJECT is
// declared in this .cpp file.
QTEST_GUILESS_MAIN(DesksTest)
#include "desks_test.moc"
