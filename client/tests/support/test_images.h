#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <functional>

// Image files the reference tests make themselves.
namespace test_images {

// The colour of pixel (x, y) of a generated picture.
using Pixel = std::function<QRgb(int x, int y)>;

// Writes an 8-bit RGB PNG row by row (Adam7-interlaced when asked), so a picture of any size is made
// without holding it; rows with the same colours compress to almost nothing.
bool writePng(const QString& path, int width, int height, bool interlaced, const Pixel& pixel);

// The picture encoded by Qt's writer of that format ("png", "jpeg", "webp") at the given quality.
[[nodiscard]] QByteArray encoded(const QImage& image, const char* format, int quality = -1);

// JPEG bytes with an Exif orientation (1 to 8) placed right after the start-of-image marker.
[[nodiscard]] QByteArray withExifOrientation(const QByteArray& jpeg, int orientation);

// A JPEG of one colour; different colours give different images.
[[nodiscard]] QByteArray solidJpeg(QColor colour, QSize size = {16, 16});

bool writeFile(const QString& path, const QByteArray& bytes);

} // namespace test_images
