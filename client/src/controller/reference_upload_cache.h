#pragma once

#include "network/api_client.h"
#include "network/api_result.h"

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <functional>

class ControllerClock;

// The image key of a reference text ("data:image/jpeg;base64," + Base64): the lower-case hexadecimal
// SHA-256 of the bytes the Base64 after the first comma decodes to (of the whole text without a comma).
[[nodiscard]] QString referenceCacheKey(const QString& reference);
// A server record that may stand for the image: its "sha256" is the key, its "image_id" a non-null UUID
// and its "expires_at" more than 30 s after `nowUtc`.
[[nodiscard]] bool isUsableServerImage(const QJsonObject& entry, const QString& key, const QDateTime& nowUtc);

// Gets a reference image to the service for a live start or switch: inline as the data URL when the
// service keeps no reference images, else as the id of its stored copy, found by the image's SHA-256 or
// uploaded once. Concurrent preparations of one image share one resolve or upload; one that nobody waits
// for any more is ended.
//
// Also holds the reference folders: "references-v1" under the local data folder and, while an account is
// signed in, that account's own folder beneath it.
//
// GUI thread only. Every reply and continuation carries the generation it started under and is dropped
// once `reset` has moved on, without calling anyone.
class ReferenceUploadCache {
public:
    // (result, reference fields for the request body: {"image_url"}, {"image_id"} or {} on failure)
    using Done = std::function<void(const ApiResult& result, const QJsonObject& fields)>;
    // Names the way a preparation took: "inline", "local_hit", "shared_pending", "server_hit", "upload".
    using PathReport = std::function<void(const QString& path)>;
    // Names one preparation for `abandon`.
    using Ticket = quint64;

    explicit ReferenceUploadCache(const ControllerClock* clock);

    // The API client and the base folder, once the controller has made them.
    void bind(ApiClient* api, const QString& baseFolder);

    // The signed-in account's folder: the base folder + "/" + the hex SHA-256 of a fixed prefix and the
    // account id; an empty id (signed out) gives no folder.
    void setAccount(const QString& accountId);
    [[nodiscard]] QString baseFolder() const { return m_baseFolder; }
    [[nodiscard]] QString accountFolder() const { return m_accountFolder; }

    // `done` is called exactly once, unless the preparation is abandoned or the cache is reset first.
    Ticket prepare(const QString& reference, Done done, bool forceUpload, PathReport path);
    // Its caller waits for a preparation no more: its `done` is never called, and the capability read,
    // resolve or upload it waits on ends unless another preparation still waits on it, so the next
    // preparation begins afresh instead of joining work left midway. A finished or unknown ticket changes
    // nothing.
    void abandon(Ticket ticket);
    // Ends the resolve or upload of a key and answers everyone waiting for it.
    void finish(const QString& key, ApiResult result);
    // The reference left the slots: its server copy is deleted (at once, or when its work ends).
    void forget(const QString& reference);
    // Forgets everything, ends every resolve and upload and drops every answer still to come.
    void reset();
    // Drops the stored server record of one key (its copy expired on the server).
    void removeServerImage(const QString& key);

private:
    using CapabilityCallback = std::function<void(const ApiResult& result)>;
    struct Waiter {
        Ticket ticket = 0;
        Done done;
    };
    // The resolve or upload of one key and everyone waiting for it.
    struct KeyWork {
        QList<Waiter> waiters;
        ApiClient::RequestId request = 0;
    };

    // Preparations waiting for the service to say whether it keeps reference images.
    struct CapabilityWaiter {
        Ticket ticket = 0;
        CapabilityCallback callback;
    };

    void capability(Ticket ticket, CapabilityCallback callback);
    void abandonCapability(Ticket ticket);
    void applyCapabilityReply(quint64 generation, ApiResult result);
    void continuePrepare(quint64 generation, Ticket ticket, const QString& reference, Done done,
                         bool forceUpload, const PathReport& path, const ApiResult& capabilityResult);
    // Hands the preparation its answer: it waits no more.
    void answer(Ticket ticket, const Done& done, const ApiResult& result, const QJsonObject& fields);
    void resolve(quint64 generation, const QString& key, const QString& reference, const PathReport& path);
    void applyResolveReply(quint64 generation, const QString& key, const QString& reference,
                           const PathReport& path, const ApiResult& result);
    void upload(quint64 generation, const QString& key, const QString& reference, const PathReport& path);
    void sendDelete(const QString& key);

    ApiClient* m_api = nullptr;
    const ControllerClock* m_clock;
    quint64 m_generation = 0;
    bool m_capabilityKnown = false;
    bool m_uploadsEnabled = false;
    ApiClient::RequestId m_capabilityRequest = 0; // the capability read on its way, 0 for none
    QHash<QString, QJsonObject> m_entries;
    QSet<QString> m_forgotten;
    QHash<QString, KeyWork> m_pending;
    Ticket m_lastTicket = 0;
    QHash<Ticket, QString> m_waiting; // preparations not yet answered: the key they wait on, or none yet
    QList<CapabilityWaiter> m_capabilityWaiters;
    QString m_baseFolder;
    QString m_accountFolder;
};
