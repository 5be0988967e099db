#pragma once

#include <QSslServer>

// A QSslServer that first reads, without taking them, the bytes of each client's TLS hello to learn the
// server name it asks for, then hands the connection to QSslServer. The name is kept on the socket as
// the property "tlsName".
class TlsNameServer : public QSslServer {
    Q_OBJECT

public:
    using QSslServer::QSslServer;

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void accept(qintptr descriptor, const QString& name);
};
