/*
 * Carries a sign-in from the client to the browser and back through one in-memory record per flow.
 * The start stores the client's digest under a fresh flow id, the browser visit puts an email
 * address into that record, and a poll that proves the verifier turns it into a session. An empty
 * address means the browser has not granted the flow yet. No timer runs here: a flow's age is
 * measured when a poll or a visit looks it up.
 */
#include "service/google_desk.h"

#include "service/service_reply.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QUrl>

Q_LOGGING_CATEGORY(googleLog, "zolte.standin.google")

GoogleDesk::GoogleDesk(const ServiceSettings& settings, AccountBook& accounts, AccountRoutes& accountRoutes)
    : m_settings(settings)
    , m_accounts(accounts)
    , m_accountRoutes(accountRoutes) {}

void GoogleDesk::addRoutes(RouteTable& routes) {
    using Access = RouteTable::Access;
    routes.add("POST", QStringLiteral("account/google/start"), Access::Public, this, &GoogleDesk::start);
    routes.add("POST", QStringLiteral("account/google/poll"), Access::Public, this, &GoogleDesk::poll);
    routes.add("POST", QStringLiteral("account/google/cancel"), Access::Public, this, &GoogleDesk::cancel);
    routes.add("GET", QStringLiteral("/o/oauth2/v2/auth"), Access::Public, this, &GoogleDesk::authorize);
}

ScriptedReply GoogleDesk::start(ServiceCall& call) {
    static const QRegularExpression digestForm(QStringLiteral("^[a-f0-9]{64}$"));
    const QString challenge = call.text(QStringLiteral("claim_challenge"));
    // provenFlow compares digests as text, so the form is pinned here: upper-case hex digits could
    // not match later and are refused at once.
    if (!digestForm.match(challenge).hasMatch())
        return service_reply::invalid(QStringLiteral("登录请求无效"), {QStringLiteral("claim_challenge")});
    const QString flowId = service_text::uuid();
    m_flows.insert(flowId, {challenge, call.now, {}});
    QUrl address(QStringLiteral("https://%1/o/oauth2/v2/auth").arg(m_settings.googleHost));
    // The flow id travels as `state`, the key by which authorize finds the flow again.
    address.setQuery(
        QStringLiteral("client_id=zolte-standin&response_type=code&scope=openid%20email&state=") + flowId);
    qCInfo(googleLog).noquote() << "Google sign-in: authorize at" << address.toString(QUrl::FullyEncoded);
    return service_reply::data(
        QJsonObject{{QStringLiteral("flow_id"), flowId},
                    {QStringLiteral("authorization_url"), address.toString(QUrl::FullyEncoded)}});
}

GoogleDesk::Flow* GoogleDesk::provenFlow(const ServiceCall& call) {
    const auto found = m_flows.find(call.text(QStringLiteral("flow_id")));
    // An unknown id and a wrong verifier give the same null, so a caller cannot tell them apart.
    // The pointer leads into m_flows and is good only until the entry is removed.
    if (found == m_flows.end() ||
        service_text::sha256Hex(call.text(QStringLiteral("claim_verifier")).toUtf8()) !=
            found->claimChallenge)
        return nullptr;
    return &*found;
}

ScriptedReply GoogleDesk::poll(ServiceCall& call) {
    Flow* flow = provenFlow(call);
    if (!flow)
        return service_reply::failure(403, QStringLiteral("Google 登录校验失败，请重新发起。"),
                                      QStringLiteral("claim_mismatch"));
    const QString flowId = call.text(QStringLiteral("flow_id"));
    // Age is tested before the address, so a flow granted in time but polled more than 600,000 ms
    // after its start still ends as expired. The removal turns the next poll into a claim
    // mismatch.
    if (call.now - flow->createdMs > kFlowLifetimeMs) {
        m_flows.remove(flowId);
        return service_reply::data(QJsonObject{{QStringLiteral("state"), "expired"}});
    }
    if (flow->email.isEmpty())
        return service_reply::data(QJsonObject{{QStringLiteral("state"), "pending"}});
    Account* account = m_accounts.byGoogleEmail(flow->email);
    // Only a JSON true counts as consent. Without it the flow stays in place, so the client can
    // poll again with the terms accepted.
    if (!account && call.body.value(QStringLiteral("termsAccepted")) != QJsonValue(true))
        return service_reply::data(
            QJsonObject{{QStringLiteral("state"), "needs_terms"}, {QStringLiteral("email"), flow->email}});
    if (!account) {
        account = &m_accounts.create(flow->email, {});
        account->googleEmail = flow->email;
        m_accountRoutes.applyPromotion(*account, call.text(QStringLiteral("promotion_proof")), call.now);
    }
    // A flow yields one session; a repeated poll no longer finds it. `flow` dangles from here on,
    // so the reply is built from the account.
    m_flows.remove(flowId);
    return service_reply::data(
        QJsonObject{{QStringLiteral("state"), "completed"},
                    {QStringLiteral("session"), m_accountRoutes.grantSession(*account, call)}});
}

ScriptedReply GoogleDesk::cancel(ServiceCall& call) {
    // The answer is the same whether or not a flow was removed.
    if (provenFlow(call))
        m_flows.remove(call.text(QStringLiteral("flow_id")));
    return service_reply::data(QJsonObject{{QStringLiteral("state"), "cancelled"}});
}

// Stands in for the Google consent: a visit grants the flow for the hinted address (or the default one).
ScriptedReply GoogleDesk::authorize(ServiceCall& call) {
    const auto found = m_flows.find(call.queryText(QStringLiteral("state")));
    if (found == m_flows.end() || call.now - found->createdMs > kFlowLifetimeMs)
        return service_reply::page(404, QStringLiteral("Google 登录"),
                                   QStringLiteral("此登录请求无效或已过期。"));
    const QString hint = AccountBook::normalisedEmail(call.queryText(QStringLiteral("login_hint")));
    // A further visit replaces the address for as long as the flow has not been collected.
    found->email =
        AccountBook::validEmail(hint) ? hint : AccountBook::normalisedEmail(m_settings.googleEmail);
    return service_reply::page(200, QStringLiteral("Google 登录"),
                               QStringLiteral("已授权 %1，请回到 Zolte 客户端。").arg(found->email));
}
