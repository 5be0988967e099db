#pragma once

#include "service/service_standin.h"
#include "standin_server.h"

#include <QJsonObject>
#include <QList>
#include <QMutex>
#include <QRegularExpression>
#include <QStringList>
#include <memory>

// The service stand-in answering as the service on 127.0.0.1:443 and 127.0.0.2:443 for a whole test
// program (it needs a private network namespace), with what it logged and answered.
//
//   RoadService service;
//   QVERIFY(service.listen());
//   ServiceStandin& standin = service.reset(settings); // a new service for each case
class RoadService {
public:
    // One answered request: its route (the path after the API base) and the JSON the service gave.
    struct Answer {
        QByteArray method;
        QString route;
        QJsonObject reply;
    };

    RoadService();
    ~RoadService();
    RoadService(const RoadService&) = delete;
    RoadService& operator=(const RoadService&) = delete;

    [[nodiscard]] bool listen();
    // A new service with `settings`; the log, the answers and the faults of the one before are gone.
    ServiceStandin& reset(const ServiceSettings& settings = {});
    void stop();
    [[nodiscard]] ServiceStandin& service() { return *m_service; }
    [[nodiscard]] StandinServer& server() { return m_thread.server(); }

    // The routes asked for so far ("POST account/login"), in order.
    [[nodiscard]] QStringList routes() const;
    [[nodiscard]] QList<Answer> answers() const;
    // Fetches an address of the service with curl, as a browser would (trusting the build's authority).
    [[nodiscard]] static bool fetch(const QString& address);
    // The first capture of the newest log line of the service that matches.
    [[nodiscard]] static QString logged(const QRegularExpression& line);

private:
    void record(const RecordedRequest& request, const ScriptedReply& reply);

    StandinThread m_thread;
    std::unique_ptr<ServiceStandin> m_service;
    mutable QMutex m_lock;
    QList<Answer> m_answers;
};

// The route of an API path ("/next/api/account/login" -> "account/login"); empty for other paths.
[[nodiscard]] QString apiRoute(const QByteArray& path);
