#pragma once

#include <QQuickImageProvider>

// "image://qr/" + percent-encoded text: a 512 x 512 QR code of the text (medium error correction) for
// payment and wallet addresses. A text too long for a QR code gives a plain white image.
class QrImageProvider : public QQuickImageProvider {
public:
    QrImageProvider();

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

    static constexpr int imageSide = 512;
};
