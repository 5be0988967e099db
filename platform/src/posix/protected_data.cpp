/*
 * Both directions take the key from loadKey, which reads the key file and, only when protecting,
 * creates it if it is missing. protectForCurrentUser lays out the blob in one buffer and encrypts
 * into it; unprotectForCurrentUser checks the layout, decrypts and hands the plaintext out only
 * once the tag matches. Failures, from a missing key to a damaged blob, come back as nullopt
 * without a reason.
 */
#include "zolte/platform/protected_data.h"

#include "zolte/platform/secure_random.h"
#include "zolte/platform/user_paths.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <openssl/evp.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// Stand-in for the Windows data protection: AES-256-GCM under a random key that lives in a file only
// the user can read. Blob: "ZPD1" | 12-byte nonce | ciphertext | 16-byte tag; the magic and the entropy
// are authenticated as associated data, so a wrong entropy fails exactly like a damaged blob.
namespace zolte::platform {
namespace {

constexpr std::array<std::byte, 4> kMagic{std::byte{'Z'}, std::byte{'P'}, std::byte{'D'}, std::byte{'1'}};
constexpr std::size_t kKeySize = 32;
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Closes the descriptor on every return path; copying is off because two owners would close the
// same number twice.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd)
        : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    [[nodiscard]] int get() const { return m_fd; }
    [[nodiscard]] bool valid() const { return m_fd >= 0; }

private:
    int m_fd;
};

std::filesystem::path keyFilePath() {
    const auto base = localDataFolder();
    if (base.empty())
        return {};
    return base / "Zolte" / "user-protection.key";
}

// Missing is kept apart from Unusable because only a missing key may be created. An unusable file
// stays as it is and makes the call fail.
enum class KeyStatus { Loaded, Missing, Unusable };

// Moves the whole buffer through read or write, resuming after interruptions and short transfers.
template <typename Buffer, typename Transfer>
bool transferFully(int fd, Buffer* bytes, std::size_t size, Transfer transfer) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = transfer(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero from read means the file ended early, which is a failure here as the caller needs
        // the full size.
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A key is used only from a regular file of this user that nobody else can read or write; anything
// else (a link, another owner, loose permissions, a wrong size) is refused rather than trusted.
KeyStatus readKey(const std::filesystem::path& path, SecureBytes& key) {
    // O_NOFOLLOW makes a link at the name fail the open, and the checks below run on the open
    // descriptor, so they describe the very file that is read.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.valid())
        return errno == ENOENT ? KeyStatus::Missing : KeyStatus::Unusable;
    struct stat info {};
    // Mode 0600 & 077 is 0 and passes; 0640 & 077 is 040 and is refused.
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() ||
        (info.st_mode & 077) != 0 || info.st_size != static_cast<off_t>(kKeySize))
        return KeyStatus::Unusable;
    // Read into a local first, so key is untouched unless the whole key arrived.
    SecureBytes bytes(kKeySize);
    if (!transferFully(fd.get(), bytes.data(), kKeySize, ::read))
        return KeyStatus::Unusable;
    key = std::move(bytes);
    return KeyStatus::Loaded;
}

// Writes a fresh key to a private temporary file and links it into place: the key file appears whole
// or not at all, and when two processes race, both end up using the one that was linked first.
bool createKey(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error)
        return false;
    // Same folder as the key file, since link cannot cross file systems.
    std::string temporary = path.string() + ".XXXXXX";
    FileDescriptor fd(::mkstemp(temporary.data()));
    if (!fd.valid())
        return false;
    SecureBytes key(kKeySize);
    // fsync comes before link, so the bytes are flushed before the name appears. EEXIST means
    // another process linked its key first; that counts as success, and this key is dropped.
    const bool written =
        ::fchmod(fd.get(), 0600) == 0 && secureRandomBytes(key.bytes()) &&
        transferFully(fd.get(), static_cast<const std::byte*>(key.data()), key.size(), ::write) &&
        ::fsync(fd.get()) == 0;
    const bool linked = written && (::link(temporary.c_str(), path.c_str()) == 0 || errno == EEXIST);
    ::unlink(temporary.c_str());
    return linked;
}

std::optional<SecureBytes> loadKey(bool createWhenMissing) {
    const auto path = keyFilePath();
    if (path.empty())
        return std::nullopt;
    SecureBytes key;
    KeyStatus status = readKey(path, key);
    // Read back from the file rather than taken from createKey, because another process's key may
    // have won.
    if (status == KeyStatus::Missing && createWhenMissing && createKey(path))
        status = readKey(path, key);
    if (status != KeyStatus::Loaded)
        return std::nullopt;
    return key;
}

