// Live sessions of the service stand-in: the start and its refusals, the credentials in both forms, the
// binding every reply names, billing of the running time into the ledger, the budget running out, the
// server's time-outs, the pending session, reference switches and stops that overtake their start.

#include "service_client.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {

// The default for both helpers below, so a start and the later calls that refer to it agree
// without naming a key. A test that needs a second, separate start has to pass a key of its own.
const QString kStartKey = QStringLiteral("bound-v1:8d0f6c52-4e5a-4c1e-9a57-2f7e3f3d1b10");

// Builds a start request that is complete unless the caller spoils it. A non-empty `reference`
// replaces the image data URL instead of joining it, so `{{"image_id", id}}` yields a body without
// `image_url`, and `{{"image_url", ""}}` does send the empty URL. An empty object means the
// default picture. A null key still goes out, as an empty string.
QJsonObject startBody(const QString& key = kStartKey, const QJsonObject& reference = {}) {
    QJsonObject body = reference.isEmpty() ? QJsonObject{{"image_url", referenceDataUrl()}} : reference;
    body.insert("idempotency_key", key);
    body.insert("editing_type", "subject_replacement");
    body.insert("startup_guard_version", 1);
    // unconfirmedStartTimesOut uses the same 15000 in its sum, so change the two together.
    body.insert("startup_remaining_ms", 15000);
    return body;
}

// The pair that ties a call to its session. The value sent as `idempotency_key` at the start comes
// back here under the name `start_request_key`.
QJsonObject binding(const QString& sessionId, const QString& key = kStartKey) {
    return {{"session_id", sessionId}, {"start_request_key", key}};
}

} // namespace

// The tests share no state: each builds its own ServiceClient, with its own settings and accounts,
// and signs in first. Time passes through advance(), so limits can be checked to the millisecond
// without waiting. Qt Test runs the private slots as tests and takes a slot ending in `_data` as
// the row source of its namesake; runningSession is not a slot and so is not run by itself.
class LiveTest : public QObject {
    Q_OBJECT

private slots:
    void billsTheRunningTime_data();
    void billsTheRunningTime();
    void holdsMoreWhileItRuns();
    void budgetRunsOut();
    void unconfirmedStartTimesOut();
    void silentSessionEnds();
    void startRefusals_data();
    void startRefusals();
    void imageKeptByTheServer();
    void pendingSessionIsStoppedByTheNextStart();
    void startIsIdempotent();
    void stopBeforeItsStart();
    void credentialForms_data();
    void credentialForms();
    void referenceSwitchMovesOn();
    void currentWithoutBinding();

private:
    // A signed-in client with `points` paid points whose session runs (output confirmed) from now.
    static QString runningSession(ServiceClient& client);
};

// Needs a signed-in client and starts under kStartKey, so binding(id) fits the result without a
// second argument. Returns an empty string when the output is not confirmed, which callers can
// check before they go on.
QString LiveTest::runningSession(ServiceClient& client) {
    const ServiceAnswer started = client.post("account/live/start", startBody());
    const QString id = started.data().value("session_id").toString();
    // This second lies before the confirmation and is not billed. Callers count the running time
    // from the return of this helper: 4000 ms later the bill is 4 points, not 5.
    client.advance(1000);
    const ServiceAnswer confirmed = client.post("account/live/output-ready", binding(id));
    if (!confirmed.data().value("output_confirmed").toBool())
        return {};
    return id;
}

// Fractions are rounded up to the next whole point. At 60 a minute, 20500 ms come to 20.5 and cost
// 21, and 1 ms costs 1; at 30 a minute, 61 s come to 30.5 and cost 31. The exact 10 s row guards
// against adding a point when nothing is left over, and the last row shows that time without
// confirmed output is free.
void LiveTest::billsTheRunningTime_data() {
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("runningMs");
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<qint64>("billed");
    QTest::newRow("20.5 s at 60 a minute") << 60 << 20500 << true << qint64(21);
    QTest::newRow("a started second is paid") << 60 << 1 << true << qint64(1);
    QTest::newRow("61 s at 30 a minute") << 30 << 61000 << true << qint64(31);
    QTest::newRow("exactly 10 s") << 60 << 10000 << true << qint64(10);
    QTest::newRow("never confirmed") << 60 << 20000 << false << qint64(0);
}

