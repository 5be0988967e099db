#pragma once

#include "controller/reference_image.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QThreadPool;

// A chosen picture taken in beside the GUI thread: the decode, scaling and JPEG encoding, the check that a
// slot may hold the JPEG and its data URL run on a thread of their own, which is made on first need (a
// client that never takes a picture in never has it), so that the window keeps drawing and the session
// keeps its heartbeats however long a large picture takes. The answer comes back on the owner's thread.
// One picture at a time: a new one replaces the one under way, whose answer is never given.
struct PreparedPicture {
    reference_image::Failure failure = reference_image::Failure::None;
    QByteArray jpeg;
    bool storable = false; // a slot may hold the JPEG (reference_slots::isStorableReferenceJpeg)
    QString reference;     // its data URL
};

class PicturePreparation : public QObject {
    Q_OBJECT

public:
    using Done = std::function<void(const PreparedPicture& picture)>;
    // Runs on the preparation's thread before the picture is read: tests hold a preparation open with it.
    using Hold = std::function<void()>;

    explicit PicturePreparation(Hold hold, QObject* parent = nullptr);
    // Calls off the picture under way and waits for its thread.
    ~PicturePreparation() override;

    // `done` is called on this object's thread, unless another start or a cancel comes first.
    void start(const QString& path, Done done);
    void cancel();
    [[nodiscard]] bool underWay() const { return m_current != 0; }
    // No picture is being taken in on the thread, not even one called off, and no answer is on its way;
    // waits up to `waitMs` for the thread (blocking), then hands out an answer it posted.
    [[nodiscard]] bool settled(int waitMs = 0);

private:
    void finish(quint64 id, const PreparedPicture& picture);

    Hold m_hold;
    std::unique_ptr<QThreadPool> m_pool;
    quint64 m_last = 0;
    quint64 m_current = 0; // 0 while none is under way
    Done m_done;
};
