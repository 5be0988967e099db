#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The reference slots of one account folder: "slot0.jpg" to "slot3.jpg" and "selection.json". In memory
// a slot is its data URL ("data:image/jpeg;base64," + Base64), an empty text for an empty slot. Every
// function fails for an empty folder (signed out) or a slot above 3.
namespace reference_slots {

inline constexpr int kSlotCount = 4;
inline constexpr qint64 kMaxFileBytes = 20971520; // 20 MiB
inline constexpr int kMaxSide = 2048;

struct Loaded {
    QStringList references; // four data URLs
    int selected = 0;
};

// "png", "jpeg" or "webp" from a file's first 12 bytes; empty when none of them.
[[nodiscard]] QByteArray sniffImageFormat(const QByteArray& head);
// JPEG bytes a slot may hold: at most 20 MiB and 2048 x 2048 pixels, and they decode.
[[nodiscard]] bool isStorableReferenceJpeg(const QByteArray& bytes);
// The data URL of JPEG bytes.
[[nodiscard]] QString referenceDataUrl(const QByteArray& jpeg);

// The four slots and the selection; a file that is too large, not a JPEG or undecodable is an empty
// slot, and a selection on an empty slot moves to the lowest filled one (0 when all are empty).
[[nodiscard]] Loaded loadReferenceSlots(const QString& folder);
// Writes the slot's file and makes it the selection.
[[nodiscard]] bool storeReferenceSlot(const QString& folder, int slot, const QByteArray& jpeg);
// The same for bytes already found storable (isStorableReferenceJpeg): they are not decoded again.
[[nodiscard]] bool writeReferenceSlot(const QString& folder, int slot, const QByteArray& jpeg);
[[nodiscard]] bool writeReferenceSelection(const QString& folder, int slot);
// Deletes the slot's file and stores the selection that follows; when that cannot be stored the file is
// put back and the result is false. On success `selected` receives the new selection.
[[nodiscard]] bool removeReferenceSlot(const QString& folder, int slot, int* selected);

} // namespace reference_slots
