/*
 * Runs live sessions against points held in the wallet: a start reserves a first chunk, the output
 * confirmation sets the billed clock going, heartbeats prove the client is there and top the
 * reservation up, and each ending passes through one settlement. The handlers do not test
 * deadlines themselves; advance has to be called with the current time for time-outs and spent
 * budgets to take effect. Ended sessions stay in the table, so a late or repeated request still
 * gets the final bill. Start keys stopped too early are remembered apart from the sessions.
 */
#include "service/live_desk.h"

#include "service/service_reply.h"

#include <QLoggingCategory>
#include <algorithm>

Q_LOGGING_CATEGORY(liveLog, "zolte.standin.live")

LiveDesk::LiveDesk(const ServiceSettings& settings, WalletBook& wallets, const ReferenceStore& references)
    : m_settings(settings)
    , m_tariff(settings)
    , m_wallets(wallets)
    , m_references(references) {}

void LiveDesk::addRoutes(RouteTable& routes) {
    using Access = RouteTable::Access;
    // The handlers use call.account without a null check, so these routes depend on account
    // access.
    routes.add("POST", QStringLiteral("account/live/start"), Access::Account, this, &LiveDesk::start);
    routes.add("POST", QStringLiteral("account/live/output-ready"), Access::Account, this,
               &LiveDesk::outputReady);
    routes.add("POST", QStringLiteral("account/live/heartbeat"), Access::Account, this, &LiveDesk::heartbeat);
    routes.add("POST", QStringLiteral("account/live/switch"), Access::Account, this,
               &LiveDesk::switchReference);
    routes.add("POST", QStringLiteral("account/live/stop"), Access::Account, this, &LiveDesk::stop);
    routes.add("GET", QStringLiteral("account/live/current"), Access::Account, this, &LiveDesk::current);
}

// The pointer leads into the hash and may be invalid once another session is inserted.
const LiveSession* LiveDesk::session(const QString& id) const {
    const auto found = m_sessions.constFind(id);
    return found == m_sessions.cend() ? nullptr : &*found;
}

// Sessions are ended in place and not removed, so the loop can safely go on over the same hash.
void LiveDesk::advance(qint64 now) {
    for (LiveSession& session : m_sessions)
        if (!session.ended())
            endDue(session, now);
}

// ---- Billing ----

qint64 LiveDesk::billedUntil(const LiveSession& session, qint64 at) const {
    // Time before the output confirmation is free: a session stopped while starting costs 0
    // points.
    if (session.runningSinceMs < 0)
        return 0;
    // The bill is capped at what is held. At 60 points a minute, 90.5 s cost 91 points; with 60
    // held the result is 60.
    return std::min(session.held.total(), m_tariff.pointsFor(at - session.runningSinceMs));
}

// Holds another chunk of the account's points while the held ones would run out soon.
void LiveDesk::hold(LiveSession& session, qint64 now) {
    // A session that is still starting lives on its first chunk; its clock has not begun, so there
    // is no use to measure.
    if (!session.running())
        return;
    const qint64 used = m_tariff.pointsFor(now - session.runningSinceMs);
    // Example at 60 points a minute with 300 held: the threshold is 30 points. At 270,000 ms 270
    // are used and the remaining 30 suffice; one millisecond later 271 are used, 29 remain and
    // another chunk is reserved. It loops because one chunk may not cover a long gap between
    // calls.
    while (session.held.total() - used < m_tariff.pointsFor(kExtendBeforeMs)) {
        const Reservation more =
            m_wallets.reserve(session.account, m_tariff.reservationPoints(), session.id, now);
        // An empty reservation must leave the loop, which could otherwise spin forever. The
        // session then runs on until its held points are spent.
        if (more.total() == 0)
            return;
        // Paid and gift points are added separately because the settlement receives the whole
        // reservation, not just its total.
        session.held.paid += more.paid;
        session.held.gift += more.gift;
    }
}

