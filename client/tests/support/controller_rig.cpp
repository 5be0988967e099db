/*
 * Runs a real AppController against a scripted local service and opens its private members to the
 * tests. The rig's constructor starts the service and scripts the policy answer; make() then
 * builds the controller with the fake clock, the picture gate and callbacks that stand in for the
 * browser and the file dialogs. Those callbacks write into the rig's own lists and hold its
 * address, so the controller must be gone before the rig is. ControllerTestAccess works on the
 * controller by reference, with no copy of its state in between. What the controller sent is read
 * back from the service's log, filtered by the API base.
 */
#include "support/controller_rig.h"

#include "network/api_client.h"
#include "support/local_service.h"
#include "support/test_environment.h"

#include <QCoreApplication>
#include <QTest>

namespace {

// Ten bytes that decide what counts as an API request and that routeOf cuts off again:
// /next/api/account/wallet becomes account/wallet.
const QByteArray kApiBase = "/next/api/";

// A valid sign-in policy, so the construction's policy load has a real answer.
const QByteArray kPolicy =
    R"({"success":true,"data":{"registrationEnabled":true,"verificationRequired":true,)"
    R"("minimumPasswordLength":8,"recoveryEnabled":true,"googleEnabled":false}})";

} // namespace

// ---- ControllerTestAccess ----

void ControllerTestAccess::setState(const QString& key, const QVariant& value) {
    // Goes through the controller's own setter, unlike the methods below that write a member
    // directly.
    m_controller.setState(key, value);
}

// Works whether or not the timer is running. An unknown name fails the current test, but qFail
// does not leave the test function, so the lines after the call still run.
void ControllerTestAccess::fire(const QString& timerName) {
    QTimer* target = timer(timerName);
    if (!target)
        QTest::qFail(qPrintable(QStringLiteral("no timer ") + timerName), __FILE__, __LINE__);
    else {
        // Stopped before the slots run, so they find the timer inactive and a restart made by one
        // of them survives. A repeating timer keeps its schedule.
        if (target->isSingleShot())
            target->stop();
        // QTimer::timeout is a private signal that other classes cannot emit, so it is invoked by
        // name. The direct call emits it before fire() returns, without the event loop.
        QMetaObject::invokeMethod(target, "timeout", Qt::DirectConnection);
    }
}

// Each table row pairs a name with a pointer to a QTimer member, applied here to this controller.
// The timer stays the controller's, so the pointer is good only while the controller lives; an
// unknown name gives null.
QTimer* ControllerTestAccess::timer(const QString& name) const {
    for (const auto& setting : AppController::timerTable())
        if (QLatin1String(setting.name) == name)
            return &(m_controller.*setting.timer);
    return nullptr;
}

QStringList ControllerTestAccess::timerNames() const {
    QStringList names;
    for (const auto& setting : AppController::timerTable())
        names.append(QString::fromLatin1(setting.name));
    return names;
}

QStringList ControllerTestAccess::actionTableNames() const {
    QStringList names;
    for (const auto& entry : AppController::actionTable())
        names.append(entry.name);
    return names;
}

// A reference into the controller, like the other reference getters here: it dangles once
// destroyController() has run.
ApiClient& ControllerTestAccess::api() const {
    return *m_controller.m_api;
}

FrameStatsLog& ControllerTestAccess::frameStats() const {
    return m_controller.m_frameStats;
}

IncidentQueue& ControllerTestAccess::incidents() const {
    return m_controller.m_incidents;
}

QJsonObject ControllerTestAccess::lastSnapshot() const {
    return m_controller.m_lastSnapshot;
}

int ControllerTestAccess::accountGeneration() const {
    return m_controller.m_accountGeneration;
}

int ControllerTestAccess::orderGeneration() const {
    return m_controller.m_orderGeneration;
}

bool ControllerTestAccess::authPolicyLoading() const {
    return m_controller.m_authPolicyLoading;
}

