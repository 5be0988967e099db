#pragma once

// What the billing tests share: the service's billing replies as they script them (a packages policy,
// orders and the envelopes around them; times are ISO texts around the FakeClock's start, 2026-03-02
// 10:00:00 UTC) and a base class that starts the rig.

#include "support/controller_rig.h"
#include "support/local_service.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <memory>

namespace billing_replies {

inline QJsonObject object(const char* json) {
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// {"success": true, "data": payload}
inline QByteArray envelope(const QJsonValue& payload) {
    return QJsonDocument(QJsonObject{{QStringLiteral("success"), true}, {QStringLiteral("data"), payload}})
        .toJson(QJsonDocument::Compact);
}

inline ScriptedReply ok(const QJsonValue& payload, int delayMs = 0) {
    ScriptedReply reply = jsonReply(200, envelope(payload));
    reply.delayMs = delayMs;
    return reply;
}

inline ScriptedReply failure(int status = 500, const char* message = "服务暂不可用") {
    return jsonReply(status,
                     QJsonDocument(QJsonObject{{QStringLiteral("success"), false},
                                               {QStringLiteral("message"), QString::fromUtf8(message)}})
                         .toJson(QJsonDocument::Compact));
}

inline QByteArray packagesTarget(const QString& currency) {
    return ControllerRig::apiPath(QStringLiteral("account/packages?validity_months=1&currency=") + currency);
}

// The CNY offer: p-100 (any channel, coupons allowed), p-200 (any channel), p-300 (WeChat only), p-old
// (not for sale), and the custom top-up from ¥100.
inline QJsonObject cnyPolicy() {
    return object(R"({"currencies":["CNY","USD"],"purchase_enabled":true,
      "payment_channels":[{"channel":"alipay","available":true},{"channel":"wechat","available":true},
                          {"channel":"usdt","available":true}],
      "items":[{"code":"p-100","eligible":true,"price_minor":10000,
                "pricing":{"quote_key":"q-100","promotion_allow_coupon":true}},
               {"code":"p-200","eligible":true,"price_minor":20000,"pricing":{"quote_key":"q-200"}},
               {"code":"p-300","eligible":true,"payment_channels":["wechat"],"pricing":{"quote_key":"q-300"}},
               {"code":"p-old","eligible":false,"pricing":{"quote_key":"q-old"}}],
      "custom_recharge":{"code":"custom-recharge","minimum_minor":10000,"points_per_yuan":10,
                         "validity_months":12,"quote_key":"q-custom"}})");
}

// The USD offer: u-10 for USDT with its quote.
inline QJsonObject usdPolicy() {
    return object(R"({"currencies":["CNY","USD"],"purchase_enabled":true,
      "payment_channels":[{"channel":"alipay","available":true},{"channel":"wechat","available":true},
                          {"channel":"usdt","available":true}],
      "items":[{"code":"u-10","eligible":true,"usdt_eligible":true,"usdt_quote":{"amount":"10.000"},
                "pricing":{"quote_key":"qu-10"}}]})");
}

inline QString isoAfter(qint64 seconds) {
    return QDateTime(QDate(2026, 3, 2), QTime(10, 0), Qt::UTC).addSecs(seconds).toString(Qt::ISODate);
}

// A pending order with 15 minutes to pay on the service's clock (which matches the FakeClock's start).
inline QJsonObject pendingOrder(const QString& id, const QString& channel, const QString& currency = "CNY",
                                qint64 amountMinor = 10000) {
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("state"), QStringLiteral("pending")},
                       {QStringLiteral("channel"), channel},
                       {QStringLiteral("currency"), currency},
                       {QStringLiteral("amount_minor"), amountMinor},
                       {QStringLiteral("package_code"), QStringLiteral("p-100")},
                       {QStringLiteral("created_at"), isoAfter(0)},
                       {QStringLiteral("server_time"), isoAfter(0)},
                       {QStringLiteral("expires_at"), isoAfter(900)}};
}

inline QJsonObject bodyOf(const RecordedRequest& request) {
    return QJsonDocument::fromJson(request.body).object();
}

// A source text as the interface shows it (the tests load the English catalogue).
inline QString shown(const char* source) {
    return QCoreApplication::translate("ZolteUI", source);
}

} // namespace billing_replies

// A billing test class: a controller whose stand-in sells the CNY and USD offers.
class BillingTest : public QObject {
protected:
    // Makes the rig and the controller and waits for the construction's policy load.
    [[nodiscard]] bool startRig() {
        m_rig = std::make_unique<ControllerRig>();
        m_rig->service().setReply("GET", billing_replies::packagesTarget("CNY"),
                                  billing_replies::ok(billing_replies::cnyPolicy()));
        m_rig->service().setReply("GET", billing_replies::packagesTarget("USD"),
                                  billing_replies::ok(billing_replies::usdPolicy()));
        return m_rig->makeReady();
    }
    [[nodiscard]] AppController& controller() { return m_rig->controller(); }
    [[nodiscard]] QVariant state(const char* key) {
        return controller().state().value(QString::fromLatin1(key));
    }

    std::unique_ptr<ControllerRig> m_rig;
};
