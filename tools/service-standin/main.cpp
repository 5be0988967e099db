// ZolteServiceStandin: the local stand-in of the Zolte service for manual runs and demos. Answers as the
// service would (in memory), or from a script file, over HTTPS with the build's generated certificate,
// and logs every request (the bearer token redacted) and what the service does: sign-ins, mailed codes,
// orders and their cashier addresses, live sessions and what they billed.

#include "script_file.h"
#include "service/service_standin.h"
#include "standin_options.h"
#include "standin_server.h"

#include <QCoreApplication>
#include <memory>

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const StandinOptions options = readStandinOptions(application, QStringLiteral(ZOLTE_LOCAL_SERVICE_DIR));
    if (!options.error.isEmpty()) {
        qCritical("%s", qPrintable(options.error));
        return 64;
    }
    StandinServer server;
    if (!options.script.isEmpty() && !loadScript(options.script, server)) {
        qCritical("cannot read the script %s", qPrintable(options.script));
        return 2;
    }
    std::unique_ptr<ServiceStandin> service;
    if (options.service) {
        service = std::make_unique<ServiceStandin>(options.settings);
        server.setService(service->handler());
    }
    const ServerIdentity identity = ServerIdentity::load(options.certificate, options.key);
    if (!identity.valid()) {
        qCritical("cannot load the certificate and key");
        return 2;
    }
    if (!server.listen(options.addresses, options.port, identity)) {
        // Only a refused privilege earns the hint: a port another program holds says so above.
        if (server.listenError() == QAbstractSocket::SocketAccessError)
            qCritical("listening on port %u needs root (or the capability CAP_NET_BIND_SERVICE)",
                      options.port);
        return 1;
    }
    qInfo("Zolte service stand-in listening on port %u", options.port);
    return QCoreApplication::exec();
}