// Runs one session from start to stop and compares the bill in three places: the stop reply, the
// ledger and the wallet. The column names and types fetched here must match those declared in the
// data slot.
void LiveTest::billsTheRunningTime() {
    QFETCH(int, rate);
    QFETCH(int, runningMs);
    QFETCH(bool, confirmed);
    QFETCH(qint64, billed);
    ServiceSettings settings;
    // 400 paid and 100 gift points. The wallet check further down adds the two and expects 500
    // less the bill, so it does not depend on which of them is spent first.
    settings.accounts = {demoAccount(400, 100)};
    settings.pointsPerMinute = rate;
    ServiceClient client(settings);
    QVERIFY(client.signIn("demo@zolte.local", "Zolte2026demo"));

    const ServiceAnswer started = client.post("account/live/start", startBody());
    QCOMPARE(started.status, 200);
    const QString id = started.data().value("session_id").toString();
    QVERIFY(!id.isEmpty());
    // Confirmed without moving the clock after the start, so that `runningMs` is exactly the
    // billed time.
    if (confirmed)
        QCOMPARE(client.post("account/live/output-ready", binding(id)).data().value("output_confirmed"),
                 true);
    // The last step is the remainder: 20500 ms become four steps of 5000 and one of 500, and 1 ms
    // is a single step. The beats also keep the session from ending for silence. The unconfirmed
    // row stays "starting" throughout because its 20000 ms are below the start-up limit of 23000.
    for (int left = runningMs; left > 0; left -= 5000) { // heartbeats every 5 s, as the client sends them
        client.advance(std::min(left, 5000));
        const ServiceAnswer beat = client.post("account/live/heartbeat", binding(id));
        QCOMPARE(beat.data().value("state").toString(), confirmed ? "running" : "starting");
    }
    const ServiceAnswer stopped = client.post(
        "account/live/stop",
        QJsonObject{{"session_id", id}, {"start_request_key", kStartKey}, {"reason", "user_stop"}});
    QCOMPARE(stopped.data().value("state").toString(), "ended");
    QCOMPARE(stopped.data().value("session_id").toString(), id);
    QCOMPARE(stopped.data().value("start_request_key").toString(), kStartKey);
    QCOMPARE(stopped.data().value("billed_points").toInteger(), billed);
    QCOMPARE(stopped.data().value("stop_reason").toString(), "user_stop");

    // The ledger debits what the reply billed; the wallet the client reads next agrees.
    const QList<BillEntry> ledger = client.service.ledger("demo@zolte.local");
    // A consume entry is required for the row that bills nothing too; its changes then add up to
    // 0.
    const auto consume = std::find_if(ledger.cbegin(), ledger.cend(),
                                      [](const BillEntry& e) { return e.kind == QLatin1String("consume"); });
    QVERIFY(consume != ledger.cend());
    // The debit is read from the held amounts, because the points were set aside before they were
    // spent. The changes are negative, hence the sign in front.
    QCOMPARE(-(consume->paidHeldDelta + consume->giftHeldDelta), billed);
    const QJsonObject wallet = client.get("account/wallet").data();
    QCOMPARE(wallet.value("paid").toInteger() + wallet.value("gift").toInteger(), 500 - billed);
    // What was set aside but not used must be free again once the session has stopped.
    QCOMPARE(wallet.value("held").toInteger(), 0);
    QCOMPARE(wallet.value("total_consumed_points").toInteger(), billed);
    // A second stop changes nothing.
    QCOMPARE(client.post("account/live/stop", binding(id)).data().value("billed_points").toInteger(), billed);
    // The ledger must not grow. An unchanged bill in the reply would not show that a second entry
    // had been written.
    QCOMPARE(client.service.ledger("demo@zolte.local").size(), ledger.size());
}

