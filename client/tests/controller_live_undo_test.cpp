// The studio after every undo. Each thing a person does in the studio (select, import or remove a
// reference image, change the mode, switch the route, press the start button as it reads then: start,
// stop or cancel, sign out) is done in each state a person reaches mid-flight, with the service answering
// late: a start preparing, a start's reference uploading, starting, a start uploading its image again
// after the service lost it, running, a running session's reference switch uploading, stopping, after a
// failed start and after a cancel. The late answers then come, the media answers and the controller
// settles; and the same thing done once more either works or says why it is refused. None is ignored
// without a word. Every stop is answered both ways: settled at once, and settled only by the poll.

#include "controller/reference_slots.h"
#include "network/api_client.h"
#include "support/account_steps.h"
#include "support/controller_rig.h"
#include "support/live_steps.h"
#include "support/local_service.h"
#include "support/test_images.h"

#include <QDir>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <memory>

namespace {

// Each value names a moment that reach() produces, mostly by holding one particular answer back.
// The values travel through the test table as plain ints and are cast back in the test body.
enum class Midway {
    StartPreparing,
    StartUploading,
    Starting,
    StartUploadingAgain,
    Running,
    SwitchUploading,
    Stopping,
    FailedStart,
    Cancelled
};
// One row uses the same gesture twice: act() performs it mid-flight and again at rest, and
// worked() judges the second time only.
enum class Gesture { Select, Import, Remove, Mode, Route, Button, SignOut };

// The order matters to the Mode gesture, which steps to the next entry and wraps around. A mode
// not in the list has index -1, so the step lands on the first entry.
const QStringList kModes = {QStringLiteral("subject_replacement"), QStringLiteral("virtual_tryon"),
                            QStringLiteral("background_replacement"), QStringLiteral("style_transfer")};
// Where the controller says why it refuses something.
const QStringList kMessageKeys = {QStringLiteral("status"),         QStringLiteral("toast"),
                                  QStringLiteral("referenceError"), QStringLiteral("cameraError"),
                                  QStringLiteral("authInfo"),       QStringLiteral("authError")};
// Upper bounds, not delays: qWaitFor returns as soon as its condition holds. This one covers whole
// sequences (going live, settling), the next a single answer or reaction.
constexpr int kSettleMs = 30000;
constexpr int kAnswerMs = 10000;

// Cuts the query off, so a GET with parameters still compares equal to its bare route:
// "account/live/current?session_id=x" becomes "account/live/current".
QString routeOf(const RecordedRequest& request) {
    return ControllerRig::routeOf(request).section(QLatin1Char('?'), 0, 0);
}

// An empty or non-JSON body gives an empty object, so lookups in it yield undefined values instead
// of failing.
QJsonObject bodyOf(const RecordedRequest& request) {
    return QJsonDocument::fromJson(request.body).object();
}

// The live routes and the reference images as the service answers them, each answer naming what its
// request named. A route armed to hold answers its next request late: the answer waits until the test
// releases it. Runs on the stand-in's thread.
class LateService {
public:
    // The expiry is handed out unchanged with every uploaded image, so it has to lie in the future
    // by the clock the controller uses.
    explicit LateService(QString expiresAt)
        : m_expiresAt(std::move(expiresAt)) {}

    // The request after `passes` more of them on `key` ("POST account/reference-images") is answered late.
    void holdAfter(const QString& key, int passes) {
        const QMutexLocker lock(&m_mutex);
        // With 0 the very next request on the key is held; with 1 the next is answered normally
        // and the one after it is held. Arming a key again replaces its count.
        m_holds.insert(key, passes);
    }
    // Drops only holds that have not caught a request yet. Answers already held stay held until
    // the test calls releaseHeld() on the rig's service.
    void stopHolding() {
        const QMutexLocker lock(&m_mutex);
        m_holds.clear();
    }
    // The first stop request is answered with a failure, so the session settles only by the poll.
    void failFirstStop() { m_stopFailures = 1; }