void LiveDesk::endDue(LiveSession& session, qint64 now) {
    // An unconfirmed start-up ends at its own deadline, not at the time of this call, and is
    // billed nothing.
    if (!session.running()) {
        if (now >= session.confirmByMs)
            end(session, session.confirmByMs, QStringLiteral("startup_timeout"), 0);
        return;
    }
    const qint64 silentEnd = session.lastSeenMs + m_settings.heartbeatGraceMs;
    // No more points are taken for a client that has been silent for the whole grace period.
    if (now < silentEnd)
        hold(session, now);
    // This has to follow the top-up, which can raise the held total; taken earlier, it would end
    // sessions that could still be extended. With 300 points held at 60 a minute the budget lasts
    // 300,000 ms from the confirmation.
    const qint64 budgetEnd = session.runningSinceMs + m_tariff.msFor(session.held.total());
    // When both limits have passed, the earlier one gives the reason, and a tie goes to the
    // budget. Silence is billed only up to the last sign of life: last seen 40 s into the run with
    // a grace of 20 s, the session ends at 60 s but pays for 40 s.
    if (budgetEnd <= now && budgetEnd <= silentEnd)
        end(session, budgetEnd, QStringLiteral("session_budget_exhausted"), session.held.total());
    else if (silentEnd <= now)
        end(session, silentEnd, QStringLiteral("heartbeat_timeout"),
            billedUntil(session, session.lastSeenMs));
}

// Callers must make sure the session has not ended yet, because a second call would settle the
// same reservation again. `at` may lie in the past when a deadline is noticed late.
void LiveDesk::end(LiveSession& session, qint64 at, const QString& reason, qint64 billed) {
    session.endedMs = at;
    session.stopReason = reason;
    // The clamp keeps the settlement within the reservation, whatever the caller worked out.
    session.billedPoints = std::clamp<qint64>(billed, 0, session.held.total());
    m_wallets.settle(session.account, session.held, session.billedPoints, session.id, at);
    qCInfo(liveLog).noquote() << "session" << session.id << "ended:" << reason << "- billed"
                              << session.billedPoints << "of" << session.held.total() << "held points";
}

// ---- Sessions ----

LiveSession* LiveDesk::find(qint64 account, const QString& sessionId, const QString& startKey) {
    // An id takes precedence: if it is unknown or belongs to another account the result is null,
    // and the start key is not tried.
    if (!sessionId.isEmpty()) {
        const auto found = m_sessions.find(sessionId);
        return found != m_sessions.end() && found->account == account ? &*found : nullptr;
    }
    // Ended sessions match too, which is what lets a repeated request reach its old session. An
    // empty key matches nothing.
    for (LiveSession& session : m_sessions)
        if (!startKey.isEmpty() && session.account == account && session.startKey == startKey)
            return &session;
    return nullptr;
}

// One result is enough, since a start is refused while the account has an unended session.
LiveSession* LiveDesk::unended(qint64 account) {
    for (LiveSession& session : m_sessions)
        if (session.account == account && !session.ended())
            return &session;
    return nullptr;
}

// The caller's key is echoed when there is one, otherwise the session's own. The bill and the
// reason appear only after the end, as they are not set before it.
QJsonObject LiveDesk::bindingJson(const LiveSession& session, const QString& startKey) const {
    QJsonObject binding{
        {QStringLiteral("session_id"), session.id},
        {QStringLiteral("start_request_key"), startKey.isEmpty() ? session.startKey : startKey},
        {QStringLiteral("state"), session.state()}};
    if (session.ended()) {
        binding.insert(QStringLiteral("billed_points"), session.billedPoints);
        binding.insert(QStringLiteral("stop_reason"), session.stopReason);
    }
    return binding;
}

// No value means the reference is accepted; otherwise the value is the reply to send.
std::optional<ScriptedReply> LiveDesk::refuseReference(const ServiceCall& call) const {
    const QString imageId = call.text(QStringLiteral("image_id"));
    // With an image id present the inline image is not looked at, even when the id is no longer
    // held.
    if (!imageId.isEmpty()) {
        if (m_references.holds(call.account->id, imageId, call.now))
            return std::nullopt;
        return service_reply::failure(410, QStringLiteral("参考图已过期，请重新上传"),
                                      QStringLiteral("reference_cache_miss"));
    }
    const QString inlineImage = call.text(QStringLiteral("image_url"));
    if (inlineImage.isEmpty())
        return service_reply::invalid(QStringLiteral("请先选择参考图"), {QStringLiteral("image_id")});
    return m_references.refuseInline(inlineImage);
}

