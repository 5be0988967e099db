/*
 * Turns a reference image into the request field that names it: "image_id" for a copy stored by
 * the service, or "image_url" with the image inline when storing is not offered. prepare first
 * asks for the capability, continuePrepare then uses a known entry, joins work under way for the
 * same image or starts it with resolve or upload, and finish answers the waiters together. Work is
 * keyed by the SHA-256 of the image, callers by ticket. bind must come before the first request,
 * and reset raises m_generation so that older replies are dropped.
 */
#include "controller/reference_upload_cache.h"

#include "controller/controller_clock.h"
#include "network/api_client.h"
#include "ui_text.h"
#include "zolte/build_settings.h"

#include <QCryptographicHash>
#include <QUuid>

namespace {

constexpr int kCapabilityTimeoutMs = 10000;
constexpr int kResolveTimeoutMs = 10000;
constexpr int kUploadTimeoutMs = 15000;
constexpr int kDeleteTimeoutMs = 10000;
constexpr qint64 kExpiryMarginSeconds = 30;
constexpr int kNotFound = 404;

const QString kCapabilityRoute = QStringLiteral("account/reference-images/capabilities");
const QString kResolveRoute = QStringLiteral("account/reference-images/resolve");
const QString kImagesRoute = QStringLiteral("account/reference-images");

QString sha256Hex(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// The same for every account and both API routes, so an account's folder never moves.
QString accountPrefix() {
    return QStringLiteral("https://%1/next/api/|").arg(QString::fromUtf8(zolte::build::apiHost));
}

// Keeps the status and the other fields of the result and only turns it into a failure with its
// own text.
ApiResult failedWith(ApiResult result, const char* message) {
    result.ok = false;
    result.message = uiSource(message);
    return result;
}

} // namespace

// Hashes the decoded bytes behind the comma, not the text, so the key is the digest of the JPEG
// itself whatever prefix the data URL has. A text without a comma is taken as plain Base64.
QString referenceCacheKey(const QString& reference) {
    const qsizetype comma = reference.indexOf(QLatin1Char(','));
    const QString encoded = comma < 0 ? reference : reference.mid(comma + 1);
    return sha256Hex(QByteArray::fromBase64(encoded.toLatin1()));
}

// An entry counts only with the right digest, a real UUID and more than 30 seconds left, so that
// the id does not run out on the way to its use. At 12:00:00 an expiry of 12:00:30 is refused and
// 12:00:31 is accepted.
bool isUsableServerImage(const QJsonObject& entry, const QString& key, const QDateTime& nowUtc) {
    if (entry.value(QLatin1String("sha256")).toString() != key)
        return false;
    if (QUuid::fromString(entry.value(QLatin1String("image_id")).toString()).isNull())
        return false;
    const QDateTime expires =
        QDateTime::fromString(entry.value(QLatin1String("expires_at")).toString(), Qt::ISODateWithMs);
    return expires.isValid() && expires.toUTC() > nowUtc.addSecs(kExpiryMarginSeconds);
}

ReferenceUploadCache::ReferenceUploadCache(const ControllerClock* clock)
    : m_clock(clock) {}

void ReferenceUploadCache::bind(ApiClient* api, const QString& baseFolder) {
    m_api = api;
    m_baseFolder = baseFolder;
}

// Hashing gives a folder name of fixed length from any account id. An empty id gives an empty
// folder, which the slot functions refuse. Entries and running work are left alone; reset clears
// those.
void ReferenceUploadCache::setAccount(const QString& accountId) {
    m_accountFolder = accountId.isEmpty() ? QString()
                                          : m_baseFolder + QLatin1Char('/') +
                                                sha256Hex((accountPrefix() + accountId).toUtf8());
}

// When the capability is known and the image needs no request, `done` runs before this returns, so
// a caller cannot count on having the ticket by then.
ReferenceUploadCache::Ticket ReferenceUploadCache::prepare(const QString& reference, Done done,
                                                           bool forceUpload, PathReport path) {
    m_forgotten.remove(referenceCacheKey(reference)); // the image is wanted again
    const quint64 generation = m_generation;
    const Ticket ticket = ++m_lastTicket;
    // An empty key means that the ticket still waits for the capability; continuePrepare replaces
    // it once work on the image begins. abandon tells the two phases apart by this.
    m_waiting.insert(ticket, QString());
    capability(ticket, [this, generation, ticket, reference, done = std::move(done), forceUpload,
                        path = std::move(path)](const ApiResult& result) {
        continuePrepare(generation, ticket, reference, done, forceUpload, path, result);
    });
    return ticket;
}

// Withdraws one caller without calling its `done`. Work shared with other tickets goes on, and its
// request is cancelled only when the last waiter leaves. A ticket already answered is no longer in
// m_waiting and changes nothing.
void ReferenceUploadCache::abandon(Ticket ticket) {
    const auto waiting = m_waiting.constFind(ticket);
    if (waiting == m_waiting.cend())
        return;
    const QString key = *waiting;
    m_waiting.erase(waiting);
    if (key.isEmpty()) {
        abandonCapability(ticket);
        return;
    }
    const auto work = m_pending.find(key);
    if (work == m_pending.end())
        return;
    work->waiters.removeIf([ticket](const Waiter& waiter) { return waiter.ticket == ticket; });
    if (!work->waiters.isEmpty())
        return;
    m_api->cancel(work->request);
    m_pending.erase(work);
    if (m_forgotten.remove(key)) // removed from the slots meanwhile: the copy may have arrived
        sendDelete(key);
}

void ReferenceUploadCache::answer(Ticket ticket, const Done& done, const ApiResult& result,
                                  const QJsonObject& fields) {
    // Removed before the call, so `done` may start a new preparation and a late abandon of this
    // ticket finds nothing.
    m_waiting.remove(ticket);
    done(result, fields);
}

void ReferenceUploadCache::capability(Ticket ticket, CapabilityCallback callback) {
    // The answer is kept until reset, so later preparations go on at once, without a request.
    if (m_capabilityKnown) {
        ApiResult known;
        known.ok = true;
        callback(known);
        return;
    }
    m_capabilityWaiters.append({ticket, std::move(callback)});
    // One read serves the callers that arrive while it runs; they are only added to the list.
    if (m_capabilityRequest != 0)
        return;
    const quint64 generation = m_generation;
    m_capabilityRequest = m_api->request(
        QStringLiteral("GET"), kCapabilityRoute, {},
        [this, generation](ApiResult result) { applyCapabilityReply(generation, std::move(result)); },
        kCapabilityTimeoutMs);
}

// The read nobody waits for any more ends, so the next preparation asks afresh instead of taking the
// answer (or the time-out) of a read begun before its caller gave up.
void ReferenceUploadCache::abandonCapability(Ticket ticket) {
    m_capabilityWaiters.removeIf(
        [ticket](const CapabilityWaiter& waiter) { return waiter.ticket == ticket; });
    if (!m_capabilityWaiters.isEmpty())
        return;
    m_api->cancel(std::exchange(m_capabilityRequest, 0));
}

void ReferenceUploadCache::applyCapabilityReply(quint64 generation, ApiResult result) {
    if (generation != m_generation)
        return;
    m_capabilityRequest = 0;
    // A 404 is turned into a success with uploads off. Other failures leave m_capabilityKnown
    // false, so the next preparation asks again.
    if (result.status == kNotFound) { // a service without stored references takes them inline
        m_capabilityKnown = true;
        m_uploadsEnabled = false;
        result.ok = true;
    } else if (result.ok) {
        const QJsonObject payload = envelopePayload(result).toObject();
        m_capabilityKnown = true;
        // Another version than 1 counts as not offered, which leads to the inline way.
        m_uploadsEnabled = payload.value(QLatin1String("version")).toInt() == 1 &&
                           payload.value(QLatin1String("enabled")).toBool();
    }
    // The list is emptied before the callbacks run, because a callback may start a preparation
    // that adds to it.
    const QList<CapabilityWaiter> waiters = std::exchange(m_capabilityWaiters, {});
    for (const CapabilityWaiter& waiter : waiters)
        waiter.callback(result);
}

void ReferenceUploadCache::continuePrepare(quint64 generation, Ticket ticket, const QString& reference,
                                           Done done, bool forceUpload, const PathReport& path,
                                           const ApiResult& capabilityResult) {
    // A callback that ran earlier in the same round may have abandoned this ticket or reset the
    // cache, so both are checked again here.
    if (generation != m_generation || !m_waiting.contains(ticket))
        return;
    const auto report = [&path](const char* way) {
        if (path)
            path(QString::fromLatin1(way));
    };
    if (!capabilityResult.ok) {
        answer(ticket, done, capabilityResult, {});
        return;
    }
    if (!m_uploadsEnabled) {
        report("inline");
        answer(ticket, done, capabilityResult, {{QStringLiteral("image_url"), reference}});
        return;
    }
    const QString key = referenceCacheKey(reference);
    const QJsonObject entry = m_entries.value(key);
    // A forced upload skips both the local entry and the question to the service, so the image is
    // sent even if a copy is known.
    if (!forceUpload && isUsableServerImage(entry, key, m_clock->utcNow())) {
        report("local_hit");
        answer(ticket, done, capabilityResult,
               {{QStringLiteral("image_id"), entry.value(QLatin1String("image_id"))}});
        return;
    }
    m_waiting.insert(ticket, key);
    // Two callers with the same image share one request: the second only adds its ticket and gets
    // the same result from finish.
    if (m_pending.contains(key)) {
        report("shared_pending");
        m_pending[key].waiters.append({ticket, std::move(done)});
        return;
    }
    // The entry must exist before resolve or upload runs, since they store their request number in
    // it for abandon and reset to cancel.
    m_pending.insert(key, {{{ticket, std::move(done)}}, 0});
    if (forceUpload)
        upload(generation, key, reference, path);
    else
        resolve(generation, key, reference, path);
}

void ReferenceUploadCache::resolve(quint64 generation, const QString& key, const QString& reference,
                                   const PathReport& path) {
    m_pending[key].request = m_api->request(
        QStringLiteral("POST"), kResolveRoute, {{QStringLiteral("sha256"), key}},
        [this, generation, key, reference, path](ApiResult result) {
            applyResolveReply(generation, key, reference, path, result);
        },
        kResolveTimeoutMs);
}

void ReferenceUploadCache::applyResolveReply(quint64 generation, const QString& key, const QString& reference,
                                             const PathReport& path, const ApiResult& result) {
    if (generation != m_generation)
        return;
    // A successful answer with a null payload means upload now. The pending entry stays, so its
    // waiters carry over to the upload, while a failed request goes to finish without trying one.
    if (result.ok && envelopePayload(result).isNull()) { // the service lacks the image
        upload(generation, key, reference, path);
        return;
    }
    if (result.ok && path)
        path(QStringLiteral("server_hit"));
    finish(key, result);
}

void ReferenceUploadCache::upload(quint64 generation, const QString& key, const QString& reference,
                                  const PathReport& path) {
    if (path)
        path(QStringLiteral("upload"));
    m_pending[key].request = m_api->request(
        QStringLiteral("POST"), kImagesRoute,
        {{QStringLiteral("image_url"), reference}, {QStringLiteral("sha256"), key}},
        [this, generation, key](ApiResult result) {
            if (generation == m_generation)
                finish(key, std::move(result));
        },
        kUploadTimeoutMs);
}

// Ends the work on one image, whether it was found, uploaded or failed. A mark in m_forgotten goes
// before a good result, so a removed image is deleted at the service and not entered here.
void ReferenceUploadCache::finish(const QString& key, ApiResult result) {
    QJsonObject fields;
    if (m_forgotten.remove(key)) { // removed from the slots while its work ran
        sendDelete(key);
        result = failedWith(std::move(result), QT_TRANSLATE_NOOP("ZolteUI", "参考图已删除"));
    } else if (result.ok) {
        const QJsonObject entry = envelopePayload(result).toObject();
        // The service's answer passes the same test as a local entry; one with another digest or
        // too little time left becomes a failure.
        if (isUsableServerImage(entry, key, m_clock->utcNow())) {
            m_entries.insert(key, entry);
            fields.insert(QStringLiteral("image_id"), entry.value(QLatin1String("image_id")));
        } else {
            result = failedWith(std::move(result), QT_TRANSLATE_NOOP("ZolteUI", "图片处理失败，请重新选择"));
        }
    }
    // The work is taken out of m_pending before the waiters are called, so one that prepares the
    // same image again starts afresh and does not join finished work.
    const QList<Waiter> waiters = m_pending.take(key).waiters;
    for (const Waiter& waiter : waiters)
        answer(waiter.ticket, waiter.done, result, fields);
}

// While work on the image runs, the deletion is put off, since a copy may still be arriving;
// finish or abandon then sends it, unless prepare asks for the image again first. Without running
// work it is sent at once, but only if the service is known to store images.
void ReferenceUploadCache::forget(const QString& reference) {
    const QString key = referenceCacheKey(reference);
    m_entries.remove(key);
    if (m_pending.contains(key))
        m_forgotten.insert(key);
    else if (m_capabilityKnown && m_uploadsEnabled)
        sendDelete(key);
}

// Cancels first, as the request numbers are lost once the containers are cleared. Waiters are
// dropped without an answer, and m_lastTicket keeps counting, so an old ticket cannot match a new
// one.
void ReferenceUploadCache::reset() {
    for (const KeyWork& work : std::as_const(m_pending))
        m_api->cancel(work.request);
    if (m_capabilityRequest != 0)
        m_api->cancel(std::exchange(m_capabilityRequest, 0));
    ++m_generation;
    m_capabilityKnown = false;
    m_uploadsEnabled = false;
    m_entries.clear();
    m_pending.clear();
    m_waiting.clear();
    m_forgotten.clear();
    m_capabilityWaiters.clear();
}

// Forgets only the local entry, without a request to the service; the next unforced preparation
// asks through resolve again.
void ReferenceUploadCache::removeServerImage(const QString& key) {
    m_entries.remove(key);
}

// The reply is ignored and the request is not recorded, so neither abandon nor reset cancels a
// deletion.
void ReferenceUploadCache::sendDelete(const QString& key) {
    m_api->request(
        QStringLiteral("DELETE"), kImagesRoute, {{QStringLiteral("sha256"), key}}, [](const ApiResult&) {},
        kDeleteTimeoutMs);
}
