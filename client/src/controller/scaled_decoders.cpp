/*
 * Decodes PNG and WebP bytes straight into an RGBA image of the target size. PNG rows are read one
 * at a time and added to per-pixel sums in AreaAccumulator, which divides them into averages at
 * the end, so the full-size picture is never held, not even for an interlaced file. WebP scaling
 * is left to libwebp, which writes into the QImage's own memory. Both functions return a null
 * image when decoding fails.
 */
#include "controller/scaled_decoders.h"

#include <QImageReader>
#include <cstring>
#include <memory>
#include <png.h>
#include <vector>
#include <webp/decode.h>

namespace {

constexpr int kRgba = 4;

// Sums of the source pixels that fall into each target pixel.
class AreaAccumulator {
public:
    // The target must be at least 1 by 1, since the first source column and row are counted into
    // index 0. The column and row tables are worked out once here, so addRow only looks them up.
    AreaAccumulator(QSize source, QSize target)
        : m_target(target)
        , m_columnOf(static_cast<size_t>(source.width()))
        , m_rowOf(static_cast<size_t>(source.height()))
        , m_columnCount(static_cast<size_t>(target.width()))
        , m_rowCount(static_cast<size_t>(target.height()))
        , m_sums(static_cast<size_t>(target.width()) * static_cast<size_t>(target.height()) * kRgba) {
        map(source.width(), target.width(), m_columnOf, m_columnCount);
        map(source.height(), target.height(), m_rowOf, m_rowCount);
    }

    // `count` RGBA pixels of source row `y`, at the columns firstX, firstX + stepX, ...
    void addRow(int y, const quint8* pixels, int firstX, int stepX, int count) {
        // The cast comes first so that the index is multiplied as size_t and not as int.
        quint32* line = &m_sums[static_cast<size_t>(m_rowOf[y]) * m_target.width() * kRgba];
        for (int i = 0; i < count; ++i) {
            // Interlaced rows are spread out: with firstX 4 and stepX 8, pixel 2 of the row
            // belongs to source column 20.
            quint32* sum = line + static_cast<size_t>(m_columnOf[firstX + i * stepX]) * kRgba;
            for (int channel = 0; channel < kRgba; ++channel)
                sum[channel] += pixels[i * kRgba + channel];
        }
    }

    [[nodiscard]] QImage image() const {
        QImage out(m_target, QImage::Format_RGBA8888);
        if (out.isNull())
            return {};
        for (int y = 0; y < m_target.height(); ++y) {
            quint8* line = out.scanLine(y);
            const quint32* sums = &m_sums[static_cast<size_t>(y) * m_target.width() * kRgba];
            for (int x = 0; x < m_target.width() * kRgba; ++x) {
                // Columns and rows are mapped independently, so 3 source columns and 2 source rows
                // make 6 source pixels for this target pixel.
                const quint32 count = m_columnCount[x / kRgba] * m_rowCount[y];
                // Adding half the count rounds to the nearest value: a sum of 1000 over 6 pixels
                // gives 1003 / 6 = 167. A target pixel that no source pixel falls into, as when
                // the target is larger than the source, becomes 0.
                line[x] = static_cast<quint8>(count ? (sums[x] + count / 2) / count : 0);
            }
        }
        return out;
    }

private:
    static void map(int sourceLength, int targetLength, std::vector<int>& targetOf,
                    std::vector<quint32>& counts) {
        for (int i = 0; i < sourceLength; ++i) {
            // Going from 10 to 4 puts source positions 0-2 in target 0, 3-4 in 1, 5-7 in 2 and 8-9
            // in 3, so the counts are 3, 2, 3, 2. The result stays below targetLength because i is
            // below sourceLength; the 64-bit product keeps long sides from overflowing.
            targetOf[i] = static_cast<int>(static_cast<qint64>(i) * targetLength / sourceLength);
            ++counts[targetOf[i]];
        }
    }

