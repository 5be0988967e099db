#include "controller/app_controller.h"
#include "controller/state_rules.h"
#include "controller/view_map.h"

namespace {

constexpr int kToastMs = 2200;
// How long a message about what the person did stays before a background read's failure may take its
// place: time to read it twice and to look back at it after a glance elsewhere.
constexpr qint64 kForegroundFreshMs = 10000;

} // namespace

void AppController::setState(const QString& key, const QVariant& value) {
    if (key == QLatin1String("liveState")) {
        // "settling" leaves the camera controls locked until the native stop is done.
        const QString live = value.toString();
        const bool enabled =
            live == QLatin1String("idle") || (live == QLatin1String("settling") && m_nativeStopDone);
        setState(QStringLiteral("previewControlsEnabled"), enabled);
    }
    if (state_rules::sameValue(m_state.value(key), value))
        return;
    m_state.insert(key, value);
    const QVariant display = state_rules::viewValue(key, value);
    if (key == QLatin1String("media") && m_view->contains(key) && m_view->value(key) == display)
        return;
    showInView(key, display);
    emit changed();
    if (state_rules::eligibilityTriggers().contains(key))
        updateStartEligibility();
}

// QQmlPropertyMap keeps a value that Qt's own equality finds equal (false for 0, "1" for 1): clear it
// first, so the view takes the new type too.
void AppController::showInView(const QString& key, const QVariant& display) {
    if (m_view->contains(key) && m_view->value(key) == display)
        m_view->insert(key, QVariant());
    m_view->insert(key, display);
}

void AppController::setStatus(const QString& text) {
    m_statusShowsStop = false;
    // A cleared line is no message to keep: only what the person was told holds off a background one.
    if (text.isEmpty())
        m_foregroundStatusClock.invalidate();
    else
        m_foregroundStatusClock.restart();
    setState(QStringLiteral("status"), text);
}

// Why the session stopped and how its charge stands: what the user needs after a stop, above all in an
// outage that fails every other request too.
void AppController::setSessionStatus(const QString& text) {
    setStatus(text);
    m_statusShowsStop = true;
}

// The failure of a read nobody waits for keeps a stop's notice on the status line, a switch's message for
// as long as its upload runs (minutes on a slow link), the note that a chosen picture is being taken in,
// and for a while any fresh message about what the person did: the read's own marks show it where it
// matters (the billing page's purchase hint, the balance panel's stale marks), and the next read tries
// again. Anything else the user does replaces the notice as before.
void AppController::setBackgroundStatus(const QString& text) {
    const bool switchUnderWay =
        m_switchInFlight || m_pictures->underWay() ||
        (m_referencePreparing && !m_state.value(QStringLiteral("startupPreparing")).toBool());
    if (m_statusShowsStop || switchUnderWay ||
        (m_foregroundStatusClock.isValid() && !m_foregroundStatusClock.hasExpired(kForegroundFreshMs)))
        return;
    setState(QStringLiteral("status"), text);
}

void AppController::updateStartEligibility() {
    const state_rules::StartEligibility eligibility = state_rules::startEligibility(m_state);
    setState(QStringLiteral("liveStartAllowed"), eligibility.allowed);
    setState(QStringLiteral("liveBalanceNotice"), eligibility.notice);
    setState(QStringLiteral("liveBalanceSeverity"), eligibility.severity);
}

void AppController::showToast(const QString& text) {
    setState(QStringLiteral("toast"), text);
    m_toastTimer.start(kToastMs);
}
