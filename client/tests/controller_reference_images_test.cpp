// Choosing a reference image file, with files the test makes: the size, format and header checks, the
// orientation, the scaling to 2048 x 2048 while decoding, the slot files of the account's folder, and the
// two 16000 x 16000 PNGs (plain and interlaced) loaded in a child process whose peak memory is measured.

#include "controller/reference_slots.h"
#include "controller/reference_upload_cache.h"
#include "support/controller_rig.h"
#include "support/test_images.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// 20 x 1024 x 1024 bytes, the largest file accepted: the rows below try exactly this size and one
// byte more.
constexpr qint64 kLimit = 20971520;
// The owner's, group's and others' permission bits (Qt's "user" bits repeat the owner's).
constexpr int kModeBits = 0x7077;

// Red and blue above, green and white below. Four different colours make a turned or mirrored
// picture stand out. With an odd size the middle pixel belongs to the right or lower half: for a
// width of 37 the right half starts at x = 18.
QRgb quadrant(int x, int y, int width, int height) {
    const bool right = x >= width / 2;
    const bool bottom = y >= height / 2;
    return !bottom ? (right ? qRgb(0, 0, 255) : qRgb(255, 0, 0))
                   : (right ? qRgb(255, 255, 255) : qRgb(0, 160, 0));
}

// The colour of the picture's four quadrants, checked at their centres.
bool hasQuadrants(const QImage& image) {
    // Sampling at the quadrant centres stays clear of the edges, where scaling and JPEG
    // compression blend the colours. Each channel may be off by up to 39, so the green's 160
    // passes from 121 to 199. In a 2048 x 512 picture the first sample is at (512, 128).
    const int w = image.width();
    const int h = image.height();
    const auto near = [&](int x, int y) {
        const QRgb want = quadrant(x, y, w, h);
        const QRgb got = image.pixel(x, y);
        return qAbs(qRed(got) - qRed(want)) < 40 && qAbs(qGreen(got) - qGreen(want)) < 40 &&
               qAbs(qBlue(got) - qBlue(want)) < 40;
    };
    return near(w / 4, h / 4) && near(3 * w / 4, h / 4) && near(w / 4, 3 * h / 4) &&
           near(3 * w / 4, 3 * h / 4);
}

QImage quadrants(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, quadrant(x, y, width, height));
    return image;
}

// A JPEG of exactly `size` bytes: a small picture followed by bytes after its end marker.
QByteArray paddedJpeg(qint64 size) {
    // A decoder stops at the end marker, so the zero bytes count only towards the file's size and
    // the picture still reads as 64 x 64. `size` must not be smaller than the encoded picture.
    QByteArray jpeg = test_images::encoded(quadrants(64, 64), "jpeg", 90);
    jpeg.append(QByteArray(size - jpeg.size(), '\0'));
    return jpeg;
}

} // namespace

class ControllerReferenceImagesTest : public QObject {
    Q_OBJECT

public:
    static void initMain() { ControllerRig::prepareApplication(); }

private slots:
    void init();
    void cleanup() { m_rig.reset(); }

    void chooseFile_data();
    void chooseFile();
    void cancelledDialogChangesNothing();
    void ignoredWhileBusyOrOutOfRange_data();
    void ignoredWhileBusyOrOutOfRange();
    void signedOutTheSaveFails();
    void accountsKeepTheirOwnSlots();
    void largePngDecodesScaledInLittleMemory_data();
    void largePngDecodesScaledInLittleMemory();

private:
    [[nodiscard]] ControllerTestAccess& access() { return m_rig->access(); }
    [[nodiscard]] QVariant state(const char* key) const { return m_rig->controller().state().value(key); }
    // Follows the account that is set at the moment, so a test that switches accounts has to keep
    // the earlier value itself.
    [[nodiscard]] QString folder() const { return m_rig->access().referenceCache().accountFolder(); }
    // Answers the file dialog with `path`, chooses it for `slot` and waits until it is taken in.
    void choose(int slot, const QString& path);
    // Makes the file of one table row in the temporary folder.
    QString makeFile(const QString& kind);

    std::unique_ptr<ControllerRig> m_rig;
    std::unique_ptr<QTemporaryDir> m_files;
};

