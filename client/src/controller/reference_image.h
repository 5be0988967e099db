#pragma once

#include <QByteArray>
#include <QString>

// Turns an image file the user chose into the JPEG a reference slot holds: PNG, JPEG or WebP of at most
// 20 MiB and 16000 x 16000 pixels, its stored orientation applied, scaled to fit 2048 x 2048 while it is
// decoded (the full-size picture is never held), re-encoded as JPEG of quality 88.
namespace reference_image {

inline constexpr int kMaxSourceSide = 16000;
inline constexpr int kQuality = 88;

enum class Failure {
    None,
    Unreadable,    // does not open, or larger than 20 MiB
    UnknownFormat, // not a PNG, JPEG or WebP by its first bytes
    BadSize,       // no valid size in its header, or a side above 16000
    Undecodable,   // the picture does not decode
    EncodingFailed // the JPEG could not be written
};

struct Outcome {
    Failure failure = Failure::None;
    QByteArray jpeg;
};

[[nodiscard]] Outcome encodeReference(const QString& path);

} // namespace reference_image
