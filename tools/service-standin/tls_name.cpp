/*
 * Walks down the nested lengths of a ClientHello, from record to handshake to extensions to the
 * server name entry. Each sub-reader is confined to the length its header announced, so an inner
 * field cannot run into what follows it. Failure is sticky within a reader: later numbers read as
 * 0 and later takes are empty, which lets the parsing code check only at a few points.
 */
#include "tls_name.h"

namespace {

constexpr quint8 kHandshakeRecord = 0x16;
constexpr quint8 kClientHello = 0x01;
constexpr quint16 kServerNameExtension = 0x0000;
constexpr quint8 kHostName = 0x00;

// A bounds-checked big-endian reader over one buffer; any read past its end marks it failed.
class Reader {
public:
    Reader(const QByteArray& bytes, qsizetype begin, qsizetype end)
        : m_bytes(bytes)
        , m_pos(begin)
        , m_end(qMin(end, bytes.size())) {}

    // Most significant byte first: the bytes 01 02 give 0x0102, or 258. At most 4 bytes fit the
    // result.
    quint32 number(int width) {
        quint32 value = 0;
        for (int i = 0; i < width; ++i)
            value = (value << 8) | byte();
        return value;
    }
    void skip(qsizetype count) { m_pos = count <= remaining() ? m_pos + count : fail(); }
    // A reader over the next `count` bytes, which this one skips.
    Reader sub(qsizetype count) {
        const qsizetype begin = m_pos;
        skip(count);
        // After a failure the new reader is empty but not yet marked failed; its own first read
        // marks it.
        return Reader(m_bytes, begin, m_failed ? begin : begin + count);
    }
    QByteArray take(qsizetype count) {
        const qsizetype begin = m_pos;
        skip(count);
        return m_failed ? QByteArray() : m_bytes.mid(begin, count);
    }
    [[nodiscard]] qsizetype remaining() const { return m_failed ? 0 : m_end - m_pos; }
    [[nodiscard]] bool failed() const { return m_failed; }

private:
    quint8 byte() {
        if (remaining() < 1) {
            fail();
            return 0;
        }
        return static_cast<quint8>(m_bytes.at(m_pos++));
    }
    // Returns the end position so that skip can assign it to m_pos in one expression.
    qsizetype fail() {
        m_failed = true;
        return m_end;
    }

    // Held by reference, so the buffer must outlive the reader and its sub-readers.
    const QByteArray& m_bytes;
    qsizetype m_pos;
    qsizetype m_end;
    bool m_failed = false;
};

QString hostNameIn(Reader extension) {
    Reader list = extension.sub(extension.number(2));
    // Each pass consumes at least the type byte, and a failed read brings remaining to 0, so the
    // loop ends on malformed input too.
    while (list.remaining() > 0 && !list.failed()) {
        const quint32 type = list.number(1);
        const QByteArray name = list.take(list.number(2));
        if (type == kHostName && !list.failed())
            return QString::fromLatin1(name);
    }
    return {};
}

QString serverNameIn(Reader hello) {
    hello.skip(2 + 32);          // client version, random
    hello.skip(hello.number(1)); // session id
    hello.skip(hello.number(2)); // cipher suites
    hello.skip(hello.number(1)); // compression methods
    Reader extensions = hello.sub(hello.number(2));
    while (extensions.remaining() > 0 && !extensions.failed()) {
        const quint32 type = extensions.number(2);
        Reader extension = extensions.sub(extensions.number(2));
        if (type == kServerNameExtension)
            return hostNameIn(extension);
    }
    return {};
}

} // namespace

TlsClientHelloName readTlsServerName(const QByteArray& bytes) {
    Reader record(bytes, 0, bytes.size());
    const quint32 type = record.number(1);
    record.skip(2); // record version
    const quint32 length = record.number(2);
    // Fewer than the 5 header bytes have arrived, so the default result tells the caller to wait
    // for more.
    if (record.failed())
        return {};
    // Waiting would not turn this into a hello, so it counts as complete, with no name.
    if (type != kHandshakeRecord)
        return {true, {}};
    // With a length of 512 and only 300 bytes after the header, the record is still incomplete.
    if (record.remaining() < static_cast<qsizetype>(length))
        return {};
    Reader handshake = record.sub(length);
    if (handshake.number(1) != kClientHello)
        return {true, {}};
    return {true, serverNameIn(handshake.sub(handshake.number(3)))};
}
