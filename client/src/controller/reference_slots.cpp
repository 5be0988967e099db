/*
 * Keeps up to four reference JPEGs and the number of the selected one in a folder, and reads them
 * back as data URLs. What is loaded is checked as strictly as what is stored, through
 * isStorableReferenceJpeg, so a damaged file turns into an empty slot and not into an error.
 * Writing goes image first, selection second; removing goes the same way but keeps the old bytes
 * for an undo. No state is held between calls, the folder is the only record.
 */
#include "controller/reference_slots.h"

#include "controller/atomic_file.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>

namespace reference_slots {

namespace {

constexpr qint64 kMaxSelectionBytes = 1024; // read only when smaller
const QByteArray kPngSignature("\x89PNG\r\n\x1a\n", 8);
const QByteArray kJpegSignature("\xff\xd8\xff", 3);
constexpr qsizetype kSniffBytes = 12;

// Checked before a path is built: with an empty folder slotPath would give "/slot0.jpg", at the
// root of the file system.
bool validTarget(const QString& folder, int slot) {
    return !folder.isEmpty() && slot >= 0 && slot < kSlotCount;
}

QString slotPath(const QString& folder, int slot) {
    return folder + QStringLiteral("/slot%1.jpg").arg(slot);
}

QString selectionPath(const QString& folder) {
    return folder + QStringLiteral("/selection.json");
}

// The whole file when it opens and has at most `maxBytes` (fewer than `maxBytes` when `below`).
std::optional<QByteArray> readSmallFile(const QString& path, qint64 maxBytes, bool below) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The size is compared before reading, so an oversized file is not loaded into memory.
    if (below ? file.size() >= maxBytes : file.size() > maxBytes)
        return std::nullopt;
    return file.readAll();
}

int storedSelection(const QString& folder) {
    const std::optional<QByteArray> text = readSmallFile(selectionPath(folder), kMaxSelectionBytes, true);
    if (!text)
        return 0;
    // Broken JSON, a missing field or a value that is no number all end as 0. The number may still
    // be out of range; settledSelection deals with that.
    return QJsonDocument::fromJson(*text).object().value(QLatin1String("selected")).toInt();
}

// With slots 1 and 3 filled, a wanted 3 stays 3, while a wanted 2 or 7 becomes 1.
int settledSelection(const QStringList& references, int wanted) {
    if (wanted >= 0 && wanted < kSlotCount && !references.value(wanted).isEmpty())
        return wanted;
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (!references.value(slot).isEmpty())
            return slot;
    return 0;
}

} // namespace

QByteArray sniffImageFormat(const QByteArray& head) {
    if (head.startsWith(kPngSignature))
        return "png";
    if (head.startsWith(kJpegSignature))
        return "jpeg";
    // A WebP file starts with "RIFF", a four-byte size and then "WEBP" at offset 8, so fewer than
    // 12 bytes cannot decide it.
    if (head.size() >= kSniffBytes && head.startsWith("RIFF") && head.mid(8, 4) == "WEBP")
        return "webp";
    return {};
}

// The tests run from cheap to costly: byte count, signature, size from the header, and last the
// full decode, which finds files that are cut off or damaged behind a good header.
bool isStorableReferenceJpeg(const QByteArray& bytes) {
    if (bytes.isEmpty() || bytes.size() > kMaxFileBytes ||
        sniffImageFormat(bytes.left(kSniffBytes)) != "jpeg")
        return false;
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxSide || size.height() > kMaxSide)
        return false;
    return !reader.read().isNull();
}

QString referenceDataUrl(const QByteArray& jpeg) {
    return QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(jpeg.toBase64());
}

Loaded loadReferenceSlots(const QString& folder) {
    // The list starts with four empty texts, so the loop can assign by index and a skipped slot
    // stays empty.
    Loaded loaded{QStringList(kSlotCount, QString()), 0};
    if (folder.isEmpty())
        return loaded;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const std::optional<QByteArray> bytes = readSmallFile(slotPath(folder, slot), kMaxFileBytes, false);
        if (bytes && isStorableReferenceJpeg(*bytes))
            loaded.references[slot] = referenceDataUrl(*bytes);
    }
    loaded.selected = settledSelection(loaded.references, storedSelection(folder));
    return loaded;
}

bool storeReferenceSlot(const QString& folder, int slot, const QByteArray& jpeg) {
    return isStorableReferenceJpeg(jpeg) && writeReferenceSlot(folder, slot, jpeg);
}

bool writeReferenceSlot(const QString& folder, int slot, const QByteArray& jpeg) {
    if (!validTarget(folder, slot) || !QDir().mkpath(folder))
        return false;
    // The selection is written only after the image, so it does not name a slot whose file failed
    // to be written.
    return writeFileAtomically(slotPath(folder, slot), jpeg) && writeReferenceSelection(folder, slot);
}

// Does not check that the slot holds an image; loadReferenceSlots moves such a selection when it
// reads it.
bool writeReferenceSelection(const QString& folder, int slot) {
    if (!validTarget(folder, slot) || !QDir().mkpath(folder))
        return false;
    const QJsonObject selection{{QStringLiteral("version"), 1}, {QStringLiteral("selected"), slot}};
    return writeFileAtomically(selectionPath(folder),
                               QJsonDocument(selection).toJson(QJsonDocument::Compact));
}

bool removeReferenceSlot(const QString& folder, int slot, int* selected) {
    if (!validTarget(folder, slot))
        return false;
    QFile file(slotPath(folder, slot));
    QByteArray removed;
    // A missing file is no failure: the selection is still worked out and stored again.
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly))
            return false;
        // Kept in memory because the image must come back if the selection cannot be stored.
        removed = file.readAll();
        file.close();
        if (!file.remove())
            return false;
    }
    // Reads the folder after the removal. With slots 0 and 2 filled and 2 selected, removing 2
    // gives 0, while removing 0 leaves 2 selected.
    const int next = loadReferenceSlots(folder).selected;
    if (!writeReferenceSelection(folder, next)) {
        if (!removed.isEmpty()) // put the image back where it was
            (void)writeFileAtomically(slotPath(folder, slot), removed);
        return false;
    }
    *selected = next;
    return true;
}

} // namespace reference_slots
