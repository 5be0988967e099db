#include "native/qr_image_provider.h"

#include <QUrl>
#include <qrcodegen.hpp>
#include <stdexcept>
#include <vector>

namespace {

// Encodes the bytes as text; a text holding NUL cannot go through the C-string interface without being
// cut short, so it is encoded as one byte segment instead.
qrcodegen::QrCode encode(const QByteArray& text) {
    if (!text.contains('\0'))
        return qrcodegen::QrCode::encodeText(text.constData(), qrcodegen::QrCode::Ecc::MEDIUM);
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    return qrcodegen::QrCode::encodeSegments({qrcodegen::QrSegment::makeBytes(bytes)},
                                             qrcodegen::QrCode::Ecc::MEDIUM);
}

} // namespace

QrImageProvider::QrImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage QrImageProvider::requestImage(const QString& id, QSize* size, const QSize& /*requestedSize*/) {
    QImage image(imageSide, imageSide, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (size)
        *size = image.size();

    const QByteArray text = QByteArray::fromPercentEncoding(id.toUtf8());
    try {
        const qrcodegen::QrCode code = encode(text);
        const int modules = code.getSize();
        // At least four modules of quiet zone on every side.
        const int moduleSide = imageSide / (modules + 8);
        const int offset = (imageSide - moduleSide * modules) / 2;
        for (int row = 0; row < modules; ++row)
            for (int column = 0; column < modules; ++column)
                if (code.getModule(column, row))
                    for (int y = 0; y < moduleSide; ++y) {
                        auto* line = reinterpret_cast<QRgb*>(image.scanLine(offset + moduleSide * row + y));
                        std::fill_n(line + offset + moduleSide * column, moduleSide, qRgb(0, 0, 0));
                    }
    } catch (const std::exception&) {
        // Too long for any QR code: the white image says nothing rather than something wrong.
    }
    return image;
}
