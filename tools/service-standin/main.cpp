// ZolteServiceStandin: the local service for manual runs and demos. Serves the replies of a script file
// over HTTPS with the build's generated certificate and logs every request with its headers.
//
// Script: {"routes": [{"method": "GET", "target": "/next/api/account/policy", "status": 200,
//                      "body": {...} or "text", "headers": {"Name": "value"},
//                      "delay_ms": 0, "delivery": "answer" | "none" | "dropped"}]}

#include "standin_server.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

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

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QString keys = QStringLiteral(ZOLTE_LOCAL_SERVICE_DIR);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local HTTPS stand-in of the Zolte service"));
    parser.addHelpOption();
    parser.addOption(
        {QStringLiteral("script"), QStringLiteral("JSON file of scripted replies."), QStringLiteral("file")});
    parser.addOption({QStringLiteral("address"), QStringLiteral("Address to listen on (repeatable)."),
                      QStringLiteral("ip")});
    parser.addOption(
        {QStringLiteral("port"), QStringLiteral("Port."), QStringLiteral("port"), QStringLiteral("443")});
    parser.addOption({QStringLiteral("certificate"), QStringLiteral("PEM certificate chain."),
                      QStringLiteral("file"), keys + QStringLiteral("/service.pem")});
    parser.addOption({QStringLiteral("key"), QStringLiteral("PEM private key."), QStringLiteral("file"),
                      keys + QStringLiteral("/service.key")});
    parser.process(application);

    StandinServer server;
    if (parser.isSet(QStringLiteral("script")) &&
        !loadScript(parser.value(QStringLiteral("script")), server)) {
        qCritical("cannot read the script %s", qPrintable(parser.value(QStringLiteral("script"))));
        return 2;
    }
    QList<QHostAddress> addresses;
    for (const QString& address : parser.values(QStringLiteral("address")))
        addresses.append(QHostAddress(address));
    if (addresses.isEmpty())
        addresses = {QHostAddress(QStringLiteral("127.0.0.1")), QHostAddress(QStringLiteral("127.0.0.2"))};
    const ServerIdentity identity = ServerIdentity::load(parser.value(QStringLiteral("certificate")),
                                                         parser.value(QStringLiteral("key")));
    if (!identity.valid()) {
        qCritical("cannot load the certificate and key");
        return 2;
    }
    if (!server.listen(addresses, static_cast<quint16>(parser.value(QStringLiteral("port")).toUInt()),
                       identity))
        return 1;
    return QCoreApplication::exec();
}