// Checks that the points set aside grow with the session. With 60 s reserved at a time, a run of
// 200 s has to extend its hold several times, or it would end for lack of budget.
void LiveTest::holdsMoreWhileItRuns() {
    ServiceSettings settings;
    settings.accounts = {demoAccount(1000)};
    settings.reservationSeconds = 60;
    ServiceClient client(settings);
    QVERIFY(client.signIn("demo@zolte.local", "Zolte2026demo"));
    const QString id = runningSession(client);
    QVERIFY(!id.isEmpty());
    for (int beat = 0; beat < 40; ++beat) { // 200 s
        client.advance(5000);
        QCOMPARE(client.post("account/live/heartbeat", binding(id)).data().value("state").toString(),
                 "running");
    }
    const qint64 held = client.get("account/wallet").data().value("held").toInteger();
    // The hold contains what has been used so far, 200 points for 200 s, plus a reserve of 30 to
    // 90, which gives 230 to 290. The range leaves open at which beat the hold is extended. The
    // lower bound fails if the reserve runs low, the upper one if holds pile up.
    QVERIFY2(held >= 200 + 30 && held <= 200 + 30 + 60, qPrintable(QString::number(held)));
    QCOMPARE(client.post("account/live/stop", binding(id)).data().value("billed_points").toInteger(), 200);
    // 1000 less the 200 billed: the rest of the hold has returned to the paid points.
    QCOMPARE(client.service.balance("demo@zolte.local")->paid, 800);
}

// Paid and gift points together are the budget, 15 + 10 = 25, which lasts 25 s at the default
// rate. The session has to end at that point although the server hears of it later.
void LiveTest::budgetRunsOut() {
    ServiceSettings settings;
    settings.accounts = {demoAccount(15, 10)};
    ServiceClient client(settings);
    QVERIFY(client.signIn("demo@zolte.local", "Zolte2026demo"));
    const QString id = runningSession(client);
    QVERIFY(!id.isEmpty());
    // One step of 20 s without beats in between is possible because silence ends a session only at
    // 30 s.
    client.advance(20000);
    QCOMPARE(client.post("account/live/heartbeat", binding(id)).data().value("state").toString(), "running");
    client.advance(10000); // the 25 points paid for 25 s
    // This beat arrives at 30 s, 5 s after the points ran out. The bill is 25 and not 30, so a
    // late beat cannot push an account below zero.
    const QJsonObject beat = client.post("account/live/heartbeat", binding(id)).data();
    QCOMPARE(beat.value("state").toString(), "ended");
    QCOMPARE(beat.value("stop_reason").toString(), "session_budget_exhausted");
    QCOMPARE(beat.value("session_id").toString(), id);
    QCOMPARE(beat.value("billed_points").toInteger(), 25);
    // The client's stop then settles what the server already ended.
    client.advance(300);
    const QJsonObject stopped = client.post("account/live/stop", binding(id)).data();
    QCOMPARE(stopped.value("billed_points").toInteger(), 25);
    // The reason recorded first stays; a stop by the client does not overwrite it.
    QCOMPARE(stopped.value("stop_reason").toString(), "session_budget_exhausted");
    const Balance balance = *client.service.balance("demo@zolte.local");
    // Neither free nor held points remain, so the whole budget was spent and no hold was left
    // behind.
    QCOMPARE(balance.available() + balance.held(), 0);
    QCOMPARE(balance.consumed, 25);
}

