#include "support/local_service.h"

#include "zolte/testing/port_holder.h"

#include <QTcpServer>
#include <QTest>

QString localServiceFile(const QString& name) {
    // The folder macro must be a string literal, because it is joined with the slash at compile
    // time.
    return QStringLiteral(ZOLTE_LOCAL_SERVICE_DIR "/") + name;
}

ServerIdentity localIdentity(const QString& certificate, const QString& key) {
    return ServerIdentity::load(localServiceFile(certificate), localServiceFile(key));
}

QList<QHostAddress> localServiceAddresses() {
    return {QHostAddress(QStringLiteral("127.0.0.1")), QHostAddress(QStringLiteral("127.0.0.2"))};
}

void reportLocalServiceFailure(const ServerIdentity& identity) {
    if (!identity.valid()) {
        qWarning().noquote() << "the stand-in has no usable certificate and key in"
                             << ZOLTE_LOCAL_SERVICE_DIR;
        return;
    }
    for (const QHostAddress& address : localServiceAddresses()) {
        // The probe lives for one turn of the loop, so an address that turns out to be free is
        // released again at once. Only an address that fails gets a line in the log.
        QTcpServer probe;
        if (!probe.listen(address, kLocalServicePort)) {
            qWarning().noquote() << QStringLiteral("%1:%2 cannot be listened on (%3); held by: %4")
                                        .arg(address.toString())
                                        .arg(kLocalServicePort)
                                        .arg(probe.errorString(),
                                             QString::fromStdString(
                                                 zolte::testing::tcpPortHolders(kLocalServicePort)));
        }
    }
}

ScriptedReply jsonReply(int status, const QByteArray& body, const HeaderList& headers) {
    return {status, body, headers, "application/json"};
}

ApiResult requestAndWait(ApiClient& client, const QString& method, const QString& route,
                         const QJsonObject& body, int timeoutMs) {
    ResultCollector collector;
    client.request(method, route, body, collector.callback(), timeoutMs);
    // The wait keeps the event loop running, which lets the callback arrive. Its 20 s exceed the
    // default request timeout of 15 s, so a timeout the client reports itself normally comes back
    // as a real result and not as status -1.
    if (!QTest::qWaitFor([&] { return !collector.results.isEmpty(); }, 20000))
        return {false, -1, {}, QStringLiteral("<no callback>"), false};
    return collector.results.first();
}
