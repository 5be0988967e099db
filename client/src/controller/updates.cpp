#include "controller/app_controller.h"
#include "controller/update_prompt.h"
#include "media_service_interface.h"
#include "network/api_client.h"
#include "preferences/settings_store.h"
#include "ui_text.h"
#include "update/update_service.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QSaveFile>

namespace {

constexpr int kInstallGateTimeoutMs = 15000;

bool sessionIsOver(const QString& state) {
    return state == QLatin1String("idle") || state == QLatin1String("ended") ||
           state == QLatin1String("none");
}

} // namespace

// ---- Update state and prompt ----

void AppController::handleUpdateState(const QVariantMap& update) {
    for (auto it = update.cbegin(); it != update.cend(); ++it)
        setState(it.key(), it.value());
    if (!update.contains(QStringLiteral("updateAvailable")))
        return;
    if (!update.value(QStringLiteral("updateAvailable")).toBool()) {
        setState(QStringLiteral("updatePrompt"), false);
        return;
    }
    const QString version = update.value(QStringLiteral("updateVersion")).toString();
    if (updatePromptMayShow() &&
        update_prompt::shouldShowUpdatePrompt(*openSettings(), m_clock->today(), version))
        setState(QStringLiteral("updatePrompt"), true);
}

// The prompt never covers a running session, a sign-in, a native dialog or another dialog.
bool AppController::updatePromptMayShow() const {
    const auto flag = [this](const char* key) { return m_state.value(QLatin1String(key)).toBool(); };
    return !m_quitRequested &&
           m_state.value(QStringLiteral("liveState")).toString() == QLatin1String("idle") &&
           !flag("startupPreparing") && !flag("busy") && !flag("nativeDialogOpen") &&
           m_state.value(QStringLiteral("modal")).toString().isEmpty();
}

void AppController::updatePromptShownAction() {
    if (m_state.value(QStringLiteral("updateAvailable")).toBool() &&
        m_state.value(QStringLiteral("updatePrompt")).toBool())
        recordUpdatePromptToday();
}

void AppController::dismissUpdatePromptAction() {
    if (m_state.value(QStringLiteral("updateAvailable")).toBool())
        recordUpdatePromptToday();
    setState(QStringLiteral("updatePrompt"), false);
}

void AppController::recordUpdatePromptToday() {
    update_prompt::recordUpdatePrompt(*openSettings(), m_clock->today(),
                                      m_state.value(QStringLiteral("updateVersion")).toString());
}

// ---- Installation ----

// Signed in, the service must first confirm that no session of the account runs.
void AppController::installUpdateAction() {
    if (m_state.value(QStringLiteral("liveState")).toString() != QLatin1String("idle")) {
        setStatus(uiText(QT_TRANSLATE_NOOP("ZolteUI", "请在真实登录且 AI 已停止、核账完成后安装更新")));
        return;
    }
    if (!m_state.value(QStringLiteral("loggedIn")).toBool()) {
        installAndQuit();
        return;
    }
    m_api->request(
        QStringLiteral("GET"), QStringLiteral("account/live/current"), {},
        [this](const ApiResult& result) { handleInstallGateReply(result); }, kInstallGateTimeoutMs);
}

void AppController::handleInstallGateReply(const ApiResult& result) {
    const QString state = envelopePayload(result).toObject().value(QLatin1String("state")).toString();
    if (!result.ok || !sessionIsOver(state)) {
        setStatus(uiText(QT_TRANSLATE_NOOP("ZolteUI", "会话状态尚未确认，暂不能安装")));
        return;
    }
    installAndQuit();
}

// A refused installation leaves the client running; the update service says why.
void AppController::installAndQuit() {
    if (m_updates->install())
        quit();
}

// ---- Diagnostics export ----

void AppController::diagnosticsAction() {
    setState(QStringLiteral("nativeDialogOpen"), true);
    const QString path =
        m_saveFileName(uiText(QT_TRANSLATE_NOOP("ZolteUI", "导出诊断")),
                       QStringLiteral("Zolte-Qt-diagnostics.json"), QStringLiteral("JSON (*.json)"));
    setState(QStringLiteral("nativeDialogOpen"), false);
    if (path.isEmpty())
        return;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    // Only a whole file is put in place and reported as exported. The flush is checked on its own: a
    // commit after a failed flush still renames the partial file into place.
    const QByteArray document = diagnosticsDocument();
    if (file.write(document) != document.size() || !file.flush() || !file.commit()) {
        file.cancelWriting();
        return;
    }
    setStatus(uiText(QT_TRANSLATE_NOOP("ZolteUI", "诊断已导出，不含账号令牌或参考图片")));
}

// Five keys and nothing else: no account token, no reference image.
QByteArray AppController::diagnosticsDocument() const {
    const QJsonObject document{
        {QStringLiteral("version"), QCoreApplication::applicationVersion()},
        {QStringLiteral("framework"), QStringLiteral("Qt 6 Quick")},
        {QStringLiteral("media"), m_lastSnapshot},
        {QStringLiteral("media_ready"), m_media->initialized()},
        {QStringLiteral("live_state"), m_state.value(QStringLiteral("liveState")).toString()},
    };
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}