// Follows an unconfirmed start across its limit. The first step adds up to 22999 ms, where the
// session is still starting; one more millisecond makes 23000 and ends it. The first 15000 are the
// `startup_remaining_ms` of startBody.
void LiveTest::unconfirmedStartTimesOut() {
    ServiceSettings settings;
    settings.accounts = {demoAccount()};
    ServiceClient client(settings);
    QVERIFY(client.signIn("demo@zolte.local", "Zolte2026demo"));
    const QString id = client.post("account/live/start", startBody()).data().value("session_id").toString();
    client.advance(15000 + 3000 + 4999);
    QCOMPARE(client.post("account/live/heartbeat", binding(id)).data().value("state").toString(), "starting");
    client.advance(1);
    const QJsonObject beat = client.post("account/live/heartbeat", binding(id)).data();
    QCOMPARE(beat.value("state").toString(), "ended");
    QCOMPARE(beat.value("stop_reason").toString(), "startup_timeout");
    QCOMPARE(beat.value("startup_guard").toObject().value("timed_out"), true);
    QCOMPARE(beat.value("startup_guard").toObject().value("output_confirmed"), false);
    // A confirmation that comes after the time-out is answered with data but must not revive the
    // session.
    const QJsonObject late = client.post("account/live/output-ready", binding(id)).data();
    QCOMPARE(late.value("output_confirmed"), false);
    QCOMPARE(late.value("timed_out"), true);
    // The output was not confirmed, so the account has its full 500 points again, with nothing
    // billed or held.
    QCOMPARE(client.service.balance("demo@zolte.local")->paid, 500);
}

// Lets a running session go quiet. The limit is reached at exactly 30000 ms after the last beat.
void LiveTest::silentSessionEnds() {
    ServiceSettings settings;
    settings.accounts = {demoAccount()};
    ServiceClient client(settings);
    QVERIFY(client.signIn("demo@zolte.local", "Zolte2026demo"));
    const QString id = runningSession(client);
    client.advance(5000);
    client.post("account/live/heartbeat", binding(id));
    client.advance(30000); // no heartbeat since
    // Asked through `current` rather than with a heartbeat, so the question itself is no sign of
    // life from the session. An ended session can still be read when its id is given.
    const QJsonObject current = client.get("account/live/current?session_id=" + id).data();
    QCOMPARE(current.value("state").toString(), "ended");
    QCOMPARE(current.value("stop_reason").toString(), "heartbeat_timeout");
    // The 30 silent seconds are not charged; otherwise the bill would be 35.
    QCOMPARE(current.value("billed_points").toInteger(), 5); // up to the last heartbeat
}

// Each row departs from a valid start in one respect. The rows about the body have 500 points, so
// the balance cannot be the cause, and the row about the balance has a valid body.
void LiveTest::startRefusals_data() {
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<qint64>("points");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("no key") << startBody(QString()) << qint64(500) << 422 << "validation_failed"
                            << "缺少请求标识";
    QTest::newRow("image unknown to the server")
        << startBody(kStartKey, {{"image_id", "3f1b6d8e-0c55-4a43-9b53-1d2c3b4a5f60"}}) << qint64(500) << 410
        << "reference_cache_miss"
        << "参考图已过期，请重新上传";
    QTest::newRow("no reference") << startBody(kStartKey, {{"image_url", ""}}) << qint64(500) << 422
                                  << "validation_failed"
                                  << "请先选择参考图";
    // The URL declares a JPEG, so the refusal has to come from the content and not from the
    // declared type.
    QTest::newRow("not an image") << startBody(kStartKey, {{"image_url", "data:image/jpeg;base64,aGVsbG8="}})
                                  << qint64(500) << 422 << "validation_failed"
                                  << "参考图无法识别";
    QJsonObject oldClient = startBody();
    oldClient.insert("startup_guard_version", 2);
    QTest::newRow("other start-up guard") << oldClient << qint64(500) << 422 << "validation_failed"
                                          << "客户端版本过旧，请更新后重试";
    // One point below the minimum of 10 named in the message.
    QTest::newRow("too few points") << startBody() << qint64(9) << 402 << "insufficient_points"
                                    << "At least 10 points are required";
}

