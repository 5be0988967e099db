/*
 * Puts a scripted service behind a local server and keeps two records: its replies, held per
 * object, and its log lines, held for the whole program. A request passes through a wrapper that
 * notes the route and JSON reply before the reply goes back. listen() is called once at the start;
 * reset() then swaps in a new service while the server keeps running.
 */
#include "road_service.h"

#include "support/local_service.h"
#include "zolte/build_settings.h"

#include <QJsonDocument>
#include <QProcess>
#include <QUrl>

namespace {

// The service's log lines, as a person reading its output sees them.
QMutex logLock;
QStringList serviceLog;
QtMessageHandler previousHandler = nullptr;

// Chained in front of the earlier handler, which still receives each message. The lock ends with
// the inner block, so the earlier handler runs without holding logLock.
void collectServiceLog(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (QByteArray(context.category ? context.category : "").startsWith("zolte.standin.")) {
        const QMutexLocker lock(&logLock);
        serviceLog.append(message);
    }
    previousHandler(type, context, message);
}

} // namespace

QString apiRoute(const QByteArray& path) {
    const QString base = QUrl(QString::fromLatin1(zolte::build::apiBase)).path();
    const QString text = QString::fromUtf8(path);
    // A path equal to the base also gives an empty string, so callers treat it like a path outside
    // the API.
    return text.startsWith(base) ? text.mid(base.size()) : QString();
}

RoadService::RoadService() = default;

RoadService::~RoadService() {
    stop();
}

// The null check keeps a second call from installing the collector over itself, which would make
// previousHandler point back at it and recurse without end.
bool RoadService::listen() {
    // After the test framework's own handler, which it installs when the tests begin.
    if (!previousHandler)
        previousHandler = qInstallMessageHandler(collectServiceLog);
    return startLocalService(m_thread);
}

ServiceStandin& RoadService::reset(const ServiceSettings& settings) {
    stop();
    m_service = std::make_unique<ServiceStandin>(settings);
    server().clearRequests();
    server().clearFaults();
    {
        const QMutexLocker lock(&m_lock);
        m_answers.clear();
    }
    // Recording happens before the return, so an answer is already listed when the client receives
    // it.
    server().setService([this, inner = m_service->handler()](const RecordedRequest& request) {
        const ScriptedReply reply = inner(request);
        record(request, reply);
        return reply;
    });
    return *m_service;
}

void RoadService::stop() {
    // The handler goes before the service it was taken from, so the server no longer holds it when
    // the service is destroyed.
    server().setService({});
    m_service.reset();
}

void RoadService::record(const RecordedRequest& request, const ScriptedReply& reply) {
    const QString route = apiRoute(request.path());
    if (route.isEmpty())
        return;
    const QMutexLocker lock(&m_lock);
    // A body that is not a JSON object is stored as an empty object.
    m_answers.append({request.method, route, QJsonDocument::fromJson(reply.body).object()});
}

QStringList RoadService::routes() const {
    QStringList routes;
    for (const RecordedRequest& request : m_thread.server().requestLog())
        if (const QString route = apiRoute(request.path()); !route.isEmpty())
            routes.append(QString::fromLatin1(request.method) + QLatin1Char(' ') + route);
    return routes;
}

QList<RoadService::Answer> RoadService::answers() const {
    const QMutexLocker lock(&m_lock);
    return m_answers;
}

bool RoadService::fetch(const QString& address) {
    QProcess curl;
    curl.start(QStringLiteral("curl"),
               {QStringLiteral("-fsS"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
                QStringLiteral("--cacert"), localServiceFile(QStringLiteral("test-authority.pem")), address});
    // With -f curl exits non-zero on an HTTP error status, so a refused request counts as a
    // failure too.
    return curl.waitForFinished(15000) && curl.exitStatus() == QProcess::NormalExit && curl.exitCode() == 0;
}

QString RoadService::logged(const QRegularExpression& line) {
    const QMutexLocker lock(&logLock);
    for (auto it = serviceLog.crbegin(); it != serviceLog.crend(); ++it)
        if (const auto match = line.match(*it); match.hasMatch())
            return match.captured(1);
    return {};
}
