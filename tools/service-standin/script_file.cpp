#include "script_file.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <optional>

namespace {

std::optional<RouteFault> readFault(const QJsonObject& entry) {
    const QString kind = entry.value(QLatin1String("kind")).toString();
    // toInt gives its default for an absent or non-numeric value, so a fault without "times" is
    // passed on with -1.
    const int times = entry.value(QLatin1String("times")).toInt(-1);
    const bool serviceActs = entry.value(QLatin1String("service_acts")).toBool();
    if (kind == QLatin1String("delay"))
        return RouteFault::delay(entry.value(QLatin1String("delay_ms")).toInt(), times);
    if (kind == QLatin1String("drop"))
        return RouteFault::drop(times, serviceActs);
    if (kind == QLatin1String("withhold"))
        return RouteFault::withhold(times, serviceActs);
    if (kind == QLatin1String("fail")) {
        // RouteFault::fail is not given the flag as the drop and withhold calls are, so it is set
        // on the result.
        RouteFault fault = RouteFault::fail(entry.value(QLatin1String("status")).toInt(503), times,
                                            entry.value(QLatin1String("code")).toString().toUtf8());
        fault.serviceActs = serviceActs;
        return fault;
    }
    return std::nullopt;
}

bool loadFaults(const QJsonArray& faults, StandinServer& server) {
    for (const QJsonValue& value : faults) {
        const QJsonObject entry = value.toObject();
        const std::optional<RouteFault> fault = readFault(entry);
        // Faults added before the bad entry stay on the server, so after a failed load it may be
        // partly set up.
        if (!fault)
            return false;
        server.addFault(entry.value(QLatin1String("method")).toString().toUtf8(),
                        entry.value(QLatin1String("path")).toString().toUtf8(), *fault);
    }
    return true;
}

} // namespace

bool loadScript(const QString& path, StandinServer& server) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject())
        return false;
    // Done ahead of the routes, so a bad fault ends the load before any reply is set.
    if (!loadFaults(document.object().value(QLatin1String("faults")).toArray(), server))
        return false;
    for (const QJsonValue& entry : document.object().value(QLatin1String("routes")).toArray()) {
        const QJsonObject route = entry.toObject();
        ScriptedReply reply;
        reply.status = route.value(QLatin1String("status")).toInt(200);
        const QJsonValue body = route.value(QLatin1String("body"));
        // A string is sent as it stands, while an object or array is written as compact JSON:
        // {"ok": true} goes out as {"ok":true}. Anything else, such as a number, null or no body,
        // gives an empty one.
        reply.body = body.isString()   ? body.toString().toUtf8()
                     : body.isObject() ? QJsonDocument(body.toObject()).toJson(QJsonDocument::Compact)
                     : body.isArray()  ? QJsonDocument(body.toArray()).toJson(QJsonDocument::Compact)
                                       : QByteArray();
        reply.delayMs = route.value(QLatin1String("delay_ms")).toInt();
        // A word not listed below, or none, leaves the reply's default delivery in place; unlike
        // an unknown fault kind, it does not fail the load.
        const QString delivery = route.value(QLatin1String("delivery")).toString();
        if (delivery == QLatin1String("none"))
            reply.delivery = ScriptedReply::Delivery::Withhold;
        else if (delivery == QLatin1String("dropped"))
            reply.delivery = ScriptedReply::Delivery::Drop;
        else if (delivery == QLatin1String("endless"))
            reply.delivery = ScriptedReply::Delivery::Endless;
        else if (delivery == QLatin1String("drip"))
            reply.delivery = ScriptedReply::Delivery::Drip;
        // The reply's own value serves as the fallback, so the default interval is defined in
        // ScriptedReply alone.
        reply.dripMs = route.value(QLatin1String("drip_ms")).toInt(reply.dripMs);
        // Header values must be JSON strings; a number such as 5 would come out as an empty value.
        const QJsonObject headers = route.value(QLatin1String("headers")).toObject();
        for (auto it = headers.begin(); it != headers.end(); ++it)
            reply.headers.append({it.key().toUtf8(), it.value().toString().toUtf8()});
        server.setReply(route.value(QLatin1String("method")).toString().toUtf8(),
                        route.value(QLatin1String("target")).toString().toUtf8(), reply);
    }
    return true;
}
