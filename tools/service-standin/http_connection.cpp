/*
 * Runs one client connection around two pieces of state, m_buffer and m_waiting. Bytes come in
 * through readArrived or the slice timer, take adds them to the buffer, and answerRequests cuts
 * off whole requests, asks the responder and hands each reply to deliver. deliver either writes
 * the answer at once or sets m_waiting, which stops the parsing while bytes still gather. Code
 * that clears m_waiting has to call answerRequests again, since requests already buffered raise no
 * new signal.
 */
#include "http_connection.h"

#include <QSslSocket>
#include <QTimer>
#include <utility>

namespace {

constexpr qsizetype kMaxHead = 64 * 1024;
constexpr qsizetype kMaxBody = 16 * 1024 * 1024;
// An endless body goes out in chunks of this size, with at most this much waiting in the socket.
constexpr qsizetype kEndlessChunk = 64 * 1024;

QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 404:
        return "Not Found";
    case 413:
        return "Payload Too Large";
    case 422:
        return "Unprocessable Entity";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    case 504:
        return "Gateway Timeout";
    default:
        return "Status";
    }
}

} // namespace

// The socket is the parent and is deleted after it disconnects, so the connection goes with it.
// setPace comes last because it reads what has already arrived, and so may call the responder from
// within the constructor.
HttpConnection::HttpConnection(QSslSocket* socket, Responder responder, ReadPace pace, Observer observer)
    : QObject(socket)
    , m_socket(socket)
    , m_responder(std::move(responder))
    , m_observer(std::move(observer))
    , m_slice(new QTimer(this)) {
    connect(socket, &QSslSocket::disconnected, this, [this] {
        if (m_observer)
            m_observer(m_bytesRead, false);
    });
    connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QSslSocket::readyRead, this, &HttpConnection::readArrived);
    connect(m_slice, &QTimer::timeout, this, &HttpConnection::readSlice);
    setPace(pace);
}

// Balances the holding(true) of a reply that was not released. releaseHeld empties m_held first,
// so a released reply is not reported twice.
HttpConnection::~HttpConnection() {
    if (m_held)
        emit holding(false);
}

void HttpConnection::releaseHeld() {
    if (!m_held)
        return;
    ScriptedReply reply = *std::exchange(m_held, std::nullopt);
    emit holding(false);
    // Made an ordinary answer, or deliver would hold it again. A delay in the reply still applies:
    // m_waiting is then set anew, and the timer goes on with the later requests.
    reply.delivery = ScriptedReply::Delivery::Answer;
    m_waiting = false;
    deliver(reply);
    if (!m_waiting)
        answerRequests(); // requests that came in meanwhile
}

// A full read buffer stops the socket taking more from the network, so the client's sending waits as on
// a slow uplink. The system's own buffers and segments stay as they are: a client's system takes
// megabytes of a body long before a slow peer has read them, and a client must cope with that.
void HttpConnection::setPace(ReadPace pace) {
    m_pace = pace;
    m_socket->setReadBufferSize(pace.paced() ? pace.bytes : 0);
    // The timer restarts only when it is idle or the interval changes, so setting the same pace
    // again does not put off the next slice.
    if (!pace.paced())
        m_slice->stop();
    else if (!m_slice->isActive() || m_slice->interval() != pace.everyMs)
        m_slice->start(pace.everyMs);
    readArrived(); // what waits already, as the new pace lets it through
}

void HttpConnection::readArrived() {
    // With atOnceBytes at 1000 and 600 bytes read so far, up to 400 more are taken now; from 1000
    // on, only the timer reads.
    if (!m_pace.paced())
        take(m_socket->readAll());
    else if (m_bytesRead < m_pace.atOnceBytes)
        take(m_socket->read(m_pace.atOnceBytes - m_bytesRead));
}

void HttpConnection::readSlice() {
    take(m_socket->read(m_pace.bytes));
}

void HttpConnection::take(const QByteArray& bytes) {
    m_bytesRead += bytes.size();
    if (m_observer && !bytes.isEmpty())
        m_observer(m_bytesRead, true);
    m_buffer += bytes;
    answerRequests();
}

void HttpConnection::answerRequests() {
    // One arrival can hold several requests, so this goes on until no whole one is left or a reply
    // has to wait.
    while (!m_waiting) {
        RecordedRequest request;
        bool malformed = false;
        if (!takeRequest(request, malformed)) {
            if (malformed)
                reply({400, R"({"success":false,"message":"bad request"})", {}, "application/json"}, true);
            return;
        }
        request.localAddress = m_socket->localAddress();
        request.tlsName = m_socket->property("tlsName").toString();
        deliver(m_responder(request));
    }
}