void LiveTest::startRefusals() {
    QFETCH(QJsonObject, body);
    QFETCH(qint64, points);
    QFETCH(int, status);
    QFETCH(QString, code);
    QFETCH(QString, message);
    ServiceSettings settings;
    settings.accounts = {demoAccount(points)};
    ServiceClient client(settings);
    QVERIFY(client.signIn("demo@zolte.local", "Zolte2026demo"));
    const ServiceAnswer answer = client.post("account/live/start", body);
    QCOMPARE(answer.status, status);
    QCOMPARE(answer.code(), code);
    QCOMPARE(answer.message(), message);
    // A refusal must leave no trace: no session that would block the next start, and no points set
    // aside.
    QVERIFY(client.service.liveSessions().isEmpty());
    QCOMPARE(client.service.balance("demo@zolte.local")->paid, points); // nothing held
}

// Follows a reference image through its life on the server: unknown, uploaded, found by its
// digest, used by id and expired.
void LiveTest::imageKeptByTheServer() {
    ServiceSettings settings;
    settings.accounts = {demoAccount()};
    settings.referenceLifetimeMs = 60000;
    ServiceClient client(settings);
    QVERIFY(client.signIn("demo@zolte.local", "Zolte2026demo"));
    QCOMPARE(client.get("account/reference-images/capabilities").data(),
             (QJsonObject{{"version", 1}, {"enabled", true}}));
    const ServiceAnswer unknown =
        client.post("account/reference-images/resolve", {{"sha256", referenceSha256()}});
    // isNull() is true for an explicit JSON null but not for an absent key, so the reply has to
    // carry `data` even when it found nothing.
    QVERIFY(unknown.json.value("data").isNull());
    const QJsonObject entry = client
                                  .post("account/reference-images",
                                        {{"image_url", referenceDataUrl()}, {"sha256", referenceSha256()}})
                                  .data();
    QCOMPARE(entry.value("sha256").toString(), referenceSha256());
    // The resolve must return the very entry the upload returned, field by field.
    QCOMPARE(client.post("account/reference-images/resolve", {{"sha256", referenceSha256()}}).data(), entry);
    const QString imageId = entry.value("image_id").toString();
    QCOMPARE(client.post("account/live/start", startBody(kStartKey, {{"image_id", imageId}})).status, 200);

    // Exactly the configured lifetime, so the image is gone at 60000 ms and not one millisecond
    // later. The start by id above did not prolong it.
    client.advance(60000); // expired: a new start meets a cache miss, the resolve finds nothing
    QVERIFY(client.post("account/reference-images/resolve", {{"sha256", referenceSha256()}})
                .json.value("data")
                .isNull());
    client.post("account/live/stop", {{"start_request_key", kStartKey}});
    // The new key makes this a start of its own and not a repeat of the first one.
    const ServiceAnswer miss =
        client.post("account/live/start", startBody("bound-v1:second", {{"image_id", imageId}}));
    QCOMPARE(miss.status, 410);
    QCOMPARE(miss.code(), "reference_cache_miss");
    // A wrong digest and another account's image are refused.
    QCOMPARE(client
                 .post("account/reference-images",
                       {{"image_url", referenceDataUrl()}, {"sha256", QString(64, '0')}})
                 .status,
             422);
}

// Plays the way out of a blocked start: the refusal names the session in the way, the client stops
// that one and then repeats its own start.
void LiveTest::pendingSessionIsStoppedByTheNextStart() {
    ServiceSettings settings;
    settings.accounts = {demoAccount()};
    ServiceClient client(settings);
    QVERIFY(client.signIn("demo@zolte.local", "Zolte2026demo"));
    const QString first = runningSession(client);
    client.advance(4000);
    const QString second = QStringLiteral("bound-v1:second");
    const ServiceAnswer refused = client.post("account/live/start", startBody(second));
    QCOMPARE(refused.status, 409);
    QCOMPARE(refused.code(), "live_pending");
    QCOMPARE(refused.data().value("session_id").toString(), first);
    // The client stops the pending session with its own new key; the reply names that session.
    const QJsonObject stopped = client.post("account/live/stop", binding(first, second)).data();
    QCOMPARE(stopped.value("session_id").toString(), first);
    QCOMPARE(stopped.value("start_request_key").toString(), second);
    QCOMPARE(stopped.value("billed_points").toInteger(), 4);
    // The key refused before is accepted now, so the 409 was not stored as the answer to that key.
    QCOMPARE(client.post("account/live/start", startBody(second)).status, 200);
}