// Callers have already checked the account's balance and its other sessions; nothing here refuses.
LiveSession& LiveDesk::open(const ServiceCall& call) {
    LiveSession session;
    session.id = QStringLiteral("live-") + service_text::uuid();
    session.account = call.account->id;
    session.startKey = call.text(QStringLiteral("idempotency_key"));
    session.editingType = call.text(QStringLiteral("editing_type"));
    session.startedMs = session.lastSeenMs = call.now;
    // The client's remaining time is forced into 1 to 15,000 ms, and a missing value counts as 0,
    // so it becomes 1. The deadline is therefore between 8,001 and 23,000 ms from now.
    const qint64 remaining =
        std::clamp<qint64>(call.body.value(QStringLiteral("startup_remaining_ms")).toInteger(), 1, 15000);
    session.confirmByMs = call.now + remaining + 3000 + kStartupSlackMs;
    session.held = m_wallets.reserve(session.account, m_tariff.reservationPoints(), session.id, call.now);
    // In the alternating form the parity of the sessions opened so far decides: the first is
    // direct, the second packed, the third direct. The counter moves only after this choice.
    const bool packed = m_settings.rtcForm == ServiceSettings::RtcForm::Packed ||
                        (m_settings.rtcForm == ServiceSettings::RtcForm::Alternate && m_started % 2 == 1);
    ++m_started;
    // Skipping five characters drops the "live-" prefix, so the channel name carries the first
    // eight characters of the uuid.
    session.rtc = m_grant.issue(m_settings, packed, QStringLiteral("zolte-live-") + session.id.mid(5, 8),
                                QStringLiteral("viewer-%1").arg(session.account), call.now);
    qCInfo(liveLog).noquote() << "session" << session.id << "started for account" << session.account << "-"
                              << session.held.total() << "points held," << (packed ? "packed" : "direct")
                              << "credentials";
    // The table keeps a copy, so the returned reference, not the local object, is the one to
    // change from here on.
    return m_sessions.insert(session.id, session).value();
}

// ---- Routes ----

ScriptedReply LiveDesk::start(ServiceCall& call) {
    const QString key = call.text(QStringLiteral("idempotency_key"));
    if (key.isEmpty())
        return service_reply::invalid(QStringLiteral("缺少请求标识"), {QStringLiteral("idempotency_key")});
    // A stop for this key came first. The start is answered as already ended, without opening a
    // session or holding points, and the key stays on record for further repeats.
    if (m_cancelledKeys.contains(key))
        return service_reply::data(QJsonObject{{QStringLiteral("start_request_key"), key},
                                               {QStringLiteral("cancelled"), true},
                                               {QStringLiteral("state"), "ended"},
                                               {QStringLiteral("billed_points"), 0}});
    // A known key returns its session in whatever state it is and skips the checks below, so a
    // repeated start does not reserve a second time.
    LiveSession* session = find(call.account->id, {}, key);
    if (!session) {
        // A new key while another session is open is a conflict; the reply names that session so
        // the client can refer to it.
        if (const LiveSession* pending = unended(call.account->id))
            return service_reply::failure(
                409, QStringLiteral("上一次 AI 会话尚未结束，正在核账"), QStringLiteral("live_pending"),
                {{QStringLiteral("data"), QJsonObject{{QStringLiteral("session_id"), pending->id},
                                                      {QStringLiteral("state"), pending->state()}}}});
        // The refusals from here on come before the session is opened, so a refused start leaves
        // no points held. A missing version reads as 0 and is refused.
        if (call.body.value(QStringLiteral("startup_guard_version")).toInt() != 1)
            return service_reply::invalid(QStringLiteral("客户端版本过旧，请更新后重试"),
                                          {QStringLiteral("startup_guard_version")});
        if (const auto refusal = refuseReference(call))
            return *refusal;
        // With a minimum of 10 s at 60 points a minute, 10 points must be available.
        const qint64 minimum = m_tariff.minimumPoints();
        if (m_wallets.balance(call.account->id).available() < minimum)
            return service_reply::failure(402, QStringLiteral("At least %1 points are required").arg(minimum),
                                          QStringLiteral("insufficient_points"));
        session = &open(call);
    }
    // New and repeated starts share this reply. The credentials are stored with the session, so a
    // repeat gets the same ones.
    QJsonObject reply = bindingJson(*session, key);
    reply.insert(QStringLiteral("startup_guard"), QJsonObject{{QStringLiteral("version"), 1}});
    reply.insert(QStringLiteral("rtc"), session->rtc);
    reply.insert(QStringLiteral("render_uid"), m_settings.aiPeerUid);
    return service_reply::data(reply);
}

