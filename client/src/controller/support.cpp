/*
 * Fetches the account's contacts, ticker and announcements into the state map and runs the
 * support, legal and announcement dialogs that read them. experience() sends the request and
 * handleExperienceReply() stores the answer, so the contact actions find a channel only after a
 * successful reply. Dialogs are opened by writing the "modal" key, and closeModalAction() empties
 * it. Marking a notice as read posts to the service and then fetches everything again.
 */
#include "controller/account_rules.h"
#include "controller/app_controller.h"
#include "controller/legal_documents.h"
#include "network/api_client.h"
#include "network/service_text.h"
#include "ui_text.h"
#include "zolte/build_settings.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QJsonArray>
#include <QUrl>

namespace {

constexpr int kExperienceTimeoutMs = 10000;
constexpr int kNoticeReadTimeoutMs = 15000;

// An entry without "is_read", or with something other than a boolean there, counts as unread,
// because toBool() falls back to false. Marks of true, false and missing give 2.
int unreadCount(const QJsonArray& items) {
    int unread = 0;
    for (const QJsonValue& item : items)
        if (!item.toObject().value(QLatin1String("is_read")).toBool())
            ++unread;
    return unread;
}

} // namespace

// ---- Client experience: contacts, ticker, announcements ----

void AppController::experience() {
    // A call while a request is outstanding is dropped, not queued: the answer on its way serves
    // both callers.
    if (m_experienceInFlight || !m_state.value(QStringLiteral("loggedIn")).toBool())
        return;
    m_experienceInFlight = true;
    setState(QStringLiteral("experienceLoading"), true);
    // Captured by value when the request is sent, so the reply can be matched with the account
    // that asked for it.
    const int generation = m_accountGeneration;
    m_api->request(
        QStringLiteral("GET"), QStringLiteral("account/client-experience?channel_catalog=1"), {},
        [this, generation](const ApiResult& result) { handleExperienceReply(result, generation); },
        kExperienceTimeoutMs);
}

// A failure empties the contacts and the ticker, so that no outdated contact is offered; the
// announcements and their count stay.
void AppController::handleExperienceReply(const ApiResult& result, int generation) {
    // A reply from an earlier account generation changes nothing, not even the in-flight flag.
    // Code that raises the generation therefore has to clear that flag too, or experience() would
    // keep returning early.
    if (generation != m_accountGeneration)
        return;
    m_experienceInFlight = false;
    setState(QStringLiteral("experienceLoading"), false);
    setState(QStringLiteral("experienceError"), !result.ok);
    if (!result.ok) {
        setState(QStringLiteral("contacts"), QVariantList());
        setState(QStringLiteral("ticker"), QVariantList());
        return;
    }
    // Keys the payload lacks read as false or as an empty array, so a missing "forms_enabled" or
    // "support_enabled" turns that state off.
    const QJsonObject payload = envelopePayload(result).toObject();
    const QJsonArray items = payload.value(QLatin1String("items")).toArray();
    setState(QStringLiteral("formsEnabled"), payload.value(QLatin1String("forms_enabled")).toBool());
    setState(QStringLiteral("supportEnabled"), payload.value(QLatin1String("support_enabled")).toBool());
    setState(QStringLiteral("contacts"), service_text::cutList(payload.value(QLatin1String("contacts"))));
    setState(QStringLiteral("ticker"), service_text::cutList(payload.value(QLatin1String("ticker"))));
    setState(QStringLiteral("announcements"), service_text::cutList(items));
    // Counted over the array as received, not over the list that cutList() returned.
    setState(QStringLiteral("noticeCount"), unreadCount(items));
}

// ---- Support contacts ----

void AppController::supportAction() {
    // Feedback from an earlier copy or opening must not greet the person again. The dialog then
    // opens without waiting for the reply, showing the contacts already in the state until new
    // ones replace them.
    setState(QStringLiteral("contactFeedback"), QString());
    experience();
    setState(QStringLiteral("modal"), QStringLiteral("support"));
}