void ControllerReferenceImagesTest::init() {
    m_rig = std::make_unique<ControllerRig>();
    QVERIFY(m_rig->makeReady());
    // Removes the folders of all accounts, not only the current one, and comes before setAccount()
    // so that the account starts without slot files.
    QVERIFY(QDir(access().referenceCache().baseFolder()).removeRecursively()); // no slots of earlier rows
    // Without an account the picture cannot be saved, as signedOutTheSaveFails() checks.
    access().referenceCache().setAccount(QStringLiteral("account-a"));
    m_files = std::make_unique<QTemporaryDir>();
}

// The answer has to be set before the call, because the dialog is asked for during it. The picture
// is prepared after chooseReference() returns, hence the wait; an ignored choice ends it at once.
// A failed QVERIFY here leaves only this helper, so the calling test runs on.
void ControllerReferenceImagesTest::choose(int slot, const QString& path) {
    m_rig->openFileAnswer = path;
    m_rig->controller().chooseReference(slot);
    QVERIFY(QTest::qWaitFor([&] { return !access().picturePreparing(); }, 120000));
}

// The row's name doubles as the file name, so most files have no image extension and the format
// has to be found from the contents. An empty result means that writing failed or the kind is
// unknown; passed to choose(), it would act as a cancelled dialog.
QString ControllerReferenceImagesTest::makeFile(const QString& kind) {
    const QString path = m_files->filePath(kind);
    const auto write = [&](const QByteArray& bytes) {
        return test_images::writeFile(path, bytes) ? path : QString();
    };
    // Gives writePng() a colour for each coordinate, so no QImage of the full size is needed. The
    // inner lambda copies w and h because it outlives the call that made it.
    const auto pattern = [](int w, int h) { return [w, h](int x, int y) { return quadrant(x, y, w, h); }; };
    if (kind == "png")
        return write(test_images::encoded(quadrants(300, 200), "png"));
    if (kind == "png 4096x1024")
        return test_images::writePng(path, 4096, 1024, false, pattern(4096, 1024)) ? path : QString();
    if (kind == "interlaced png 3000x2400")
        return test_images::writePng(path, 3000, 2400, true, pattern(3000, 2400)) ? path : QString();
    if (kind == "interlaced png 37x23")
        return test_images::writePng(path, 37, 23, true, pattern(37, 23)) ? path : QString();
    // The last character of the kind is the EXIF orientation: "jpeg orientation 6" gives 6.
    if (kind.startsWith("jpeg orientation")) {
        const QByteArray jpeg = test_images::encoded(quadrants(400, 200), "jpeg", 95);
        return write(test_images::withExifOrientation(jpeg, kind.back().digitValue()));
    }
    if (kind == "jpeg 2400x4800")
        return write(test_images::encoded(quadrants(2400, 4800), "jpeg", 90));
    if (kind == "webp")
        return write(test_images::encoded(quadrants(320, 240), "webp", 80));
    if (kind == "webp 3000x1500")
        return write(test_images::encoded(quadrants(3000, 1500), "webp", 80));
    // Qt's WebP writer switches to lossless compression at quality 100.
    if (kind == "lossless webp 2600x2600")
        return write(test_images::encoded(quadrants(2600, 2600), "webp", 100));
    // The name ends in .png but the contents are text, so accepting files by their extension would
    // let this one through.
    if (kind == "text renamed .png")
        return write("just some text, not a picture at all\n");
    if (kind == "exactly 20 MiB")
        return write(paddedJpeg(kLimit));
    if (kind == "20 MiB + 1")
        return write(paddedJpeg(kLimit + 1));
    if (kind == "png 16001x1")
        return test_images::writePng(path, 16001, 1, false, pattern(16001, 1)) ? path : QString();
    if (kind == "png 1x16001")
        return test_images::writePng(path, 1, 16001, false, pattern(1, 16001)) ? path : QString();
    // 16000 is the longest side accepted; the two kinds above exceed it by one pixel, one in each
    // direction.
    if (kind == "png 16000x2")
        return test_images::writePng(path, 16000, 2, false, pattern(16000, 2)) ? path : QString();
    if (kind == "truncated png") {
        // The first half keeps the header intact, so the size check passes and the failure comes
        // only from decoding the pixels.
        const QByteArray png = test_images::encoded(quadrants(300, 200), "png");
        return write(png.left(png.size() / 2));
    }
    if (kind == "png with a zero width") {
        QByteArray png = test_images::encoded(quadrants(30, 20), "png");
        // The width is the four bytes from offset 16 of a PNG: 8 bytes of signature, 4 of chunk
        // length and 4 of chunk type come before it.
        png.replace(16, 4, QByteArray(4, '\0'));
        return write(png);
    }
    // The path is returned without a file being made there.
    if (kind == "missing")
        return path;
    return {};
}

