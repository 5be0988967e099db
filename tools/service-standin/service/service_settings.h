#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// An account the service holds from its start.
struct SeedAccount {
    QString email;
    QString password;
    QString displayName;
    qint64 paidPoints = 0;
    qint64 giftPoints = 0;
};

// How the stand-in of the service behaves; the defaults suit the local build and the demo.
struct ServiceSettings {
    QList<SeedAccount> accounts;

    // Hosts of the pages the client opens in the browser (all served by the stand-in itself).
    QString apiHost = QStringLiteral("localhost");
    QString cashierHost = QStringLiteral("localhost");
    QString googleHost = QStringLiteral("google.localhost");

    // Sign-in and registration.
    bool verificationRequired = true;
    int minimumPasswordLength = 8;
    int codeLifetimeMs = 5 * 60 * 1000;
    int codeResendSeconds = 60;
    int tokenLifetimeDays = 30;
    qint64 promotionGiftPoints = 100; // credited to an account registered with a matching proof
    QStringList promotionSources;     // promotion link proofs (64 hex digits) that match a source
    bool handoffMatches = true;       // a visited registration hand-off page finds a source
    QString googleEmail = QStringLiteral("google.user@example.com");

    // Live sessions: billing of the running time, reservations and time-outs.
    int pointsPerMinute = 60;
    int minimumStartSeconds = 10;
    int reservationSeconds = 300;
    int heartbeatGraceMs = 30000; // a running session without a heartbeat this long ends
    enum class RtcForm { Direct, Packed, Alternate };
    RtcForm rtcForm = RtcForm::Direct;
    QString rtcAppId = QStringLiteral("zolte-standin");
    QString aiPeerUid = QStringLiteral("ai-peer"); // the stand-in RTC engine's loopback AI peer

    // Reference images.
    qint64 referenceLifetimeMs = 24LL * 3600 * 1000;
    qint64 referenceMaxBytes = 8 * 1024 * 1024;

    // Payments: a checkout is paid by a visit to its cashier page, or by itself this long after it
    // started (-1: never by itself).
    qint64 autoPayMs = -1;
    qint64 orderLifetimeMs = 15 * 60 * 1000;

    // Update channel: the version offered (empty: none) and the key that signs the manifest.
    QString offeredVersion;
    QString updateKeyPath;
    QString installerBase = QStringLiteral("https://localhost/downloads/");
};
