/*
 * Drives an update through Qt callbacks: a checked manifest is stored in m_manifest, a download
 * streams its installer to disk against that manifest, and install() tests the file once more
 * before launching the script. One m_reply serves both requests, so a check and a download exclude
 * each other. An empty m_manifest means nothing is on offer, and outside a download a non-empty
 * m_installerPath names a file that passed its size and hash test. Results leave as partial state
 * maps.
 */
#include "update/update_service.h"

#include "network/tls_trust.h"
#include "ui_text.h"
#include "update/install_handoff.h"
#include "zolte/build_settings.h"
#include "zolte/platform/hidden_process.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <QUuid>
#include <QVersionNumber>

namespace {

QNetworkRequest channelRequest(const QUrl& url, int timeoutMs) {
    QNetworkRequest request(url);
    request.setSslConfiguration(clientSslConfiguration());
    // A redirect is not followed: the 3xx reply finishes with its own status and so fails the
    // callers' tests for 200.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // This limits the time without any transferred bytes, not the whole request, so a slow
    // download that keeps moving may last longer.
    request.setTransferTimeout(timeoutMs);
    return request;
}

bool isNewerThanThisClient(const QString& version) {
    // Versions compare number by number, so 1.10.0 is newer than 1.9.0, which plain text order
    // would reverse. An equal version is not newer.
    return QVersionNumber::fromString(version) >
           QVersionNumber::fromString(QCoreApplication::applicationVersion());
}

// Gives 0 when no HTTP response arrived, which matches neither 200 nor 404.
int httpStatus(QNetworkReply* reply) {
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

} // namespace

UpdateService::UpdateService(QObject* parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this)) {
    QTimer::singleShot(10000, this, &UpdateService::cleanup);
}

QString UpdateService::updatesFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
           QStringLiteral("/updates");
}

qint64 UpdateService::manifestSize() const {
    // JSON numbers are doubles, which hold whole numbers exactly up to 2^53, far above
    // maxInstallerSize. A missing size reads as 0.
    return static_cast<qint64>(m_manifest.value(QLatin1String("size")).toDouble());
}

void UpdateService::setStatus(const QString& status) {
    emit stateChanged({{QStringLiteral("updateStatus"), status}});
}

void UpdateService::check() {
    if (m_reply)
        return;
    setStatus(uiText(QT_TRANSLATE_NOOP("ZolteUI", "正在检查更新…")));
    QNetworkRequest request = channelRequest(
        QUrl(QString::fromLatin1(zolte::build::updateManifestBase) + QStringLiteral("latest.json")), 20000);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setRawHeader("Cache-Control", "no-cache");
    QNetworkReply* reply = m_network->get(request);
    m_reply = reply;
    connect(reply, &QNetworkReply::readyRead, this, &UpdateService::onManifestData);
    // The lambda carries its own reply so that the handler can compare it with m_reply and ignore
    // one that is no longer current.
    connect(reply, &QNetworkReply::finished, this, [this, reply] { onManifestFinished(reply); });
}

void UpdateService::onManifestData() {
    QNetworkReply* reply = m_reply.data();
    // Nothing is read before the end, so bytesAvailable() is the whole body so far: 131072 bytes
    // pass, 131073 abort.
    if (reply && reply->bytesAvailable() > maxManifestSize) {
        // An aborted reply drops what it buffered: remember why it ended.
        reply->setProperty("zolteTooLarge", true);
        reply->abort();
    }
}

void UpdateService::onManifestFinished(QNetworkReply* reply) {
    if (m_reply != reply)
        return;
    m_reply = nullptr;
    const int status = httpStatus(reply);
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    // Tested before the status, because an aborted reply may already have received a 200 with its
    // headers.
    if (reply->property("zolteTooLarge").toBool()) {
        setStatus(uiText(QT_TRANSLATE_NOOP("ZolteUI", "更新信息过大")));
    } else if (status == 404) {
        setStatus(uiText(QT_TRANSLATE_NOOP("ZolteUI", "Qt 独立版更新通道尚未发布版本")));
    } else if (status == 200) {
        QJsonObject payload;
        QString error;
        if (verifyManifest(body, payload, error))
            applyManifest(payload);
        else
            setStatus(error);
    } else {
        setStatus(uiText(QT_TRANSLATE_NOOP("ZolteUI", "检查更新失败，请稍后重试")));
    }
}

