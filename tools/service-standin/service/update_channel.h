#pragma once

#include "service/route_table.h"
#include "service/service_settings.h"

// The update channel: "latest.json", signed with the build's update key, and the installer it names.
// Without an offered version the manifest says that no update is available.
class UpdateChannel {
public:
    explicit UpdateChannel(const ServiceSettings& settings);
    void addRoutes(RouteTable& routes);
    [[nodiscard]] QByteArray installer() const { return m_installer; }

private:
    ScriptedReply manifest(ServiceCall& call);
    ScriptedReply download(ServiceCall& call);
    [[nodiscard]] QString installerName() const;

    const ServiceSettings& m_settings;
    QByteArray m_installer;
};
