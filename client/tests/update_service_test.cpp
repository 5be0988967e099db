/*
 * Runs the update service against a local server, from the signed manifest through the download to
 * the installer's hand-over to PowerShell. Helpers describe an installer as a JSON offer, sign
 * those bytes and serve them. A recorder collects what the service publishes, and the tests judge
 * by that record, by the requests the server saw and by the files in the updates folder. The
 * server and one random installer are shared by the whole class, so a test sets the replies it
 * depends on and the folder is removed after each run. The user folders are redirected before the
 * application object exists.
 */
#include "manifest_signer.h"
#include "support/local_service.h"
#include "support/test_environment.h"
#include "update/install_handoff.h"
#include "update/update_service.h"
#include "zolte/build_settings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

namespace {

// The tests tell outcomes apart by these texts. The ready text also ends a check that finds the
// installer already downloaded, and the failure text also comes just before the cancelled one.
const QString kReady = QStringLiteral("更新已校验，安装会退出客户端");
const QString kFailed = QStringLiteral("更新未完成或校验失败，请重试");

// The file name carries the version, so 2.1.0 ends in Zolte-2.1.0-Windows-x64-Setup.exe. The
// manifest rows below show that another host, another file name or an added query string is
// refused.
QString installerUrl(const QString& version) {
    return QString::fromLatin1(zolte::build::updateInstallerBase) + "Zolte-" + version +
           "-Windows-x64-Setup.exe";
}

// The local server finds its replies by request path, so scheme and host are dropped here.
QByteArray installerTarget(const QString& version) {
    return QUrl(installerUrl(version)).path().toUtf8();
}

// The size should be a multiple of 4, as whole 32-bit words are filled: 300 * 1024 bytes are 76800
// words, while of 10 bytes the last two would stay zero.
QByteArray randomBytes(qsizetype size) {
    QByteArray bytes(size, '\0');
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    return bytes;
}

// Size and hash are computed from the given bytes, so an offer fits its installer until a test
// changes a member or serves other bytes.
QJsonObject offer(const QString& version, const QByteArray& installer) {
    return {{"product", "zolte-qt"},
            {"platform", "windows"},
            {"architecture", "x86_64"},
            {"available", true},
            {"version", version},
            {"url", installerUrl(version)},
            {"size", installer.size()},
            {"sha256",
             QString::fromLatin1(QCryptographicHash::hash(installer, QCryptographicHash::Sha256).toHex())},
            {"notes", "修复若干问题"}};
}

// The signature covers exact bytes, not JSON meaning, so the array made here has to be both the
// one signed and the one put into the manifest.
QByteArray payloadBytes(const QJsonObject& payload) {
    return QJsonDocument(payload).toJson(QJsonDocument::Compact);
}

// A manifest signed with the build's update key (kept in the build tree for exactly this).
QByteArray signedManifest(const QByteArray& payload,
                          const QString& key = localServiceFile("update-private.pem")) {
    return updateManifest(payload, signUpdatePayload(payload, key));
}

// Changes the outer manifest and leaves payload and signature as they were, so a refusal comes
// from the changed member and not from a broken signature.
QByteArray withMember(const QByteArray& manifest, const QString& name, const QJsonValue& value) {
    QJsonObject object = QJsonDocument::fromJson(manifest).object();
    object.insert(name, value);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The state a service published, key by key, latest value wins.
struct PublishedState {
    // The lambda keeps `this`, so a recorder must stay where it was built for as long as the
    // service can emit. Tests create it before the first call on the service, or the early
    // statuses would be lost.
    explicit PublishedState(UpdateService& service) {
        QObject::connect(&service, &UpdateService::stateChanged, &service,
                         [this](const QVariantMap& changed) {
                             emissions.append(changed);
                             // An emission holds just the keys that changed, so the full picture
                             // comes from merging them in order.
                             for (auto it = changed.begin(); it != changed.end(); ++it)
                                 latest.insert(it.key(), it.value());
                             // Repeated texts are kept, because checkAndWait counts entries and
                             // the cancel test looks at their order.
                             if (changed.contains("updateStatus"))
                                 statuses.append(changed.value("updateStatus").toString());
                         });
    }
    // A key that was not published gives an invalid QVariant, which reads as false, 0 or an empty
    // string. Where that difference matters, tests ask `latest.contains` instead.
    [[nodiscard]] QVariant value(const QString& key) const { return latest.value(key); }
    QList<QVariantMap> emissions;
    QVariantMap latest;
    QStringList statuses;
};

// Names come sorted, so lists can be compared directly, and a missing folder gives an empty list.
// Links to existing files are listed too, which the clean-up test relies on.
QStringList updateFiles() {
    return QDir(UpdateService::updatesFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

class UpdateServiceTest : public QObject {
    Q_OBJECT

public:
    // Runs before the application object is created, so that no user folder is looked up before
    // the redirection is in place.
    static void initMain() {
        isolateUserFolders();
        // Installers land below this folder: its name holds every kind of single quote PowerShell knows.
        const QString data = isolatedRoot() + QStringLiteral("/data 'it’s ‚odd‛ ‘x’");
        QDir().mkpath(data);
        qputenv("XDG_DATA_HOME", QFile::encodeName(data));
    }

private slots:
    void initTestCase();
    void init();
    // Qt Test calls this after each test and each data row, failed ones included. The file checks
    // compare whole folder listings, so one leftover installer would break the next test.
    void cleanup() { QDir(UpdateService::updatesFolder()).removeRecursively(); }

    // Qt Test fills the rows from the slot with the _data suffix, then runs the slot of the same
    // name once per row, with init and cleanup around each run.
    void manifestRules_data();
    void manifestRules();
    void acceptsASignedManifestFromTheChannel();
    void channelAnswers_data();
    void channelAnswers();
    void sameOrOlderVersionIsNoUpdate_data();
    void sameOrOlderVersionIsNoUpdate();
    void downloadWritesPartialThenVerifiedInstaller();
    void badDownloadsLeaveNoInstaller_data();
    void badDownloadsLeaveNoInstaller();
    void cancelDuringDownloadEndsWithCancelled();
    void cancelWithNothingInFlight();
    void downloadNeedsAManifestAndAnIdleService();
    void sameManifestKeepsTheInstallerAndAChangedOneDeletesIt();
    void noUpdateDeletesTheInstaller();
    void installHandsTheVerifiedInstallerToPowerShell();
    void installRefusesAChangedInstaller();
    void cleanupRemovesOnlyStaleFiles();
    void powerShellEscapesEverySingleQuote();

private:
    // Checks and waits until the check has ended.
    void checkAndWait(UpdateService& service, PublishedState& state);
    // Sets the channel's answer anew, so a test can change what is on offer between two checks of
    // the same service.
    void serveManifest(const QByteArray& manifest) {
        m_server.setReply("GET", "/updates/latest.json", jsonReply(200, manifest));
    }
    // Manifest and download come from the same bytes. A test that wants a bad download sets the
    // installer's reply again after this call.
    void serveOffer(const QString& version, const QByteArray& installer) {
        serveManifest(signedManifest(payloadBytes(offer(version, installer))));
        m_server.setReply("GET", installerTarget(version), {200, installer, {}, "application/octet-stream"});
    }
    // A service holding a downloaded installer of `version`.
    void downloadOffer(UpdateService& service, PublishedState& state, const QString& version,
                       const QByteArray& installer);

    StandinServer m_server;
    // Filled in initTestCase, which Qt Test runs before the _data functions that build rows from
    // it.
    QByteArray m_installer;
};

void UpdateServiceTest::initTestCase() {
    QCoreApplication::setOrganizationName(QStringLiteral("Zolte"));
    QCoreApplication::setApplicationName(QStringLiteral("ZolteQuenlo"));
    // The version offers are measured against: 2.1.0 and 2.10.0 count as updates, while 2.0.0 and
    // 1.10.0 do not.
    QCoreApplication::setApplicationVersion(QStringLiteral("2.0.0"));
    QVERIFY(startLocalService(m_server));
    m_installer = randomBytes(300 * 1024);
}

void UpdateServiceTest::init() {
    // Tests read the first request or the number of requests, so those of earlier tests must be
    // gone.
    m_server.clearRequests();
    m_server.setHandler({});
}

void UpdateServiceTest::checkAndWait(UpdateService& service, PublishedState& state) {
    // A check publishes two statuses, one at its start and one with its result, so a list of 2
    // entries must grow to 4. The count is taken before the call because the first status may
    // arrive during it. Calling this while the service is busy would run into the timeout, since a
    // second check is ignored.
    const qsizetype before = state.statuses.size();
    service.check();
    QVERIFY(QTest::qWaitFor([&] { return state.statuses.size() >= before + 2; }, 20000));
}

void UpdateServiceTest::downloadOffer(UpdateService& service, PublishedState& state, const QString& version,
                                      const QByteArray& installer) {
    serveOffer(version, installer);
    checkAndWait(service, state);
    service.download();
    // Also stops on the failure text, so a failed download ends the wait at once and the
    // comparison below shows its status. A failure here leaves this helper but not the calling
    // test.
    QVERIFY(QTest::qWaitFor(
        [&] { return state.value("updateReady").toBool() || state.statuses.last() == kFailed; }, 20000));
    QCOMPARE(state.statuses.last(), kReady);
}

void UpdateServiceTest::manifestRules_data() {
    QTest::addColumn<QByteArray>("manifest");
    QTest::addColumn<QString>("error");
    const QByteArray good = payloadBytes(offer("2.1.0", m_installer));
    const QByteArray manifest = signedManifest(good);
    // Signs again after the change, so the signature holds and the row reaches the rule for that
    // one member.
    auto changedOffer = [&](const char* name, const QJsonValue& value) {
        QJsonObject payload = offer("2.1.0", m_installer);
        payload.insert(QString::fromLatin1(name), value);
        return signedManifest(payloadBytes(payload));
    };
    QByteArray changedPayload = good;
    // Flipping a bit changes the byte whatever it held, while the length stays the same.
    changedPayload[10] = changedPayload[10] ^ 0x01;
    QByteArray changedSignature = signUpdatePayload(good, localServiceFile("update-private.pem"));
    changedSignature[100] = changedSignature[100] ^ 0x01;
    const QString signature = QStringLiteral("更新签名校验失败");
    const QString format = QStringLiteral("更新签名格式无效");
    const QString version = QStringLiteral("更新版本无效");
    const QString address = QStringLiteral("更新地址无效");
    const QString information = QStringLiteral("更新信息无效");

    QTest::newRow("valid") << manifest << QString();
    QTest::newRow("one changed payload byte")
        << updateManifest(changedPayload, signUpdatePayload(good, localServiceFile("update-private.pem")))
        << signature;
    QTest::newRow("one changed signature byte") << updateManifest(good, changedSignature) << signature;
    QTest::newRow("no signature") << updateManifest(good, {}) << signature;
    QTest::newRow("wrong key id") << withMember(manifest, "key_id", "zolte-qt-rsa-2026-b") << format;
    QTest::newRow("wrong algorithm") << withMember(manifest, "algorithm", "RSA-SHA1") << format;
    QTest::newRow("key id not text") << withMember(manifest, "key_id", 1) << format;
    QTest::newRow("not JSON") << QByteArray("not json") << format;
    // Blanks are not a JSON object either, yet the error is about size, so the length is checked
    // before the text is parsed. The row is one byte over the limit.
    QTest::newRow("over 128 KiB") << QByteArray(UpdateService::maxManifestSize + 1, ' ') << "更新信息过大";
    QTest::newRow("another product") << changedOffer("product", "zolte") << "更新包不适用于 Qt 客户端";
    QTest::newRow("another architecture")
        << changedOffer("architecture", "arm64") << "更新包不适用于 Qt 客户端";
    QTest::newRow("leading zero") << changedOffer("version", "1.2.033") << version;
    QTest::newRow("two parts") << changedOffer("version", "1.2") << version;
    QTest::newRow("seven digits") << changedOffer("version", "1.2.1234567") << version;
    QTest::newRow("version not text") << changedOffer("version", 3) << version;
    // In a regular expression `$` also matches before a final line feed, so a pattern anchored
    // that way would let this version through. The sha256 row with a line feed guards the same
    // trap.
    QTest::newRow("version then a line feed") << changedOffer("version", "2.1.0\n") << version;
    QTest::newRow("another host")
        << changedOffer("url", "https://example.com/downloads/Zolte-2.1.0-Windows-x64-Setup.exe") << address;
    QTest::newRow("another file") << changedOffer("url", installerUrl("2.1.0").replace("x64", "x86"))
                                  << address;
    QTest::newRow("query string") << changedOffer("url", installerUrl("2.1.0") + "?a=1") << address;
    QTest::newRow("size 0") << changedOffer("size", 0) << information;
    QTest::newRow("size negative") << changedOffer("size", -5) << information;
    // The limit is 500 * 1024 * 1024 = 524288000 bytes: this row is one byte above it, and the row
    // "size on the limit" must pass.
    QTest::newRow("size over the limit") << changedOffer("size", 524288001.0) << information;
    QTest::newRow("size as text") << changedOffer("size", "300") << information;
    QTest::newRow("sha256 of 63") << changedOffer("sha256", QString(63, 'a')) << information;
    // The length is the right 64 here, so the letter g is what gets it refused.
    QTest::newRow("sha256 not hex") << changedOffer("sha256", QString(63, 'a') + "g") << information;
    QTest::newRow("sha256 then a line feed")
        << changedOffer("sha256", QString(64, 'a') + "\n") << information;
    QTest::newRow("notes too long") << changedOffer("notes", QString(24001, 'n')) << information;
    QTest::newRow("upper-case sha256") << changedOffer("sha256", QString(64, 'A')) << QString();
    QTest::newRow("size on the limit") << changedOffer("size", 524288000.0) << QString();
    // verifyManifest judges the form of a version, not whether it is newer. The service compares
    // versions later, and there 0.0.0 ends as no update.
    QTest::newRow("version 0.0.0 fits the pattern")
        << signedManifest(payloadBytes(offer("0.0.0", m_installer))) << QString();
}

void UpdateServiceTest::manifestRules() {
    QFETCH(QByteArray, manifest);
    QFETCH(QString, error);
    QJsonObject payload;
    QString reported;
    const bool accepted = UpdateService::verifyManifest(manifest, payload, reported);
    // The text is compared first, so a failing row shows which rule spoke. An empty text and
    // acceptance must go together.
    QCOMPARE(reported, error);
    QCOMPARE(accepted, error.isEmpty());
    if (accepted)
        QCOMPARE(payload.value("product").toString(), QStringLiteral("zolte-qt"));
}

void UpdateServiceTest::acceptsASignedManifestFromTheChannel() {
    UpdateService service;
    PublishedState state(service);
    serveOffer("2.1.0", m_installer);
    checkAndWait(service, state);
    QCOMPARE(state.statuses, (QStringList{"正在检查更新…", "发现新版本 2.1.0"}));
    QCOMPARE(state.value("updateAvailable").toBool(), true);
    QCOMPARE(state.value("updateVersion").toString(), QStringLiteral("2.1.0"));
    QCOMPARE(state.value("updateNotes").toString(), QStringLiteral("修复若干问题"));
    QCOMPARE(state.value("updateReady").toBool(), false);
    QCOMPARE(state.value("updateProgress").toDouble(), 0.0);
    const RecordedRequest& request = m_server.requests().first();
    QCOMPARE(request.target, QByteArray("/updates/latest.json"));
    // Asks caches on the way to check with the server, so an outdated manifest is not served from
    // one of them.
    QCOMPARE(request.header("Cache-Control"), QByteArray("no-cache"));

    // Signed with another key: refused.
    QTemporaryDir folder;
    // The second key is made with the openssl command, which must be installed for this test to
    // pass. The offer stays the same, so the key is the one thing that differs from the accepted
    // manifest.
    const QString otherKey = folder.filePath("other.pem");
    QCOMPARE(QProcess::execute("openssl", {"genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:2048",
                                           "-out", otherKey}),
             0);
    serveManifest(signedManifest(payloadBytes(offer("2.1.0", m_installer)), otherKey));
    checkAndWait(service, state);
    QCOMPARE(state.statuses.last(), QStringLiteral("更新签名校验失败"));
}

void UpdateServiceTest::channelAnswers_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("finalStatus");
    // A missing manifest has a text of its own, because a channel without a release is not a
    // failed check.
    QTest::newRow("404") << 404 << QByteArray("{}") << "Qt 独立版更新通道尚未发布版本";
    QTest::newRow("500") << 500 << QByteArray("{}") << "检查更新失败，请稍后重试";
    QTest::newRow("redirect is not followed") << 302 << QByteArray() << "检查更新失败，请稍后重试";
    QTest::newRow("oversize body") << 200 << QByteArray(400 * 1024, ' ') << "更新信息过大";
}

void UpdateServiceTest::channelAnswers() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, finalStatus);
    // Each row sends the Location header, but it has a meaning for the 302 row alone.
    m_server.setReply("GET", "/updates/latest.json",
                      {status, body, {{"Location", "https://localhost/elsewhere"}}, "application/json"});
    UpdateService service;
    PublishedState state(service);
    checkAndWait(service, state);
    QCOMPARE(state.statuses.last(), finalStatus);
    // A failed check must say nothing about availability. The key itself is looked for, since a
    // published false would read the same as no value.
    QVERIFY(!state.latest.contains("updateAvailable"));
    // One request means that the redirect was not followed and that the check was not repeated.
    QCOMPARE(m_server.requests().size(), 1);
}

void UpdateServiceTest::sameOrOlderVersionIsNoUpdate_data() {
    QTest::addColumn<QString>("version");
    QTest::newRow("same") << "2.0.0";
    // The first part decides, 1 against 2, so the larger second part does not matter.
    QTest::newRow("older") << "1.10.0";
    QTest::newRow("zero") << "0.0.0";
}

void UpdateServiceTest::sameOrOlderVersionIsNoUpdate() {
    QFETCH(QString, version);
    UpdateService service;
    PublishedState state(service);
    serveOffer(version, m_installer);
    checkAndWait(service, state);
    QCOMPARE(state.statuses.last(), QStringLiteral("当前已是最新版本"));
    QCOMPARE(state.value("updateAvailable").toBool(), false);
    QCOMPARE(state.value("updateVersion").toString(), QString());
    QCOMPARE(state.value("updateNotes").toString(), QString());
}

void UpdateServiceTest::downloadWritesPartialThenVerifiedInstaller() {
    UpdateService service;
    PublishedState state(service);
    // 1.10.0 is newer than 1.9.x but not than 2.0.0; 2.10.0 is, part by part.
    serveOffer("2.10.0", m_installer);
    checkAndWait(service, state);
    QVector<double> progress;
    bool partialSeen = false;
    // Connected after the check, so the progress the check published is not in the list.
    connect(&service, &UpdateService::stateChanged, this, [&](const QVariantMap& changed) {
        if (!changed.contains("updateProgress"))
            return;
        progress.append(changed.value("updateProgress").toDouble());
        const QStringList files = updateFiles();
        // The folder is looked at during progress signals, while the download is still being
        // written. One moment with the partial file alone is enough.
        partialSeen = partialSeen || (files.size() == 1 && files.first().endsWith(".exe.partial"));
    });
    service.download();
    QTRY_VERIFY_WITH_TIMEOUT(state.value("updateReady").toBool(), 20000);

    QCOMPARE(state.statuses.last(), kReady);
    QVERIFY(partialSeen);
    QVERIFY(!progress.isEmpty());
    // Equal neighbours are allowed; progress must not fall back.
    QVERIFY(std::is_sorted(progress.begin(), progress.end()));
    QCOMPARE(progress.last(), 100.0);
    const QStringList files = updateFiles();
    QCOMPARE(files.size(), 1);
    // The name on disk is not the one in the URL: it holds the version and a UUID, and the
    // .partial ending must be gone by now.
    QVERIFY2(QRegularExpression("^ZolteQt-2\\.10\\.0-[0-9a-f-]{36}\\.exe$").match(files.first()).hasMatch(),
             qPrintable(files.first()));
    QFile installer(UpdateService::updatesFolder() + "/" + files.first());
    QVERIFY(installer.open(QIODevice::ReadOnly));
    QCOMPARE(installer.readAll(), m_installer);
    // Downloading went on and off once.
    int downloading = 0;
    // Writes the switches down as digits, 1 for on and 2 for off: on gives 0 * 10 + 1 = 1, then
    // off gives 1 * 10 + 2 = 12. A second round would give 1212.
    for (const QVariantMap& emission : state.emissions)
        if (emission.contains("updateDownloading"))
            downloading = downloading * 10 + (emission.value("updateDownloading").toBool() ? 1 : 2);
    QCOMPARE(downloading, 12);
}

void UpdateServiceTest::badDownloadsLeaveNoInstaller_data() {
    QTest::addColumn<QByteArray>("served");
    QTest::addColumn<int>("status");
    QByteArray corrupt = m_installer;
    // The size stays right, so the hash has to catch this one. The 404 row is the reverse: the
    // bytes are right and the status alone must fail it.
    corrupt[1000] = corrupt[1000] ^ 0x01;
    QTest::newRow("one byte changed") << corrupt << 200;
    QTest::newRow("too short") << m_installer.left(m_installer.size() - 1) << 200;
    QTest::newRow("too long") << m_installer + "x" << 200;
    QTest::newRow("status 404") << m_installer << 404;
}

void UpdateServiceTest::badDownloadsLeaveNoInstaller() {
    QFETCH(QByteArray, served);
    QFETCH(int, status);
    UpdateService service;
    PublishedState state(service);
    serveOffer("2.1.0", m_installer);
    // Replaces the installer's reply from serveOffer, while the manifest goes on describing the
    // intact installer.
    m_server.setReply("GET", installerTarget("2.1.0"), {status, served, {}, "application/octet-stream"});
    checkAndWait(service, state);
    service.download();
    QTRY_COMPARE_WITH_TIMEOUT(state.statuses.last(), kFailed, 20000);
    QVERIFY(!state.value("updateReady").toBool());
    QCOMPARE(state.value("updateDownloading").toBool(), false);
    QCOMPARE(updateFiles(), QStringList());
    // With no verified installer at hand, install must refuse.
    QVERIFY(!service.install());
}

void UpdateServiceTest::cancelDuringDownloadEndsWithCancelled() {
    UpdateService service;
    PublishedState state(service);
    serveOffer("2.1.0", m_installer);
    checkAndWait(service, state);
    // Cancelling from within the progress signal makes sure the download has begun and is not yet
    // over. It also means that cancel runs inside the service's own emission.
    connect(&service, &UpdateService::stateChanged, this, [&](const QVariantMap& changed) {
        if (changed.contains("updateProgress") && changed.value("updateProgress").toDouble() > 0)
            service.cancel();
    });
    service.download();
    QTRY_COMPARE_WITH_TIMEOUT(state.statuses.last(), QStringLiteral("更新已取消"), 20000);
    // The stopped transfer reports its failure first and the cancelled text follows, so that is
    // the one the user is left with.
    QCOMPARE(state.statuses.mid(state.statuses.size() - 2), (QStringList{kFailed, "更新已取消"}));
    QCOMPARE(updateFiles(), QStringList());
    QVERIFY(!state.value("updateReady").toBool());
}

void UpdateServiceTest::cancelWithNothingInFlight() {
    UpdateService service;
    PublishedState state(service);
    service.cancel();
    // The status is published even though there was nothing to stop, and just once.
    QCOMPARE(state.statuses, QStringList{"更新已取消"});
}

void UpdateServiceTest::downloadNeedsAManifestAndAnIdleService() {
    UpdateService service;
    PublishedState state(service);
    service.download();
    // Without a manifest the call leaves no trace, not even a failure status.
    QVERIFY(state.emissions.isEmpty());

    serveOffer("2.1.0", m_installer);
    checkAndWait(service, state);
    const qsizetype emissions = state.emissions.size();
    service.check();
    service.download(); // a check is in flight: ignored
    service.check();    // ignored as well
    QTRY_COMPARE(state.statuses.last(), QStringLiteral("发现新版本 2.1.0"));
    // The three calls add two emissions, the start and the result of the first check. An accepted
    // download or second check would add more.
    QCOMPARE(state.emissions.size(), emissions + 2);
    QCOMPARE(updateFiles(), QStringList());
}

void UpdateServiceTest::sameManifestKeepsTheInstallerAndAChangedOneDeletesIt() {
    UpdateService service;
    PublishedState state(service);
    downloadOffer(service, state, "2.1.0", m_installer);
    // The name holds a UUID, so finding the same list later shows that the file was kept and not
    // fetched again.
    const QStringList downloaded = updateFiles();

    checkAndWait(service, state);
    QCOMPARE(state.statuses.last(), kReady);
    QCOMPARE(state.value("updateReady").toBool(), true);
    // The flag must stay untouched, not be cleared and set again, so the last emission does not
    // mention it.
    QVERIFY(!state.emissions.last().contains("updateReady"));
    QCOMPARE(updateFiles(), downloaded);

    // Another installer for the same version: the old one goes, a new download is needed.
    serveOffer("2.1.0", randomBytes(1024));
    checkAndWait(service, state);
    QCOMPARE(state.statuses.last(), QStringLiteral("发现新版本 2.1.0"));
    QCOMPARE(state.value("updateReady").toBool(), false);
    QCOMPARE(state.value("updateProgress").toDouble(), 0.0);
    QCOMPARE(updateFiles(), QStringList());
}

void UpdateServiceTest::noUpdateDeletesTheInstaller() {
    UpdateService service;
    PublishedState state(service);
    downloadOffer(service, state, "2.1.0", m_installer);
    QJsonObject none = offer("2.1.0", m_installer);
    // Nothing else in the offer changes, so this flag alone must withdraw the newer version and
    // delete its file. The payload is signed again because its bytes are different now.
    none["available"] = false;
    serveManifest(signedManifest(payloadBytes(none)));
    checkAndWait(service, state);
    QCOMPARE(state.statuses.last(), QStringLiteral("当前已是最新版本"));
    QCOMPARE(state.value("updateAvailable").toBool(), false);
    QCOMPARE(state.value("updateVersion").toString(), QString());
    QCOMPARE(state.value("updateNotes").toString(), QString());
    QCOMPARE(state.value("updateReady").toBool(), false);
    QCOMPARE(state.value("updateProgress").toDouble(), 0.0);
    QCOMPARE(updateFiles(), QStringList());
}

void UpdateServiceTest::installHandsTheVerifiedInstallerToPowerShell() {
    UpdateService service;
    PublishedState state(service);
    QVERIFY(!service.install());
    downloadOffer(service, state, "2.1.0", m_installer);
    const QString installerPath = UpdateService::updatesFolder() + "/" + updateFiles().first();
    const QString record = qEnvironmentVariable("XDG_DATA_HOME") + "/Zolte/hidden-process.log";
    // The start is read back from this log, so an older record must not be there to be mistaken
    // for the new one.
    QFile::remove(record);

    QVERIFY(service.install());
    QFile log(record);
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QJsonObject start = QJsonDocument::fromJson(log.readAll()).object();
    QCOMPARE(start.value("program").toString(),
             QStringLiteral("C:/Windows/System32/WindowsPowerShell/v1.0/powershell.exe"));
    const QJsonArray arguments = start.value("arguments").toArray();
    QCOMPARE(arguments.size(), 4);
    QCOMPARE(arguments[0].toString(), QStringLiteral("-NoProfile"));
    QCOMPARE(arguments[1].toString(), QStringLiteral("-NonInteractive"));
    QCOMPARE(arguments[2].toString(), QStringLiteral("-EncodedCommand"));
    const QByteArray utf16 = QByteArray::fromBase64(arguments[3].toString().toLatin1());
    // PowerShell expects the encoded command as Base64 of UTF-16LE text. The length is halved
    // because fromUtf16 counts 16-bit units, not bytes.
    const QString script =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(utf16.constData()), utf16.size() / 2);

