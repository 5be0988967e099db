/*
 * Brings a rig to a running live session in steps that build on each other: readyToStart signs in
 * and puts camera, reference image and output in place, startSession sends the start, and
 * runSession plays the media signals that follow. The payload builders supply what the service
 * answers and what the media service reports, all around one session id. The readers at the middle
 * of the file turn the request log into bodies, routes and incident kinds. Each step returns false
 * when the one before it failed, so a test must check the result.
 */
#include "support/live_steps.h"

#include "controller/reference_slots.h"
#include "support/account_steps.h"
#include "support/local_service.h"

#include <QBuffer>
#include <QImage>
#include <QJsonDocument>
#include <QTest>

namespace live_steps {

namespace {

// The rig's controller() is not const, hence the cast; only a value is read. A key that is absent
// reads as false or as an empty string.
QVariant stateOf(const ControllerRig& rig, const char* key) {
    return const_cast<ControllerRig&>(rig).controller().state().value(QLatin1String(key));
}

// A small JPEG of one colour, the selected reference image.
QString referenceImage() {
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    // The image is encoded in memory, so no file is needed; the buffer must be open for writing
    // before save().
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return reference_slots::referenceDataUrl(jpeg);
}

} // namespace

QByteArray target(const QString& route) {
    return ControllerRig::apiPath(route);
}

ScriptedReply reply(const QJsonObject& payload, int status) {
    return account_steps::data(payload, status);
}

// An empty code or data leaves its member out altogether, so failure(404, "not found") sends
// {"message":"not found","success":false}.
ScriptedReply failure(int status, const QString& message, const QString& code, const QJsonObject& data) {
    QJsonObject body{{QStringLiteral("success"), false}, {QStringLiteral("message"), message}};
    if (!code.isEmpty())
        body.insert(QStringLiteral("code"), code);
    if (!data.isEmpty())
        body.insert(QStringLiteral("data"), data);
    return jsonReply(status, QJsonDocument(body).toJson(QJsonDocument::Compact));
}

QJsonObject cameraSnapshot() {
    return {{QStringLiteral("cameraOn"), true},       {QStringLiteral("previewSamples"), 40},
            {QStringLiteral("captureAgeMs"), 33},     {QStringLiteral("sourceWidth"), 1280},
            {QStringLiteral("sourceHeight"), 720},    {QStringLiteral("requestedFps"), 30},
            {QStringLiteral("localRenderWidth"), 640}};
}

// The camera's values stay and the flags of a picture that has come back are added, so the two
// snapshots differ only in what the remote side contributes.
QJsonObject pictureSnapshot() {
    QJsonObject snapshot = cameraSnapshot();
    for (const char* key :
         {"active", "firstPacketSent", "firstRemoteDecoded", "remoteDrawn", "outputFresh", "virtualEnabled"})
        snapshot.insert(QLatin1String(key), true);
    snapshot.insert(QStringLiteral("receiveAgeMs"), 40);
    snapshot.insert(QStringLiteral("renderFps"), 30);
    return snapshot;
}

QJsonObject directCredentials() {
    return {{QStringLiteral("app_id"), QStringLiteral("app-1")},
            {QStringLiteral("channel_id"), QStringLiteral("channel-1")},
            {QStringLiteral("user_id"), QStringLiteral("user-1")},
            {QStringLiteral("token"), QStringLiteral("rtc-token-direct")},
            {QStringLiteral("nonce"), QStringLiteral("nonce-1")},
            {QStringLiteral("timestamp"), 1767225600},
            {QStringLiteral("role"), QStringLiteral("publisher")}};
}

QJsonObject startPayload(const QJsonObject& rtc) {
    return {{QStringLiteral("session_id"), kSessionId},
            {QStringLiteral("startup_guard"), QJsonObject{{QStringLiteral("version"), 1}}},
            {QStringLiteral("rtc"), rtc},
            {QStringLiteral("render_uid"), QStringLiteral("ai-peer")}};
}

// Reads the request key at the moment of the call, so a reply that must match a session has to be
// built after its start was sent.
QJsonObject binding(const ControllerRig& rig) {
    return {
        {QStringLiteral("session_id"), kSessionId},
        {QStringLiteral("start_request_key"), const_cast<ControllerRig&>(rig).access().startRequestKey()}};
}

// insert() replaces, so a member of the same name wins over the binding: passing another
// session_id scripts a reply for a different session.
QJsonObject withBinding(const ControllerRig& rig, const QJsonObject& members) {
    QJsonObject object = binding(rig);
    for (auto it = members.constBegin(); it != members.constEnd(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

// The points are a JSON value and not a number, so a test can also send null or text.
QJsonObject ended(const ControllerRig& rig, const QJsonValue& billed) {
    return withBinding(
        rig, {{QStringLiteral("state"), QStringLiteral("ended")}, {QStringLiteral("billed_points"), billed}});
}

// One entry per request, in log order; a body that is not a JSON object becomes an empty object
// and keeps its place.
QList<QJsonObject> bodies(const ControllerRig& rig, const QString& route) {
    QList<QJsonObject> found;
    for (const RecordedRequest& request : rig.apiRequests(route))
        found.append(QJsonDocument::fromJson(request.body).object());
    return found;
}

// Incident reports are left out so that a test can compare the order of the other requests;
// incidentKinds reads those.
QStringList routes(const ControllerRig& rig) {
    QStringList found;
    for (const RecordedRequest& request : rig.apiRequests()) {
        const QString route = ControllerRig::routeOf(request);
        if (route != QLatin1String("account/incidents"))
            found.append(route);
    }
    return found;
}

QStringList incidentKinds(const ControllerRig& rig) {
    QStringList kinds;
    for (const QJsonObject& body : bodies(rig, QStringLiteral("account/incidents")))
        kinds.append(body.value(QLatin1String("kind")).toString());
    return kinds;
}

// The replies are scripted before the media signals, so requests that these set off find an
// answer. The true result means that the controller itself now allows a start.
bool readyToStart(ControllerRig& rig) {
    if (!account_steps::signIn(rig))
        return false;
    rig.service().setReply("GET", target(QStringLiteral("account/reference-images/capabilities")),
                           failure(404, QStringLiteral("not found")));
    rig.service().setReply("POST", target(QStringLiteral("account/incidents")), reply({}));
    // Heartbeats that a real timer sends while a test runs only say the session runs.
    rig.service().setReply("POST", target(QStringLiteral("account/live/heartbeat")),
                           reply({{QStringLiteral("session_id"), kSessionId},
                                  {QStringLiteral("state"), QStringLiteral("running")}}));
    rig.media().setInitialized(true);
    // Four slots with only the first filled, which index 0 then selects.
    rig.access().setReferences({referenceImage(), {}, {}, {}});
    rig.access().setState(QStringLiteral("referenceIndex"), 0);
    rig.access().setPreviewOn(true);
    emit rig.media().snapshot(cameraSnapshot(), {});
    emit rig.media().virtualArmed(true, true); // the capture armed the output
    // Drops what the preparation asked of media and service, so a test sees only the calls and
    // requests it causes.
    rig.media().calls.clear();
    rig.service().clearRequests();
    return stateOf(rig, "virtualEnabled").toBool() && stateOf(rig, "liveStartAllowed").toBool();
}

// Sends the start and waits until it has been dealt with. The outcome is not checked, so a test
// can pass a refusing reply and look at the state afterwards.
bool startSession(ControllerRig& rig, const ScriptedReply& startReply) {
    if (!readyToStart(rig))
        return false;
    rig.service().setReply("POST", target(QStringLiteral("account/live/start")), startReply);
    rig.controller().action(QStringLiteral("startLive"));
    return QTest::qWaitFor(
        [&] {
            // Both conditions are needed: before the request is out, busy may still be false and
            // would end the wait too early.
            return !rig.apiRequests(QStringLiteral("account/live/start")).isEmpty() &&
                   !stateOf(rig, "busy").toBool();
        },
        10000);
}

// With confirm false the output-ready request gets none() as its reply, and the wait for the
// startup guard is skipped.
bool runSession(ControllerRig& rig, bool confirm) {
    if (!startSession(rig, reply(startPayload())) ||
        !rig.media().operations().contains(QStringLiteral("startSession")))
        return false;
    // Scripted between the start and the media signals: the binding needs the key of this start,
    // and the reply must be there before the picture is reported.
    rig.service().setReply("POST", target(QStringLiteral("account/live/output-ready")),
                           confirm ? reply(withBinding(rig, {{QStringLiteral("output_confirmed"), true}}))
                                   : ScriptedReply::none());
    emit rig.media().started(true);
    emit rig.media().snapshot(pictureSnapshot(), {});
    if (stateOf(rig, "liveState").toString() != QLatin1String("running"))
        return false;
    // The state above is checked at once, but the guard depends on a reply that arrives through
    // the event loop, so it gets up to ten seconds.
    return !confirm || QTest::qWaitFor([&] { return !rig.access().startupGuard(); }, 10000);
}

} // namespace live_steps