// The token goes in first, so whatever reacts to loggedIn turning true already finds it in the
// ApiClient. The account generation is not moved here; a test that needs that calls
// advanceAccountGeneration().
void ControllerTestAccess::signIn(const QString& token) {
    m_controller.m_api->setToken(token);
    m_controller.setState(QStringLiteral("loggedIn"), true);
}

// Moves the number alone: nothing is reloaded or reset along with it.
void ControllerTestAccess::advanceAccountGeneration() {
    ++m_controller.m_accountGeneration;
}

void ControllerTestAccess::setStartRequestKey(const QString& key) {
    m_controller.m_startRequestKey = key;
}

void ControllerTestAccess::setNativeStopDone(bool done) {
    m_controller.m_nativeStopDone = done;
}

// Writes the member alone; unlike setReferences and setCameraId, it sets no state entry beside it.
void ControllerTestAccess::setPreviewOn(bool on) {
    m_controller.m_previewOn = on;
}

void ControllerTestAccess::setRotation(int rotation) {
    m_controller.m_rotation = rotation;
}

// The list is kept twice, as the member and as the state entry, so both are written to keep them
// equal. Empty strings stay in place and hold their slot's position.
void ControllerTestAccess::setReferences(const QStringList& references) {
    m_controller.m_references = references;
    m_controller.setState(QStringLiteral("references"), QVariantList(references.cbegin(), references.cend()));
}

void ControllerTestAccess::startSessionClock() {
    m_controller.m_sessionClock.start();
}

void ControllerTestAccess::loadAuthPolicy() {
    m_controller.loadAuthPolicy();
}

void ControllerTestAccess::refreshWallet() {
    m_controller.refreshWallet();
}

void ControllerTestAccess::advanceWalletGeneration() {
    ++m_controller.m_walletGeneration;
}

void ControllerTestAccess::resetSignedOut(const QString& message) {
    m_controller.resetSignedOut(message);
}

int ControllerTestAccess::authGeneration() const {
    return m_controller.m_authGeneration;
}

bool ControllerTestAccess::sessionProbeInFlight() const {
    return m_controller.m_sessionProbeInFlight;
}

bool ControllerTestAccess::googlePollInFlight() const {
    return m_controller.m_googlePollInFlight;
}

QString ControllerTestAccess::promotionLinkProof() const {
    return m_controller.m_promotionLinkProof;
}

QString ControllerTestAccess::handoffProof() const {
    return m_controller.m_handoffProof;
}

void ControllerTestAccess::setHandoffProof(const QString& proof) {
    m_controller.m_handoffProof = proof;
}

QTimer& ControllerTestAccess::promotionPollTimer() const {
    return m_controller.m_promotionPollTimer;
}

UpdateService& ControllerTestAccess::updates() const {
    return *m_controller.m_updates;
}

void ControllerTestAccess::setOrderInFlight(bool inFlight) {
    m_controller.m_orderInFlight = inFlight;
}

void ControllerTestAccess::setReferencePreparing(bool preparing) {
    m_controller.m_referencePreparing = preparing;
}

bool ControllerTestAccess::picturePreparing() const {
    return m_controller.m_pictures->underWay();
}

bool ControllerTestAccess::picturesSettled(int waitMs) {
    return m_controller.m_pictures->settled(waitMs);
}

QString ControllerTestAccess::captureKey() const {
    return m_controller.m_captureKey;
}

bool ControllerTestAccess::previewOn() const {
    return m_controller.m_previewOn;
}

bool ControllerTestAccess::previewPending() const {
    return m_controller.m_previewPending;
}

bool ControllerTestAccess::armingOutput() const {
    return m_controller.m_armingOutput;
}

void ControllerTestAccess::setStartAfterArm(bool waiting) {
    m_controller.m_startAfterArm = waiting;
}

bool ControllerTestAccess::startAfterArm() const {
    return m_controller.m_startAfterArm;
}

void ControllerTestAccess::setQuitRequested(bool quitting) {
    m_controller.m_quitRequested = quitting;
}

