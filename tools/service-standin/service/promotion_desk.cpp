/*
 * Tracks browser hand-offs from their start through the page visit to their expiry. A start stores
 * a hand-off under a new proof and returns a page address; the visit finds it by page id and marks
 * it; status checks read the outcome by proof. The state is not stored but worked out on each read
 * from the creation time, the visit mark and the settings.
 */
#include "service/promotion_desk.h"

#include "service/service_reply.h"

#include <QRegularExpression>

PromotionDesk::PromotionDesk(const ServiceSettings& settings)
    : m_settings(settings) {}

void PromotionDesk::addRoutes(RouteTable& routes) {
    using Access = RouteTable::Access;
    routes.add("POST", QStringLiteral("account/promotion-handoff"), Access::Public, this,
               &PromotionDesk::start);
    routes.add("POST", QStringLiteral("account/promotion-handoff/status"), Access::Public, this,
               &PromotionDesk::status);
    routes.add("GET", QStringLiteral("site/app-registration/{}"), Access::Public, this,
               &PromotionDesk::visit);
}

// Expiry is tested first, so it overrides a visit. A matched hand-off created at 0 is still
// "matched" at 600000 ms and "expired" at 600001.
QString PromotionDesk::handoffState(const Handoff& handoff, qint64 now) const {
    if (now - handoff.createdMs > kHandoffLifetimeMs)
        return QStringLiteral("expired");
    if (!handoff.visited)
        return QStringLiteral("pending");
    return m_settings.handoffMatches ? QStringLiteral("matched") : QStringLiteral("none");
}

bool PromotionDesk::matched(const QString& proof, qint64 now) const {
    // Proofs listed in the settings have no lifetime here; only hand-offs can expire.
    if (m_settings.promotionSources.contains(proof))
        return true;
    const auto handoff = m_handoffs.constFind(proof);
    return handoff != m_handoffs.cend() && handoffState(*handoff, now) == QLatin1String("matched");
}

ScriptedReply PromotionDesk::start(ServiceCall& call) {
    // The SHA-256 in hex gives the proof the 64 digits that the status route insists on.
    const QString proof = service_text::sha256Hex(service_text::randomToken().toLatin1());
    Handoff handoff;
    handoff.pageId = service_text::uuid();
    handoff.createdMs = call.now;
    m_handoffs.insert(proof, handoff);
    return service_reply::data(QJsonObject{
        {QStringLiteral("proof"), proof},
        {QStringLiteral("browser_url"), QStringLiteral("https://%1/next/api/site/app-registration/%2")
                                            .arg(m_settings.apiHost, handoff.pageId)}});
}

ScriptedReply PromotionDesk::status(ServiceCall& call) {
    static const QRegularExpression proofForm(QStringLiteral("^[a-f0-9]{64}$"));
    const QString proof = call.text(QStringLiteral("proof"));
    if (!proofForm.match(proof).hasMatch())
        return service_reply::invalid(QStringLiteral("推广凭证格式无效"), {QStringLiteral("proof")});
    // A well-formed proof that nobody knows gets a 404 carrying the state "unknown", while an
    // expired hand-off still gets a normal reply with "expired".
    QString state;
    if (m_settings.promotionSources.contains(proof))
        state = QStringLiteral("matched");
    else if (const auto handoff = m_handoffs.constFind(proof); handoff != m_handoffs.cend())
        state = handoffState(*handoff, call.now);
    else
        return service_reply::failure(
            404, QStringLiteral("未找到推广来源"), QStringLiteral("not_found"),
            {{QStringLiteral("data"), QJsonObject{{QStringLiteral("state"), "unknown"}}}});
    return service_reply::data(QJsonObject{{QStringLiteral("state"), state}});
}

ScriptedReply PromotionDesk::visit(ServiceCall& call) {
    // The map is keyed by proof but the address holds only the page id, hence the search. The loop
    // variable is a reference so that the visit mark lands in the stored entry.
    for (Handoff& handoff : m_handoffs) {
        if (handoff.pageId != call.captures.value(0))
            continue;
        // The same limit as in handoffState; a late visit leaves the hand-off unmarked.
        if (call.now - handoff.createdMs > kHandoffLifetimeMs)
            return service_reply::page(410, QStringLiteral("链接已过期"),
                                       QStringLiteral("请回到客户端重新注册。"));
        handoff.visited = true;
        return service_reply::page(200, QStringLiteral("Zolte 注册"),
                                   m_settings.handoffMatches
                                       ? QStringLiteral("已识别推广来源，请回到客户端完成注册。")
                                       : QStringLiteral("可直接在客户端完成注册。"));
    }
    return service_reply::page(404, QStringLiteral("未找到"), QStringLiteral("此链接无效。"));
}
