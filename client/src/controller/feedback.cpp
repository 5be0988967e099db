/*
 * Turns a feedback action from the interface into one service request and its reply into interface
 * state. feedbackAction() raises the busy flag, prepares the state and lets feedbackRequest()
 * translate the action name into method, route and body. The reply callback carries the same name
 * and the account generation of the send into handleFeedbackReply(), which stores an error, fills
 * state keys or emits a signal. Both name chains end in an else, so an unknown name is handled as
 * a follow-up message.
 */
#include "controller/account_rules.h"
#include "controller/app_controller.h"
#include "network/api_client.h"
#include "network/service_text.h"

#include <QCoreApplication>
#include <QJsonArray>

// Feedback tickets: list, detail, submission and follow-up messages, one request at a time (a second
// action while one is out is dropped, not queued). Ids and filters from the interface are encoded into
// the route, so they never change which route is asked for.

namespace {

constexpr int kFeedbackTimeoutMs = 15000;
const QString kFeedbackRoute = QStringLiteral("account/feedback");

struct FeedbackRequest {
    QString method = QStringLiteral("GET");
    QString route = kFeedbackRoute;
    QJsonObject body;
};

QString pageQuery(const ActionArgs& args) {
    return QStringLiteral("?page=") +
           QString::number(account_rules::pageNumber(args.value(QStringLiteral("page"))));
}

QString ticketRoute(const ActionArgs& args) {
    return kFeedbackRoute + QLatin1Char('/') + account_rules::routePart(args.value(QStringLiteral("id")));
}

FeedbackRequest feedbackRequest(const QString& name, const ActionArgs& args) {
    FeedbackRequest request;
    // The route already holds the base path, so the page query with its "?" must come first and
    // the status joins with "&"; page 2 gives account/feedback?page=2&status= and the encoded
    // status.
    if (name == QLatin1String("feedbackList")) {
        request.route += pageQuery(args) + QStringLiteral("&status=") +
                         account_rules::routePart(args.value(QStringLiteral("status")));
    } else if (name == QLatin1String("feedbackDetail")) {
        request.route = ticketRoute(args) + pageQuery(args);
    } else if (name == QLatin1String("submitFeedback")) {
        request.method = QStringLiteral("POST");
        // The whole argument map becomes the body. client_version is inserted afterwards, so it
        // replaces a value the caller passed under that key.
        request.body = QJsonObject::fromVariantMap(args.all());
        request.body.insert(QStringLiteral("client_version"), QCoreApplication::applicationVersion());
    } else { // appendFeedback
        request.method = QStringLiteral("POST");
        request.route = ticketRoute(args) + QStringLiteral("/messages");
        // Only these two fields are sent; the ticket id travels in the route.
        request.body = {{QStringLiteral("body"), args.text(QStringLiteral("body"))},
                        {QStringLiteral("request_key"), args.text(QStringLiteral("request_key"))}};
    }
    return request;
}

} // namespace

void AppController::feedbackAction(const QString& name, const QVariantMap& map) {
    if (m_state.value(QStringLiteral("feedbackBusy")).toBool())
        return;
    const ActionArgs args(map);
    setState(QStringLiteral("feedbackError"), QString());
    setState(QStringLiteral("feedbackBusy"), true);
    // The filter is stored at the send, not at the reply, so it stays changed even if the list
    // request fails. The old ticket is emptied so that it does not show while another one loads.
    if (name == QLatin1String("feedbackList"))
        setState(QStringLiteral("feedbackFilter"), args.has(QStringLiteral("status"))
                                                       ? args.value(QStringLiteral("status"))
                                                       : QVariant(QString()));
    else if (name == QLatin1String("feedbackDetail"))
        setState(QStringLiteral("feedbackDetail"), QVariantMap());
    const FeedbackRequest request = feedbackRequest(name, args);
    const int generation = m_accountGeneration;
    m_api->request(
        request.method, request.route, request.body,
        [this, name, generation](const ApiResult& result) { handleFeedbackReply(result, name, generation); },
        kFeedbackTimeoutMs);
}

void AppController::handleFeedbackReply(const ApiResult& result, const QString& name, int generation) {
    // A reply that belongs to an earlier account generation changes no state at all, the busy flag
    // included.
    if (generation != m_accountGeneration)
        return;
    setState(QStringLiteral("feedbackBusy"), false);
    if (!result.ok) {
        setState(QStringLiteral("feedbackError"), result.message);
        return;
    }
    const QJsonObject payload = envelopePayload(result).toObject();
    if (name == QLatin1String("feedbackList")) {
        setState(QStringLiteral("feedbackItems"),
                 service_text::cutList(payload.value(QLatin1String("items"))));
        setState(QStringLiteral("feedbackTotal"), payload.value(QLatin1String("total")).toInt());
        setState(QStringLiteral("feedbackPage"), payload.value(QLatin1String("page")).toInt());
    } else if (name == QLatin1String("feedbackDetail")) {
        setState(QStringLiteral("feedbackDetail"), service_text::cutAll(payload).toObject().toVariantMap());
    } else if (name == QLatin1String("submitFeedback")) {
        // Going through QVariant yields text for a numeric id as well; QJsonValue::toString()
        // alone would give an empty string for a number.
        emit feedbackSubmitted(payload.value(QLatin1String("id")).toVariant().toString());
    } else {
        emit feedbackAppended();
    }
}
