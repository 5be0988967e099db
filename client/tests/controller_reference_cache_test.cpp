// The reference upload cache against the service stand-in: one resolve and upload shared by concurrent
// preparations, the stored record's validity on the fake clock, the capability answers, a reference
// removed while its upload runs, a preparation abandoned midway, and what a removed slot does to the
// service's copy.

#include "controller/reference_slots.h"
#include "controller/reference_upload_cache.h"
#include "network/api_client.h"
#include "support/controller_rig.h"
#include "support/local_service.h"
#include "support/test_images.h"

#include <QDir>
#include <QJsonDocument>
#include <QTest>
#include <QUuid>
#include <algorithm>
#include <memory>

namespace {

const QByteArray kCapabilities = "/next/api/account/reference-images/capabilities";
const QByteArray kResolve = "/next/api/account/reference-images/resolve";
const QByteArray kImages = "/next/api/account/reference-images";
const QString kImageId = QStringLiteral("6f1c2a9e-3b4d-4c5e-8f70-112233445566");

// Wraps `data` in the success envelope the tests' replies use. A null `data` from the resolve
// route means the service holds no copy, which is what sends a preparation on to the upload.
QByteArray payload(const QJsonValue& data) {
    return QJsonDocument(QJsonObject{{"success", true}, {"data", data}}).toJson(QJsonDocument::Compact);
}

// One answer of the cache as its callback delivered it. The fields are kept even for a failed
// result, so that tests can check that they are empty then.
struct Prepared {
    ApiResult result;
    QJsonObject fields;
};

} // namespace

class ControllerReferenceCacheTest : public QObject {
    Q_OBJECT

public:
    // Qt Test calls initMain() before it creates the application object, so settings that must
    // precede the application belong here and not in init().
    static void initMain() { ControllerRig::prepareApplication(); }

private slots:
    void init();
    // Runs after each test and each data row. Dropping the rig ends its cache and service, so no
    // reply or remembered capability reaches the next row.
    void cleanup() { m_rig.reset(); }

    void imageKey_data();
    void imageKey();
    void concurrentPreparationsShareOneUpload();
    void serverCopyFoundThenLocalHit();
    void recordNearItsExpiryIsNotReused_data();
    void recordNearItsExpiryIsNotReused();
    void capabilityAnswers_data();
    void capabilityAnswers();
    void unusableRecordFails_data();
    void unusableRecordFails();
    void forcedUploadSkipsTheRecord();
    void forgetDuringUploadDeletesTheCopy();
    void forgetOfAKnownImage();
    void abandonedPreparation_data();
    void abandonedPreparation();
    void resetDropsLateAnswers();
    void slotsSharingAnImage();

private:
    [[nodiscard]] ReferenceUploadCache& cache() { return m_rig->access().referenceCache(); }
    // Returns the requests of every method for exactly this route: a resolve is not counted under
    // "account/reference-images".
    [[nodiscard]] QList<RecordedRequest> requests(const QString& route) const {
        return m_rig->apiRequests(route);
    }
    // The service's record of the image, valid until `expiresInS` seconds after the fake clock's now.
    [[nodiscard]] QJsonObject record(const QString& reference, qint64 expiresInS) const;
    // The returned ticket is needed only to abandon the preparation; tests that wait for the
    // answer ignore it.
    ReferenceUploadCache::Ticket prepare(const QString& reference, bool force = false);
    [[nodiscard]] int posts(const QString& route) const;
    void serveCapability(bool enabled);

    std::unique_ptr<ControllerRig> m_rig;
    QList<Prepared> m_prepared;
    QStringList m_paths;
    // Encoded once per test object, so the records, hashes and expected request bodies of a test
    // all derive from the same text.
    const QString m_red = reference_slots::referenceDataUrl(test_images::solidJpeg(Qt::red));
    const QString m_green = reference_slots::referenceDataUrl(test_images::solidJpeg(Qt::green));
};

// The recorded answers and paths are emptied as well as the rig rebuilt, because the test object
// itself lives on from row to row. The rig has to be ready before the sign-in.
void ControllerReferenceCacheTest::init() {
    m_prepared.clear();
    m_paths.clear();
    m_rig = std::make_unique<ControllerRig>();
    QVERIFY(m_rig->makeReady());
    m_rig->access().signIn();
}