    // The reply is worked out when the request arrives, and holding it delays delivery only.
    // Counters such as the image number or the stop failure have therefore already moved while the
    // answer is still waiting.
    ScriptedReply answer(const RecordedRequest& request) {
        // The method is part of the key because "account/reference-images" is served differently
        // for POST than for other methods.
        const QString key = QString::fromLatin1(request.method) + QLatin1Char(' ') + routeOf(request);
        ScriptedReply reply = serve(request, routeOf(request));
        if (takeHold(key))
            reply.delivery = ScriptedReply::Delivery::Held;
        return reply;
    }

private:
    // A hold is used up by the request it catches; later requests on the same key go through until
    // it is armed again.
    bool takeHold(const QString& key) {
        const QMutexLocker lock(&m_mutex);
        const auto hold = m_holds.find(key);
        if (hold == m_holds.end())
            return false;
        // Armed with 1: the first request lowers the count to 0 and passes, the second finds 0,
        // removes the entry and is held, the third finds no entry and passes.
        if (*hold > 0) {
            --*hold;
            return false;
        }
        m_holds.erase(hold);
        return true;
    }

    // Routes are tried from top to bottom and the first match answers, so a specific case has to
    // stand above a broader one. A route not listed here gets a 404.
    ScriptedReply serve(const RecordedRequest& request, const QString& route) {
        using live_steps::reply;
        const QJsonObject body = bodyOf(request);
        if (route == QLatin1String("account/reference-images/capabilities"))
            return reply({{QStringLiteral("version"), 1}, {QStringLiteral("enabled"), true}});
        // Succeeds without naming an image, whatever was asked.
        if (route == QLatin1String("account/reference-images/resolve"))
            return jsonReply(200, R"({"success":true,"data":null})");
        // The hash is returned as sent, while the id counts up with each upload, padded to twelve
        // digits: the first image ends in 000000000001, the second in 000000000002. Uploading the
        // same picture twice thus gives two different ids.
        if (route == QLatin1String("account/reference-images") && request.method == "POST")
            return reply(
                {{QStringLiteral("sha256"), body.value(QLatin1String("sha256"))},
                 {QStringLiteral("image_id"), QStringLiteral("6f1c2a9e-3b4d-4c5e-8f70-") +
                                                  QString::number(++m_images).rightJustified(12, '0')},
                 {QStringLiteral("expires_at"), m_expiresAt}});
        // The request's idempotency key comes back as start_request_key, so the answer is tied to
        // the very start that asked for it.
        if (route == QLatin1String("account/live/start")) {
            QJsonObject payload = live_steps::startPayload();
            payload.insert(QStringLiteral("start_request_key"), body.value(QLatin1String("idempotency_key")));
            return reply(payload);
        }
        // The route is compared first, so only stop requests lower the counter. Set to 1, the
        // first stop reads 1 and fails, the next reads 0 and falls through to the normal answer.
        // Further stops push it below zero, which still counts as no failure.
        if (route == QLatin1String("account/live/stop") && m_stopFailures.fetch_sub(1) > 0)
            return live_steps::failure(503, QStringLiteral("服务繁忙"));
        // Both routes report the session ended; they differ only in where the binding stands, in
        // the body for a stop and in the query for the poll.
        if (route == QLatin1String("account/live/stop") || route == QLatin1String("account/live/current"))
            return reply(ended(route == QLatin1String("account/live/stop") ? body : queryOf(request)));
        // The output is reported as confirmed from the first heartbeat on. goLive() waits for the
        // startup guard to clear and not just for the running state.
        if (route == QLatin1String("account/live/heartbeat"))
            return reply(echo(body, {{QStringLiteral("state"), QStringLiteral("running")},
                                     {QStringLiteral("startup_guard"),
                                      QJsonObject{{QStringLiteral("version"), 1},
                                                  {QStringLiteral("output_confirmed"), true}}}}));
        if (route == QLatin1String("account/live/output-ready"))
            return reply(echo(body, {{QStringLiteral("output_confirmed"), true}}));
        // The command is already applied in this first answer, so a switch needs no further round
        // trip here.
        if (route == QLatin1String("account/live/switch"))
            return reply({{QStringLiteral("session_id"), body.value(QLatin1String("session_id"))},
                          {QStringLiteral("command_id"), QStringLiteral("command-1")},
                          {QStringLiteral("command_state"), QStringLiteral("applied")}});
        // Routes whose answer carries no data. The image route gets here only for methods other
        // than POST, which has returned above.
        if (route == QLatin1String("account/logout") || route == QLatin1String("account/incidents") ||
            route == QLatin1String("account/reference-images") || route == QLatin1String("account/session"))
            return reply({});
        return live_steps::failure(404, QStringLiteral("not found"));
    }

