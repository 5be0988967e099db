/*
 * Reads a list of files with their SHA-256 digests and compares each listed file with its digest.
 * VerifyPayload drives the work: ReadPayloadList streams the list in blocks through a
 * PayloadListBuilder, and only a complete, valid list reaches the loop that hashes the files one
 * after another. Open and read failures come back as false or an empty string, while a path that
 * cannot be made absolute throws through to the caller.
 */
#include "win/payload_verification.h"

#include "logic/exit_codes.h"
#include "logic/path_text.h"
#include "win/safe_path.h"
#include "win/win32_support.h"
#include "zolte/platform/sha256.h"
#include "zolte/platform/win/unique_handle.h"

#include <stdexcept>

namespace zolte::setup {

namespace {

constexpr DWORD kReadBlock = 65536;

platform::win::UniqueHandle openForReading(const std::wstring& path) {
    return platform::win::UniqueHandle(::CreateFileW(path.c_str(), GENERIC_READ,
                                                     FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                                     OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
}

} // namespace

bool ReadPayloadList(const std::wstring& folder, const std::wstring& listPath,
                     std::vector<PayloadEntry>& entries) {
    // Checked before the list is opened, because by default the list itself lies in this folder.
    if (!IsSafePath(folder))
        return false;
    const std::wstring listFile = listPath.empty() ? joinPath(folder, kPayloadListName) : listPath;
    const auto file = openForReading(listFile);
    if (!file.valid())
        return false;
    PayloadListBuilder builder(folder, [&](const std::wstring& path) {
        // Contained as text and no link on the way: the entry is inside the installation.
        return isBelowFolder(folder, path) && IsSafePath(path);
    });
    std::string buffer(kReadBlock, '\0');
    for (;;) {
        DWORD read = 0;
        // A read error is not the end of the list: a shorter list must never pass for the whole one.
        if (!::ReadFile(file.get(), buffer.data(), kReadBlock, &read, nullptr))
            return false;
        if (read == 0)
            break;
        // Blocks are cut without regard to lines: a list of 70000 bytes can arrive as 65536 and
        // then 4464, and the zero-byte read after them ends it.
        if (!builder.feed(std::string_view(buffer.data(), read)))
            return false;
    }
    auto list = builder.finish();
    if (!list)
        return false;
    // The caller's vector is written only here, so a false return leaves it as it was.
    entries = std::move(*list);
    return true;
}

std::string Sha256FileHex(const std::wstring& path) {
    try {
        platform::Sha256 hash;
        const auto file = openForReading(path);
        if (!file.valid())
            return {};
        std::vector<std::byte> buffer(kReadBlock);
        for (;;) {
            DWORD read = 0;
            if (!::ReadFile(file.get(), buffer.data(), kReadBlock, &read, nullptr))
                return {};
            if (read == 0)
                break;
            hash.update(std::span(buffer.data(), read));
        }
        const auto digest = hash.finish();
        return platform::toHex(digest);
    } catch (const std::runtime_error&) {
        return {}; // the hash provider failed
    }
}

int VerifyPayload(const std::wstring& folder, const std::wstring& listPath) {
    std::vector<PayloadEntry> entries;
    if (!ReadPayloadList(folder, listPath, entries))
        return kExitListInvalid;
    for (const auto& entry : entries) {
        // A missing or unreadable file gives an empty string and so counts as a mismatch. The
        // first mismatch ends the check, and later files are not read.
        if (Sha256FileHex(entry.path) != entry.digest)
            return kExitFileMismatch;
    }
    return kExitOk;
}

} // namespace zolte::setup
