#pragma once

#include "standin_server.h"

#include <QObject>
#include <functional>

class QSslSocket;

// One HTTP/1.1 connection: reads requests (Content-Length framing, keep-alive) and writes the replies
// its owner gives. A malformed or oversize request ends the connection.
class HttpConnection : public QObject {
    Q_OBJECT

public:
    using Responder = std::function<ScriptedReply(const RecordedRequest&)>;

    HttpConnection(QSslSocket* socket, Responder responder);

private:
    void readRequests();
    // A complete request at the front of the buffer, removed from it; false while it is incomplete.
    bool takeRequest(RecordedRequest& request, bool& malformed);
    void reply(const ScriptedReply& reply, bool close);

    QSslSocket* m_socket;
    Responder m_responder;
    QByteArray m_buffer;
};
