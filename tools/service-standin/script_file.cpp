#include "script_file.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

bool loadScript(const QString& path, StandinServer& server) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject())
        return false;
    for (const QJsonValue& entry : document.object().value(QLatin1String("routes")).toArray()) {
        const QJsonObject route = entry.toObject();
        ScriptedReply reply;
        reply.status = route.value(QLatin1String("status")).toInt(200);
        const QJsonValue body = route.value(QLatin1String("body"));
        reply.body = body.isString()   ? body.toString().toUtf8()
                     : body.isObject() ? QJsonDocument(body.toObject()).toJson(QJsonDocument::Compact)
                     : body.isArray()  ? QJsonDocument(body.toArray()).toJson(QJsonDocument::Compact)
                                       : QByteArray();
        reply.delayMs = route.value(QLatin1String("delay_ms")).toInt();
        const QString delivery = route.value(QLatin1String("delivery")).toString();
        if (delivery == QLatin1String("none"))
            reply.delivery = ScriptedReply::Delivery::Withhold;
        else if (delivery == QLatin1String("dropped"))
            reply.delivery = ScriptedReply::Delivery::Drop;
        const QJsonObject headers = route.value(QLatin1String("headers")).toObject();
        for (auto it = headers.begin(); it != headers.end(); ++it)
            reply.headers.append({it.key().toUtf8(), it.value().toString().toUtf8()});
        server.setReply(route.value(QLatin1String("method")).toString().toUtf8(),
                        route.value(QLatin1String("target")).toString().toUtf8(), reply);
    }
    return true;
}
