/*
 * Checks the QR image provider from the outside: text goes in as a percent-encoded id, and the
 * image is read back by a separate decoder or examined pixel by pixel. The round trip proves that
 * a payment text survives exactly, while the pixel tests cover the layout, text that does not fit
 * and an embedded NUL. The zbarimg program must be installed.
 */
#include "native/qr_image_provider.h"
#include "support/test_environment.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

// Decodes a QR code image with zbarimg, a decoder independent of the encoder.
QString decodeWithZbar(const QImage& image, const QTemporaryDir& folder) {
    // The folder belongs to the caller and must outlive the decoder's run.
    const QString path = folder.filePath(QStringLiteral("qr.png"));
    if (!image.save(path))
        return QStringLiteral("<not saved>");
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), path});
    // Covers a program that does not start, one that takes over ten seconds and an image without a
    // code. The returned marker text then shows up in the caller's failed comparison.
    if (!zbar.waitForFinished(10000) || zbar.exitCode() != 0)
        return QStringLiteral("<no code found>");
    QByteArray output = zbar.readAllStandardOutput();
    // Only the one line feed that zbarimg adds is removed, so a line feed ending the text itself
    // would remain.
    if (output.endsWith('\n'))
        output.chop(1);
    return QString::fromUtf8(output);
}

bool isAllWhite(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}

} // namespace

class QrImageTest : public QObject {
    Q_OBJECT

public:
    static void initMain() { isolateUserFolders(); }

private slots:
    void initTestCase() {
        // When `initTestCase` fails, Qt Test runs none of the test functions.
        QVERIFY2(!QStandardPaths::findExecutable("zbarimg").isEmpty(), "zbar-tools is missing");
    }

    void paymentTextsDecodeToExactlyThatText_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("cashier link") << QStringLiteral(
            "https://qr.example-pay.com/bax03431?order=ZT20260301-0001&amount=128.00&sign=a%2Fb%2Bc");
        QTest::newRow("wallet address") << QStringLiteral("TQn9Y2khEsLJW1ChVWFMSMeRDow5KcbLSE");
        QTest::newRow("numeric") << QStringLiteral("0123456789012345678901234567890");
        QTest::newRow("UTF-8 text") << QStringLiteral("订单 ZT-2026 支付 128.00 元");
    }

    void paymentTextsDecodeToExactlyThatText() {
        QFETCH(QString, text);
        QrImageProvider provider;
        QSize size;
        // The id is decoded once: "%2F" in the cashier link is sent as "%252F" and must come back
        // as "%2F". The requested 64 x 64 is ignored in favour of 512 x 512.
        const QImage image =
            provider.requestImage(QString::fromLatin1(QUrl::toPercentEncoding(text)), &size, QSize(64, 64));
        QCOMPARE(size, QSize(512, 512));
        QCOMPARE(image.size(), QSize(512, 512));
        QTemporaryDir folder;
        QCOMPARE(decodeWithZbar(image, folder), text);
    }

    void emptyTextGivesTheSmallestCode() {
        QrImageProvider provider;
        const QImage image = provider.requestImage(QString(), nullptr, QSize());
        // Version 1 is 21 modules: 512 / 29 = 17 pixels each, offset (512 - 357) / 2 = 77.
        QCOMPARE(image.pixel(77, 77), qRgb(0, 0, 0));           // finder pattern corner
        QCOMPARE(image.pixel(76, 76), qRgb(255, 255, 255));     // quiet zone
        // The code spans pixels 77 to 433, so 434 is the first white one to its right.
        QCOMPARE(image.pixel(77 + 357 - 1, 77), qRgb(0, 0, 0)); // top-right finder
        QCOMPARE(image.pixel(77 + 357, 77), qRgb(255, 255, 255));
    }

    void textTooLongGivesAWhiteImage() {
        QrImageProvider provider;
        QSize size;
        // The largest QR code holds 2953 bytes, and lowercase letters need byte mode, so 5000
        // cannot fit.
        const QImage image = provider.requestImage(QString(5000, QLatin1Char('x')), &size, QSize());
        QCOMPARE(size, QSize(512, 512));
        QVERIFY(isAllWhite(image));
    }

    void textWithNulIsNotCutShort() {
        QrImageProvider provider;
        // "%00" decodes to a NUL between a and b. Treating the text as a C string would stop there
        // and draw the same image as "a".
        const QImage withNul = provider.requestImage(QStringLiteral("a%00b"), nullptr, QSize());
        const QImage cut = provider.requestImage(QStringLiteral("a"), nullptr, QSize());
        QVERIFY(withNul != cut);
    }
};

QTEST_MAIN(QrImageTest)
#include "qr_image_test.moc"
