/*
 * Follows the shared frame region as a reader and keeps a copy of the latest picture, which can be
 * saved as a PNG. Each poll refreshes the copy, the freshness flag, the frame count and the age;
 * savePng then works from that state without reading the region again, so a successful poll must
 * come first.
 */
#include "ai_picture_watcher.h"

#include "demo_failure.h"

#include <QImage>
#include <QImageWriter>
#include <QSaveFile>
#include <QString>
#include <zolte/platform/tick.h>

namespace zolte::live_demo {

void AiPictureWatcher::poll() {
    const PollResult result = m_reader.Poll([this](const RegionFrame& frame) {
        m_picture.assign(frame.pixels, frame.pixels + frame.payloadSize);
        return true;
    });
    // Kept only carries the earlier answer on: it is fresh after a fresh poll and stays not fresh
    // otherwise. Other results clear the flag.
    m_holdsFresh = result == PollResult::Taken || (result == PollResult::Kept && m_holdsFresh);
    if (!m_holdsFresh)
        return;
    const std::uint64_t now = platform::monotonicMilliseconds();
    const std::uint64_t tick = m_reader.frameTick();
    if (tick != m_lastTick)
        ++m_newFrames;
    m_lastTick = tick;
    // Guards the unsigned subtraction: with now 100 and tick 105 the age is 0, not a huge number.
    m_ageMs = now > tick ? now - tick : 0;
}

void AiPictureWatcher::savePng(const std::filesystem::path& file) const {
    if (!m_holdsFresh)
        throw DemoFailure("no fresh AI frame is held to save");
    // The held copy has RGBA bytes in memory order, which is what this format names.
    const QImage picture(reinterpret_cast<const uchar*>(m_picture.data()), static_cast<int>(m_reader.width()),
                         static_cast<int>(m_reader.height()), static_cast<qsizetype>(m_reader.stride()),
                         QImage::Format_RGBA8888);
    const QString path = QString::fromStdString(file.string());
    // QSaveFile writes to a temporary file until commit, so a throw before that leaves an existing
    // PNG untouched.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        throw DemoFailure("cannot write " + file.string() + ": " + out.errorString().toStdString());
    QImageWriter writer(&out, "png");
    if (!writer.write(picture))
        throw DemoFailure("encoding the PNG " + file.string() +
                          " failed: " + writer.errorString().toStdString());
    if (!out.commit())
        throw DemoFailure("cannot write " + file.string() + ": " + out.errorString().toStdString());
}

} // namespace zolte::live_demo
