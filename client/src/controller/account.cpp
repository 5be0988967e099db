#include "controller/app_controller.h"
#include "network/api_client.h"
#include "ui_text.h"

namespace {

constexpr int kPolicyTimeoutMs = 15000;

} // namespace

// ---- Built here ----

void AppController::loadAuthPolicy() {
    if (m_authPolicyLoading)
        return;
    m_authPolicyLoading = true;
    setState(QStringLiteral("authPolicyLoading"), true);
    m_api->request(
        QStringLiteral("GET"), QStringLiteral("account/policy"), {},
        [this](const ApiResult& result) { applyAuthPolicy(result); }, kPolicyTimeoutMs);
}

void AppController::previewAction() {
    setStatus(uiText(QT_TRANSLATE_NOOP("ZolteUI", "请注册或登录账户后使用")));
}

// ---- Steps of the sign-in flows, empty for now ----

void AppController::applyAuthPolicy(const ApiResult&) {}

void AppController::switchApiRoute(int) {}

void AppController::login(const QString&, const QVariantMap&) {}

void AppController::googleStart() {}

void AppController::googleCancel() {}

void AppController::googlePoll(bool) {}

void AppController::loadAccountTool(const QString&) {}

void AppController::checkSession() {}

void AppController::onUnauthorized(const QString&) {}

void AppController::resetSignedOut(const QString&) {}

void AppController::registrationEmailChangedAction(const ActionArgs&) {}

void AppController::sendRegistrationCodeAction(const ActionArgs&) {}

void AppController::googleReopenAction() {}

void AppController::clearAuthFeedbackAction() {}

void AppController::authModeChangedAction(const ActionArgs&) {}

void AppController::registerAction(const ActionArgs&) {}

void AppController::recoverAction(const ActionArgs&) {}

void AppController::resetPasswordAction(const ActionArgs&) {}

void AppController::changePasswordAction(const ActionArgs&) {}

void AppController::logoutAction() {}