// The expiry is counted from the fake clock, so advance() ages a record without waiting.
// Qt::ISODate writes whole seconds, which drops any fraction. All records carry the same image id,
// so tests tell where an answer came from by its path, not by its id.
QJsonObject ControllerReferenceCacheTest::record(const QString& reference, qint64 expiresInS) const {
    const QDateTime expires = m_rig->clock().utcNow().addSecs(expiresInS);
    return {{"sha256", referenceCacheKey(reference)},
            {"image_id", kImageId},
            {"expires_at", expires.toString(Qt::ISODate)}};
}

// Collects the answers in the order they arrive and the paths in the order they are reported. The
// two lists need not match by index: a preparation that joins another reports its path before the
// first one has reported its own.
ReferenceUploadCache::Ticket ControllerReferenceCacheTest::prepare(const QString& reference, bool force) {
    return cache().prepare(
        reference,
        [this](const ApiResult& result, const QJsonObject& fields) {
            // May run before prepare() returns, as it does when a stored record answers on the
            // spot, so it must not depend on the ticket.
            m_prepared.append({result, fields});
        },
        force, [this](const QString& path) { m_paths.append(path); });
}

// Counts only the POSTs, which keeps a deletion on the images route from being taken for an
// upload.
int ControllerReferenceCacheTest::posts(const QString& route) const {
    const QList<RecordedRequest> all = requests(route);
    return int(std::count_if(all.cbegin(), all.cend(),
                             [](const RecordedRequest& request) { return request.method == "POST"; }));
}

// Version 1 together with `enabled` is the answer that lets the cache go on to resolve and upload.
// Another version or a false flag makes it send the image inline, as capabilityAnswers() checks.
void ControllerReferenceCacheTest::serveCapability(bool enabled) {
    m_rig->service().setReply("GET", kCapabilities,
                              jsonReply(200, payload(QJsonObject{{"version", 1}, {"enabled", enabled}})));
}

// The key is the hash of the decoded image bytes and not of the reference's text, so the same
// picture gets the same key with or without a data URL header.
void ControllerReferenceCacheTest::imageKey_data() {
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("key");
    // SHA-256 of the three bytes "abc" (Base64 "YWJj").
    const QString abc = QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    QTest::newRow("a data URL") << "data:image/jpeg;base64,YWJj" << abc;
    QTest::newRow("no comma: the whole text") << "YWJj" << abc;
    // The text before the comma does not enter the key: "x" gives the same result as a real data
    // URL header.
    QTest::newRow("only the first comma counts") << "x,YWJj" << abc;
    QTest::newRow("empty") << ""
                           << "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
}

void ControllerReferenceCacheTest::imageKey() {
    QFETCH(QString, reference);
    QFETCH(QString, key);
    QCOMPARE(referenceCacheKey(reference), key);
}

// Both calls are made before the event loop runs, so the second one finds the first still waiting
// for the capability and joins it. The single upload then answers both with the same id.
void ControllerReferenceCacheTest::concurrentPreparationsShareOneUpload() {
    serveCapability(true);
    m_rig->service().setReply("POST", kResolve, jsonReply(200, payload(QJsonValue::Null)));
    ScriptedReply upload = jsonReply(200, payload(record(m_red, 3600)));
    upload.delayMs = 200;
    m_rig->service().setReply("POST", kImages, upload);
    prepare(m_red);
    prepare(m_red);
    QTRY_COMPARE(m_prepared.size(), 2);
    for (const Prepared& prepared : m_prepared) {
        QVERIFY(prepared.result.ok);
        // The extra parentheses are required: the preprocessor would otherwise split the macro's
        // arguments at commas inside the braces.
        QCOMPARE(prepared.fields, (QJsonObject{{"image_id", kImageId}}));
    }
    // The joining call reports "shared_pending" at once, whereas "upload" is known only after the
    // capability and resolve answers. That is why the second call's path comes first.
    QCOMPARE(m_paths, (QStringList{"shared_pending", "upload"}));
    QCOMPARE(requests("account/reference-images/capabilities").size(), 1);
    QCOMPARE(requests("account/reference-images/resolve").size(), 1);
    const QList<RecordedRequest> uploads = requests("account/reference-images");
    QCOMPARE(uploads.size(), 1);
    // The resolve sends only the hash; the image itself travels only if the service has no copy.
    QCOMPARE(QJsonDocument::fromJson(requests("account/reference-images/resolve").first().body).object(),
             (QJsonObject{{"sha256", referenceCacheKey(m_red)}}));
    QCOMPARE(QJsonDocument::fromJson(uploads.first().body).object(),
             (QJsonObject{{"image_url", m_red}, {"sha256", referenceCacheKey(m_red)}}));
}