    // Gives a GET's parameters the same shape as a JSON body, so ended() and echo() can take
    // either. If a name occurs twice, the last value wins.
    static QJsonObject queryOf(const RecordedRequest& request) {
        QJsonObject named;
        for (const auto& [name, value] : request.queryItems().queryItems(QUrl::FullyDecoded))
            named.insert(name, value);
        return named;
    }
    // Copies the two identifying members only where the request had them. A cancel that knows just
    // its start_request_key gets no session_id back, not even an empty one.
    static QJsonObject echo(const QJsonObject& binding, const QJsonObject& members) {
        QJsonObject echoed = members;
        for (const char* key : {"session_id", "start_request_key"})
            if (binding.contains(QLatin1String(key)))
                echoed.insert(QLatin1String(key), binding.value(QLatin1String(key)));
        return echoed;
    }
    // Ended: the session the binding names, or the cancel of a start that never got one.
    static QJsonObject ended(const QJsonObject& binding) {
        // The cancelled flag follows from the binding alone: {"start_request_key": "k"} is
        // answered with cancelled true, and a binding that has a session_id with false.
        return echo(binding, {{QStringLiteral("state"), QStringLiteral("ended")},
                              {QStringLiteral("cancelled"), !binding.contains(QLatin1String("session_id"))},
                              {QStringLiteral("billed_points"), 5}});
    }

    const QString m_expiresAt;
    // Guards m_holds only; the two counters below are atomic and are used without it.
    QMutex m_mutex;
    QHash<QString, int> m_holds;
    std::atomic<int> m_stopFailures = 0;
    std::atomic<int> m_images = 0;
};

} // namespace

// Every row builds its own rig and service in openStudio() and drops them in cleanup(). The steps
// inside a row depend on their order: open the studio, reach the state, act, settle, then act
// again and judge.
class ControllerLiveUndoTest : public QObject {
    Q_OBJECT

public:
    // Qt Test calls this hook before it creates the application object, so settings that must
    // precede the application belong here.
    static void initMain() { ControllerRig::prepareApplication(); }

private slots:
    void cleanup();
    void studioAnswersAfterEveryUndo_data();
    void studioAnswersAfterEveryUndo();

private:
    // Valid only once openStudio() has created the rig; the helpers below lean on that too.
    [[nodiscard]] AppController& controller() { return m_rig->controller(); }
    // A key missing from the state gives an invalid QVariant, which reads as an empty string,
    // false or 0.
    [[nodiscard]] QVariant state(const char* key) { return controller().state().value(QLatin1String(key)); }
    [[nodiscard]] QString live() { return state("liveState").toString(); }
    [[nodiscard]] int requestsTo(const QString& route) const;
    bool openStudio(bool stopSettlesAtOnce);
    bool reach(Midway midway);
    bool goLive();
    // Presses the start button as it reads now; false when it is disabled.
    bool pressButton();
    void act(Gesture gesture);
    // Answers every media request still unanswered, as the engine would.
    void answerMedia();
    bool settle();
    [[nodiscard]] bool atRest();
    // Whether `gesture`, done just now from `before`, did what it is for.
    [[nodiscard]] bool worked(Gesture gesture, const QVariantMap& before, int dialogsBefore);
    [[nodiscard]] bool saidWhy();
    [[nodiscard]] QString describe();

    // The rig's service calls into m_service through a raw pointer, so the rig has to be torn down
    // first; cleanup() does so explicitly, since default member destruction would run the other
    // way round.
    std::unique_ptr<ControllerRig> m_rig;
    std::unique_ptr<LateService> m_service;
    QTemporaryDir m_files;
    // Index of the first entry in the media's call list that answerMedia() has not handled yet;
    // equal to the list's size when nothing is outstanding.
    qsizetype m_mediaAnswered = 0;
    // What the last gesture chose (the slot, the mode, the route).
    int m_slot = -1;
    QString m_mode;
    int m_route = 0;
    // "startLive", "stopLive", or empty when the last press found the button disabled; worked()
    // accepts no outcome for an empty action.
    QString m_buttonAction;
};

// Runs after every row, also a failed one, so it copes with a rig that was never made. Held
// answers are let go before the rig is destroyed, and the service goes last because the rig's
// callback still points to it.
void ControllerLiveUndoTest::cleanup() {
    if (m_rig)
        m_rig->service().releaseHeld();
    m_rig.reset();
    m_service.reset();
}