// Member and state entry are set together for the same reason as in setReferences.
void ControllerTestAccess::setCameraId(const QString& id) {
    m_controller.m_cameraId = id;
    m_controller.setState(QStringLiteral("cameraId"), id);
}

void ControllerTestAccess::setSwitchInFlight(bool inFlight) {
    m_controller.m_switchInFlight = inFlight;
}

void ControllerTestAccess::startRenderRateClock() {
    m_controller.m_renderRateClock.start();
}

QStringList ControllerTestAccess::references() const {
    return m_controller.m_references;
}

ReferenceUploadCache& ControllerTestAccess::referenceCache() const {
    return m_controller.m_referenceCache;
}

void ControllerTestAccess::loadAccountReferences() {
    m_controller.loadAccountReferences();
}

void ControllerTestAccess::recordIncident(const QString& kind) {
    m_controller.recordIncident(kind);
}

void ControllerTestAccess::flushDiagnostics() {
    m_controller.flushDiagnostics();
}

void ControllerTestAccess::resetIncidents() {
    m_controller.resetIncidents();
}

QString ControllerTestAccess::startRequestKey() const {
    return m_controller.m_startRequestKey;
}

QString ControllerTestAccess::referencePath() const {
    return m_controller.m_referencePath;
}

QString ControllerTestAccess::stopReason() const {
    return m_controller.m_stopReason;
}

bool ControllerTestAccess::startupGuard() const {
    return m_controller.m_startupGuard;
}

bool ControllerTestAccess::stopLatch() const {
    return m_controller.m_stopLatch;
}

bool ControllerTestAccess::heartbeatInFlight() const {
    return m_controller.m_heartbeatInFlight;
}

bool ControllerTestAccess::stopReplyReceived() const {
    return m_controller.m_stopReplyReceived;
}

bool ControllerTestAccess::settlePollInFlight() const {
    return m_controller.m_settlePollInFlight;
}

bool ControllerTestAccess::acceptSessionBinding(const QJsonObject& payload, bool requireKey) {
    return m_controller.acceptSessionBinding(payload, requireKey);
}

QJsonObject ControllerTestAccess::liveSessionBinding() const {
    return m_controller.liveSessionBinding();
}

QString ControllerTestAccess::liveSessionQuery(const QString& route) const {
    return m_controller.liveSessionQuery(route);
}

QJsonObject ControllerTestAccess::currentOrder() const {
    return m_controller.m_currentOrder;
}

bool ControllerTestAccess::policyInFlight() const {
    return m_controller.m_policyInFlight;
}

void ControllerTestAccess::applyOrder(const QJsonObject& order) {
    m_controller.applyOrder(order);
}

// The controller takes the callback before the page, so the two swap places here. The last three
// arguments are the same for every call made through this method.
void ControllerTestAccess::readHistory(const QString& kind, int page, std::function<void(bool)> done) {
    m_controller.readHistory(kind, std::move(done), page, {}, -1, -1);
}

void ControllerTestAccess::resetBilling() {
    m_controller.resetBilling();
}

// ---- ControllerRig ----

ControllerRig::ControllerRig()
    : ControllerRig(Options{}) {}

// The service has to listen and know account/policy before make() runs, because the controller
// asks for the policy while it is being built. A failed start is only remembered here; makeReady()
// reports it.
ControllerRig::ControllerRig(Options options)
    : m_options(options)
    , m_clock(std::make_shared<FakeClock>()) {
    m_listening = startLocalService(m_service);
    service().setReply("GET", apiPath(QStringLiteral("account/policy")), jsonReply(200, kPolicy));
}

// Left to the members' own destructors, the gate could still be shut when the controller goes, and
// the controller would wait for the picture held there.
ControllerRig::~ControllerRig() {
    destroyController();
}

