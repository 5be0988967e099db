#include "support/local_service.h"

QString localServiceFile(const QString& name) {
    return QStringLiteral(ZOLTE_LOCAL_SERVICE_DIR "/") + name;
}

ServerIdentity localIdentity(const QString& certificate, const QString& key) {
    return ServerIdentity::load(localServiceFile(certificate), localServiceFile(key));
}

bool startLocalService(StandinServer& server, const ServerIdentity& identity) {
    return identity.valid() && server.listen({QHostAddress(QStringLiteral("127.0.0.1")),
                                              QHostAddress(QStringLiteral("127.0.0.2"))},
                                             443, identity);
}

ScriptedReply jsonReply(int status, const QByteArray& body, const HeaderList& headers) {
    return {status, body, headers, "application/json"};
}