// Pictures longer than 2048 on a side shrink to fit and keep their proportions; smaller ones are
// not enlarged. For 3000 x 2400 the height becomes 2400 x 2048 / 3000 = 1638.4, stored as 1638.
void ControllerReferenceImagesTest::chooseFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("status"); // empty: stored
    QTest::addColumn<QSize>("size");     // of the stored JPEG
    QTest::addColumn<bool>("quadrants"); // the picture's quadrants kept their places
    const QString tooLarge = QStringLiteral("图片无法读取或超过 20 MB");
    const QString badSize = QStringLiteral("图片尺寸无效或过大");
    QTest::newRow("PNG") << "png"
                         << "" << QSize(300, 200) << true;
    QTest::newRow("PNG above 2048, scaled by Qt's reader") << "png 4096x1024"
                                                           << "" << QSize(2048, 512) << true;
    QTest::newRow("interlaced PNG above 2048, scaled by pass") << "interlaced png 3000x2400"
                                                               << "" << QSize(2048, 1638) << true;
    QTest::newRow("small interlaced PNG") << "interlaced png 37x23"
                                          << "" << QSize(37, 23) << false;
    QTest::newRow("JPEG, orientation 1") << "jpeg orientation 1"
                                         << "" << QSize(400, 200) << true;
    // Orientation 6 swaps the sides, so 400 x 200 is stored as 200 x 400. The flag is false
    // because the quadrants have moved; the test checks them after turning the picture back.
    QTest::newRow("JPEG, orientation 6: turned right") << "jpeg orientation 6"
                                                       << "" << QSize(200, 400) << false;
    QTest::newRow("JPEG above 2048") << "jpeg 2400x4800"
                                     << "" << QSize(1024, 2048) << true;
    QTest::newRow("WebP") << "webp"
                          << "" << QSize(320, 240) << true;
    QTest::newRow("WebP above 2048, scaled by the decoder") << "webp 3000x1500"
                                                            << "" << QSize(2048, 1024) << true;
    QTest::newRow("lossless WebP above 2048") << "lossless webp 2600x2600"
                                              << "" << QSize(2048, 2048) << true;
    // The scaled height would be 2 x 2048 / 16000 = 0.256, which must end up as 1 and not 0, or
    // there would be no picture left.
    QTest::newRow("PNG of 16000 x 2") << "png 16000x2"
                                      << "" << QSize(2048, 1) << false;
    QTest::newRow("exactly 20 MiB") << "exactly 20 MiB"
                                    << "" << QSize(64, 64) << true;
    QTest::newRow("20 MiB + 1") << "20 MiB + 1" << tooLarge << QSize() << false;
    // A file that cannot be opened gets the same message as one that is too large.
    QTest::newRow("missing file") << "missing" << tooLarge << QSize() << false;
    QTest::newRow("text file renamed") << "text renamed .png"
                                       << "请选择 PNG、JPEG 或 WebP 图片" << QSize() << false;
    QTest::newRow("16001 wide") << "png 16001x1" << badSize << QSize() << false;
    QTest::newRow("16001 high") << "png 1x16001" << badSize << QSize() << false;
    QTest::newRow("zero width") << "png with a zero width" << badSize << QSize() << false;
    QTest::newRow("truncated PNG") << "truncated png"
                                   << "图片无法读取" << QSize() << false;
}

