#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// A network of the test's own whose loopback carries 256 kbit/s through a token bucket with a deep queue,
// both ways, in segments of an ordinary link's size, as home and mobile uplinks are (a small request
// passes at line rate, a long upload fills the link's queue). Call before any thread starts (a test
// class's static initMain), so every thread of the test is in it; it needs the right to make one.
// Returns why the network could not be made; empty once it is.
[[nodiscard]] QString enterShapedNetwork();

// Replaces what shapes the loopback with `qdisc` (tc's words after "root"), e.g. a link that carries
// nothing ("pfifo limit 0"); `shapeLoopback(kTokenBucket)` shapes it as at the start again.
[[nodiscard]] bool shapeLoopback(const QStringList& qdisc);

// This process's TCP connection to `peerPort` that has taken the most bytes from the process (sent, or
// waiting unsent): its local port, those bytes and the system's name of it (its socket cookie); all 0
// with none.
struct BusiestConnection {
    quint16 localPort = 0;
    quint64 taken = 0;
    quint64 id = 0;
};
[[nodiscard]] BusiestConnection busiestConnectionTo(quint16 peerPort);

// Drops every packet that arrives from port `fromPort` for local port `toPort`, after the link carried it:
// one flow's way back is lost, every other flow's passes. `passEveryFlow` lifts every such drop.
[[nodiscard]] bool dropFlowArrivals(quint16 fromPort, quint16 toPort);
[[nodiscard]] bool passEveryFlow();

inline const QStringList kTokenBucket{"tbf", "rate", "256kbit", "burst", "16kb", "latency", "3s"};