void ControllerReferenceCacheTest::serverCopyFoundThenLocalHit() {
    serveCapability(true);
    m_rig->service().setReply("POST", kResolve, jsonReply(200, payload(record(m_red, 3600))));
    prepare(m_red);
    QTRY_COMPARE(m_prepared.size(), 1);
    QCOMPARE(m_paths, QStringList{"server_hit"});
    // Compared without waiting on purpose: a stored record has to answer within the call, with no
    // trip through the event loop.
    prepare(m_red);
    QCOMPARE(m_prepared.size(), 2); // answered at once from the stored record
    QCOMPARE(m_paths, (QStringList{"server_hit", "local_hit"}));
    QCOMPARE(m_prepared.last().fields, (QJsonObject{{"image_id", kImageId}}));
    QCOMPARE(requests("account/reference-images/resolve").size(), 1);
    QVERIFY(requests("account/reference-images").isEmpty());
}

// A record must have more than 30 s left to be reused. The record made here lasts 60 s: after
// 29000 ms it has 31 s left and is a local hit, after 30000 ms it has 30 s left and is resolved
// again.
void ControllerReferenceCacheTest::recordNearItsExpiryIsNotReused_data() {
    QTest::addColumn<qint64>("laterMs");
    QTest::addColumn<QString>("path");
    QTest::newRow("expires in 31 s: used") << qint64(29000) << "local_hit";
    QTest::newRow("expires in 30 s: resolved again") << qint64(30000) << "server_hit";
    QTest::newRow("expires in 20 s: resolved again") << qint64(40000) << "server_hit";
}

void ControllerReferenceCacheTest::recordNearItsExpiryIsNotReused() {
    QFETCH(qint64, laterMs);
    QFETCH(QString, path);
    serveCapability(true);
    m_rig->service().setReply("POST", kResolve, jsonReply(200, payload(record(m_red, 60))));
    prepare(m_red);
    QTRY_COMPARE(m_prepared.size(), 1);
    m_rig->clock().advance(laterMs);
    // The service has to offer a later expiry before the second call. A repeated first answer
    // would be about as old as the stored record, and one with only 20 s left is refused, as
    // unusableRecordFails() checks.
    m_rig->service().setReply("POST", kResolve, jsonReply(200, payload(record(m_red, 3600))));
    prepare(m_red);
    QTRY_COMPARE(m_prepared.size(), 2);
    QCOMPARE(m_paths.last(), path);
    QVERIFY(m_prepared.last().result.ok);
    // A local hit leaves the count at the first preparation's one resolve; any other path adds a
    // second.
    QCOMPARE(requests("account/reference-images/resolve").size(), path == "local_hit" ? 1 : 2);
}

// A 404, a disabled flag and an unknown version are lasting answers: they are remembered, and both
// preparations succeed with the image inline. A 500 says nothing about the capability, so it fails
// the preparation and the next one asks again.
void ControllerReferenceCacheTest::capabilityAnswers_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("path"); // of both preparations
    QTest::addColumn<int>("capabilityRequests");
    QTest::newRow("404: inline for the rest of the session")
        << 404 << QByteArray(R"({"success":false,"message":"not found"})") << true << "inline" << 1;
    QTest::newRow("disabled: inline")
        << 200 << payload(QJsonObject{{"version", 1}, {"enabled", false}}) << true << "inline" << 1;
    QTest::newRow("version 2: inline")
        << 200 << payload(QJsonObject{{"version", 2}, {"enabled", true}}) << true << "inline" << 1;
    // The path is empty because the preparation fails before a way of sending the image has been
    // chosen, so none is reported.
    QTest::newRow("500: failed, asked again")
        << 500 << QByteArray(R"({"success":false})") << false << "" << 2;
}