void ControllerReferenceImagesTest::chooseFile() {
    QFETCH(QString, kind);
    QFETCH(QString, status);
    QFETCH(QSize, size);
    QFETCH(bool, quadrants);
    const QString path = makeFile(kind);
    QVERIFY(!path.isEmpty());
    choose(2, path);
    QCOMPARE(state("status").toString(), status);
    QCOMPARE(state("nativeDialogOpen"), QVariant(false));
    const QString slotFile = folder() + "/slot2.jpg";
    // A refused file must leave nothing behind, neither a slot file nor a reference in memory.
    if (!status.isEmpty()) {
        QVERIFY(!QFile::exists(slotFile));
        QCOMPARE(access().references(), QStringList(4, QString()));
        return;
    }
    QFile stored(slotFile);
    QVERIFY(stored.open(QIODevice::ReadOnly));
    const QByteArray jpeg = stored.readAll();
    // Only the owner may read and write the file. The mask removes Qt's "user" bits, which would
    // make the comparison fail.
    QCOMPARE(stored.permissions() & kModeBits, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Whatever format was chosen, the slot holds a JPEG, recognised by its opening marker bytes.
    QVERIFY(jpeg.startsWith("\xff\xd8\xff"));
    const QImage image = QImage::fromData(jpeg, "jpeg");
    QCOMPARE(image.size(), size);
    if (quadrants)
        QVERIFY(hasQuadrants(image));
    // Turning the stored picture a quarter back to the left should restore the original layout,
    // which hasQuadrants() can then check.
    if (kind == "jpeg orientation 6") { // turned right: the top-left quadrant is now at the top right
        const QImage upright =
            QImage::fromData(test_images::encoded(image.transformed(QTransform().rotate(-90)), "png"));
        QVERIFY(hasQuadrants(upright));
    }
    // The reference in memory is built from the very bytes on disk. A difference would change the
    // image's hash, and with it the key of the upload cache, after the slots are loaded again.
    QCOMPARE(access().references().value(2), reference_slots::referenceDataUrl(jpeg));
    QCOMPARE(state("references").toList().value(2).toString(), reference_slots::referenceDataUrl(jpeg));
    QCOMPARE(state("referenceIndex"), QVariant(2));
    QCOMPARE(state("referenceError").toString(), QString());
    QFile selection(folder() + "/selection.json");
    QVERIFY(selection.open(QIODevice::ReadOnly));
    QCOMPARE(selection.permissions() & kModeBits, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QCOMPARE(QJsonDocument::fromJson(selection.readAll()).object(),
             (QJsonObject{{"version", 1}, {"selected", 2}}));
}

void ControllerReferenceImagesTest::cancelledDialogChangesNothing() {
    // A status set beforehand shows up any change, even a reset to the empty text that a
    // successful choice leaves.
    access().setState("status", "before");
    choose(1, QString());
    QCOMPARE(m_rig->openFileRequests.size(), 1);
    const auto request = m_rig->openFileRequests.first();
    QCOMPARE(request.caption, QStringLiteral("选择参考图片"));
    QCOMPARE(request.path, QString());
    QCOMPARE(request.filter, QStringLiteral("图片 (*.png *.jpg *.jpeg *.webp)"));
    QCOMPARE(state("status").toString(), QStringLiteral("before"));
    QCOMPARE(state("nativeDialogOpen"), QVariant(false));
    // init() removed the folder, so its absence shows that a cancelled choice does not even create
    // it.
    QVERIFY(!QDir(folder()).exists());
}

// There are four slots, 0 to 3, so 4 and -1 are the nearest indexes outside. The two busy rows use
// a valid slot, which leaves the flag as the only reason to ignore the call.
void ControllerReferenceImagesTest::ignoredWhileBusyOrOutOfRange_data() {
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("busy");
    QTest::newRow("slot 4") << 4 << "";
    QTest::newRow("slot -1") << -1 << "";
    QTest::newRow("a start prepares its reference") << 0 << "preparing";
    QTest::newRow("a switch is being sent") << 0 << "switching";
}

void ControllerReferenceImagesTest::ignoredWhileBusyOrOutOfRange() {
    QFETCH(int, slot);
    QFETCH(QString, busy);
    access().setReferencePreparing(busy == "preparing");
    access().setSwitchInFlight(busy == "switching");
    // A usable file is on offer, so a dialog opened by mistake would lead to a stored picture and
    // not look like a cancelled one.
    choose(slot, makeFile("png"));
    QVERIFY(m_rig->openFileRequests.isEmpty());
    QCOMPARE(state("status").toString(), QString());
}

void ControllerReferenceImagesTest::signedOutTheSaveFails() {
    // An empty account id stands for being signed out. The picture itself can be read, so the
    // error comes from the save, and the reference must not stay in memory either.
    access().referenceCache().setAccount(QString());
    choose(0, makeFile("png"));
    QCOMPARE(state("status").toString(), QStringLiteral("参考图保存失败，请检查本机存储空间后重试"));
    QCOMPARE(access().references(), QStringList(4, QString()));
}

void ControllerReferenceImagesTest::accountsKeepTheirOwnSlots() {
    choose(0, makeFile("png"));
    const QString folderA = folder();
    QVERIFY(reference_slots::loadReferenceSlots(folderA).references.value(0).startsWith(
        "data:image/jpeg;base64,"));

    access().referenceCache().setAccount(QStringLiteral("account-b"));
    const QString folderB = folder();
    QVERIFY(folderA != folderB);
    for (const QString& accountFolder : {folderA, folderB}) {
        QCOMPARE(QFileInfo(accountFolder).path(), access().referenceCache().baseFolder());
        // The folder's name is 64 lower-case hexadecimal digits, so the account id does not appear
        // in it as written.
        QVERIFY(QFileInfo(accountFolder).fileName().contains(QRegularExpression("^[0-9a-f]{64}$")));
    }
    QVERIFY(access().referenceCache().baseFolder().endsWith("/references-v1"));
    QCOMPARE(reference_slots::loadReferenceSlots(folderB).references, QStringList(4, QString()));
    choose(1, makeFile("webp"));
    // Account B's choice of slot 1 must change neither the files nor the selection of account A,
    // which still points to slot 0.
    QCOMPARE(reference_slots::loadReferenceSlots(folderA).references.value(1), QString());
    QCOMPARE(reference_slots::loadReferenceSlots(folderA).selected, 0);

    // The same account id gives the same folder every time.
    access().referenceCache().setAccount(QStringLiteral("account-a"));
    QCOMPARE(folder(), folderA);
}

void ControllerReferenceImagesTest::largePngDecodesScaledInLittleMemory_data() {
    QTest::addColumn<bool>("interlaced");
    QTest::newRow("plain") << false;
    QTest::newRow("interlaced") << true;
}

void ControllerReferenceImagesTest::largePngDecodesScaledInLittleMemory() {
    QFETCH(bool, interlaced);
    constexpr int kSide = 16000;
    const QString path = m_files->filePath("large.png");
    QVERIFY(test_images::writePng(path, kSide, kSide, interlaced,
                                  [](int x, int y) { return quadrant(x, y, kSide, kSide); }));
    // The file has to stay under the size limit, or the loader would refuse it before decoding and
    // the memory figure would mean nothing.
    QVERIFY(QFileInfo(path).size() < kLimit);
    // Peak memory is counted per process and never falls again, so measuring it in this process
    // would include what the test itself and earlier rows had used.
    QProcess loader;
    loader.start(QStringLiteral(REFERENCE_IMAGE_LOADER), {path});
    QVERIFY(loader.waitForFinished(120000));
    QCOMPARE(loader.exitCode(), 0);
    // The loader prints six numbers separated by spaces: the result, width, height, peak memory in
    // KiB and two readings of the allocation limit. The last one may carry the line end, hence the
    // trimmed() below.
    const QStringList figures = QString::fromLatin1(loader.readAllStandardOutput()).split(' ');
    QCOMPARE(figures.size(), 6);
    QCOMPARE(figures[0].toInt(), 0); // stored
    QCOMPARE(figures[1].toInt(), 2048);
    QCOMPARE(figures[2].toInt(), 2048);
    const qint64 peakKiB = figures[3].toLongLong();
    qInfo("peak resident memory %lld MiB", peakKiB / 1024);
    // The bound is 256 x 1024 = 262144 KiB. Decoding at full size would take 16000 x 16000 x 4 =
    // 1024000000 bytes, so passing requires scaling while the rows are read.
    QVERIFY2(peakKiB < 256 * 1024, qPrintable(QString::number(peakKiB))); // 1 GiB as RGBA
    // Compared with this process's own limit, which the test leaves alone, so a loader that
    // changed its limit would differ.
    QCOMPARE(figures[4].toInt(), QImageReader::allocationLimit()); // the reader's limit is never raised
    QCOMPARE(figures[5].trimmed().toInt(), QImageReader::allocationLimit());
}

QTEST_MAIN(ControllerReferenceImagesTest)
#include "controller_reference_images_test.moc"
