#pragma once

#include "support/local_service.h"
#include "zolte/build_settings.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

// What the service stand-in answers so that the shipped client, driven as a person drives it, can sign in
// with a typed address and password.
namespace program_signin {

// The path of an API route on the stand-in.
inline QByteArray apiPath(const QString& route) {
    return (QUrl(QString::fromLatin1(zolte::build::apiBase)).path() + route).toLatin1();
}

// A successful reply carrying `payload`.
inline ScriptedReply data(const QJsonObject& payload) {
    const QJsonObject body{{QStringLiteral("success"), true}, {QStringLiteral("data"), payload}};
    return jsonReply(200, QJsonDocument(body).toJson(QJsonDocument::Compact));
}

// The sign-in policy (e-mail sign-in, no Google) and a sign-in reply for any address and password.
inline void scriptSignIn(StandinServer& server, const QString& token, const QString& displayName,
                         int accountId) {
    server.setReply("GET", apiPath(QStringLiteral("account/policy")),
                    data({{QStringLiteral("registrationEnabled"), true},
                          {QStringLiteral("verificationRequired"), true},
                          {QStringLiteral("minimumPasswordLength"), 8},
                          {QStringLiteral("recoveryEnabled"), true},
                          {QStringLiteral("googleEnabled"), false}}));
    server.setReply("POST", apiPath(QStringLiteral("account/login")),
                    data({{QStringLiteral("accessToken"), token},
                          {QStringLiteral("displayName"), displayName},
                          {QStringLiteral("accountId"), accountId}}));
}

} // namespace program_signin
