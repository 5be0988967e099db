#pragma once

// Calls the service stand-in directly (no network), as the client would over HTTPS, on a clock the test
// moves by hand:
//
//   ServiceClient client(settings);              // the service, its clock at 2026-03-02 10:00 UTC
//   const ServiceAnswer signedIn = client.post("account/login", {{"identifier", ...}, {"password", ...}});
//   client.token = signedIn.data().value("accessToken").toString();
//   client.advance(5000);

#include "service/service_standin.h"

#include <QJsonObject>

struct ServiceAnswer {
    int status = 0;
    QJsonObject json;
    QByteArray body;

    [[nodiscard]] QJsonObject data() const { return json.value(QStringLiteral("data")).toObject(); }
    [[nodiscard]] QString code() const { return json.value(QStringLiteral("code")).toString(); }
    [[nodiscard]] QString message() const { return json.value(QStringLiteral("message")).toString(); }
};

class ServiceClient {
public:
    explicit ServiceClient(ServiceSettings settings = {});

    // API routes below "/next/api/"; a route starting with "/" is a whole path (a page).
    ServiceAnswer get(const QString& route);
    ServiceAnswer post(const QString& route, const QJsonObject& body = {});
    ServiceAnswer send(const QByteArray& method, const QString& route, const QJsonObject& body = {});
    // Signs in (the account must exist) and keeps the token for the next requests.
    bool signIn(const QString& email, const QString& password);
    void advance(qint64 ms) { now += ms; }

    ServiceStandin service;
    QString token;
    qint64 now;
};

// A seeded account: "demo@zolte.local" with the password "Zolte2026demo".
[[nodiscard]] SeedAccount demoAccount(qint64 paidPoints = 500, qint64 giftPoints = 0);
// A tiny valid JPEG as a data URL, and the SHA-256 of its bytes.
[[nodiscard]] QString referenceDataUrl();
[[nodiscard]] QString referenceSha256();
