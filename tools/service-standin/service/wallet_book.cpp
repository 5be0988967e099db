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

void WalletBook::record(qint64 account, BillEntry entry) {
    Balance& balance = m_balances[account];
    balance.paid += entry.paidDelta;
    balance.gift += entry.giftDelta;
    balance.paidHeld += entry.paidHeldDelta;
    balance.giftHeld += entry.giftHeldDelta;
    if (entry.kind == QLatin1String("consume"))
        balance.consumed -= entry.paidHeldDelta + entry.giftHeldDelta;
    entry.id = QStringLiteral("bill-") + service_text::uuid();
    m_entries[account].append(entry);
}

void WalletBook::credit(qint64 account, qint64 paid, qint64 gift, const QString& reason,
                        const QString& reference, qint64 now) {
    BillEntry entry;
    entry.kind = QStringLiteral("credit");
    entry.createdMs = now;
    entry.paidDelta = paid;
    entry.giftDelta = gift;
    entry.reason = reason;
    entry.reference = reference;
    record(account, entry);
}

Reservation WalletBook::reserve(qint64 account, qint64 points, const QString& reference, qint64 now) {
    const Balance balance = m_balances.value(account);
    Reservation taken;
    taken.gift = std::clamp<qint64>(points, 0, balance.gift);
    taken.paid = std::clamp<qint64>(points - taken.gift, 0, balance.paid);
    if (taken.total() == 0)
        return taken;
    BillEntry entry;
    entry.kind = QStringLiteral("reserve");
    entry.createdMs = now;
    entry.paidDelta = -taken.paid;
    entry.giftDelta = -taken.gift;
    entry.paidHeldDelta = taken.paid;
    entry.giftHeldDelta = taken.gift;
    entry.reason = QStringLiteral("session reservation");
    entry.reference = reference;
    record(account, entry);
    return taken;
}

void WalletBook::settle(qint64 account, const Reservation& held, qint64 billed, const QString& reference,
                        qint64 now) {
    billed = std::clamp<qint64>(billed, 0, held.total());
    const qint64 giftUsed = std::min(billed, held.gift);
    const qint64 paidUsed = billed - giftUsed;
    BillEntry consume;
    consume.kind = QStringLiteral("consume");
    consume.createdMs = now;
    consume.paidHeldDelta = -paidUsed;
    consume.giftHeldDelta = -giftUsed;
    consume.reason = QStringLiteral("upstream confirmed settlement");
    consume.reference = reference;
    record(account, consume);
    const qint64 paidBack = held.paid - paidUsed;
    const qint64 giftBack = held.gift - giftUsed;
    if (paidBack == 0 && giftBack == 0)
        return;
    BillEntry release;
    release.kind = QStringLiteral("release");
    release.createdMs = now;
    release.paidDelta = paidBack;
    release.giftDelta = giftBack;
    release.paidHeldDelta = -paidBack;
    release.giftHeldDelta = -giftBack;
    release.reason = QStringLiteral("unused reservation released");
    release.reference = reference;
    record(account, release);
}
