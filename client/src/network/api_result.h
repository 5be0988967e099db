#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// The outcome of one REST request, as every caller receives it.
struct ApiResult {
    bool ok = false;        // succeeded in the service's sense: 2xx, a JSON object, "success" absent or true
    int status = 0;         // HTTP status; 0 when no reply passed the pin check
    QJsonObject json;       // the reply body when it parsed as a JSON object
    QString message;        // the service's message or the mapped user message
    bool retryable = false; // the failure was transient and the peer was not refused by the pin check
};

// The payload of a result: its member "data" when present, else "value" (undefined when neither exists).
// Callers never read "data" or "value" themselves.
[[nodiscard]] QJsonValue envelopePayload(const ApiResult& result);