void ControllerReferenceCacheTest::capabilityAnswers() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, ok);
    QFETCH(QString, path);
    QFETCH(int, capabilityRequests);
    m_rig->service().setReply("GET", kCapabilities, jsonReply(status, body));
    prepare(m_red);
    QTRY_COMPARE(m_prepared.size(), 1);
    // Started only after the first answer has come, so a count of one capability request means
    // that the answer was remembered, not merely shared.
    prepare(m_red);
    QTRY_COMPARE(m_prepared.size(), 2);
    for (const Prepared& prepared : m_prepared) {
        QCOMPARE(prepared.result.ok, ok);
        // Inline means that the whole data URL goes out as "image_url", in the place of an
        // "image_id".
        QCOMPARE(prepared.fields, (ok ? QJsonObject{{"image_url", m_red}} : QJsonObject{}));
    }
    QCOMPARE(m_paths, (path.isEmpty() ? QStringList{} : QStringList{path, path}));
    QCOMPARE(requests("account/reference-images/capabilities").size(), capabilityRequests);
    QVERIFY(requests("account/reference-images/resolve").isEmpty());
}

// Rows without a "sha256" get the right one in the test, so that only their named defect can cause
// the failure. "20s" is a marker: Qt Test calls this function before init(), when there is no rig
// and so no fake clock to count from.
void ControllerReferenceCacheTest::unusableRecordFails_data() {
    QTest::addColumn<QJsonValue>("data");
    QTest::newRow("not an object") << QJsonValue(QStringLiteral("stored"));
    QTest::newRow("another image's hash") << QJsonValue(QJsonObject{
        {"sha256", QString(64, '0')}, {"image_id", kImageId}, {"expires_at", "2027-01-01T00:00:00Z"}});
    // The id has the form of a UUID but is the null one, so a check of the text's shape alone
    // would accept it.
    QTest::newRow("a null id") << QJsonValue(QJsonObject{{"image_id", QUuid().toString(QUuid::WithoutBraces)},
                                                         {"expires_at", "2027-01-01T00:00:00Z"}});
    QTest::newRow("no expiry") << QJsonValue(QJsonObject{{"image_id", kImageId}});
    QTest::newRow("expires in 20 s") << QJsonValue(
        QJsonObject{{"image_id", kImageId}, {"expires_at", "20s"}});
}

void ControllerReferenceCacheTest::unusableRecordFails() {
    QFETCH(QJsonValue, data);
    // Rows that bring their own hash, or that are not objects at all, pass through unchanged.
    if (data.isObject() && !data.toObject().contains("sha256")) { // the right hash, something else wrong
        QJsonObject entry = data.toObject();
        entry.insert("sha256", referenceCacheKey(m_red));
        if (entry.value("expires_at") == "20s")
            entry.insert("expires_at", m_rig->clock().utcNow().addSecs(20).toString(Qt::ISODate));
        data = entry;
    }
    serveCapability(true);
    m_rig->service().setReply("POST", kResolve, jsonReply(200, payload(data)));
    prepare(m_red);
    QTRY_COMPARE(m_prepared.size(), 1);
    // An unusable record ends the preparation with an error. It does not fall back to the inline
    // image, and no fields are handed over.
    QVERIFY(!m_prepared.first().result.ok);
    QCOMPARE(m_prepared.first().result.message, QStringLiteral("图片处理失败，请重新选择"));
    QCOMPARE(m_prepared.first().fields, QJsonObject());
}

