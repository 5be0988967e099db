#pragma once

#include <QCryptographicHash>
#include <QFile>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

class QNetworkAccessManager;
class QNetworkReply;

// Keeps the client up to date: fetches the signed manifest "latest.json", checks its RSA signature and
// rules, downloads a newer installer into <local data>/updates while hashing it, verifies size and
// SHA-256, and hands the installer to a hidden PowerShell command at install time. Publishes what it
// learns as state keys through stateChanged. At most one request is in flight.
class UpdateService : public QObject {
    Q_OBJECT

public:
    static constexpr qsizetype maxManifestSize = 131072;
    static constexpr qint64 maxInstallerSize = 524288000;

    explicit UpdateService(QObject* parent = nullptr);

    void check();
    void download();
    void cancel();
    // Verifies the installer again and starts the hidden installation command; true when it started,
    // after which the caller quits the client.
    bool install();
    // Removes installers that are not newer than this client and partial files older than a day.
    void cleanup();

    // The first failing rule sets `error` (a user text) and gives false. A manifest offering no update
    // gives true with an empty payload.
    static bool verifyManifest(const QByteArray& body, QJsonObject& payload, QString& error);
    // <writable local data>/updates
    [[nodiscard]] static QString updatesFolder();

signals:
    // Only the keys that changed.
    void stateChanged(const QVariantMap& state);

private:
    void applyManifest(const QJsonObject& payload);
    void setStatus(const QString& status);
    void onManifestData();
    void onManifestFinished(QNetworkReply* reply);
    void onDownloadData();
    void onDownloadFinished(QNetworkReply* reply);
    [[nodiscard]] qint64 manifestSize() const;

    QNetworkAccessManager* m_network;
    QPointer<QNetworkReply> m_reply;
    QJsonObject m_manifest;
    QString m_installerPath;
    QFile m_partialFile;
    QCryptographicHash m_hash{QCryptographicHash::Sha256};
    qint64 m_received = 0;
    bool m_aborted = false;
};
