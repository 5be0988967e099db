/*
 * Offers one made-up installer and a signed manifest that describes it. The constructor builds the
 * installer bytes once; manifest reports their size and hash, and download serves the same bytes,
 * so a client's checks agree with what it receives. Both routes are public and lie outside the API
 * base, hence their leading slashes.
 */
#include "service/update_channel.h"

#include "manifest_signer.h"
#include "service/service_reply.h"

#include <QJsonDocument>

UpdateChannel::UpdateChannel(const ServiceSettings& settings)
    : m_settings(settings) {
    // A stand-in installer: recognisable bytes of a fixed size for the offered version.
    const QByteArray line = "Zolte stand-in installer " + settings.offeredVersion.toUtf8() + '\n';
    // Whole lines are added until 256 KiB is reached, so the size can exceed it by less than a
    // line. Version "1.2.0" makes a 31-byte line, and 8457 of them give 262167 bytes.
    while (m_installer.size() < 256 * 1024)
        m_installer += line;
}

void UpdateChannel::addRoutes(RouteTable& routes) {
    using Access = RouteTable::Access;
    routes.add("GET", QStringLiteral("/updates/latest.json"), Access::Public, this, &UpdateChannel::manifest);
    routes.add("GET", QStringLiteral("/downloads/{}"), Access::Public, this, &UpdateChannel::download);
}

// Used for both the manifest's url and the check in download, so the two names can't drift apart.
QString UpdateChannel::installerName() const {
    return QStringLiteral("Zolte-%1-Windows-x64-Setup.exe").arg(m_settings.offeredVersion);
}

ScriptedReply UpdateChannel::manifest(ServiceCall&) {
    QJsonObject payload{{QStringLiteral("product"), "zolte-qt"},
                        {QStringLiteral("platform"), "windows"},
                        {QStringLiteral("architecture"), "x86_64"},
                        {QStringLiteral("available"), !m_settings.offeredVersion.isEmpty()}};
    if (!m_settings.offeredVersion.isEmpty()) {
        payload.insert(QStringLiteral("version"), m_settings.offeredVersion);
        // The name is appended directly, so installerBase must end with a slash.
        payload.insert(QStringLiteral("url"), m_settings.installerBase + installerName());
        payload.insert(QStringLiteral("size"), m_installer.size());
        payload.insert(QStringLiteral("sha256"), service_text::sha256Hex(m_installer));
        payload.insert(QStringLiteral("notes"), QStringLiteral("本地服务提供的测试版本。"));
    }
    // The signature covers exactly these bytes, so the same array goes into the manifest;
    // serialising the payload again could break the match. A manifest with "available" false is
    // signed too.
    const QByteArray bytes = QJsonDocument(payload).toJson(QJsonDocument::Compact);
    const QByteArray signature = signUpdatePayload(bytes, m_settings.updateKeyPath);
    if (signature.isEmpty())
        return service_reply::failure(503, QStringLiteral("更新通道暂不可用"), QStringLiteral("unsigned"));
    return service_reply::bytes(updateManifest(bytes, signature), "application/json");
}

ScriptedReply UpdateChannel::download(ServiceCall& call) {
    // Without the version test, the name with an empty version in it would still match and be
    // served.
    if (m_settings.offeredVersion.isEmpty() || call.captures.value(0) != installerName())
        return service_reply::notFound();
    return service_reply::bytes(m_installer, "application/octet-stream");
}
