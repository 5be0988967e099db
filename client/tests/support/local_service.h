#pragma once

#include "network/api_client.h"
#include "standin_server.h"

#include <QList>
#include <QString>

// The build's local service keys (generated into ZOLTE_LOCAL_SERVICE_DIR).
[[nodiscard]] QString localServiceFile(const QString& name);
[[nodiscard]] ServerIdentity localIdentity(const QString& certificate = QStringLiteral("service.pem"),
                                           const QString& key = QStringLiteral("service.key"));

// 127.0.0.1 and 127.0.0.2, where the client's two routes lead (port 443).
[[nodiscard]] QList<QHostAddress> localServiceAddresses();

// Starts the stand-in (a StandinServer or a StandinThread) on both route addresses, port 443.
template <typename Service>
[[nodiscard]] bool startLocalService(Service& service, const ServerIdentity& identity = localIdentity()) {
    return identity.valid() && service.listen(localServiceAddresses(), 443, identity);
}

// Collects the results a client hands to its callbacks.
class ResultCollector {
public:
    [[nodiscard]] ApiCallback callback() {
        return [this](ApiResult result) { results.append(std::move(result)); };
    }
    QList<ApiResult> results;
};

// Sends a request and waits for its callback; a result with status -1 when none came within 20 s.
[[nodiscard]] ApiResult requestAndWait(ApiClient& client, const QString& method, const QString& route,
                                       const QJsonObject& body = {}, int timeoutMs = 15000);

// A JSON reply of the stand-in.
[[nodiscard]] ScriptedReply jsonReply(int status, const QByteArray& body, const HeaderList& headers = {});
