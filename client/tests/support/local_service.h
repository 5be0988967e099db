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

// The fixed port of the service's two routes.
inline constexpr quint16 kLocalServicePort = 443;

// Says in the test's log why the stand-in could not start: the build's keys are missing, or which route
// address has its port taken and by what.
void reportLocalServiceFailure(const ServerIdentity& identity);

// Starts the stand-in (a StandinServer or a StandinThread) on both route addresses, port 443.
template <typename Service>
[[nodiscard]] bool startLocalService(Service& service, const ServerIdentity& identity = localIdentity()) {
    if (identity.valid() && service.listen(localServiceAddresses(), kLocalServicePort, identity))
        return true;
    reportLocalServiceFailure(identity);
    return false;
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