// The first call stores a record that would serve the later ones as a local hit. Forcing passes
// over both that record and the resolve, and a second forced call still shares the running upload
// instead of sending another.
void ControllerReferenceCacheTest::forcedUploadSkipsTheRecord() {
    serveCapability(true);
    m_rig->service().setReply("POST", kResolve, jsonReply(200, payload(record(m_red, 3600))));
    ScriptedReply upload = jsonReply(200, payload(record(m_red, 7200)));
    upload.delayMs = 200;
    m_rig->service().setReply("POST", kImages, upload);
    prepare(m_red);
    QTRY_COMPARE(m_prepared.size(), 1);
    prepare(m_red, true);
    prepare(m_red, true); // joins the upload already running
    QTRY_COMPARE(m_prepared.size(), 3);
    QCOMPARE(m_paths, (QStringList{"server_hit", "upload", "shared_pending"}));
    QCOMPARE(requests("account/reference-images/resolve").size(), 1);
    QCOMPARE(requests("account/reference-images").size(), 1);
    // Without this the record would answer the next call as a local hit. The resolve route still
    // offers its copy, so "server_hit" shows that the cache had to ask.
    cache().removeServerImage(referenceCacheKey(m_red));
    prepare(m_red);
    QTRY_COMPARE(m_prepared.size(), 4);
    QCOMPARE(m_paths.last(), QStringLiteral("server_hit")); // the record was dropped: resolved again
}

void ControllerReferenceCacheTest::forgetDuringUploadDeletesTheCopy() {
    serveCapability(true);
    m_rig->service().setReply("POST", kResolve, jsonReply(200, payload(QJsonValue::Null)));
    ScriptedReply upload = jsonReply(200, payload(record(m_red, 3600)));
    upload.delayMs = 300;
    m_rig->service().setReply("POST", kImages, upload);
    m_rig->service().setReply("DELETE", kImages, jsonReply(200, payload(QJsonValue::Null)));
    prepare(m_red);
    // Waits for the POST to reach the service, so that forget() meets a running upload; its 300 ms
    // delay leaves time for the call.
    QTRY_COMPARE(requests("account/reference-images").size(), 1); // the upload is under way
    cache().forget(m_red);
    // Forgetting the image answers the waiting preparation with an error. The deletion is waited
    // for separately, since it is a request of its own on the same route.
    QTRY_COMPARE(m_prepared.size(), 1);
    QVERIFY(!m_prepared.first().result.ok);
    QCOMPARE(m_prepared.first().result.message, QStringLiteral("参考图已删除"));
    QTRY_COMPARE(requests("account/reference-images").size(), 2);
    const RecordedRequest deletion = requests("account/reference-images").last();
    QCOMPARE(deletion.method, QByteArray("DELETE"));
    QCOMPARE(QJsonDocument::fromJson(deletion.body).object(),
             (QJsonObject{{"sha256", referenceCacheKey(m_red)}}));

    // Chosen again, the image is wanted again: nothing forgotten is left over.
    m_rig->service().setReply("POST", kImages, jsonReply(200, payload(record(m_red, 3600))));
    prepare(m_red);
    QTRY_COMPARE(m_prepared.size(), 2);
    QVERIFY(m_prepared.last().result.ok);
}

void ControllerReferenceCacheTest::forgetOfAKnownImage() {
    m_rig->service().setReply("DELETE", kImages, jsonReply(200, payload(QJsonValue::Null)));
    // Checked by the count of one below: a request sent by this call would add a second DELETE.
    cache().forget(m_red); // nothing known yet: nothing sent
    serveCapability(true);
    m_rig->service().setReply("POST", kResolve, jsonReply(200, payload(record(m_red, 3600))));
    prepare(m_red);
    QTRY_COMPARE(m_prepared.size(), 1);
    // A copy the service already had counts as known too, so it is deleted although this client
    // never uploaded it.
    cache().forget(m_red);
    QTRY_COMPARE(requests("account/reference-images").size(), 1);
    QCOMPARE(requests("account/reference-images").first().method, QByteArray("DELETE"));
    prepare(m_red); // the record went with it
    QTRY_COMPARE(m_prepared.size(), 2);
    QCOMPARE(m_paths.last(), QStringLiteral("server_hit"));
}