// The channel at "index" of the first contact whose id is "id"; empty when either is missing.
QVariantMap AppController::contactChannel(const ActionArgs& args) const {
    const QString id = args.text(QStringLiteral("id"));
    for (const QVariant& contact : m_state.value(QStringLiteral("contacts")).toList()) {
        const QVariantMap entry = contact.toMap();
        if (entry.value(QStringLiteral("id")).toString() != id)
            continue;
        const QVariantList channels = entry.value(QStringLiteral("channels")).toList();
        const int index = args.integer(QStringLiteral("index"));
        // The first contact with the id decides: a bad index gives an empty map and no later
        // contact is tried. With two channels, 0 and 1 are accepted, while -1 and 2 are not.
        return index >= 0 && index < channels.size() ? channels.at(index).toMap() : QVariantMap();
    }
    return {};
}

void AppController::copyContactAction(const ActionArgs& args) {
    const QVariantMap channel = contactChannel(args);
    // The list may have been reloaded or emptied since the button was drawn; the clipboard then
    // keeps its content.
    if (channel.isEmpty())
        return;
    copy(channel.value(QStringLiteral("value")).toString());
    setState(QStringLiteral("contactFeedback"), uiText(QT_TRANSLATE_NOOP("ZolteUI", "账号已复制")));
}

// Only an https page with a host and without user information opens.
void AppController::openContactAction(const ActionArgs& args) {
    const QString url = contactChannel(args).value(QStringLiteral("url")).toString();
    if (!account_rules::contactUrlAllowed(url))
        return;
    // StrictMode parses the address without Qt's tolerant corrections, so a malformed one becomes
    // an invalid URL instead of a repaired, different one.
    m_openUrl(QUrl(url, QUrl::StrictMode));
    setState(QStringLiteral("contactFeedback"), uiText(QT_TRANSLATE_NOOP("ZolteUI", "已打开联系页面")));
}

// setText() reports no result, so the clipboard is read back and success is announced only when it
// holds exactly this text. Without a clipboard the toast asks for another try.
void AppController::copy(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard)
        clipboard->setText(text);
    const bool copied = clipboard && clipboard->text() == text;
    showToast(copied ? uiText(QT_TRANSLATE_NOOP("ZolteUI", "已复制"))
                     : uiText(QT_TRANSLATE_NOOP("ZolteUI", "复制未完成，请重试")));
}

void AppController::websiteAction() {
    m_openUrl(QUrl(QString::fromLatin1(zolte::build::websiteUrl), QUrl::StrictMode));
}

// ---- Legal documents ----

void AppController::openLegalDocument(const QString& key) {
    // Read at each opening, so the document follows the language set at that moment.
    const QString language = QCoreApplication::instance()->property("zolteInterfaceLanguage").toString();
    const std::optional<legal_documents::Document> document = legal_documents::load(key, language);
    if (!document)
        return; // an unknown key opens nothing
    // Title and text are stored before "modal", so the dialog never opens with the previous
    // document.
    setState(QStringLiteral("documentTitle"), document->title);
    setState(QStringLiteral("documentText"), document->text);
    setState(QStringLiteral("modal"), QStringLiteral("document"));
}

// ---- Announcements and dialogs ----

void AppController::readNotice(const QString& id) {
    const QString route =
        QStringLiteral("account/announcements/") + account_rules::routePart(id) + QStringLiteral("/read");
    // Nothing is marked as read locally: the unread count changes only when the fetch after a
    // successful post is answered.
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

void AppController::openNoticeAction(const ActionArgs& args) {
    // Selected before the dialog opens, so that it starts on this notice. The same arguments then
    // go to the "readNotice" action.
    setState(QStringLiteral("selectedNoticeId"), args.value(QStringLiteral("id")));
    setState(QStringLiteral("modal"), QStringLiteral("announcements"));
    action(QStringLiteral("readNotice"), args.all());
}

void AppController::noticesAction() {
    // An empty selection opens the announcements with no notice chosen.
    setState(QStringLiteral("selectedNoticeId"), QString());
    experience();
    setState(QStringLiteral("modal"), QStringLiteral("announcements"));
}

void AppController::dismissNoticeAction() {
    // Only a state flag; the service is not told and the notice stays unread.
    setState(QStringLiteral("noticeDismissed"), true);
}

void AppController::closeModalAction() {
    ++m_orderGeneration; // an outstanding checkout reply no longer reopens the payment dialog
    setState(QStringLiteral("modal"), QString());
    // The selected notice and the contact feedback stay in the state; noticesAction() and
    // supportAction() clear them when they next run.
    setState(QStringLiteral("modalFeedback"), QString());
}
