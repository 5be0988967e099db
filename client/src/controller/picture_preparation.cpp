/*
 * Encodes a picture on a worker thread and posts the result back as a queued call, where a run
 * number decides whether it is still wanted. start sets the number and the callback, cancel clears
 * them, and finish drops a result whose number no longer matches. The worker uses copies and
 * leaves those members alone.
 */
#include "controller/picture_preparation.h"

#include "controller/reference_slots.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <utility>

namespace {

PreparedPicture prepare(const QString& path) {
    reference_image::Outcome outcome = reference_image::encodeReference(path);
    if (outcome.failure != reference_image::Failure::None)
        return {outcome.failure, {}, false, {}};
    const bool storable = reference_slots::isStorableReferenceJpeg(outcome.jpeg);
    // Built before the JPEG is moved into the result below.
    QString reference = storable ? reference_slots::referenceDataUrl(outcome.jpeg) : QString();
    return {reference_image::Failure::None, std::move(outcome.jpeg), storable, std::move(reference)};
}

} // namespace

PicturePreparation::PicturePreparation(Hold hold, QObject* parent)
    : QObject(parent)
    , m_hold(std::move(hold)) {}

PicturePreparation::~PicturePreparation() {
    cancel();
    m_pool.reset(); // waits for a preparation still running: its answer goes nowhere
}

void PicturePreparation::start(const QString& path, Done done) {
    if (!m_pool) {
        m_pool = std::make_unique<QThreadPool>();
        m_pool->setMaxThreadCount(1); // one picture at a time, beside the pool of the heartbeats
    }
    // After a second start, ids 1 and 2 exist and m_current is 2, so the answer of 1 is dropped.
    const quint64 id = ++m_last;
    m_current = id;
    m_done = std::move(done);
    m_pool->start([this, id, path, hold = m_hold] {
        if (hold)
            hold();
        PreparedPicture picture = prepare(path);
        QMetaObject::invokeMethod(
            this, [this, id, picture = std::move(picture)] { finish(id, picture); }, Qt::QueuedConnection);
    });
}

bool PicturePreparation::settled(int waitMs) {
    if (m_pool && !m_pool->waitForDone(waitMs))
        return false;
    QCoreApplication::sendPostedEvents(this); // an answer posted just before the thread went idle
    return true;
}

void PicturePreparation::cancel() {
    m_current = 0;
    m_done = {};
}

void PicturePreparation::finish(quint64 id, const PreparedPicture& picture) {
    if (id != m_current)
        return; // replaced or called off
    // Cleared before the call, so that `done` may itself start the next picture without having it
    // wiped afterwards.
    m_current = 0;
    if (const Done done = std::exchange(m_done, {}))
        done(picture);
}
