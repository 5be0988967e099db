/*
 * Shrinks and re-encodes a picked picture in one pass, and a step that cannot go on ends the work
 * with its own Failure. encodeReference settles the format from the first bytes, reads the size
 * from the header and only then lets decode produce pixels. decode chooses between Qt's reader and
 * the separate scaled decoders. Both ways share one QFile, so its read position matters.
 */
#include "controller/reference_image.h"

#include "controller/reference_slots.h"
#include "controller/scaled_decoders.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

namespace reference_image {

namespace {

constexpr qsizetype kHeadBytes = 29;      // up to the interlace method of a PNG's header
constexpr qsizetype kPngInterlaceAt = 28; // signature 8, chunk length 4, "IHDR" 4, header fields 12
constexpr qsizetype kSniffBytes = 12;

// Qt's JPEG reader decodes at a reduced scale, its PNG reader row by row, but only for a picture that is
// not interlaced; its WebP reader cannot scale at all and would hold the whole picture.
bool readerScalesWhileDecoding(const QByteArray& format, const QByteArray& head) {
    // Index 28 is the 29th byte, so a head cut shorter than that counts as not scalable here and
    // takes the whole-file path.
    if (format == "png")
        return head.size() > kPngInterlaceAt && head.at(kPngInterlaceAt) == 0;
    return format == "jpeg";
}

QSize fittedSize(const QSize& size) {
    const int side = reference_slots::kMaxSide;
    if (size.width() <= side && size.height() <= side)
        return size;
    // 4000 x 3000 becomes 2048 x 1536. A very thin 16000 x 2 would become 2048 x 0, an empty
    // target, so each side is raised to at least 1.
    const QSize fitted = size.scaled(side, side, Qt::KeepAspectRatio);
    return {qMax(1, fitted.width()), qMax(1, fitted.height())};
}

QImage decode(QFile& file, QImageReader& reader, const QByteArray& format, const QByteArray& head,
              const QSize& target) {
    if (target == reader.size())
        return reader.read();
    if (readerScalesWhileDecoding(format, head)) {
        reader.setScaledSize(target);
        return reader.read();
    }
    // The reader has already moved the file while reading the header, and the scaled decoders need
    // the bytes from the start.
    if (!file.seek(0))
        return {};
    const QByteArray bytes = file.readAll();
    return format == "png" ? decodePngScaled(bytes, target) : decodeWebpScaled(bytes, target);
}

QByteArray encodeJpeg(const QImage& image) {
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    if (!buffer.open(QIODevice::WriteOnly))
        return {};
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(kQuality);
    // A failed write may leave part of a JPEG in the buffer, so an empty array is returned
    // instead.
    return writer.write(image) ? jpeg : QByteArray();
}

} // namespace

Outcome encodeReference(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > reference_slots::kMaxFileBytes)
        return {Failure::Unreadable, {}};
    // peek leaves the position at 0, where the reader must begin.
    const QByteArray head = file.peek(kHeadBytes);
    const QByteArray format = reference_slots::sniffImageFormat(head.left(kSniffBytes));
    if (format.isEmpty())
        return {Failure::UnknownFormat, {}};
    QImageReader reader(&file, format);
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    // A size with a zero side is still valid for QSize, hence the extra isEmpty test.
    if (!size.isValid() || size.isEmpty() || size.width() > kMaxSourceSide || size.height() > kMaxSourceSide)
        return {Failure::BadSize, {}};
    // The fitted size is worked out before the turn; as the limit is a square, a picture turned by
    // 90 degrees still fits.
    reader.setAutoTransform(true);
    const QImage image = decode(file, reader, format, head, fittedSize(size));
    if (image.isNull())
        return {Failure::Undecodable, {}};
    QByteArray jpeg = encodeJpeg(image);
    if (jpeg.isEmpty())
        return {Failure::EncodingFailed, {}};
    return {Failure::None, std::move(jpeg)};
}

} // namespace reference_image