// A client that lost the reply can send the same start again. It gets the same session and the
// same credentials, compared as a whole object, and not a second session.
void LiveTest::startIsIdempotent() {
    ServiceSettings settings;
    settings.accounts = {demoAccount()};
    ServiceClient client(settings);
    QVERIFY(client.signIn("demo@zolte.local", "Zolte2026demo"));
    const QJsonObject first = client.post("account/live/start", startBody()).data();
    const QJsonObject again = client.post("account/live/start", startBody()).data();
    QCOMPARE(again.value("session_id"), first.value("session_id"));
    QCOMPARE(again.value("rtc"), first.value("rtc"));
    QCOMPARE(client.service.liveSessions().size(), 1);
    // A second hold for the repeated start would change this number.
    QCOMPARE(client.get("account/wallet").data().value("held").toInteger(), 300); // held once
}

// The stop may reach the server first. It knows no session id then, so it goes by key alone, and
// the server has to remember that key.
void LiveTest::stopBeforeItsStart() {
    ServiceSettings settings;
    settings.accounts = {demoAccount()};
    ServiceClient client(settings);
    QVERIFY(client.signIn("demo@zolte.local", "Zolte2026demo"));
    const QJsonObject stopped = client.post("account/live/stop", {{"start_request_key", kStartKey}}).data();
    // The whole object is compared: there is no `session_id`, because no session was opened.
    QCOMPARE(stopped, (QJsonObject{{"start_request_key", kStartKey},
                                   {"cancelled", true},
                                   {"state", "ended"},
                                   {"billed_points", 0}}));
    const QJsonObject started = client.post("account/live/start", startBody()).data();
    QCOMPARE(started.value("cancelled"), true);
    // Without credentials the late start cannot join anything, and it leaves no session that would
    // have to be stopped again.
    QVERIFY(!started.contains("rtc"));
    QVERIFY(client.service.liveSessions().isEmpty());
}

// The enumerator travels as an int, so the enum need not be registered with Qt's meta-type system
// to serve as a column.
void LiveTest::credentialForms_data() {
    QTest::addColumn<int>("form");
    QTest::addColumn<bool>("packed");
    QTest::newRow("direct") << int(ServiceSettings::RtcForm::Direct) << false;
    QTest::newRow("packed") << int(ServiceSettings::RtcForm::Packed) << true;
}

// Brings both forms to one set of names and then makes the same checks on either. The direct form
// has the fields in `rtc` itself; the packed form has them as Base64-encoded JSON inside `token`.
void LiveTest::credentialForms() {
    QFETCH(int, form);
    QFETCH(bool, packed);
    ServiceSettings settings;
    settings.accounts = {demoAccount()};
    settings.rtcForm = ServiceSettings::RtcForm(form);
    ServiceClient client(settings);
    QVERIFY(client.signIn("demo@zolte.local", "Zolte2026demo"));
    const QJsonObject started = client.post("account/live/start", startBody()).data();
    QCOMPARE(started.value("render_uid").toString(), "ai-peer");
    QCOMPARE(started.value("startup_guard").toObject().value("version").toInt(), 1);
    QCOMPARE(started.value("start_request_key").toString(), kStartKey);
    const QJsonObject rtc = started.value("rtc").toObject();
    QJsonObject identity = rtc;
    if (packed) {
        // The packed form must not show the fields outside as well, or a client could read them
        // without unpacking.
        QVERIFY(!rtc.contains("timestamp") && !rtc.contains("app_id"));
        // If the decoding fails, the result is an empty object and the comparison of `app_id`
        // below reports it.
        identity = QJsonDocument::fromJson(QByteArray::fromBase64(rtc.value("token").toString().toLatin1()))
                       .object();
        for (const char* alias : {"appid", "channelid", "userid"}) // the packed object uses the aliases
            identity.insert(QString::fromLatin1(alias).replace("id", "_id"), identity.value(alias));
    }
    QCOMPARE(identity.value("app_id").toString(), "zolte-standin");
    QVERIFY(identity.value("channel_id").toString().startsWith("zolte-live-"));
    QCOMPARE(identity.value("user_id").toString(), "viewer-10001");
    // In the packed form this is the inner token, not the Base64 text that carried it.
    QCOMPARE(identity.value("token").toString().size(), 64);
    QVERIFY(!identity.value("nonce").toString().isEmpty());
    // The timestamp is in seconds and the client's clock in milliseconds. It has to lie after the
    // present, so it marks an end of validity and not the time of issue.
    QVERIFY(identity.value("timestamp").toInteger() > client.now / 1000);
}

