#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

// Decoders that write a picture straight into a smaller one, for the formats whose Qt reader would
// otherwise hold the whole full-size picture (an interlaced PNG, any WebP). Both return a null image when
// the bytes do not decode.

// Decodes row by row and adds every pixel to the target pixel it falls in (an area average); an
// interlaced picture's seven passes are placed by their offsets. Only the target is ever held.
[[nodiscard]] QImage decodePngScaled(const QByteArray& bytes, const QSize& target);

// Lets the WebP decoder scale while it decodes. A lossless picture (or a lossy one's alpha plane) is
// decoded whole by the library, so one whose full size would pass the image reader's allocation limit is
// refused instead.
[[nodiscard]] QImage decodeWebpScaled(const QByteArray& bytes, const QSize& target);
