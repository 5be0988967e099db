/*
 * Blocks worker threads on a flag until a test clears it, with one mutex guarding the flag, the
 * waiting count and the list of arrivals. Arrivals are recorded before any wait, so a test can see
 * a thread that is still held.
 */
#include "support/picture_gate.h"

#include <QCoreApplication>

void PictureGate::pass() {
    QMutexLocker lock(&m_mutex);
    m_threads.append(QThread::currentThread());
    if (QThread::currentThread() == QCoreApplication::instance()->thread())
        return;
    ++m_waiting;
    // Waiting releases the mutex, so open() and the counters stay usable; the loop checks the flag
    // again after each wake-up.
    while (m_shut)
        m_opened.wait(&m_mutex);
    --m_waiting;
}

void PictureGate::shut() {
    QMutexLocker lock(&m_mutex);
    m_shut = true;
}

void PictureGate::open() {
    QMutexLocker lock(&m_mutex);
    m_shut = false;
    m_opened.wakeAll();
}

int PictureGate::arrivals() const {
    QMutexLocker lock(&m_mutex);
    return int(m_threads.size());
}

QList<QThread*> PictureGate::threads() const {
    QMutexLocker lock(&m_mutex);
    return m_threads;
}

int PictureGate::waiting() const {
    QMutexLocker lock(&m_mutex);
    return m_waiting;
}
