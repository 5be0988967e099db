#pragma once

#include <QJsonObject>
#include <QString>

// `LiveSessionBinding`: the session id and the start request key that every live request after the
// start carries, each only when known. The reply check `acceptSessionBinding` lets a reply name the
// session only when it agrees with what is known, and lets a reply other than the start reply
// introduce the session id only together with the matching start request key.
namespace binding {

[[nodiscard]] QJsonObject liveSessionBinding(const QString& sessionId, const QString& startRequestKey);

// `route` alone for an empty binding, else route + "?" + its pairs in key order, every character
// outside the unreserved set percent-encoded.
[[nodiscard]] QString liveSessionQuery(const QString& route, const QJsonObject& binding);

struct Verdict {
    bool accepted = false;
    QString sessionId; // the session id the reply names (to adopt), empty when it names none
};
[[nodiscard]] Verdict acceptSessionBinding(const QJsonObject& payload, bool requireKey,
                                           const QString& startRequestKey, const QString& currentSessionId);

} // namespace binding