void ControllerLiveUndoTest::studioAnswersAfterEveryUndo_data() {
    QTest::addColumn<int>("midway");
    QTest::addColumn<int>("gesture");
    QTest::addColumn<bool>("stopSettlesAtOnce");
    const QList<QPair<Midway, const char*>> midways = {{Midway::StartPreparing, "start preparing"},
                                                       {Midway::StartUploading, "start uploading"},
                                                       {Midway::Starting, "starting"},
                                                       {Midway::StartUploadingAgain, "start uploading again"},
                                                       {Midway::Running, "running"},
                                                       {Midway::SwitchUploading, "switch uploading"},
                                                       {Midway::Stopping, "stopping during a switch upload"},
                                                       {Midway::FailedStart, "after a failed start"},
                                                       {Midway::Cancelled, "after a cancel"}};
    const QList<QPair<Gesture, const char*>> gestures = {
        {Gesture::Select, "select"},   {Gesture::Import, "import"}, {Gesture::Remove, "remove"},
        {Gesture::Mode, "mode"},       {Gesture::Route, "route"},   {Gesture::Button, "button"},
        {Gesture::SignOut, "sign out"}};
    // Nine states, seven gestures and two ways of settling a stop make 126 rows. A name reads like
    // "running, mode, stop settled by the poll" and can be given on the command line to run that
    // row alone.
    for (const auto& [midway, midwayName] : midways)
        for (const auto& [gesture, gestureName] : gestures)
            for (const bool atOnce : {true, false})
                QTest::addRow("%s, %s, stop settled %s", midwayName, gestureName,
                              atOnce ? "at once" : "by the poll")
                    << int(midway) << int(gesture) << atOnce;
}

void ControllerLiveUndoTest::studioAnswersAfterEveryUndo() {
    QFETCH(int, midway);
    QFETCH(int, gesture);
    QFETCH(bool, stopSettlesAtOnce);
    QVERIFY(m_files.isValid());
    QVERIFY2(openStudio(stopSettlesAtOnce), qPrintable(describe()));
    QVERIFY2(reach(Midway(midway)), qPrintable(QStringLiteral("the state was not reached: ") + describe()));

    act(Gesture(gesture)); // mid-flight: refused without a word where the studio is busy, or taken
    // Whether the first gesture had any effect is not checked. What counts is that the studio gets
    // out of the state afterwards, whatever the gesture did to it.
    QVERIFY2(settle(), qPrintable(QStringLiteral("the controller never came to rest: ") + describe()));

    // The same gesture once more, on a studio at rest.
    for (const QString& key : kMessageKeys)
        m_rig->access().setState(key, QString());
    // Taken after the messages were cleared and right before the gesture. Without the clearing, a
    // message left from the first gesture would satisfy saidWhy() and hide a silent refusal.
    const QVariantMap before = controller().state();
    const int dialogsBefore = int(m_rig->openFileRequests.size());
    // Read before the gesture, because pressing the button or signing out can itself end the
    // running state.
    const bool running = live() == QLatin1String("running");
    act(Gesture(gesture));
    // The first wait accepts success or an explanation, so a failure here means the gesture had no
    // visible result at all. The check after it is stricter and accepts success alone, except for
    // a route change during a running session, where the exact refusal is expected.
    const bool answered = QTest::qWaitFor(
        [&] { return worked(Gesture(gesture), before, dialogsBefore) || saidWhy(); }, kAnswerMs);
    QVERIFY2(answered, qPrintable(QStringLiteral("ignored without a word: ") + describe()));
    // At rest nothing holds the studio back: only the route waits for a running session's end.
    if (!(running && Gesture(gesture) == Gesture::Route))
        QVERIFY2(QTest::qWaitFor([&] { return worked(Gesture(gesture), before, dialogsBefore); }, kAnswerMs),
                 qPrintable(QStringLiteral("refused at rest: ") + describe()));
    else
        QCOMPARE(state("toast").toString(), QStringLiteral("请先停止 AI 并完成核账后再切换。"));
}

// Counts from the creation of the rig and regardless of method, so the totals passed to held()
// include requests made earlier in the row.
int ControllerLiveUndoTest::requestsTo(const QString& route) const {
    int count = 0;
    for (const RecordedRequest& request : m_rig->apiRequests())
        count += routeOf(request) == route ? 1 : 0;
    return count;
}