// The access object refers to the controller and goes before it; the media service dies with the
// controller, so its pointer is cleared last. Until make() runs again, controller(), access() and
// media() must not be called. The service, its log, the clock and the recorded requests stay.
void ControllerRig::destroyController() {
    m_pictures->open(); // the controller waits for a picture still being taken in
    m_access.reset();
    m_controller.reset();
    m_media = nullptr;
}

// Call it before anything opens settings or data folders: QSettings and QStandardPaths build their
// locations from the organisation and application names.
void ControllerRig::prepareApplication() {
    isolateUserFolders();
    QCoreApplication::setOrganizationName(QStringLiteral("Zolte"));
    QCoreApplication::setApplicationName(QStringLiteral("ZolteQuenlo"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.2.32"));
}

bool ControllerRig::installEnglish() {
    return installEnglishCatalogue();
}

QByteArray ControllerRig::apiPath(const QString& route) {
    return kApiBase + route.toUtf8();
}

// Expects a request under the API base, as apiRequests() returns them; another path would just
// lose its first ten bytes.
QString ControllerRig::routeOf(const RecordedRequest& request) {
    return QString::fromUtf8(request.path().mid(kApiBase.size()));
}

// Later calls return the same controller, so options and setup count only at the first. After
// destroyController() a new one is built on the same clock and service, with the time where the
// test left it.
AppController& ControllerRig::make() {
    if (m_controller)
        return *m_controller;
    AppControllerSetup setup;
    setup.clock = m_clock;
    // A factory from the test wins over realMedia. With realMedia alone, setup.media keeps its
    // default.
    if (m_options.media)
        setup.media = m_options.media;
    else if (!m_options.realMedia)
        setup.media = [this](QObject* parent) {
            // The parent owns the object and the rig keeps a bare pointer for media(). When an
            // option replaces the scripted service, that pointer stays null.
            m_media = new ScriptedMediaService(parent);
            return m_media;
        };
    // The answer is read at the time of the call, so a test can change openUrlResult between two
    // openings. The dialog callbacks below work the same way.
    setup.openUrl = [this](const QUrl& url) {
        openedUrls.append(url);
        return openUrlResult;
    };
    setup.openFileName = [this](const QString& caption, const QString& path, const QString& filter) {
        openFileRequests.append({caption, path, filter});
        return openFileAnswer;
    };
    setup.saveFileName = [this](const QString& caption, const QString& path, const QString& filter) {
        saveFileRequests.append({caption, path, filter});
        return saveFileAnswer;
    };
    // Captures the shared pointer and not the rig, so the gate outlives any work that still holds
    // this function.
    setup.pictureHold = [gate = m_pictures] { gate->pass(); };
    m_controller = std::make_unique<AppController>(std::move(setup), nullptr);
    m_access = std::make_unique<ControllerTestAccess>(*m_controller);
    return *m_controller;
}

bool ControllerRig::makeReady() {
    if (!m_listening)
        return false;
    make();
    // One logged API request is taken as the policy load. The log is emptied afterwards so that a
    // test counts its own requests from zero.
    if (!waitForApiRequests(1))
        return false;
    service().clearRequests();
    return true;
}

// Builds a new list from the log at each call; requests that arrive later are not in a list
// already taken.
QList<RecordedRequest> ControllerRig::apiRequests() const {
    QList<RecordedRequest> api;
    for (const RecordedRequest& request : m_service.server().requestLog())
        if (request.path().startsWith(kApiBase))
            api.append(request);
    return api;
}

// The route must match exactly: account/live does not find account/live/start.
QList<RecordedRequest> ControllerRig::apiRequests(const QString& route) const {
    QList<RecordedRequest> matching;
    for (const RecordedRequest& request : apiRequests())
        if (routeOf(request) == route)
            matching.append(request);
    return matching;
}

// Counts everything since the log was last cleared, not only what arrives during the wait: with
// two requests logged, a count of 2 returns at once. More than the count also passes.
bool ControllerRig::waitForApiRequests(int count, int timeoutMs) {
    return QTest::qWaitFor([&] { return apiRequests().size() >= count; }, timeoutMs);
}
