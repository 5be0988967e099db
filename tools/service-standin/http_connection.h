#pragma once

#include "standin_server.h"

#include <QObject>
#include <functional>
#include <optional>

class QSslSocket;
class QTimer;

// One HTTP/1.1 connection: reads requests (Content-Length framing, keep-alive) and writes the replies
// its owner gives, one at a time: while a reply waits (delayed or withheld) later requests stay
// buffered. A malformed or oversize request ends the connection, and so does a dropped reply. An endless
// or dripping reply keeps the connection to itself until the client leaves. A paced connection reads
// what the client sends a slice at a time (after its first bytes, when the pace reads those at once) and
// leaves the rest waiting in the network.
class HttpConnection : public QObject {
    Q_OBJECT

public:
    using Responder = std::function<ScriptedReply(const RecordedRequest&)>;
    // Told the bytes read from the client so far whenever more came, and once more when the client left.
    using Observer = std::function<void(qsizetype bytesRead, bool open)>;

    HttpConnection(QSslSocket* socket, Responder responder, ReadPace pace = {}, Observer observer = {});

    ~HttpConnection() override;

    // From now on the connection reads at this pace.
    void setPace(ReadPace pace);
    // A held reply goes out.
    void releaseHeld();

signals:
    // A reply is held (true), or is no longer (false: released, or its connection ended).
    void holding(bool held);

private:
    // What came from the client, as much as the pace lets through as it comes.
    void readArrived();
    void readSlice();
    void take(const QByteArray& bytes);
    void answerRequests();
    // A complete request at the front of the buffer, removed from it; false while it is incomplete.
    bool takeRequest(RecordedRequest& request, bool& malformed);
    void deliver(const ScriptedReply& reply);
    void reply(const ScriptedReply& reply, bool close);
    void replyEndlessly(const ScriptedReply& reply);
    void replyDripping(const ScriptedReply& reply);
    [[nodiscard]] static QByteArray head(const ScriptedReply& reply);

    QSslSocket* m_socket;
    Responder m_responder;
    Observer m_observer;
    ReadPace m_pace;
    QTimer* m_slice;
    qsizetype m_bytesRead = 0;
    QByteArray m_buffer;
    bool m_waiting = false; // a reply is delayed, withheld or held
    std::optional<ScriptedReply> m_held;
};