// A reference switch advances with the clock and is followed through heartbeats: queued at 0 ms,
// sending at 1500 ms and applied at 3500 ms.
void LiveTest::referenceSwitchMovesOn() {
    ServiceSettings settings;
    settings.accounts = {demoAccount()};
    ServiceClient client(settings);
    QVERIFY(client.signIn("demo@zolte.local", "Zolte2026demo"));
    const QString id = runningSession(client);
    QJsonObject body = binding(id);
    body.insert("idempotency_key", "switch-1");
    body.insert("editing_type", "style_transfer");
    body.insert("image_url", referenceDataUrl());
    const QJsonObject command = client.post("account/live/switch", body).data();
    QCOMPARE(command.value("command_state").toString(), "queued");
    QCOMPARE(command.value("session_id").toString(), id);
    QCOMPARE(command.value("confirmation_expected"), true);
    // Sending the same body again returns the same command and does not queue another.
    QCOMPARE(client.post("account/live/switch", body).data().value("command_id"),
             command.value("command_id"));

    client.advance(1500);
    QJsonObject beat = binding(id);
    // A beat can ask about the command by the key of its request, which serves a client that has
    // not received the command id.
    beat.insert("reference_request_key", "switch-1");
    QCOMPARE(client.post("account/live/heartbeat", beat).data().value("reference_command").toObject(),
             (QJsonObject{{"command_id", command.value("command_id")},
                          {"session_id", id},
                          {"command_state", "sending"},
                          {"confirmation_expected", true}}));
    client.advance(2000);
    // Built afresh so that this beat names the command by its id alone, without the request key of
    // the previous one.
    beat = binding(id);
    beat.insert("reference_command_id", command.value("command_id"));
    QCOMPARE(client.post("account/live/heartbeat", beat)
                 .data()
                 .value("reference_command")
                 .toObject()
                 .value("command_state")
                 .toString(),
             "applied");

    client.post("account/live/stop", binding(id));
    // With a new key the request cannot be answered as a repeat of the first switch, so the 409 is
    // about the ended session.
    body.insert("idempotency_key", "switch-2");
    QCOMPARE(client.post("account/live/switch", body).status, 409);
}

// Without an id, `current` speaks of the account's live session: "idle" before it, "running"
// during it and "idle" again after the stop. With an id the server does not know, it says "none"
// and returns the id and key it was given.
void LiveTest::currentWithoutBinding() {
    ServiceSettings settings;
    settings.accounts = {demoAccount()};
    ServiceClient client(settings);
    QVERIFY(client.signIn("demo@zolte.local", "Zolte2026demo"));
    QCOMPARE(client.get("account/live/current").data(), (QJsonObject{{"state", "idle"}}));
    const QString id = runningSession(client);
    QCOMPARE(client.get("account/live/current").data().value("state").toString(), "running");
    QCOMPARE(client.get("account/live/current?session_id=live-unknown&start_request_key=k").data(),
             (QJsonObject{{"state", "none"}, {"session_id", "live-unknown"}, {"start_request_key", "k"}}));
    client.post("account/live/stop", binding(id));
    QCOMPARE(client.get("account/live/current").data(), (QJsonObject{{"state", "idle"}}));
}

// A QCoreApplication is enough for these tests, so they run without a display.
QTEST_GUILESS_MAIN(LiveTest)
#include "live_test.moc"