    QString escaped = installerPath;
    // PowerShell lets the typographic quotes end a single-quoted string as well, so each kind is
    // doubled. A pass touches its own character alone, so none is doubled twice.
    for (const QString quote : {"'", "‘", "’", "‚", "‛"})
        escaped.replace(quote, quote + quote);
    const QString sha =
        QString::fromLatin1(QCryptographicHash::hash(m_installer, QCryptographicHash::Sha256).toHex());
    // The script waits for this process to end, then hashes the file again, because it could have
    // changed since install looked at it; a mismatch ends with code 2. The lower-case hash is
    // fine, as -ne ignores case. Path and hash are filled in by one arg call, so a percent sign in
    // the path is not taken for a placeholder.
    QCOMPARE(script, QString("Wait-Process -Id %1 -ErrorAction SilentlyContinue; $p='%2'; "
                             "if ((Get-FileHash -LiteralPath $p -Algorithm SHA256).Hash -ne '%3') {exit 2}; "
                             "Start-Process -WindowStyle Normal -FilePath $p")
                         .arg(QCoreApplication::applicationPid())
                         .arg(escaped, sha));
    // Makes sure the path really held the quotes; without them the escaping above would not have
    // been tested.
    QVERIFY(installerPath.contains("it’s ‚odd‛ ‘x’"));
}