// Feeds the magic and then the entropy; a null output pointer tells OpenSSL that the bytes are
// associated data. Both directions must pass the same bytes in the same order, or the tag check
// fails.
bool addAssociatedData(EVP_CIPHER_CTX* context, std::span<const std::byte> entropy, bool encrypting) {
    const auto update = encrypting ? EVP_EncryptUpdate : EVP_DecryptUpdate;
    int ignored = 0;
    if (update(context, nullptr, &ignored, reinterpret_cast<const unsigned char*>(kMagic.data()),
               static_cast<int>(kMagic.size())) != 1)
        return false;
    return entropy.empty() ||
           update(context, nullptr, &ignored, reinterpret_cast<const unsigned char*>(entropy.data()),
                  static_cast<int>(entropy.size())) == 1;
}

// 1 GiB, below INT_MAX, so the casts to int for OpenSSL's lengths cannot overflow.
constexpr std::size_t kMaxChunk = 1u << 30;

} // namespace

std::optional<std::vector<std::byte>> protectForCurrentUser(std::span<const std::byte> plaintext,
                                                            std::span<const std::byte> entropy,
                                                            std::u16string_view /*description*/) {
    if (plaintext.size() > kMaxChunk || entropy.size() > kMaxChunk)
        return std::nullopt;
    auto key = loadKey(true);
    if (!key)
        return std::nullopt;
    // 5 bytes of plaintext make 4 + 12 + 5 + 16 = 37 bytes, with the nonce at offset 4, the
    // ciphertext at 16 and the tag at 21.
    std::vector<std::byte> blob(kMagic.size() + kNonceSize + plaintext.size() + kTagSize);
    std::memcpy(blob.data(), kMagic.data(), kMagic.size());
    std::byte* nonce = blob.data() + kMagic.size();
    std::byte* cipher = nonce + kNonceSize;
    std::byte* tag = cipher + plaintext.size();
    // GCM breaks when a nonce repeats under one key, and the key outlives the call, so each call
    // draws a new one.
    if (!secureRandomBytes({nonce, kNonceSize}))
        return std::nullopt;

    CipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int written = 0;
    int finalWritten = 0;
    // The order is fixed: associated data goes in before the plaintext, and the tag can be fetched
    // only after EVP_EncryptFinal_ex.
    if (!context ||
        EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr,
                           reinterpret_cast<const unsigned char*>(key->data()),
                           reinterpret_cast<const unsigned char*>(nonce)) != 1 ||
        !addAssociatedData(context.get(), entropy, true) ||
        EVP_EncryptUpdate(context.get(), reinterpret_cast<unsigned char*>(cipher), &written,
                          reinterpret_cast<const unsigned char*>(plaintext.data()),
                          static_cast<int>(plaintext.size())) != 1 ||
        EVP_EncryptFinal_ex(context.get(), reinterpret_cast<unsigned char*>(cipher) + written,
                            &finalWritten) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize), tag) != 1)
        return std::nullopt;
    return blob;
}

std::optional<SecureBytes> unprotectForCurrentUser(std::span<const std::byte> blob,
                                                   std::span<const std::byte> entropy) {
    constexpr std::size_t overhead = kMagic.size() + kNonceSize + kTagSize;
    // The size test comes first: it keeps memcmp inside the blob and the subtraction from
    // wrapping. A 32-byte blob passes and stands for an empty plaintext.
    if (blob.size() < overhead || blob.size() - overhead > kMaxChunk || entropy.size() > kMaxChunk ||
        std::memcmp(blob.data(), kMagic.data(), kMagic.size()) != 0)
        return std::nullopt;
    // A new key could not open an existing blob, so none is created.
    auto key = loadKey(false);
    if (!key)
        return std::nullopt;
    const std::byte* nonce = blob.data() + kMagic.size();
    const std::byte* cipher = nonce + kNonceSize;
    const std::size_t cipherSize = blob.size() - overhead;
    const std::byte* tag = cipher + cipherSize;

    // Filled before the tag is checked, so it must not leave this function until
    // EVP_DecryptFinal_ex has returned 1.
    SecureBytes plaintext(cipherSize);
    CipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int written = 0;
    int finalWritten = 0;
    // OpenSSL wants a writable pointer for the tag it only reads.
    if (!context ||
        EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr,
                           reinterpret_cast<const unsigned char*>(key->data()),
                           reinterpret_cast<const unsigned char*>(nonce)) != 1 ||
        !addAssociatedData(context.get(), entropy, false) ||
        EVP_DecryptUpdate(context.get(), reinterpret_cast<unsigned char*>(plaintext.data()), &written,
                          reinterpret_cast<const unsigned char*>(cipher),
                          static_cast<int>(cipherSize)) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize),
                            const_cast<std::byte*>(tag)) != 1 ||
        EVP_DecryptFinal_ex(context.get(), reinterpret_cast<unsigned char*>(plaintext.data()) + written,
                            &finalWritten) != 1)
        return std::nullopt;
    return plaintext;
}

} // namespace zolte::platform
