#pragma once

#include "service/wallet_book.h"

#include <QJsonObject>
#include <QList>
#include <QString>

// A reference switch of a running session; it moves on with time: queued, sending, sent, applied.
struct ReferenceCommand {
    QString id;
    QString requestKey;
    qint64 createdMs = 0;

    [[nodiscard]] QString stateAt(qint64 now) const {
        const qint64 age = now - createdMs;
        return age < 1000   ? QStringLiteral("queued")
               : age < 2000 ? QStringLiteral("sending")
               : age < 3000 ? QStringLiteral("sent")
                            : QStringLiteral("applied");
    }
};

// One AI live session: started by the client, running from its output confirmation, billed for its
// running time from the points held for it, ended by a stop, by the server (budget, start-up or
// heartbeat time-out) and settled at that moment.
struct LiveSession {
    QString id;
    qint64 account = 0;
    QString startKey; // the start request's idempotency key
    QString editingType;
    qint64 startedMs = 0;
    qint64 confirmByMs = 0;     // the output must be confirmed before this
    qint64 runningSinceMs = -1; // the output confirmation; -1 before
    qint64 lastSeenMs = 0;      // the last heartbeat or confirmation
    qint64 endedMs = -1;
    QString stopReason;
    qint64 billedPoints = 0;
    Reservation held;
    QJsonObject rtc;
    QList<ReferenceCommand> commands;

    [[nodiscard]] bool ended() const { return endedMs >= 0; }
    [[nodiscard]] bool running() const { return !ended() && runningSinceMs >= 0; }
    [[nodiscard]] QString state() const {
        return ended()     ? QStringLiteral("ended")
               : running() ? QStringLiteral("running")
                           : QStringLiteral("starting");
    }
};
