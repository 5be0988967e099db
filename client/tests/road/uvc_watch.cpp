/*
 * Acts as a USB/IP host towards an emulated webcam and judges the pictures it sends. attach()
 * imports the device, negotiates the stream and keeps the connection; frame() reads from that
 * connection and imports the device again when streaming breaks. The two picture checks sample raw
 * YUY2 bytes, taking the dimensions from the camera data that attach() stored.
 */
#include "uvc_watch.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QThread>
#include <cstdlib>
#include <usbip_test/camera.h>
#include <usbip_test/client.h>
#include <utility>

namespace {

constexpr std::uint16_t kCameraPort = 3247;
constexpr int kReattachMs = 10000;

struct Yuv {
    int y, u, v;
};

// BT.601 limited range: magenta is about (106, 202, 222), black (16, 128, 128).
bool magenta(Yuv p) {
    // The bounds leave room around the nominal colour: luma 81 to 134 passes, so 106 is well
    // inside.
    return p.y > 80 && p.y < 135 && p.u > 180 && p.v > 195;
}

bool black(Yuv p) {
    // Chroma may stray 6 from neutral, so 122 to 134 passes.
    return p.y <= 20 && std::abs(p.u - 128) <= 6 && std::abs(p.v - 128) <= 6;
}

} // namespace

UvcWatch::UvcWatch() = default;
UvcWatch::~UvcWatch() = default;

// Tries again every 200 ms, since a refused connection or a failed step throws or gives a non-zero
// status. The deadline is checked between tries, so one slow try can overrun it. m_connection is
// assigned last, which means a connection stored here has finished its negotiation.
bool UvcWatch::attach(int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        try {
            auto connection = std::make_unique<usbip_test::Connection>("127.0.0.1", kCameraPort);
            if (connection->import_device("1-1").status == 0) {
                m_camera =
                    std::make_unique<usbip_test::CameraInfo>(usbip_test::enumerate_camera(*connection));
                (void)usbip_test::probe_and_commit(*connection, *m_camera);
                usbip_test::set_interface(*connection, m_camera->streaming_interface, 1);
                m_connection = std::move(connection);
                return true;
            }
        } catch (const std::exception&) {
            // not served yet
        }
        QThread::msleep(200);
    }
    return false;
}

std::optional<std::vector<std::uint8_t>> UvcWatch::frame() {
    if (!m_connection)
        return std::nullopt;
    usbip_test::StreamResult result;
    try {
        result = usbip_test::stream_frames(*m_connection, *m_camera, 3, 32, 1);
    } catch (const std::exception& e) {
        // The client restarts its camera server when the session's picture changes hands: a host
        // imports the camera again, as one on a real bus re-enumerates a device that came back.
        qWarning() << "USB/IP streaming ended:" << e.what() << "- importing the camera again";
        // The old connection is dropped before the new import. If that import fails, m_connection
        // stays null and later calls return at once. Even after a successful import this call
        // yields no frame, so the caller has to ask again.
        m_connection.reset();
        (void)attach(kReattachMs);
        return std::nullopt;
    }
    // Walks from the newest frame down to index 1: three frames are tried as 2, then 1. An empty
    // list ends the loop at once.
    for (std::size_t i = result.frames.size(); i-- > 1;)
        if (result.frames[i].header_ok && result.frames[i].bytes.size() == m_camera->frame_size)
            return result.frames[i].bytes;
    return std::nullopt;
}

int UvcWatch::width() const {
    return m_camera ? m_camera->width : 0;
}

int UvcWatch::height() const {
    return m_camera ? m_camera->height : 0;
}

namespace {

// The YUV of the pixel pair holding (x, y) in a YUY2 frame.
Yuv pixelPair(const std::vector<std::uint8_t>& frame, int width, int x, int y) {
    // YUY2 stores two pixels in four bytes, Y0 U Y1 V, so x is rounded down to even. At width 640,
    // (5, 2) gives (2 * 640 + 4) * 2 = 2568, with U at 2569 and V at 2571.
    const std::size_t at = (static_cast<std::size_t>(y) * width + (x & ~1)) * 2;
    return {frame[at], frame[at + 1], frame[at + 3]};
}

} // namespace

// All four corners must be magenta, and fewer than half of the samples inside may be black, so a
// magenta frame around a dark picture fails. The frame must have the size of the attached camera,
// because the bytes are indexed without a check.
bool UvcWatch::showsTheAiPicture(const std::vector<std::uint8_t>& frame) const {
    const int w = width(), h = height();
    for (const auto& [x, y] : {std::pair{4, 4}, {w - 6, 4}, {4, h - 5}, {w - 6, h - 5}})
        if (!magenta(pixelPair(frame, w, x, y)))
            return false;
    int dark = 0, inside = 0;
    for (int y = h / 8; y < h - h / 8; y += 8)
        for (int x = w / 8; x < w - w / 8; x += 8, ++inside)
            dark += black(pixelPair(frame, w, x, y)) ? 1 : 0;
    return dark < inside / 2;
}

// Samples every fourth pixel of every fourth row; one sample outside the black range is enough to
// say no.
bool UvcWatch::isBlack(const std::vector<std::uint8_t>& frame) const {
    const int w = width(), h = height();
    for (int y = 0; y < h; y += 4)
        for (int x = 0; x < w; x += 4)
            if (!black(pixelPair(frame, w, x, y)))
                return false;
    return true;
}
