#pragma once

#include <QByteArray>
#include <QList>
#include <cstddef>

// What one HTTP/3 heartbeat attempt produced. Every early exit leaves the initial value: a transport
// failure.
struct HeartbeatResult {
    enum Kind : int { HttpStatus = 0, TransportFailure = 1, PeerRejected = 2 };
    int kind = TransportFailure; // PeerRejected: TLS verification or key pin failure
    int status = 0;              // the HTTP status when kind is HttpStatus
    QByteArray body;             // at most maxBodySize bytes
};

// Sends one heartbeat POST over HTTP/3 only, with libcurl, pinned to the route's keys; at most three
// tries of 3000 ms, and only on errors a new try may cure. Runs on a pool thread: it touches nothing but
// its arguments, its thread's two libcurl handles (one a route, kept and reset so the QUIC connection is
// reused) and process-wide values built once.
struct HeartbeatSender {
    static constexpr qsizetype maxBodySize = 65536;
    HeartbeatResult operator()(const QByteArray& body, const QList<QByteArray>& headerLines, int route) const;
};

// libcurl's write callback: appends a chunk to the body only while it stays within maxBodySize;
// otherwise returns 0, which ends the transfer as a write error (a transport failure).
std::size_t curlWriteBody(char* data, std::size_t size, std::size_t count, void* body);

// "https://" + host + "/next/api/account/live/heartbeat": the API host on route 1, the dedicated
// heartbeat host on route 2.
[[nodiscard]] QByteArray heartbeatUrl(int route);
