#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

// One movement of an account's points, as the bills route lists it.
struct BillEntry {
    QString id;
    QString kind; // "credit", "reserve", "consume", "release"
    qint64 createdMs = 0;
    qint64 paidDelta = 0;
    qint64 giftDelta = 0;
    qint64 paidHeldDelta = 0;
    qint64 giftHeldDelta = 0;
    QString reason;
    QString reference; // the order or session it belongs to

    [[nodiscard]] QJsonObject toJson() const;
};

struct Balance {
    qint64 paid = 0;
    qint64 gift = 0;
    qint64 paidHeld = 0;
    qint64 giftHeld = 0;
    qint64 consumed = 0;

    [[nodiscard]] qint64 available() const { return paid + gift; }
    [[nodiscard]] qint64 held() const { return paidHeld + giftHeld; }
};

// Points held for a live session, by the kind they were taken from.
struct Reservation {
    qint64 paid = 0;
    qint64 gift = 0;
    [[nodiscard]] qint64 total() const { return paid + gift; }
};

// The wallets of all accounts and their ledger. Every change of a balance is one ledger entry, so the
// balance is always the sum of the account's entries.
class WalletBook {
public:
    [[nodiscard]] Balance balance(qint64 account) const { return m_balances.value(account); }
    // Newest first.
    [[nodiscard]] QList<BillEntry> entries(qint64 account) const;

    void credit(qint64 account, qint64 paid, qint64 gift, const QString& reason, const QString& reference,
                qint64 now);
    // Moves up to `points` available points into held ones, gift points first; returns what was moved.
    Reservation reserve(qint64 account, qint64 points, const QString& reference, qint64 now);
    // Ends a reservation: `billed` points of it (at most all, gift points first) are consumed and the
    // rest is released back; the consume entry is written even when nothing was billed.
    void settle(qint64 account, const Reservation& held, qint64 billed, const QString& reference, qint64 now);

private:
    [[nodiscard]] static BillEntry movement(const QString& kind, const QString& reason,
                                            const QString& reference, qint64 now);
    // Points moved into held ones (direction 1) or out of them back to the available ones (-1).
    [[nodiscard]] static BillEntry holdMovement(const QString& kind, const QString& reason,
                                                const QString& reference, qint64 now,
                                                const Reservation& points, int direction);
    void record(qint64 account, BillEntry entry);

    QHash<qint64, Balance> m_balances;
    QHash<qint64, QList<BillEntry>> m_entries; // oldest first
};