    QSize m_target;
    std::vector<int> m_columnOf;
    std::vector<int> m_rowOf;
    std::vector<quint32> m_columnCount;
    std::vector<quint32> m_rowCount;
    // One sum holds up to 16,843,009 source pixels of value 255 before 32 bits overflow.
    std::vector<quint32> m_sums;
};

// Everything the PNG decoding changes lives here, on the heap: libpng leaves a failed decoding by a long
// jump back into decodePngRows, past nothing that needs destroying.
struct PngDecoding {
    // Borrowed from the caller of decodePngScaled, which keeps it alive for the whole decoding.
    const QByteArray* bytes = nullptr;
    qsizetype offset = 0;
    QSize target;
    std::vector<quint8> row;
    std::unique_ptr<AreaAccumulator> area;
};

void readPngBytes(png_structp png, png_bytep out, size_t length) {
    auto* decoding = static_cast<PngDecoding*>(png_get_io_ptr(png));
    // Compared with what is left, so the copy stays inside the buffer. png_error does not return;
    // it ends in failPng.
    if (static_cast<qsizetype>(length) > decoding->bytes->size() - decoding->offset)
        png_error(png, "truncated");
    std::memcpy(out, decoding->bytes->constData() + decoding->offset, length);
    decoding->offset += static_cast<qsizetype>(length);
}

// libpng requires an error handler that never returns. The jump lands at the setjmp in
// decodePngRows, which then returns false.
void failPng(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

// Replaces libpng's default handler, which prints warnings to stderr.
void ignorePngWarning(png_structp, png_const_charp) {}

// Every pixel as 8-bit RGBA, whatever the stored colour type and depth.
void requestRgba(png_structp png, png_infop info) {
    // Turns palette colours into RGB, widens small grey depths to 8 bits and makes a tRNS chunk an
    // alpha channel.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    // An opaque alpha is added only where neither the colour type nor a tRNS chunk supplies one,
    // so each pixel has exactly the four bytes addRow steps by.
    if (!(png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    // Must follow the requests above: the row size read afterwards then describes the converted
    // RGBA row.
    png_read_update_info(png, info);
}

// Without interlace handling libpng hands out each pass as a picture of its own.
bool decodePngRows(png_structp png, png_infop info, PngDecoding& decoding) {
    // Has to come before the reading calls, since an error in any of them jumps back here. A local
    // object with a destructor must not be alive across those calls.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, &decoding, readPngBytes);
    png_read_info(png, info);
    requestRgba(png, info);
    const auto width = static_cast<int>(png_get_image_width(png, info));
    const auto height = static_cast<int>(png_get_image_height(png, info));
    const bool interlaced = png_get_interlace_type(png, info) == PNG_INTERLACE_ADAM7;
    // Sized for a full-width row; the rows of an interlace pass are no longer than that.
    decoding.row.resize(png_get_rowbytes(png, info));
    decoding.area = std::make_unique<AreaAccumulator>(QSize(width, height), decoding.target);
    const int passes = interlaced ? PNG_INTERLACE_ADAM7_PASSES : 1;
    for (int pass = 0; pass < passes; ++pass) {
        const int columns = interlaced ? static_cast<int>(PNG_PASS_COLS(width, pass)) : width;
        const int rows = interlaced ? static_cast<int>(PNG_PASS_ROWS(height, pass)) : height;
        // For example, an image 4 pixels wide has no columns in pass 1, which begins at column 4.
        if (columns == 0 || rows == 0)
            continue; // libpng skips an empty pass
        const int firstX = interlaced ? PNG_PASS_START_COL(pass) : 0;
        const int stepX = interlaced ? PNG_PASS_COL_OFFSET(pass) : 1;
        for (int row = 0; row < rows; ++row) {
            png_read_row(png, decoding.row.data(), nullptr);
            // Finds the row in the whole picture: row 1 of pass 2, which starts at row 4 and steps
            // by 8, is source row 12.
            const int y = interlaced ? static_cast<int>(PNG_ROW_FROM_PASS_ROW(row, pass)) : row;
            decoding.area->addRow(y, decoding.row.data(), firstX, stepX, columns);
        }
    }
    return true;
}

} // namespace

QImage decodePngScaled(const QByteArray& bytes, const QSize& target) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, failPng, ignorePngWarning);
    if (!png)
        return {};
    png_infop info = png_create_info_struct(png);
    auto decoding = std::make_unique<PngDecoding>();
    decoding->bytes = &bytes;
    decoding->target = target;
    // `area` is sure to exist only when this is true. Failure comes back as a plain return, so the
    // libpng structures are released on either path.
    const bool decoded = info && decodePngRows(png, info, *decoding);
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return decoded ? decoding->area->image() : QImage();
}

QImage decodeWebpScaled(const QByteArray& bytes, const QSize& target) {
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config))
        return {};
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
    const auto size = static_cast<size_t>(bytes.size());
    // Also fills config.input, which the size estimate below reads. Animations are refused because
    // WebPDecode handles still pictures only.
    if (WebPGetFeatures(data, size, &config.input) != VP8_STATUS_OK || config.input.has_animation)
        return {};
    const qint64 pixels = static_cast<qint64>(config.input.width) * config.input.height;
    // Format 2 is lossless, which libwebp decodes whole at 4 bytes a pixel before scaling; a lossy
    // picture with alpha needs its whole alpha plane, 1 byte a pixel. At 8000 by 5000 that is
    // 160,000,000 or 40,000,000 bytes, so with a limit of 128 MB the first is refused and the
    // second goes on.
    const qint64 wholeBytes = config.input.format == 2 ? pixels * kRgba : config.input.has_alpha ? pixels : 0;
    if (wholeBytes > static_cast<qint64>(QImageReader::allocationLimit()) * 1024 * 1024)
        return {};
    QImage out(target, QImage::Format_RGBA8888);
    if (out.isNull())
        return {};
    config.options.use_scaling = 1;
    config.options.scaled_width = target.width();
    config.options.scaled_height = target.height();
    config.output.colorspace = MODE_RGBA;
    // libwebp writes directly into the pixels of `out`, which must stay alive and unshared until
    // WebPDecode returns. The stride is the QImage's own, so any padding at the row ends is
    // respected.
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = out.bits();
    config.output.u.RGBA.stride = static_cast<int>(out.bytesPerLine());
    config.output.u.RGBA.size = static_cast<size_t>(out.sizeInBytes());
    const VP8StatusCode status = WebPDecode(data, size, &config);
    // Frees only what libwebp allocated itself; the external pixels still belong to `out`.
    WebPFreeDecBuffer(&config.output);
    // A decoding that stops midway may have filled part of `out`, so the image is handed over only
    // on full success.
    return status == VP8_STATUS_OK ? out : QImage();
}
