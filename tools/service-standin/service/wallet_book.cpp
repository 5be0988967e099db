/*
 * Keeps each account's points as running balances beside a list of movements. credit, reserve and
 * settle describe a change as a BillEntry and hand it to record, which alone alters the balances
 * and appends to the list, so the two stay in step. A session goes through reserve and then
 * settle, and the caller has to keep the Reservation in between, because the book does not
 * remember which ones are open.
 */
#include "service/wallet_book.h"

#include "service/service_reply.h"

#include <algorithm>

QJsonObject BillEntry::toJson() const {
    return {{QStringLiteral("id"), id},
            {QStringLiteral("kind"), kind},
            {QStringLiteral("created_at"), service_text::isoTime(createdMs)},
            {QStringLiteral("paid_delta"), paidDelta},
            {QStringLiteral("gift_delta"), giftDelta},
            {QStringLiteral("paid_held_delta"), paidHeldDelta},
            {QStringLiteral("gift_held_delta"), giftHeldDelta},
            {QStringLiteral("reason"), reason}};
}

QList<BillEntry> WalletBook::entries(qint64 account) const {
    QList<BillEntry> newestFirst = m_entries.value(account);
    std::reverse(newestFirst.begin(), newestFirst.end());
    return newestFirst;
}

BillEntry WalletBook::movement(const QString& kind, const QString& reason, const QString& reference,
                               qint64 now) {
    BillEntry entry;
    entry.kind = kind;
    entry.reason = reason;
    entry.reference = reference;
    entry.createdMs = now;
    return entry;
}

// Available and held points change by opposite amounts, so their sum stays the same. Taking 50
// paid and 30 gift with direction 1 gives deltas of -50 and -30 and held deltas of +50 and +30.
BillEntry WalletBook::holdMovement(const QString& kind, const QString& reason, const QString& reference,
                                   qint64 now, const Reservation& points, int direction) {
    BillEntry entry = movement(kind, reason, reference, now);
    entry.paidDelta = -direction * points.paid;
    entry.giftDelta = -direction * points.gift;
    entry.paidHeldDelta = direction * points.paid;
    entry.giftHeldDelta = direction * points.gift;
    return entry;
}

void WalletBook::record(qint64 account, BillEntry entry) {
    Balance& balance = m_balances[account];
    balance.paid += entry.paidDelta;
    balance.gift += entry.giftDelta;
    balance.paidHeld += entry.paidHeldDelta;
    balance.giftHeld += entry.giftHeldDelta;
    // A consume entry carries negative held deltas, so subtracting them raises the total: -15 and
    // -30 add 45.
    if (entry.kind == QLatin1String("consume"))
        balance.consumed -= entry.paidHeldDelta + entry.giftHeldDelta;
    entry.id = QStringLiteral("bill-") + service_text::uuid();
    m_entries[account].append(entry);
}

void WalletBook::credit(qint64 account, qint64 paid, qint64 gift, const QString& reason,
                        const QString& reference, qint64 now) {
    BillEntry entry = movement(QStringLiteral("credit"), reason, reference, now);
    entry.paidDelta = paid;
    entry.giftDelta = gift;
    record(account, entry);
}

Reservation WalletBook::reserve(qint64 account, qint64 points, const QString& reference, qint64 now) {
    const Balance balance = m_balances.value(account);
    Reservation taken;
    // With 100 points asked and 30 gift and 50 paid available, this takes 30 and 50, a partial
    // reservation of 80. A negative request takes nothing.
    taken.gift = std::clamp<qint64>(points, 0, balance.gift);
    taken.paid = std::clamp<qint64>(points - taken.gift, 0, balance.paid);
    if (taken.total() == 0)
        return taken;
    record(account, holdMovement(QStringLiteral("reserve"), QStringLiteral("session reservation"), reference,
                                 now, taken, 1));
    return taken;
}

void WalletBook::settle(qint64 account, const Reservation& held, qint64 billed, const QString& reference,
                        qint64 now) {
    // Out of 50 paid and 30 gift held, a bill of 45 uses 30 gift and 15 paid and leaves 35 paid to
    // release.
    billed = std::clamp<qint64>(billed, 0, held.total());
    const qint64 giftUsed = std::min(billed, held.gift);
    const qint64 paidUsed = billed - giftUsed;
    BillEntry consume =
        movement(QStringLiteral("consume"), QStringLiteral("upstream confirmed settlement"), reference, now);
    // Only the held deltas are set, since reserve already took these points out of the available
    // ones.
    consume.paidHeldDelta = -paidUsed;
    consume.giftHeldDelta = -giftUsed;
    record(account, consume);
    const Reservation unused{held.paid - paidUsed, held.gift - giftUsed};
    if (unused.total() > 0)
        record(account, holdMovement(QStringLiteral("release"), QStringLiteral("unused reservation released"),
                                     reference, now, unused, -1));
}
