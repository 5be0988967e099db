#pragma once

#include "service/service_settings.h"

#include <QJsonObject>
#include <QString>

// The RTC join record a live start hands out: either direct (identity, token, nonce and timestamp as
// members) or packed (all of them inside the token, Base64 of a JSON object with the alias keys
// "appid", "channelid", "userid"). The token is an HMAC of the rest under the service's channel secret.
class RtcGrant {
public:
    RtcGrant();
    [[nodiscard]] QJsonObject issue(const ServiceSettings& settings, bool packed, const QString& channel,
                                    const QString& userId, qint64 now) const;

private:
    QByteArray m_secret;
};