LiveSession* LiveDesk::named(const ServiceCall& call) {
    return find(call.account->id, call.text(QStringLiteral("session_id")),
                call.text(QStringLiteral("start_request_key")));
}

// Another account's session gets this answer as well, because the lookup treats it as not found.
ScriptedReply LiveDesk::sessionMissing() {
    return service_reply::failure(404, QStringLiteral("会话不存在"), QStringLiteral("session_not_found"));
}

ScriptedReply LiveDesk::outputReady(ServiceCall& call) {
    const QString key = call.text(QStringLiteral("start_request_key"));
    LiveSession* session = named(call);
    if (!session)
        return sessionMissing();
    // Only the first confirmation starts the clock; a repeat must not move it, or time already run
    // would go unbilled. A session that has ended is not revived.
    if (!session->ended() && !session->running()) {
        session->runningSinceMs = session->lastSeenMs = call.now;
        // The top-up ignores sessions that are not running, so the clock has to be set first.
        hold(*session, call.now);
        qCInfo(liveLog).noquote() << "session" << session->id << "running";
    }
    QJsonObject reply = bindingJson(*session, key);
    // This turns false once the session has ended, whereas the heartbeat's field of the same name
    // stays true after a confirmed run.
    reply.insert(QStringLiteral("output_confirmed"), session->running());
    reply.insert(QStringLiteral("timed_out"), session->stopReason == QLatin1String("startup_timeout"));
    return service_reply::data(reply);
}

ScriptedReply LiveDesk::heartbeat(ServiceCall& call) {
    const QString key = call.text(QStringLiteral("start_request_key"));
    LiveSession* session = named(call);
    if (!session)
        return sessionMissing();
    // A late heartbeat cannot revive an ended session; it just gets the bill. During the start-up
    // it updates the last contact but does not extend the confirmation deadline.
    if (!session->ended()) {
        session->lastSeenMs = call.now;
        hold(*session, call.now);
    }
    QJsonObject reply = bindingJson(*session, key);
    reply.insert(
        QStringLiteral("startup_guard"),
        QJsonObject{{QStringLiteral("version"), 1},
                    {QStringLiteral("output_confirmed"), session->runningSinceMs >= 0},
                    {QStringLiteral("timed_out"), session->stopReason == QLatin1String("startup_timeout")}});
    const QString commandId = call.text(QStringLiteral("reference_command_id"));
    const QString commandKey = call.text(QStringLiteral("reference_request_key"));
    // A command matches by its id or by its request key, and an empty value matches nothing. If
    // the two name different commands, the later one in the list replaces the earlier in the
    // reply.
    for (const ReferenceCommand& command : session->commands) {
        if ((commandId.isEmpty() || command.id != commandId) &&
            (commandKey.isEmpty() || command.requestKey != commandKey))
            continue;
        // The state follows from the command's age alone: after 2,500 ms it is "sent", from 3,000
        // ms on "applied".
        reply.insert(QStringLiteral("reference_command"),
                     QJsonObject{{QStringLiteral("command_id"), command.id},
                                 {QStringLiteral("session_id"), session->id},
                                 {QStringLiteral("command_state"), command.stateAt(call.now)},
                                 {QStringLiteral("confirmation_expected"), true}});
    }
    return service_reply::data(reply);
}