// Signed in, slots 0, 1 and 3 holding images (0 selected), the preview delivering, the output armed,
// the service keeping reference images.
bool ControllerLiveUndoTest::openStudio(bool stopSettlesAtOnce) {
    m_rig = std::make_unique<ControllerRig>();
    if (!m_rig->makeReady())
        return false;
    // The expiry is reckoned from the rig's clock, not the machine's, so the images are good for a
    // day by the time the controller sees.
    m_service = std::make_unique<LateService>(m_rig->clock().utcNow().addDays(1).toString(Qt::ISODate));
    // Set before the service is installed, so no stop request can arrive ahead of it.
    if (!stopSettlesAtOnce)
        m_service->failFirstStop();
    m_rig->service().setService(
        [service = m_service.get()](const RecordedRequest& request) { return service->answer(request); });
    if (!account_steps::signIn(*m_rig))
        return false;
    const QString folder = m_rig->access().referenceCache().accountFolder();
    QDir(folder).removeRecursively(); // what the row before left
    // Slot 2 stays empty for the Import gesture. With 0 selected, Select finds slot 1 and Remove
    // finds slot 3, so the gestures have separate slots to work on at first. The colours differ so
    // that the files do too.
    for (const auto& [slot, colour] : {std::pair{0, Qt::red}, {1, Qt::green}, {3, Qt::blue}})
        if (!reference_slots::storeReferenceSlot(folder, slot, test_images::solidJpeg(colour)))
            return false;
    if (!reference_slots::writeReferenceSelection(folder, 0))
        return false;
    // The files were written directly to disk, so the controller has to load them before its state
    // shows them; the last line of this function checks that slot 0 came out selected.
    m_rig->access().loadAccountReferences();
    const QString image = m_files.filePath(QStringLiteral("imported.jpg"));
    if (!test_images::writeFile(image, test_images::solidJpeg(Qt::yellow)))
        return false;
    // What the rig's file dialog answers when the Import gesture opens it.
    m_rig->openFileAnswer = image;
    m_rig->media().setInitialized(true);
    m_rig->access().setCameraId(QStringLiteral("camera-1")); // the preview comes back after each stop
    m_rig->access().setPreviewOn(true);
    emit m_rig->media().snapshot(live_steps::cameraSnapshot(), {});
    emit m_rig->media().virtualArmed(true, true);
    // Media calls made so far count as answered, because the signals emitted just above stand in
    // for their answers. Without this, answerMedia() would replay answers to the whole setup.
    m_mediaAnswered = m_rig->media().calls.size();
    return state("liveStartAllowed").toBool() && state("referenceIndex").toInt() == 0;
}

