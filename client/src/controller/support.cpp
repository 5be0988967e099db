#include "controller/app_controller.h"
#include "network/api_client.h"
#include "ui_text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QUrl>

namespace {

constexpr int kNoticeReadTimeoutMs = 15000;

} // namespace

// ---- Built here ----

void AppController::copy(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard)
        clipboard->setText(text);
    const bool copied = clipboard && clipboard->text() == text;
    showToast(copied ? uiText(QT_TRANSLATE_NOOP("ZolteUI", "已复制"))
                     : uiText(QT_TRANSLATE_NOOP("ZolteUI", "复制未完成，请重试")));
}

void AppController::readNotice(const QString& id) {
    const QString route = QStringLiteral("account/announcements/") +
                          QString::fromLatin1(QUrl::toPercentEncoding(id)) + QStringLiteral("/read");
    m_api->request(
        QStringLiteral("POST"), route, {},
        [this](const ApiResult& result) {
            if (result.ok)
                experience(); // the read marks come back with the announcements
            else
                setStatus(result.message);
        },
        kNoticeReadTimeoutMs);
}

void AppController::supportAction() {
    setState(QStringLiteral("contactFeedback"), QString());
    experience();
    setState(QStringLiteral("modal"), QStringLiteral("support"));
}

void AppController::openNoticeAction(const ActionArgs& args) {
    setState(QStringLiteral("selectedNoticeId"), args.value(QStringLiteral("id")));
    setState(QStringLiteral("modal"), QStringLiteral("announcements"));
    action(QStringLiteral("readNotice"), args.all());
}

void AppController::noticesAction() {
    setState(QStringLiteral("selectedNoticeId"), QString());
    experience();
    setState(QStringLiteral("modal"), QStringLiteral("announcements"));
}

void AppController::dismissNoticeAction() {
    setState(QStringLiteral("noticeDismissed"), true);
}

void AppController::closeModalAction() {
    ++m_orderGeneration; // an outstanding checkout reply no longer reopens the payment dialog
    setState(QStringLiteral("modal"), QString());
    setState(QStringLiteral("modalFeedback"), QString());
}

// ---- Steps of the support, feedback, document and update flows, empty for now ----

void AppController::experience() {}

void AppController::feedbackAction(const QString&, const QVariantMap&) {}

void AppController::openLegalDocument(const QString&) {}

void AppController::handleUpdateState(const QVariantMap&) {}

void AppController::websiteAction() {}

void AppController::copyContactAction(const ActionArgs&) {}

void AppController::openContactAction(const ActionArgs&) {}

void AppController::updatePromptShownAction() {}

void AppController::dismissUpdatePromptAction() {}

void AppController::installUpdateAction() {}

void AppController::diagnosticsAction() {}