// A preparation its caller abandoned is never answered. The capability read, resolve or upload it waited
// on ends with it unless another preparation still waits on it, so the next preparation begins afresh; a
// reference removed from the slots meanwhile has its copy deleted, as when its work finishes.
void ControllerReferenceCacheTest::abandonedPreparation_data() {
    QTest::addColumn<QString>("stage"); // what runs when it is abandoned
    QTest::addColumn<bool>("anotherWaits");
    QTest::addColumn<bool>("removed");
    // The counts are totals over the whole test, including the preparation that is started after
    // the abandoned one when nobody else was waiting.
    QTest::addColumn<int>("capabilityReads");
    QTest::addColumn<int>("resolves");
    QTest::addColumn<int>("uploads");
    // The first preparation resolves and uploads, the next does both again: 2 and 2. The
    // capability had been answered by then and stays known, so it is read once.
    QTest::newRow("the only one, during the upload") << "upload" << false << false << 1 << 2 << 2;
    // The abandoned preparation never got as far as uploading, so the only upload is the next
    // one's.
    QTest::newRow("the only one, during the resolve") << "resolve" << false << false << 1 << 2 << 1;
    // The read that was cut short leaves no answer behind, so the next preparation reads the
    // capability again and is the only one to resolve and upload.
    QTest::newRow("the only one, while the capability is asked")
        << "capability" << false << false << 2 << 1 << 1;
    QTest::newRow("another waits while the capability is asked")
        << "capability" << true << false << 1 << 1 << 1;
    QTest::newRow("another waits on the upload") << "upload" << true << false << 1 << 1 << 1;
    // The counts equal those of the first row because the DELETE is not among them; it is checked
    // on its own in the test.
    QTest::newRow("removed from the slots meanwhile") << "upload" << false << true << 1 << 2 << 2;
}

void ControllerReferenceCacheTest::abandonedPreparation() {
    QFETCH(QString, stage);
    QFETCH(bool, anotherWaits);
    QFETCH(bool, removed);
    QFETCH(int, capabilityReads);
    QFETCH(int, resolves);
    QFETCH(int, uploads);
    ScriptedReply capability = jsonReply(200, payload(QJsonObject{{"version", 1}, {"enabled", true}}));
    m_rig->service().setReply("GET", kCapabilities, capability);
    capability.delivery = ScriptedReply::Delivery::Held; // the first read is answered once released
    // A queued reply serves one request before the standing reply takes over again, so only the
    // first read is held back and a later one is answered normally.
    if (stage == "capability")
        m_rig->service().queueReply("GET", kCapabilities, capability);
    m_rig->service().setReply("POST", kResolve, jsonReply(200, payload(QJsonValue::Null)));
    m_rig->service().setReply("POST", kImages, jsonReply(200, payload(record(m_red, 3600))));
    m_rig->service().setReply("DELETE", kImages, jsonReply(200, payload(QJsonValue::Null)));
    // A reply that never comes keeps the first preparation at this stage until it is abandoned.
    if (stage == "resolve")
        m_rig->service().queueReply("POST", kResolve, ScriptedReply::none());
    ScriptedReply firstUpload = jsonReply(200, payload(record(m_red, 3600)));
    firstUpload.delayMs = 300;
    // If another preparation waits, this upload has to succeed in the end, so it is only slowed
    // down. Otherwise it may stay unanswered, because abandoning is what ends it.
    if (stage == "upload")
        m_rig->service().queueReply("POST", kImages, anotherWaits ? firstUpload : ScriptedReply::none());

    const ReferenceUploadCache::Ticket first = prepare(m_red);
    if (anotherWaits)
        prepare(m_red);
    // The three waits make sure that the request of the chosen stage has reached the service;
    // abandoning earlier would test a different stage.
    if (stage == "resolve")
        QTRY_COMPARE(posts("account/reference-images/resolve"), 1);
    if (stage == "upload")
        QTRY_COMPARE(posts("account/reference-images"), 1);
    if (stage == "capability")
        QTRY_COMPARE(m_rig->service().heldReplies(), 1);
    // The abandon follows with no event loop in between, so the error that forget() would give the
    // waiting preparation must not arrive. The first recorded answer below has to be the
    // successful one.
    if (removed)
        cache().forget(m_red);
    cache().abandon(first);
    const ApiClient& api = m_rig->access().api();
    // The upload another preparation waits on goes on, and so does the deletion of a removed image.
    QCOMPARE(api.pendingMutations(), (anotherWaits && stage == "upload" ? 1 : 0) + (removed ? 1 : 0));
    // Waiting here also puts the deletion ahead of the next preparation's upload of the same
    // image.
    if (removed)
        QTRY_COMPARE(requests("account/reference-images").last().method, QByteArray("DELETE"));
    m_rig->service().releaseHeld(); // what the other preparation waits for; an ended read stays unanswered
    if (!anotherWaits)
        prepare(m_red);
    // There are two preparations in each row but only one answer, since the abandoned one stays
    // silent.
    QTRY_COMPARE(m_prepared.size(), 1);
    QVERIFY(m_prepared.first().result.ok);
    QCOMPARE(m_prepared.first().fields, (QJsonObject{{"image_id", kImageId}}));
    QCOMPARE(requests("account/reference-images/capabilities").size(), capabilityReads);
    QCOMPARE(posts("account/reference-images/resolve"), resolves);
    QCOMPARE(posts("account/reference-images"), uploads);
    QCOMPARE(api.pendingMutations(), 0);
}