// The order of the checks matters. Held and withheld replies are caught before the delay, while a
// dropped, endless, dripping or plain one waits out its delay first; a held reply's delay begins
// on its release.
void HttpConnection::deliver(const ScriptedReply& scripted) {
    if (scripted.delivery == ScriptedReply::Delivery::Held) {
        m_waiting = true;
        m_held = scripted;
        emit holding(true);
        return;
    }
    if (scripted.delivery == ScriptedReply::Delivery::Withhold) {
        m_waiting = true; // until the client gives up and closes the connection
        return;
    }
    if (scripted.delayMs > 0) {
        m_waiting = true;
        // With the connection as context, the call is cancelled if the connection goes first. The
        // copy's delayMs is zeroed, or deliver would start the wait over each time.
        QTimer::singleShot(scripted.delayMs, this, [this, scripted] {
            ScriptedReply now = scripted;
            now.delayMs = 0;
            m_waiting = false;
            deliver(now);
            if (!m_waiting)
                answerRequests(); // requests that came in meanwhile
        });
        return;
    }
    if (scripted.delivery == ScriptedReply::Delivery::Drop) {
        m_waiting = true; // nothing more is read or written on this connection
        m_socket->abort();
        return;
    }
    if (scripted.delivery == ScriptedReply::Delivery::Endless) {
        m_waiting = true;
        replyEndlessly(scripted);
        return;
    }
    if (scripted.delivery == ScriptedReply::Delivery::Drip) {
        m_waiting = true;
        replyDripping(scripted);
        return;
    }
    reply(scripted, false);
}

bool HttpConnection::takeRequest(RecordedRequest& request, bool& malformed) {
    const qsizetype headEnd = m_buffer.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        // Without a blank line the head is still on its way, until more than 65536 bytes have
        // gathered.
        malformed = m_buffer.size() > kMaxHead;
        return false;
    }
    const QList<QByteArray> lines = m_buffer.left(headEnd).split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1.")) {
        malformed = true;
        return false;
    }
    request.method = requestLine[0];
    request.target = requestLine[1];
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        // -1 is a line with no colon and 0 one with an empty name; both make the request
        // malformed.
        if (colon <= 0) {
            malformed = true;
            return false;
        }
        request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    if (!request.header("Transfer-Encoding").isEmpty()) {
        malformed = true; // clients of this server send Content-Length
        return false;
    }
    bool lengthOk = true;
    const QByteArray lengthText = request.header("Content-Length");
    const qsizetype length = lengthText.isEmpty() ? 0 : lengthText.toLongLong(&lengthOk);
    // Judged from the header alone, so a body announced as larger than 16 MiB is refused without
    // waiting for it. A request with no Content-Length has an empty body.
    if (!lengthOk || length < 0 || length > kMaxBody) {
        malformed = true;
        return false;
    }
    // With the blank line found at 100 and a length of 20, 124 bytes are needed; a buffer of 130
    // leaves 6 for the next request. When bytes are missing nothing is removed, and the head is
    // parsed again on the next arrival.
    if (m_buffer.size() < headEnd + 4 + length)
        return false;
    request.body = m_buffer.mid(headEnd + 4, length);
    m_buffer.remove(0, headEnd + 4 + length);
    return true;
}

// The status line, the content type and the reply's own headers, without the blank line that ends them.
QByteArray HttpConnection::head(const ScriptedReply& reply) {
    QByteArray head =
        "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    if (!reply.contentType.isEmpty())
        head += "Content-Type: " + reply.contentType + "\r\n";
    for (const auto& [name, value] : reply.headers)
        head += name + ": " + value + "\r\n";
    return head;
}

void HttpConnection::reply(const ScriptedReply& reply, bool close) {
    QByteArray text = head(reply) + "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    text += close ? "Connection: close\r\n\r\n" : "\r\n";
    // Written before disconnectFromHost, which lets waiting bytes go out before it closes.
    m_socket->write(text + reply.body);
    if (close)
        m_socket->disconnectFromHost();
}

void HttpConnection::replyEndlessly(const ScriptedReply& reply) {
    QByteArray start = head(reply) + "Transfer-Encoding: chunked\r\n\r\n";
    // An empty body is left out because a chunk of size zero would end the reply. Chunk sizes are
    // hexadecimal, so 65536 is written as "10000".
    if (!reply.body.isEmpty())
        start += QByteArray::number(reply.body.size(), 16) + "\r\n" + reply.body + "\r\n";
    m_socket->write(start);
    const QByteArray chunk =
        QByteArray::number(kEndlessChunk, 16) + "\r\n" + QByteArray(kEndlessChunk, ' ') + "\r\n";
    // Counts both the plain bytes and the encrypted ones not yet sent. With nothing waiting, one
    // chunk passes the limit and ends the loop; encryptedBytesWritten runs it again as the client
    // reads, so memory stays bounded.
    const auto topUp = [this, chunk] {
        while (m_socket->encryptedBytesToWrite() + m_socket->bytesToWrite() < kEndlessChunk)
            m_socket->write(chunk);
    };
    connect(m_socket, &QSslSocket::encryptedBytesWritten, this, topUp);
    topUp();
}

void HttpConnection::replyDripping(const ScriptedReply& reply) {
    m_socket->write(head(reply) + "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n\r\n");
    auto* drip = new QTimer(this);
    // Sends one byte per tick, with the position kept in the lambda: "abc" goes out over three
    // ticks and the third stops the timer. The head has announced the full length, so the client
    // waits for the rest.
    connect(drip, &QTimer::timeout, this, [this, drip, body = reply.body, sent = qsizetype{0}]() mutable {
        if (sent < body.size())
            m_socket->write(body.mid(sent++, 1));
        if (sent >= body.size())
            drip->stop();
    });
    drip->start(reply.dripMs);
}
