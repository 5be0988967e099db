/*
 * Names a live session in outgoing requests and checks that a reply belongs to it. The functions
 * keep no state: the caller passes in the known session id and start request key, and takes the
 * session id from an accepted verdict.
 */
#include "controller/session_binding.h"

#include <QUrl>

namespace binding {

namespace {

const QLatin1String kSessionId("session_id");
const QLatin1String kStartRequestKey("start_request_key");

QString encoded(const QString& text) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace

QJsonObject liveSessionBinding(const QString& sessionId, const QString& startRequestKey) {
    QJsonObject binding;
    if (!sessionId.isEmpty())
        binding.insert(kSessionId, sessionId);
    if (!startRequestKey.isEmpty())
        binding.insert(kStartRequestKey, startRequestKey);
    return binding;
}

QString liveSessionQuery(const QString& route, const QJsonObject& binding) {
    if (binding.isEmpty())
        return route;
    QStringList pairs;
    // With the id "a b" and the key "k1", the route "live" becomes
    // "live?session_id=a%20b&start_request_key=k1".
    for (auto it = binding.begin(); it != binding.end(); ++it) // QJsonObject keeps its keys sorted
        pairs.append(encoded(it.key()) + QLatin1Char('=') + encoded(it.value().toString()));
    return route + QLatin1Char('?') + pairs.join(QLatin1Char('&'));
}

Verdict acceptSessionBinding(const QJsonObject& payload, bool requireKey, const QString& startRequestKey,
                             const QString& currentSessionId) {
    const QString echo = payload.value(kStartRequestKey).toString();
    const QString sid = payload.value(kSessionId).toString();
    if (!startRequestKey.isEmpty() && !echo.isEmpty() && echo != startRequestKey)
        return {};
    if (!sid.isEmpty() && !currentSessionId.isEmpty() && sid != currentSessionId)
        return {};
    // An echo that differs from the key was refused above, so this catches the missing echo: a
    // first session id without the key is not adopted.
    if (requireKey && !sid.isEmpty() && currentSessionId.isEmpty() && !startRequestKey.isEmpty() &&
        echo != startRequestKey)
        return {};
    return {true, sid};
}

} // namespace binding