void UpdateService::applyManifest(const QJsonObject& payload) {
    const QString version = payload.value(QLatin1String("version")).toString();
    const bool newer = !payload.isEmpty() && isNewerThanThisClient(version);
    // The notes are left out of the comparison: a manifest that changes only its notes keeps the
    // installer already downloaded.
    const bool sameDownload =
        newer && m_manifest.value(QLatin1String("version")).toString() == version &&
        m_manifest.value(QLatin1String("sha256")) == payload.value(QLatin1String("sha256")) &&
        m_manifest.value(QLatin1String("size")) == payload.value(QLatin1String("size")) &&
        m_manifest.value(QLatin1String("url")) == payload.value(QLatin1String("url"));
    // Also runs when the new manifest offers nothing, since sameDownload is then false. No
    // download can be writing this file now, because the check held m_reply.
    if (!sameDownload && !m_installerPath.isEmpty()) {
        QFile::remove(m_installerPath);
        m_installerPath.clear();
    }
    m_manifest = newer ? payload : QJsonObject();
    const bool ready = newer && !m_installerPath.isEmpty();

    QVariantMap state{{QStringLiteral("updateAvailable"), newer},
                      {QStringLiteral("updateVersion"), newer ? version : QString()},
                      {QStringLiteral("updateNotes"), m_manifest.value(QLatin1String("notes")).toString()},
                      {QStringLiteral("updateStatus"),
                       ready ? uiText(QT_TRANSLATE_NOOP("ZolteUI", "更新已校验，安装会退出客户端"))
                       : newer ? uiText(QT_TRANSLATE_NOOP("ZolteUI", "发现新版本 ")) + version
                               : uiText(QT_TRANSLATE_NOOP("ZolteUI", "当前已是最新版本"))}};
    // For the same download these keys stay out of the map, so receivers keep the ready flag and
    // progress they have.
    if (!sameDownload) {
        state.insert(QStringLiteral("updateReady"), false);
        state.insert(QStringLiteral("updateProgress"), 0);
    }
    emit stateChanged(state);
}

void UpdateService::download() {
    if (m_reply || m_manifest.isEmpty())
        return;
    const QString folder = updatesFolder();
    QDir().mkpath(folder);
    // The random part gives each attempt a file of its own. cleanup() recognises this name
    // pattern, so change both together.
    m_installerPath = folder + QStringLiteral("/ZolteQt-") +
                      m_manifest.value(QLatin1String("version")).toString() + QLatin1Char('-') +
                      QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".exe");
    m_partialFile.setFileName(m_installerPath + QStringLiteral(".partial"));
    if (!m_partialFile.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        m_installerPath.clear();
        setStatus(uiText(QT_TRANSLATE_NOOP("ZolteUI", "无法保存更新文件")));
        return;
    }
    // The counter, flag and hash build up over the chunks of one attempt; leftovers from an
    // earlier one would make a good file fail.
    m_received = 0;
    m_aborted = false;
    m_hash.reset();

    QNetworkReply* reply =
        m_network->get(channelRequest(QUrl(m_manifest.value(QLatin1String("url")).toString()), 45000));
    m_reply = reply;
    setStatus(uiText(QT_TRANSLATE_NOOP("ZolteUI", "正在下载更新…")));
    emit stateChanged({{QStringLiteral("updateDownloading"), true}});
    connect(reply, &QNetworkReply::readyRead, this, &UpdateService::onDownloadData);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { onDownloadFinished(reply); });
}

void UpdateService::onDownloadData() {
    QNetworkReply* reply = m_reply.data();
    if (!reply || m_aborted)
        return;
    const QByteArray bytes = reply->readAll();
    m_received += bytes.size();
    // The size is tested before writing: with 990 of 1000 bytes received, a chunk of 20 makes 1010
    // and ends the download unwritten. A short write, as on a full disk, ends it too. m_aborted is
    // set before abort(), whose finished signal runs onDownloadFinished() at once.
    if (m_received > manifestSize() || m_partialFile.write(bytes) != bytes.size()) {
        m_aborted = true;
        reply->abort();
        return;
    }
    m_hash.addData(bytes);
    emit stateChanged({{QStringLiteral("updateProgress"),
                        static_cast<double>(m_received) * 100.0 / static_cast<double>(manifestSize())}});
}