// Holds are armed before the action that triggers the request, otherwise the answer could arrive
// before the test looks. False means the state was not reached, and the row fails there instead of
// testing something else.
bool ControllerLiveUndoTest::reach(Midway midway) {
    // Needs both conditions: the count shows that the expected request was sent, and the held
    // reply shows that an answer is really being kept back.
    const auto held = [this](const QString& route, int requests) {
        return QTest::qWaitFor(
            [&] { return requestsTo(route) >= requests && m_rig->service().heldReplies() > 0; }, kAnswerMs);
    };
    const QString images = QStringLiteral("account/reference-images");
    switch (midway) {
    case Midway::StartPreparing:
        m_service->holdAfter(QStringLiteral("GET account/reference-images/capabilities"), 0);
        return pressButton() && held(QStringLiteral("account/reference-images/capabilities"), 1) &&
               state("startupPreparing").toBool();
    // Both begin with a held upload. For Cancelled the button is pressed a second time, which now
    // reads as stop because the start is still preparing; the upload's answer is then still due
    // for a start that no longer exists.
    case Midway::StartUploading:
    case Midway::Cancelled:
        m_service->holdAfter(QStringLiteral("POST ") + images, 0);
        if (!pressButton() || !held(images, 1))
            return false;
        return midway == Midway::StartUploading || (pressButton() && !state("startupPreparing").toBool());
    case Midway::Starting:
        m_service->holdAfter(QStringLiteral("POST account/live/start"), 0);
        return pressButton() && held(QStringLiteral("account/live/start"), 1) &&
               live() == QLatin1String("connecting");
    // The first upload passes, the start is answered with the queued 410 reference_cache_miss, and
    // the image is uploaded again. The hold lets one upload through, so it is this second one that
    // stays open.
    case Midway::StartUploadingAgain:
        m_rig->service().queueReply(
            "POST", ControllerRig::apiPath(QStringLiteral("account/live/start")),
            live_steps::failure(410, QStringLiteral("参考图已过期"), QStringLiteral("reference_cache_miss")));
        m_service->holdAfter(QStringLiteral("POST ") + images, 1);
        return pressButton() && held(images, 2) && live() == QLatin1String("connecting");
    case Midway::Running:
        return goLive();
    case Midway::SwitchUploading:
    case Midway::Stopping:
        if (!goLive())
            return false;
        // Armed only after the session runs; any earlier and it would catch the start's own
        // upload, and goLive() would time out. That first upload is also why two image requests
        // are expected here.
        m_service->holdAfter(QStringLiteral("POST ") + images, 0);
        controller().action(QStringLiteral("reference"), {{QStringLiteral("index"), 1}});
        if (!held(images, 2))
            return false;
        if (midway == Midway::SwitchUploading)
            return true;
        // The switch upload is still held at this point, so two answers are outstanding at once.
        // The count of stop requests is what proves that the stop was sent.
        m_service->holdAfter(QStringLiteral("POST account/live/stop"), 0);
        return pressButton() && held(QStringLiteral("account/live/stop"), 1) &&
               live() == QLatin1String("stopping");
    // The button is pressed only once: after the queued 503 the controller sends a stop of its own
    // accord, and the state is caught while that stop is unanswered.
    case Midway::FailedStart:
        m_rig->service().queueReply("POST", ControllerRig::apiPath(QStringLiteral("account/live/start")),
                                    live_steps::failure(503, QStringLiteral("服务繁忙，请稍后重试")));
        m_service->holdAfter(QStringLiteral("POST account/live/stop"), 0);
        return pressButton() && held(QStringLiteral("account/live/stop"), 1) &&
               live() == QLatin1String("stopping");
    }
    return false;
}

// The start button pressed, the media answering, until the session runs and the service confirmed it.
bool ControllerLiveUndoTest::goLive() {
    if (!pressButton())
        return false;
    // The media is answered on every round, not once, because each answer can lead the controller
    // to its next media call.
    return QTest::qWaitFor(
        [&] {
            answerMedia();
            return live() == QLatin1String("running") && !m_rig->access().startupGuard();
        },
        kSettleMs);
}

// Works out from the published state what the button reads and whether it is enabled, then sends
// that action. It never sends an action a person could not trigger.
bool ControllerLiveUndoTest::pressButton() {
    const QString liveState = live();
    const bool connecting = liveState == QLatin1String("connecting") || state("startupPreparing").toBool();
    const bool cameraBlocked = liveState == QLatin1String("idle") && state("cameraQualityBlocked").toBool();
    // Only a real false blocks the start; if the value is missing or not a bool, the button stays
    // enabled.
    const QVariant allowed = state("liveStartAllowed");
    const bool startable = !state("busy").toBool() && !state("apiRouteChecking").toBool() &&
                           liveState == QLatin1String("idle") && !cameraBlocked &&
                           !(allowed.typeId() == QMetaType::Bool && !allowed.toBool());
    // Running and connecting always allow a press, since it then means stop. In states such as
    // "stopping" or "settling" neither that nor a start is possible, so the button is disabled.
    if (liveState != QLatin1String("running") && !connecting && !startable) {
        // Forgets the previous press, so worked() cannot credit this one with an older action.
        m_buttonAction.clear();
        return false;
    }
    m_buttonAction = liveState == QLatin1String("running") || connecting ? QStringLiteral("stopLive")
                                                                         : QStringLiteral("startLive");
    controller().action(m_buttonAction);
    return true;
}

