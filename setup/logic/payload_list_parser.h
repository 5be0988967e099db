#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zolte::setup {

inline constexpr std::wstring_view kPayloadListName = L"payload.sha256";
inline constexpr std::size_t kMaxPayloadEntries = 20000;

// One line of payload.sha256: the file's SHA-256 as listed and its full path (folder joined with the
// listed relative path).
struct PayloadEntry {
    std::string digest;
    std::wstring path;
};

// True for a listed relative path that names something inside the folder it is joined to: no drive or
// share, no leading separator, no "." or ".." element, no NUL (Win32 would cut the name there).
[[nodiscard]] bool isAcceptableRelativePath(std::wstring_view relative);

// True for 64 lower-case hexadecimal digits.
[[nodiscard]] bool isLowerHexDigest(std::string_view text);

// Builds the entry list from the bytes of a payload list as they are read. Knows nothing of files: the
// reader feeds bytes and says where the file ended, so a read that fails part-way can never pass for a
// complete, shorter list.
class PayloadListBuilder {
public:
    using PathCheck = std::function<bool(const std::wstring&)>;

    // isSafe is asked for every joined path (the reparse-point test).
    PayloadListBuilder(std::wstring folder, PathCheck isSafe);

    // Takes the next bytes of the file. Returns false as soon as the list is known to be invalid; the
    // caller stops reading then. Invalid UTF-8 in a path throws InvalidUtf8.
    [[nodiscard]] bool feed(std::string_view bytes);

    // The file ended (not a read error). Returns the entries when the whole list is valid.
    [[nodiscard]] std::optional<std::vector<PayloadEntry>> finish();

private:
    [[nodiscard]] bool acceptLine(std::string_view line);

    std::wstring m_folder;
    PathCheck m_isSafe;
    std::string m_partialLine;
    std::vector<PayloadEntry> m_entries;
    bool m_invalid = false;
};

} // namespace zolte::setup