// Unlike forget(), which answers a waiting preparation with an error, reset() drops it without an
// answer and also discards the known capability.
void ControllerReferenceCacheTest::resetDropsLateAnswers() {
    serveCapability(true);
    ScriptedReply resolve = jsonReply(200, payload(record(m_red, 3600)));
    resolve.delayMs = 200;
    m_rig->service().setReply("POST", kResolve, resolve);
    prepare(m_red);
    QTRY_COMPARE(requests("account/reference-images/resolve").size(), 1);
    cache().reset();
    // Real time, three times the reply's 200 ms delay, so an answer that still got through would
    // have been recorded by now.
    QTest::qWait(600);
    QVERIFY(m_prepared.isEmpty()); // never answered
    prepare(m_red);                // the capability is asked again in the new generation
    QTRY_COMPARE(m_prepared.size(), 1);
    QCOMPARE(requests("account/reference-images/capabilities").size(), 2);
}

void ControllerReferenceCacheTest::slotsSharingAnImage() {
    cache().setAccount(QStringLiteral("account-a"));
    // The folder depends only on the account id, so slot files of an earlier run could still be in
    // it.
    QDir(cache().accountFolder()).removeRecursively();
    const QByteArray red = test_images::solidJpeg(Qt::red);
    QVERIFY(reference_slots::storeReferenceSlot(cache().accountFolder(), 0, red));
    QVERIFY(reference_slots::storeReferenceSlot(cache().accountFolder(), 1, red));
    // The references held in memory must agree with the two slot files just written; slots 2 and 3
    // are empty.
    m_rig->access().setReferences({m_red, m_red, QString(), QString()});
    serveCapability(true);
    m_rig->service().setReply("POST", kResolve, jsonReply(200, payload(record(m_red, 3600))));
    m_rig->service().setReply("DELETE", kImages, jsonReply(200, payload(QJsonValue::Null)));
    prepare(m_red);
    QTRY_COMPARE(m_prepared.size(), 1);

    m_rig->controller().action("removeReference", {{"index", 1}});
    QCOMPARE(m_rig->controller().state().value("status").toString(), QStringLiteral("参考图已删除"));
    prepare(m_red); // slot 0 still holds it: the stored record stays
    QCOMPARE(m_paths.last(), QStringLiteral("local_hit"));
    // Gives a deletion sent in error time to arrive before the route is checked to be empty.
    QTest::qWait(200);
    QVERIFY(requests("account/reference-images").isEmpty());

    m_rig->controller().action("removeReference", {{"index", 0}});
    QTRY_COMPARE(requests("account/reference-images").size(), 1); // the last slot with it: deleted
    QCOMPARE(requests("account/reference-images").first().method, QByteArray("DELETE"));
}

// The Q_OBJECT class is defined in this .cpp file, so moc's output has to be included here, after
// the class.
QTEST_MAIN(ControllerReferenceCacheTest)
#include "controller_reference_cache_test.moc"