// Chooses the target from the state as it is now and remembers it for worked(). The second call
// may therefore pick another target than the first, depending on what the first one changed.
void ControllerLiveUndoTest::act(Gesture gesture) {
    const QStringList references = m_rig->access().references();
    const int selected = state("referenceIndex").toInt();
    switch (gesture) {
    // The first filled slot that is not selected: with 0 selected that is slot 1, and if the
    // mid-flight gesture did select 1, the second time it is 0. With no such slot, -1 is sent.
    case Gesture::Select:
        m_slot = -1;
        for (int slot = 0; slot < references.size() && m_slot < 0; ++slot)
            if (slot != selected && !references.value(slot).isEmpty())
                m_slot = slot;
        controller().action(QStringLiteral("reference"), {{QStringLiteral("index"), m_slot}});
        break;
    case Gesture::Import:
        m_slot = 2;
        controller().chooseReference(m_slot);
        // Taken in beside the GUI thread: its answer is part of the gesture.
        (void)QTest::qWaitFor([&] { return !m_rig->access().picturePreparing(); }, kAnswerMs);
        break;
    // Searches from the end, so it takes slot 3 first; once that is gone and 0 is still selected,
    // the repeat takes slot 1. The selected slot is skipped.
    case Gesture::Remove:
        m_slot = -1;
        for (int slot = int(references.size()) - 1; slot >= 0 && m_slot < 0; --slot)
            if (slot != selected && !references.value(slot).isEmpty())
                m_slot = slot;
        controller().action(QStringLiteral("removeReference"), {{QStringLiteral("index"), m_slot}});
        break;
    case Gesture::Mode:
        // From the last mode, index 3, the step gives 4 % 4 = 0 and so the first mode again.
        m_mode = kModes.value((kModes.indexOf(state("mode").toString()) + 1) % kModes.size());
        controller().action(QStringLiteral("mode"), {{QStringLiteral("mode"), m_mode}});
        break;
    case Gesture::Route:
        // Toggles between routes 1 and 2; a current value other than 2 leads to 2.
        m_route = state("apiRoute").toInt() == 2 ? 1 : 2;
        controller().action(QStringLiteral("apiRoute"), {{QStringLiteral("route"), m_route}});
        break;
    case Gesture::Button:
        pressButton();
        break;
    case Gesture::SignOut:
        if (state("loggedIn").toBool())
            controller().action(QStringLiteral("logout"));
        else // signed out by the gesture mid-flight: what a person does next is sign in again
            controller().action(QStringLiteral("login"),
                                {{QStringLiteral("identifier"), QStringLiteral("me@example.org")},
                                 {QStringLiteral("password"), QStringLiteral("Secret123")}});
        break;
    }
}

void ControllerLiveUndoTest::answerMedia() {
    ScriptedMediaService& media = m_rig->media();
    while (m_mediaAnswered < media.calls.size()) {
        // The index moves on before the signals go out and the call is copied, because a slot
        // reacting to a signal may add calls to the list. The loop reads the size afresh each time
        // and so answers those as well.
        const ScriptedMediaService::Call call = media.calls.at(m_mediaAnswered++);
        // Operations without a branch here get no signal but still count as handled; atRest()
        // could otherwise never see the index reach the size of the list.
        if (call.operation == QLatin1String("configurePreview")) {
            emit media.previewConfigured(CameraPreviewResult::Running);
            if (call.arguments.value(1).toBool())
                emit media.snapshot(live_steps::cameraSnapshot(), {});
        } else if (call.operation == QLatin1String("setVirtualOutput")) {
            // Confirms whatever was asked for, arming or disarming, by passing the call's first
            // argument back.
            emit media.virtualArmed(call.arguments.value(0).toBool(), true);
        } else if (call.operation == QLatin1String("startSession")) {
            emit media.started(true);
            emit media.snapshot(live_steps::pictureSnapshot(), {});
        } else if (call.operation == QLatin1String("stopSession")) {
            emit media.stopped();
            emit media.snapshot(live_steps::cameraSnapshot(), {});
        }
    }
}

// The late answers come, the media answers, the settlement polls, until nothing is on its way.
bool ControllerLiveUndoTest::settle() {
    // Holds not yet used are dropped first, so requests sent while settling are answered straight
    // away.
    m_service->stopHolding();
    return QTest::qWaitFor(
        [&] {
            // Repeated each round, as is answering the media, because an answer released now may
            // trigger a further request or media call.
            m_rig->service().releaseHeld();
            answerMedia();
            // Fires the poll timer by hand instead of waiting out its interval. This is the way
            // out for rows whose first stop was answered with a failure.
            if (live() == QLatin1String("settling"))
                m_rig->access().fire(QStringLiteral("settleTimer"));
            return atRest();
        },
        kSettleMs);
}

