/*
 * Encrypts and decrypts bytes with the Windows data protection API, tied to the current user. Both
 * directions check that the sizes fit, wrap the inputs as borrowed blobs, call the API with
 * prompts forbidden and copy the output before SystemBlob wipes and frees it. Entropy used to
 * protect data must be given again to unprotect it.
 */
#include "zolte/platform/protected_data.h"

#include <windows.h>

#include <limits>
#include <wincrypt.h>

namespace zolte::platform {
namespace {

// The system allocates output blobs with LocalAlloc; they may hold plaintext, so they are wiped first.
struct SystemBlob {
    // Stays null when the API call fails, and the destructor then does nothing.
    DATA_BLOB blob{0, nullptr};
    ~SystemBlob() {
        if (blob.pbData) {
            secureWipe(blob.pbData, blob.cbData);
            ::LocalFree(blob.pbData);
        }
    }
};

DATA_BLOB viewOf(std::span<const std::byte> bytes) {
    // The API takes non-const pointers but does not write through input blobs.
    return DATA_BLOB{static_cast<DWORD>(bytes.size()),
                     reinterpret_cast<BYTE*>(const_cast<std::byte*>(bytes.data()))};
}

// Must be checked before viewOf, whose cast would cut a larger size down: 2^32 + 5 bytes would
// become 5.
bool fitsDword(std::span<const std::byte> bytes) {
    return bytes.size() <= std::numeric_limits<DWORD>::max();
}

} // namespace

std::optional<std::vector<std::byte>> protectForCurrentUser(std::span<const std::byte> plaintext,
                                                            std::span<const std::byte> entropy,
                                                            std::u16string_view description) {
    if (!fitsDword(plaintext) || !fitsDword(entropy))
        return std::nullopt;
    DATA_BLOB input = viewOf(plaintext);
    DATA_BLOB extra = viewOf(entropy);
    // wchar_t is 16 bits wide on Windows, so the UTF-16 units copy one for one. The string also
    // adds the terminating null that a view need not have.
    const std::wstring label(description.begin(), description.end());
    SystemBlob output;
    if (!::CryptProtectData(&input, label.c_str(), entropy.empty() ? nullptr : &extra, nullptr, nullptr,
                            CRYPTPROTECT_UI_FORBIDDEN, &output.blob))
        return std::nullopt;
    const auto* first = reinterpret_cast<const std::byte*>(output.blob.pbData);
    return std::vector<std::byte>(first, first + output.blob.cbData);
}

std::optional<SecureBytes> unprotectForCurrentUser(std::span<const std::byte> blob,
                                                   std::span<const std::byte> entropy) {
    // Empty plaintext can be protected, but an empty blob is no protected data, so only this
    // direction refuses it.
    if (blob.empty() || !fitsDword(blob) || !fitsDword(entropy))
        return std::nullopt;
    DATA_BLOB input = viewOf(blob);
    DATA_BLOB extra = viewOf(entropy);
    SystemBlob output;
    if (!::CryptUnprotectData(&input, nullptr, entropy.empty() ? nullptr : &extra, nullptr, nullptr,
                              CRYPTPROTECT_UI_FORBIDDEN, &output.blob))
        return std::nullopt;
    // A length of zero is a valid result and skips the copy.
    SecureBytes plaintext(output.blob.cbData);
    if (output.blob.cbData)
        ::CopyMemory(plaintext.data(), output.blob.pbData, output.blob.cbData);
    return plaintext;
}

} // namespace zolte::platform