void UpdateService::onDownloadFinished(QNetworkReply* reply) {
    if (m_reply != reply)
        return;
    // Bytes that arrived together with the end are still the download's.
    if (!m_aborted && reply->bytesAvailable() > 0)
        onDownloadData();
    // Cleared only after the last read above, because onDownloadData() takes its reply from
    // m_reply.
    m_reply = nullptr;
    emit stateChanged({{QStringLiteral("updateDownloading"), false}});
    m_partialFile.close();
    // An error page's body is also written and hashed, so the status counts here. toHex() gives
    // lower case, hence toLower() on the manifest's value.
    bool good = !m_aborted && httpStatus(reply) == 200 && m_received == manifestSize() &&
                QString::fromLatin1(m_hash.result().toHex()) ==
                    m_manifest.value(QLatin1String("sha256")).toString().toLower();
    reply->deleteLater();
    // The .exe name appears only after every test has passed. If the rename fails, the partial
    // file is removed like any failed download.
    if (good)
        good = m_partialFile.rename(m_installerPath);
    if (!good) {
        m_partialFile.remove();
        m_installerPath.clear();
        setStatus(uiText(QT_TRANSLATE_NOOP("ZolteUI", "更新未完成或校验失败，请重试")));
        return;
    }
    emit stateChanged({{QStringLiteral("updateReady"), true},
                       {QStringLiteral("updateStatus"),
                        uiText(QT_TRANSLATE_NOOP("ZolteUI", "更新已校验，安装会退出客户端"))}});
}

// abort() runs the finished handler first, which reports a failure; the cancelled status must come
// after it to be the one that remains.
void UpdateService::cancel() {
    if (QNetworkReply* reply = m_reply.data()) {
        m_aborted = true;
        reply->abort();
    }
    setStatus(uiText(QT_TRANSLATE_NOOP("ZolteUI", "更新已取消")));
}

bool UpdateService::install() {
    if (m_installerPath.isEmpty())
        return false;
    QFile installer(m_installerPath);
    if (!installer.open(QIODevice::ReadOnly) || installer.size() != manifestSize())
        return false;
    // Hashes the file from disk again, since it may have changed in the time since the download.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&installer) || QString::fromLatin1(hash.result().toHex()) !=
                                         m_manifest.value(QLatin1String("sha256")).toString().toLower()) {
        setStatus(uiText(QT_TRANSLATE_NOOP("ZolteUI", "安装前校验失败")));
        return false;
    }
    installer.close();

    const QString script =
        installScript(QCoreApplication::applicationPid(), QDir::toNativeSeparators(m_installerPath),
                      m_manifest.value(QLatin1String("sha256")).toString());
    std::vector<std::string> arguments;
    for (const QString& argument : encodedCommandArguments(script))
        arguments.push_back(argument.toStdString());
    // The UTF-16 path keeps characters outside the system's code page. A value tells only that the
    // process started, not that the installation succeeded.
    return zolte::platform::startHiddenDetached(std::filesystem::path(powerShellProgram().toStdU16String()),
                                                arguments)
        .has_value();
}

void UpdateService::cleanup() {
    // The pattern ends at .exe, so a name ending in .exe.partial falls through to the age test.
    // The 36 characters are a UUID's 32 hex digits and 4 hyphens.
    static const QRegularExpression installerName(
        QStringLiteral("^ZolteQt-([0-9]+\\.[0-9]+\\.[0-9]+)-[0-9a-fA-F-]{36}\\.exe$"));
    // The day's grace spares the partial file of a download still being written.
    const QDateTime dayAgo = QDateTime::currentDateTimeUtc().addSecs(-86400);
    const QDir folder(updatesFolder());
    for (const QFileInfo& file : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        if (const auto match = installerName.match(file.fileName()); match.hasMatch()) {
            // An installer of the running version counts as not newer, so it goes once the client
            // has been updated to it.
            if (!isNewerThanThisClient(match.captured(1)))
                QFile::remove(file.filePath());
        } else if (file.fileName().endsWith(QLatin1String(".partial")) &&
                   file.lastModified().toUTC() < dayAgo) {
            QFile::remove(file.filePath());
        }
    }
}
