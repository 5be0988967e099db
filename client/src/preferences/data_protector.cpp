/*
 * Passes Qt byte arrays and strings to the platform's data protection calls and turns a failed
 * protection into an empty blob. One object without state of its own serves the whole process.
 * Plaintext given to protect() stays the caller's, who clears it with wipe().
 */
#include "preferences/data_protector.h"

#include "zolte/platform/protected_data.h"

namespace {

// The span only borrows the array's memory, so the array must stay alive and unchanged while the
// span is in use.
std::span<const std::byte> bytesOf(const QByteArray& bytes) {
    return std::as_bytes(std::span(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

class SystemProtector final : public DataProtector {
public:
    QByteArray protect(const QByteArray& plaintext, const QByteArray& entropy,
                       const QString& description) override {
        const auto blob = zolte::platform::protectForCurrentUser(
            bytesOf(plaintext), bytesOf(entropy),
            std::u16string_view(reinterpret_cast<const char16_t*>(description.utf16()),
                                static_cast<std::size_t>(description.size())));
        if (!blob)
            return {};
        return QByteArray(reinterpret_cast<const char*>(blob->data()), static_cast<qsizetype>(blob->size()));
    }

    std::optional<zolte::platform::SecureBytes> unprotect(const QByteArray& blob,
                                                          const QByteArray& entropy) override {
        return zolte::platform::unprotectForCurrentUser(bytesOf(blob), bytesOf(entropy));
    }
};

} // namespace

DataProtector& systemProtector() {
    static SystemProtector protector;
    return protector;
}

void wipe(QByteArray& bytes) noexcept {
    if (bytes.isEmpty() || !bytes.isDetached())
        return;
    // Only the contents go: a 40-byte array is still 40 bytes long afterwards.
    zolte::platform::secureWipe(bytes.data(), static_cast<std::size_t>(bytes.size()));
}
