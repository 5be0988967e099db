/*
 * Builds the controller, starts its services and takes them down again. The constructor makes the
 * services, fills the state map with defaults and the saved API route, and copies it to the view
 * in one go; only then does it start the update checks, connect the media service and load the
 * sign-in policy. The short methods at the end pass calls from QML on to the plain rule functions.
 */
#include "controller/app_controller.h"

#include "controller/interface_rules.h"
#include "controller/state_rules.h"
#include "controller/view_map.h"
#include "media_service_interface.h"
#include "network/api_client.h"
#include "preferences/login_preferences.h"
#include "preferences/settings_store.h"
#include "ui_text.h"
#include "update/update_service.h"

#include <QStandardPaths>

namespace {

constexpr int kUpdateCheckDelayMs = 2500;
// Counted from construction like the first delay, so the timed checks fall at 2.5 s, 300 s, 600 s
// and so on.
constexpr int kUpdateCheckIntervalMs = 300000;

// Only composes the path and creates no folder. Qt derives the location from the application's
// name, which therefore has to be set before the controller is made.
QString localDataFolder(const QString& name) {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QLatin1Char('/') + name;
}

} // namespace

AppController::AppController(bool unused, QObject* parent)
    : AppController(AppControllerSetup{}, parent) {
    Q_UNUSED(unused)
}

// The clock is settled in the initialiser list because the Stopwatch and ClockDeadline members
// take its raw pointer before the body runs. For the same reason m_clock must stay declared ahead
// of them.
AppController::AppController(AppControllerSetup setup, QObject* parent)
    : QObject(parent)
    , m_clock(setup.clock ? setup.clock : ControllerClock::system())
    , m_frameStats(localDataFolder(QStringLiteral("diagnostics")), m_clock.get()) {
    // Must come before createServices, which calls setup.media without testing it.
    setup = std::move(setup).completed();
    createServices(setup);
    fillDefaultState();
    readApiRoute();
    // All keys in one insert: the view builds its property table once instead of once per key.
    m_view->insert(QVariantHash(m_state.cbegin(), m_state.cend()));
    updateStartEligibility();
    // Four empty slots, so the valid slot indexes are 0 to 3.
    m_references = QStringList(4, QString());
    setState(QStringLiteral("references"),
             QVariant(QVariantList(m_references.cbegin(), m_references.cend())));
    startUpdateService();
    connect(m_api, &ApiClient::unauthorized, this, &AppController::onUnauthorized);
    configureTimers();
    preparePromotionTimer();
    connectMediaService();
    // Last, so that the services, timers and connections are in place before a reply can arrive.
    loadAuthPolicy();
}

// QObject would delete these children itself, but only after members such as m_clock and m_state
// are gone. Deleting them here keeps the members alive during the teardown; a deleted child leaves
// its parent's list, so none is deleted twice.
AppController::~AppController() {
    // The services go in the reverse order of their making; the media service's own teardown stops its
    // worker thread. Nothing is sent and no session is stopped here: `quit` is the orderly end.
    delete m_pictures; // waits for a picture still being taken in
    delete m_updates;
    delete m_view;
    delete m_loginPreferences;
    delete m_media;
    delete m_api;
}

void AppController::releaseRequests() {
    m_api->releaseRequests();
}

QQmlPropertyMap* AppController::view() const {
    return m_view;
}

void AppController::createServices(AppControllerSetup& setup) {
    m_openUrl = std::move(setup.openUrl);
    m_openFileName = std::move(setup.openFileName);
    m_saveFileName = std::move(setup.saveFileName);
    m_api = new ApiClient(this);
    // The lambda holds its own shared pointer, so the clock lives at least as long as the client
    // uses it.
    m_api->setClock([clock = m_clock] { return clock->epochMilliseconds(); });
    // Set before the constructor's later steps can make a request.
    if (setup.holdRequests)
        m_api->holdRequests();
    m_media = setup.media(this);
    m_referenceCache.bind(m_api, localDataFolder(QStringLiteral("references-v1")));
    m_pictures = new PicturePreparation(std::move(setup.pictureHold), this);
    m_loginPreferences = new LoginPreferences(false, this);
    m_view = new ViewMap(this);
}

void AppController::fillDefaultState() {
    // Replaces the whole map, so it has to run before readApiRoute adds its keys.
    m_state = state_rules::initialState(uiText(QT_TRANSLATE_NOOP("ZolteUI", "尚未检查更新")));
}

// Only the value 2 selects the second route; anything else (missing, 0, 3, "two") keeps route 1.
void AppController::readApiRoute() {
    bool isNumber = false;
    const int route = openSettings()->value(QStringLiteral("network/apiRoute"), 1).toInt(&isNumber);
    if (isNumber && route == 2)
        m_api->setRoute(2);
    // Written straight into the map, not through setState, because the constructor copies every
    // key to the view afterwards.
    m_state.insert(QStringLiteral("apiRoute"), m_api->route());
    m_state.insert(QStringLiteral("apiRouteChecking"), false);
}

void AppController::startUpdateService() {
    // The service schedules the clean-up of earlier downloads itself, 10 s after it is made.
    m_updates = new UpdateService(this);
    connect(m_updates, &UpdateService::stateChanged, this, &AppController::handleUpdateState);
    // With m_updates as the context object, the pending call is dropped if the service is deleted
    // first.
    QTimer::singleShot(kUpdateCheckDelayMs, m_updates, &UpdateService::check);
    auto* updateCheckTimer = new QTimer(m_updates);
    updateCheckTimer->setObjectName(QStringLiteral("updateCheckTimer"));
    connect(updateCheckTimer, &QTimer::timeout, m_updates, &UpdateService::check);
    updateCheckTimer->start(kUpdateCheckIntervalMs);
}

void AppController::connectMediaService() {
    connect(m_media, &MediaServiceInterface::ready, this, &AppController::onMediaReady);
    connect(m_media, &MediaServiceInterface::previewConfigured, this, &AppController::onPreviewConfigured);
    connect(m_media, &MediaServiceInterface::virtualArmed, this, &AppController::onVirtualArmed);
    connect(m_media, &MediaServiceInterface::outputConfigured, this, &AppController::onOutputConfigured);
    connect(m_media, &MediaServiceInterface::snapshot, this, &AppController::applyMediaSnapshot);
    connect(m_media, &MediaServiceInterface::started, this, &AppController::onMediaStarted);
    connect(m_media, &MediaServiceInterface::stopped, this, &AppController::onMediaStopped);
}

QString AppController::newRequestKey() const {
    return rules::newRequestKey();
}

QStringList AppController::rotationLabels(int width, int height) const {
    return rules::rotationLabels(width, height);
}

QString AppController::money(double minor) const {
    return rules::money(minor);
}

bool AppController::passwordAllowed(const QString& password) const {
    return rules::passwordAllowed(password, m_state.value(QStringLiteral("authPolicy")).toMap());
}
