#include "controller/account_rules.h"
#include "controller/app_controller.h"
#include "network/api_client.h"
#include "ui_text.h"

#include <QJsonObject>

// A new account can be credited to a promotion source. The proof comes from a promotion link (command line
// or a second instance) or from a browser hand-off while the registration form is open; the registration
// and the Google poll carry it. The user sees only the note "promotionInfo".

namespace {

constexpr int kStatusTimeoutMs = 3500;
constexpr int kHandoffTimeoutMs = 3500;
constexpr int kPollTimeoutMs = 2500;
constexpr int kPollDelayMs = 1600;
constexpr int kPollAttempts = 6;

const char* const kChecking = QT_TRANSLATE_NOOP("ZolteUI", "正在浏览器核对推广来源…");
const char* const kMatched = QT_TRANSLATE_NOOP("ZolteUI", "已找到推广来源，注册成功后生效。");
const char* const kRegisterDirectly = QT_TRANSLATE_NOOP("ZolteUI", "可直接注册。");

QString stateOf(const ApiResult& result) {
    return envelopePayload(result).toObject().value(QLatin1String("state")).toString();
}

} // namespace

void AppController::showPromotionInfo(const char* source) {
    setState(QStringLiteral("promotionInfo"), uiText(source));
}

// ---- Promotion link ----

void AppController::acceptPromotionUrl(const QString& url) {
    if (m_state.value(QStringLiteral("loggedIn")).toBool())
        return;
    const QString proof = account_rules::promotionProofFromLink(url);
    if (proof.isEmpty())
        return;
    m_promotionLinkProof = proof;
    cancelPromotionHandoff(); // a link replaces a running hand-off
    showPromotionInfo(kChecking);
    m_api->request(
        QStringLiteral("POST"), QStringLiteral("account/promotion-handoff/status"),
        {{QStringLiteral("proof"), proof}},
        [this, proof](const ApiResult& result) { handlePromotionStatusReply(result, proof); },
        kStatusTimeoutMs);
}

// A failed request has no state: it shows "register directly" and keeps the proof, which the
// registration still sends.
void AppController::handlePromotionStatusReply(const ApiResult& result, const QString& proof) {
    if (m_promotionLinkProof != proof || m_state.value(QStringLiteral("loggedIn")).toBool())
        return;
    const QString state = stateOf(result);
    if (state == QLatin1String("matched")) {
        showPromotionInfo(kMatched);
        return;
    }
    if (state == QLatin1String("expired") || result.status == 404)
        m_promotionLinkProof.clear();
    showPromotionInfo(kRegisterDirectly);
}

// ---- Browser hand-off ----

void AppController::preparePromotionTimer() {
    m_promotionPollTimer.setObjectName(QStringLiteral("promotionPollTimer"));
    m_promotionPollTimer.setSingleShot(true);
    connect(&m_promotionPollTimer, &QTimer::timeout, this, &AppController::onPromotionPollTimeout);
}

void AppController::startPromotionHandoff() {
    if (!promotionHandoffMayStart())
        return;
    m_promotionHandoffStarted = true;
    showPromotionInfo(kChecking);
    const int generation = m_promotionGeneration;
    m_api->request(
        QStringLiteral("POST"), QStringLiteral("account/promotion-handoff"), {},
        [this, generation](const ApiResult& result) { handlePromotionHandoffReply(result, generation); },
        kHandoffTimeoutMs);
}

// At most one hand-off per visit of the registration form, and only when no link proof exists.
bool AppController::promotionHandoffMayStart() const {
    const QVariantMap policy = authPolicy();
    return m_registrationMode && !m_promotionHandoffStarted && m_promotionLinkProof.isEmpty() &&
           !m_state.value(QStringLiteral("loggedIn")).toBool() &&
           policy.value(QStringLiteral("registrationEnabled")).toBool() &&
           policy.value(QStringLiteral("promotionHandoffEnabled")).toBool();
}

void AppController::handlePromotionHandoffReply(const ApiResult& result, int generation) {
    if (generation != m_promotionGeneration)
        return;
    const QJsonObject payload = envelopePayload(result).toObject();
    const QString proof = payload.value(QLatin1String("proof")).toString();
    const QString address = payload.value(QLatin1String("browser_url")).toString();
    const bool opened = result.ok && account_rules::handoffBrowserUrlAllowed(address) &&
                        account_rules::isPromotionProof(proof) && m_openUrl(QUrl(address, QUrl::StrictMode));
    if (!opened) {
        showPromotionInfo(kRegisterDirectly);
        return;
    }
    m_handoffProof = proof;
    pollPromotionHandoff(generation, kPollAttempts);
}

void AppController::pollPromotionHandoff(int generation, int attempts) {
    m_promotionPollGeneration = generation;
    m_promotionPollAttempts = attempts;
    m_promotionPollTimer.start(kPollDelayMs);
}

void AppController::onPromotionPollTimeout() {
    const int generation = m_promotionPollGeneration;
    const int attempts = m_promotionPollAttempts;
    if (generation != m_promotionGeneration || m_handoffProof.isEmpty())
        return;
    m_api->request(
        QStringLiteral("POST"), QStringLiteral("account/promotion-handoff/status"),
        {{QStringLiteral("proof"), m_handoffProof}},
        [this, generation, attempts](const ApiResult& result) {
            handlePromotionPollReply(result, generation, attempts);
        },
        kPollTimeoutMs);
}

void AppController::handlePromotionPollReply(const ApiResult& result, int generation, int attempts) {
    if (generation != m_promotionGeneration)
        return;
    const QString state = stateOf(result);
    if (state == QLatin1String("matched")) {
        showPromotionInfo(kMatched); // the proof stays for the registration
    } else if (state == QLatin1String("expired")) {
        m_handoffProof.clear();
        showPromotionInfo(kRegisterDirectly);
    } else if (attempts > 1) {
        pollPromotionHandoff(generation, attempts - 1);
    } else {
        showPromotionInfo(kRegisterDirectly); // given up; the proof stays
    }
}

void AppController::cancelPromotionHandoff() {
    ++m_promotionGeneration; // the answers and the pending poll of the old hand-off are stale
    m_promotionPollTimer.stop();
    m_promotionHandoffStarted = false;
    m_handoffProof.clear();
    if (m_promotionLinkProof.isEmpty())
        setState(QStringLiteral("promotionInfo"), QString());
}
