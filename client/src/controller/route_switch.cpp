#include "controller/app_controller.h"
#include "network/api_client.h"
#include "preferences/settings_store.h"
#include "ui_text.h"

// The switch between the service's two API routes: refused while anything runs that a change of route
// could break, tried first on the new route, then stored and applied.

namespace {

const char* const kAfterCurrentWork = QT_TRANSLATE_NOOP("ZolteUI", "当前操作完成后可切换线路。");

} // namespace

void AppController::switchApiRoute(int route) {
    if ((route != DefaultHostRoute && route != FixedAddressRoute) || route == m_api->route() ||
        m_state.value(QStringLiteral("apiRouteChecking")).toBool())
        return;
    if (!routeSwitchAllowed()) {
        const bool idle = m_state.value(QStringLiteral("liveState")).toString() == QLatin1String("idle");
        showToast(idle ? uiText(kAfterCurrentWork)
                       : uiText(QT_TRANSLATE_NOOP("ZolteUI", "请先停止 AI 并完成核账后再切换。")));
        return;
    }
    setState(QStringLiteral("apiRouteChecking"), true);
    const int generation = m_accountGeneration;
    m_api->probeRoute(route,
                      [this, route, generation](bool ok) { handleRouteProbeResult(ok, route, generation); });
}

// Nothing in progress that a change of route could break: no quit, no sign-in step, no request that
// changes the service's state, no live session from its preparation to its settlement, no order step.
bool AppController::routeSwitchAllowed() const {
    const auto flag = [this](const char* key) { return m_state.value(QLatin1String(key)).toBool(); };
    return !m_quitRequested && !flag("busy") && !flag("googlePending") && !flag("googleNeedsTerms") &&
           !flag("registrationCodeSending") && m_api->pendingMutations() == 0 &&
           m_state.value(QStringLiteral("liveState")).toString() == QLatin1String("idle") &&
           !flag("startupPreparing") && !m_referencePreparing && !m_switchInFlight && !m_stopLatch &&
           !m_startInFlight && !m_startAfterArm && !m_orderInFlight;
}

void AppController::handleRouteProbeResult(bool ok, int route, int generation) {
    setState(QStringLiteral("apiRouteChecking"), false);
    if (m_quitRequested || generation != m_accountGeneration)
        return; // signed in or out meanwhile, or quitting
    if (!routeSwitchAllowed()) {
        showToast(uiText(kAfterCurrentWork));
        return;
    }
    if (!ok) {
        showToast(uiText(QT_TRANSLATE_NOOP("ZolteUI", "无法连接所选线路，仍使用当前线路。")));
        return;
    }
    if (!storeApiRoute(route)) {
        showToast(uiText(QT_TRANSLATE_NOOP("ZolteUI", "无法保存线路，仍使用当前线路。")));
        return;
    }
    m_api->setRoute(route);
    setState(QStringLiteral("apiRoute"), route);
    if (m_state.value(QStringLiteral("loggedIn")).toBool()) {
        refreshWallet();
    } else {
        // Nothing sent over the old route reaches the sign-in page; the policy is read on the new one.
        m_api->advanceGeneration();
        ++m_authGeneration;
        setState(QStringLiteral("authError"), QString());
        setState(QStringLiteral("authInfo"), QString());
        setState(QStringLiteral("authPolicy"), QVariantMap());
        m_authPolicyLoading = false;
        loadAuthPolicy();
    }
    showToast(uiText(QT_TRANSLATE_NOOP("ZolteUI", "线路已切换。")));
}

bool AppController::storeApiRoute(int route) {
    const auto settings = openSettings();
    settings->setValue(QStringLiteral("network/apiRoute"), route);
    settings->sync();
    return settings->status() == QSettings::NoError;
}