void UpdateServiceTest::installRefusesAChangedInstaller() {
    UpdateService service;
    PublishedState state(service);
    downloadOffer(service, state, "2.1.0", m_installer);
    QFile installer(UpdateService::updatesFolder() + "/" + updateFiles().first());
    // ReadWrite keeps the content, while WriteOnly would empty the file and change its size, which
    // is the second case below.
    QVERIFY(installer.open(QIODevice::ReadWrite));
    // One bit flipped: writing a fixed byte would leave the file as it was when the random installer
    // already held that byte there.
    installer.seek(5);
    const char changed = static_cast<char>(m_installer[5] ^ 0x01);
    installer.write(&changed, 1);
    installer.close();
    QVERIFY(!service.install());
    QCOMPARE(state.statuses.last(), QStringLiteral("安装前校验失败"));

    // A different size fails before any hashing, without a status.
    QVERIFY(installer.open(QIODevice::Append));
    installer.write("more");
    installer.close();
    // Counted because the last status is already the failure text, so looking at the text could
    // not show whether another was published.
    const qsizetype statuses = state.statuses.size();
    QVERIFY(!service.install());
    QCOMPARE(state.statuses.size(), statuses);
}

void UpdateServiceTest::cleanupRemovesOnlyStaleFiles() {
    const QString folder = UpdateService::updatesFolder();
    QDir().mkpath(folder);
    auto create = [&](const QString& name) {
        QFile file(folder + "/" + name);
        file.open(QIODevice::WriteOnly);
        file.write("x");
        return file.fileName();
    };
    // The files share one UUID, so the version, the ending and the age are what sets them apart.
    // Against the running 2.0.0, the installers 1.9.9 and 2.0.0 go and 2.0.1 stays.
    const QString uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    create("ZolteQt-1.9.9-" + uuid + ".exe");
    create("ZolteQt-2.0.0-" + uuid + ".exe");
    create("ZolteQt-2.0.1-" + uuid + ".exe");
    create("ZolteQt-2.0.1-" + uuid + ".exe.partial");
    // The upper-case UUID gives this partial file a name of its own next to the fresh one.
    const QString stale = create("ZolteQt-2.0.1-" + uuid.toUpper() + ".exe.partial");
    {
        QFile old(stale);
        QVERIFY(old.open(QIODevice::ReadWrite));
        // One second more than a day (86400 s), so this partial file is old enough to go, while
        // the one just created stays.
        QVERIFY(old.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-86401),
                                QFileDevice::FileModificationTime));
    }
    create("notes.txt");
    // Lies beside the updates folder, so it is not in the listing and has to be removed by hand at
    // the end.
    const QString keep = create("../linked-target.exe");
    // By its version this name would be stale, but it is a link: both the link and the file it
    // points to must survive.
    QVERIFY(QFile::link(keep, folder + "/ZolteQt-1.0.0-" + uuid + ".exe"));

    UpdateService service;
    service.cleanup();
    // Upper-case letters sort before lower-case ones, so notes.txt comes last.
    QCOMPARE(updateFiles(), (QStringList{"ZolteQt-1.0.0-" + uuid + ".exe", "ZolteQt-2.0.1-" + uuid + ".exe",
                                         "ZolteQt-2.0.1-" + uuid + ".exe.partial", "notes.txt"}));
    QVERIFY(QFile::exists(keep));
    QFile::remove(keep);
}

void UpdateServiceTest::powerShellEscapesEverySingleQuote() {
    // The five single quotes are doubled as themselves; the backslash and the double quote mean
    // nothing special inside a single-quoted string and stay as they are.
    QCOMPARE(escapePowerShellSingleQuoted(QStringLiteral("C:\\a'b‘c’d‚e‛f\"g")),
             QStringLiteral("C:\\a''b‘‘c’’d‚‚e‛‛f\"g"));
    QCOMPARE(escapePowerShellSingleQuoted(QString()), QString());
    // The é shows which encoding is used: it is E9 00 in UTF-16LE but C3 A9 in UTF-8.
    const QStringList arguments = encodedCommandArguments(QStringLiteral("Write-Output 'é'"));
    QCOMPARE(arguments.last(), QStringLiteral("VwByAGkAdABlAC0ATwB1AHQAcAB1AHQAIAAnAOkAJwA="));
}

// No window is needed, so a QCoreApplication is enough to run the event loop behind the network
// replies and the waits.
QTEST_GUILESS_MAIN(UpdateServiceTest)
#include "update_service_test.moc"
