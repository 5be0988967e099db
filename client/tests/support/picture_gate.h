#pragma once

#include <QList>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>

// Holds the controller's chosen pictures open on purpose (AppControllerSetup::pictureHold): while the gate
// is shut, each preparation waits on its own thread, before it reads its picture, until the gate opens.
// A hook that runs on the GUI thread is only recorded: held there, it would stop the test itself.
class PictureGate {
public:
    // The hook: records the thread, then waits while the gate is shut.
    void pass();
    void shut();
    void open();
    // Preparations that reached the hook so far, and the threads they ran on, oldest first.
    [[nodiscard]] int arrivals() const;
    [[nodiscard]] QList<QThread*> threads() const;
    // Preparations waiting at the shut gate now.
    [[nodiscard]] int waiting() const;

private:
    mutable QMutex m_mutex;
    QWaitCondition m_opened;
    bool m_shut = false;
    int m_waiting = 0;
    QList<QThread*> m_threads;
};