ScriptedReply LiveDesk::switchReference(ServiceCall& call) {
    LiveSession* session = named(call);
    if (!session)
        return sessionMissing();
    // A session still starting is refused as well as one that has ended.
    if (!session->running())
        return service_reply::failure(409, QStringLiteral("会话未在运行，无法切换参考图"),
                                      QStringLiteral("session_not_running"));
    if (const auto refusal = refuseReference(call))
        return *refusal;
    const QString key = call.text(QStringLiteral("idempotency_key"));
    // A repeated key finds the earlier command and reports its current state instead of queuing
    // another. Without a key each request adds a new command.
    auto command =
        std::find_if(session->commands.begin(), session->commands.end(),
                     [&key](const ReferenceCommand& c) { return !key.isEmpty() && c.requestKey == key; });
    if (command == session->commands.end()) {
        session->commands.append({service_text::uuid(), key, call.now});
        // Appending can move the list's storage, so the iterator is taken afresh.
        command = session->commands.end() - 1;
        session->editingType = call.text(QStringLiteral("editing_type"));
    }
    return service_reply::data(QJsonObject{{QStringLiteral("command_id"), command->id},
                                           {QStringLiteral("session_id"), session->id},
                                           {QStringLiteral("command_state"), command->stateAt(call.now)},
                                           {QStringLiteral("confirmation_expected"), true}});
}

ScriptedReply LiveDesk::stop(ServiceCall& call) {
    const QString sessionId = call.text(QStringLiteral("session_id"));
    const QString key = call.text(QStringLiteral("start_request_key"));
    if (sessionId.isEmpty() && key.isEmpty())
        return service_reply::invalid(QStringLiteral("缺少会话标识"), {QStringLiteral("session_id")});
    LiveSession* session = find(call.account->id, sessionId, key);
    // Only a stop by key alone can cancel in advance; with a session id the request falls through
    // to the "none" reply.
    if (!session && sessionId.isEmpty()) {
        m_cancelledKeys.insert(key); // the start has not arrived yet: it will be answered as cancelled
        return service_reply::data(QJsonObject{{QStringLiteral("start_request_key"), key},
                                               {QStringLiteral("cancelled"), true},
                                               {QStringLiteral("state"), "ended"},
                                               {QStringLiteral("billed_points"), 0}});
    }
    // An unknown id is not an error for a stop, unlike for the other requests that name a session.
    if (!session)
        return service_reply::data(QJsonObject{{QStringLiteral("session_id"), sessionId},
                                               {QStringLiteral("start_request_key"), key},
                                               {QStringLiteral("state"), "none"}});
    // A repeated stop skips the settlement and reports the stored bill. Any reason other than the
    // start-up time-out is recorded as a user stop.
    if (!session->ended())
        end(*session, call.now,
            call.text(QStringLiteral("reason")) == QLatin1String("startup_timeout")
                ? QStringLiteral("startup_timeout")
                : QStringLiteral("user_stop"),
            billedUntil(*session, call.now));
    QJsonObject reply = bindingJson(*session, key);
    if (sessionId.isEmpty())
        reply.insert(QStringLiteral("cancelled"), true);
    return service_reply::data(reply);
}

ScriptedReply LiveDesk::current(ServiceCall& call) {
    const QString sessionId = call.queryText(QStringLiteral("session_id"));
    const QString key = call.queryText(QStringLiteral("start_request_key"));
    // Without a name the question is whether the account has an open session, one still starting
    // included.
    if (sessionId.isEmpty() && key.isEmpty()) {
        const LiveSession* active = unended(call.account->id);
        return service_reply::data(active ? bindingJson(*active, {})
                                          : QJsonObject{{QStringLiteral("state"), "idle"}});
    }
    const LiveSession* session = find(call.account->id, sessionId, key);
    if (!session) {
        QJsonObject none{{QStringLiteral("state"), "none"}, {QStringLiteral("start_request_key"), key}};
        if (!sessionId.isEmpty())
            none.insert(QStringLiteral("session_id"), sessionId);
        // This lets a client that stopped by key learn that its start will not open a session.
        if (sessionId.isEmpty() && m_cancelledKeys.contains(key))
            none.insert(QStringLiteral("cancelled"), true);
        return service_reply::data(none);
    }
    QJsonObject reply = bindingJson(*session, key);
    // Asked by key alone, any ended session is reported as cancelled, whatever ended it; the stop
    // reason tells the cases apart.
    if (sessionId.isEmpty() && session->ended())
        reply.insert(QStringLiteral("cancelled"), true);
    return service_reply::data(reply);
}
