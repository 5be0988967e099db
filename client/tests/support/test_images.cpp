/*
 * Produces image files and bytes for tests. writePng() builds the format by hand and asks for one
 * pixel at a time, so a very large picture never has to exist in memory as a whole; its rows pass
 * through a compressor that writes chunks as it goes. The smaller helpers use Qt's encoders and
 * can add an orientation tag to a finished JPEG.
 */
#include "support/test_images.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QtEndian>
#include <array>
#include <zlib.h>

namespace test_images {

namespace {

// The first column and row of an interlace pass and the steps between its pixels.
struct Pass {
    int x0, y0, dx, dy;
};
constexpr std::array<Pass, 7> kAdam7{
    {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}};

QByteArray bigEndian(quint32 value) {
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

void writeChunk(QFile& file, const char* type, const QByteArray& data) {
    // The checksum covers type and data but not the length, so these two are joined first.
    const QByteArray typed = QByteArray(type) + data;
    file.write(bigEndian(quint32(data.size())));
    file.write(typed);
    file.write(
        bigEndian(quint32(crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), uInt(typed.size())))));
}

// Deflates rows into IDAT chunks of about 1 MiB.
class IdatWriter {
public:
    explicit IdatWriter(QFile& file)
        : m_file(file) {
        deflateInit(&m_stream, 1);
    }
    ~IdatWriter() { deflateEnd(&m_stream); }

    void add(const QByteArray& row) { run(row, Z_NO_FLUSH); }
    void finish() {
        run({}, Z_FINISH);
        if (!m_pending.isEmpty())
            writeChunk(m_file, "IDAT", m_pending);
    }

private:
    // Compresses one piece of input completely before it returns, so the caller's row may go away
    // afterwards. Output gathers in m_pending and leaves as a chunk once it reaches 1 MiB;
    // finish() writes the remainder.
    void run(const QByteArray& input, int flush) {
        m_stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.constData()));
        m_stream.avail_in = uInt(input.size());
        std::array<char, 65536> out{};
        int result = Z_OK;
        do {
            m_stream.next_out = reinterpret_cast<Bytef*>(out.data());
            m_stream.avail_out = uInt(out.size());
            result = deflate(&m_stream, flush);
            m_pending.append(out.data(), qsizetype(out.size() - m_stream.avail_out));
        } while (m_stream.avail_out == 0 || (flush == Z_FINISH && result == Z_OK));
        if (m_pending.size() >= (1 << 20)) {
            writeChunk(m_file, "IDAT", m_pending);
            m_pending.clear();
        }
    }

    QFile& m_file;
    z_stream m_stream{};
    QByteArray m_pending;
};

} // namespace

bool writePng(const QString& path, int width, int height, bool interlaced, const Pixel& pixel) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("\x89PNG\r\n\x1a\n", 8);
    QByteArray header = bigEndian(quint32(width)) + bigEndian(quint32(height));
    // 8 bits per channel, colour type 2 (RGB without alpha), the standard compression and filter
    // methods, then the interlace flag.
    header.append(char(8)).append(char(2)).append(char(0)).append(char(0)).append(char(interlaced ? 1 : 0));
    writeChunk(file, "IHDR", header);
    IdatWriter idat(file);
    // Without interlacing, a single pass with steps of 1 visits each pixel in order.
    const QList<Pass> passes =
        interlaced ? QList<Pass>(kAdam7.begin(), kAdam7.end()) : QList<Pass>{{0, 0, 1, 1}};
    for (const Pass& pass : passes) {
        // In a 4 x 4 interlaced picture the second pass starts at x = 4 and is skipped; otherwise
        // it would add rows holding nothing but a filter byte.
        if (pass.x0 >= width || pass.y0 >= height)
            continue; // an empty pass has no rows
        for (int y = pass.y0; y < height; y += pass.dy) {
            QByteArray row(1, '\0'); // filter: none
            for (int x = pass.x0; x < width; x += pass.dx) {
                const QRgb rgb = pixel(x, y);
                row.append(char(qRed(rgb))).append(char(qGreen(rgb))).append(char(qBlue(rgb)));
            }
            idat.add(row);
        }
    }
    // Must come before IEND, because the compressor still holds data until then.
    idat.finish();
    writeChunk(file, "IEND", {});
    return file.error() == QFile::NoError;
}

QByteArray encoded(const QImage& image, const char* format, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    return writer.write(image) ? bytes : QByteArray();
}

QByteArray withExifOrientation(const QByteArray& jpeg, int orientation) {
    // "Exif\0\0", a little-endian TIFF header and one IFD entry: Orientation (0x0112), SHORT, 1 value.
    QByteArray exif("Exif\0\0II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0", 24);
    // The value fills the low two bytes of a four-byte field, and four zero bytes say that no
    // further directory follows.
    exif.append(char(orientation)).append(char(0)).append(2, '\0').append(4, '\0');
    QByteArray segment("\xff\xe1", 2);
    // The segment length is big-endian and counts its own two bytes: 32 bytes of Exif data give
    // 34, written as 00 22.
    segment.append(char((exif.size() + 2) >> 8)).append(char((exif.size() + 2) & 0xff)).append(exif);
    // The segment goes straight after the two-byte start marker, so `jpeg` must begin with that
    // marker.
    return jpeg.left(2) + segment + jpeg.mid(2);
}

QByteArray solidJpeg(QColor colour, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return encoded(image, "jpeg", 90);
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A short write counts as failure too; an existing file is replaced.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace test_images
