#pragma once

#include "service/route_table.h"
#include "service/service_settings.h"

#include <QHash>
#include <optional>

// The reference images the service keeps for each account, keyed by the SHA-256 of their bytes, each
// with an id and an expiry; also the check of an image sent inline as a data URL.
class ReferenceStore {
public:
    explicit ReferenceStore(const ServiceSettings& settings);
    void addRoutes(RouteTable& routes);

    // True when the account holds an unexpired image of that id.
    [[nodiscard]] bool holds(qint64 account, const QString& imageId, qint64 now) const;
    // Why an inline image (a data URL) cannot be used: empty when it can, else the refusal.
    [[nodiscard]] std::optional<ScriptedReply> refuseInline(const QString& dataUrl,
                                                            const QString& sha256 = {}) const;
    // Forgets every image: a later request that names one meets a cache miss.
    void forgetAll() { m_images.clear(); }

private:
    struct Image {
        QString id;
        qint64 expiresMs = 0;
    };
    ScriptedReply resolve(ServiceCall& call);
    ScriptedReply upload(ServiceCall& call);
    ScriptedReply remove(ServiceCall& call);
    [[nodiscard]] static QJsonObject entryJson(const QString& sha256, const Image& image);

    const ServiceSettings& m_settings;
    QHash<qint64, QHash<QString, Image>> m_images; // account -> SHA-256 -> image
};