// Rest means nothing is outstanding on any side: held answers, media calls, pending mutations and
// the busy flags. The session must be idle or fully confirmed as running; a signed-in account also
// needs its wallet ready, which is not asked of a signed-out one.
bool ControllerLiveUndoTest::atRest() {
    const QString liveState = live();
    const bool signedIn = state("loggedIn").toBool();
    return m_rig->service().heldReplies() == 0 && m_mediaAnswered == m_rig->media().calls.size() &&
           m_rig->access().api().pendingMutations() == 0 && !state("apiRouteChecking").toBool() &&
           !state("busy").toBool() && !state("startupPreparing").toBool() &&
           (liveState == QLatin1String("idle") ||
            (liveState == QLatin1String("running") && !m_rig->access().startupGuard())) &&
           (!signedIn || (!state("walletConfirming").toBool() && state("walletReady").toBool()));
}

// Some gestures are judged by the target act() remembered, others by a difference from `before`.
// It is polled, so false may simply mean not yet.
bool ControllerLiveUndoTest::worked(Gesture gesture, const QVariantMap& before, int dialogsBefore) {
    const QVariantMap now = controller().state();
    const auto changed = [&](const char* key) {
        return now.value(QLatin1String(key)) != before.value(QLatin1String(key));
    };
    const bool switching = !now.value(QStringLiteral("referenceSwitchState")).toString().isEmpty();
    switch (gesture) {
    case Gesture::Select:
        return now.value(QStringLiteral("referenceIndex")).toInt() == m_slot;
    // Opening the file dialog is what counts; whether the picture ends up in the slot is not
    // looked at.
    case Gesture::Import:
        return m_rig->openFileRequests.size() > dialogsBefore;
    // The check for -1 is needed: looking up a slot outside the list gives an empty string, which
    // would pass for a removed image.
    case Gesture::Remove:
        return m_slot >= 0 &&
               now.value(QStringLiteral("references")).toList().value(m_slot).toString().isEmpty();
    // During a running session the new mode alone is not enough; a reference switch must be under
    // way as well, so that the change reaches the session.
    case Gesture::Mode:
        return now.value(QStringLiteral("mode")).toString() == m_mode &&
               (before.value(QStringLiteral("liveState")) != QStringLiteral("running") || switching);
    // Either the check of the new route has begun or the route is already in place.
    case Gesture::Route:
        return now.value(QStringLiteral("apiRouteChecking")).toBool() ||
               now.value(QStringLiteral("apiRoute")).toInt() == m_route;
    case Gesture::Button:
        if (m_buttonAction == QLatin1String("startLive"))
            return now.value(QStringLiteral("startupPreparing")).toBool() || changed("liveState");
        return m_buttonAction == QLatin1String("stopLive") &&
               (changed("liveState") || changed("startupPreparing"));
    // A change of loggedIn counts in both directions, since the gesture signs in when the account
    // is already signed out. With a session running, the stop that comes first is accepted as
    // progress.
    case Gesture::SignOut:
        return changed("loggedIn") || now.value(QStringLiteral("busy")).toBool() ||
               now.value(QStringLiteral("liveState")) == QStringLiteral("stopping");
    }
    return false;
}

// Tells only that some message is present, not which gesture caused it, so it means something only
// after the test has cleared these keys.
bool ControllerLiveUndoTest::saidWhy() {
    const QVariantMap now = controller().state();
    return std::any_of(kMessageKeys.cbegin(), kMessageKeys.cend(),
                       [&](const QString& key) { return !now.value(key).toString().isEmpty(); });
}

// Builds the text for a failed check. It can be asked before a rig exists, hence the early return.
// "media 3/5" means two media calls are still unanswered.
QString ControllerLiveUndoTest::describe() {
    if (!m_rig)
        return {};
    QStringList keys;
    for (const char* key :
         {"liveState", "busy", "startupPreparing", "apiRouteChecking", "loggedIn", "liveStartAllowed",
          "walletConfirming", "referenceIndex", "mode", "apiRoute", "status", "toast", "referenceError"})
        keys.append(QString::fromLatin1(key) + QLatin1Char('=') + state(key).toString());
    return keys.join(QStringLiteral(", ")) +
           QStringLiteral("; held %1, media %2/%3, button %4; routes: ")
               .arg(m_rig->service().heldReplies())
               .arg(m_mediaAnswered)
               .arg(m_rig->media().calls.size())
               .arg(m_buttonAction) +
           live_steps::routes(*m_rig).join(QStringLiteral(", "));
}

// Supplies main(). The moc file is included below because the Q_OBJECT class is declared in this
// source file and not in a header.
QTEST_MAIN(ControllerLiveUndoTest)
#include "controller_live_undo_test.moc"
