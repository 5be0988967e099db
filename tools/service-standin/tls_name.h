#pragma once

#include <QByteArray>
#include <QString>

// The server name a TLS client asks for (SNI), read from the start of its ClientHello.
struct TlsClientHelloName {
    bool complete = false; // the whole first record is there (or it is not TLS at all)
    QString name;          // empty when the hello names no server
};

// Reads the server name of the first TLS record in `bytes`; every length is checked against the data.
[[nodiscard]] TlsClientHelloName readTlsServerName(const QByteArray& bytes);
