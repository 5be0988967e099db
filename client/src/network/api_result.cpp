/*
 * Chooses by presence, so a "data" that is null still hides "value".
 */
#include "network/api_result.h"

QJsonValue envelopePayload(const ApiResult& result) {
    const auto data = result.json.constFind(QLatin1String("data"));
    if (data != result.json.constEnd())
        return *data;
    return result.json.value(QLatin1String("value"));
}
