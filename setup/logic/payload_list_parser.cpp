/*
 * Builds the payload list piece by piece: feed cuts the bytes into lines across chunk borders,
 * acceptLine turns a line into a digest and a joined path, and finish takes a last line without
 * LF. Feed the chunks in file order, then call finish once, because it moves the entries out. A
 * line that acceptLine refuses sets m_invalid, which is not reset.
 */
#include "logic/payload_list_parser.h"

#include "logic/ascii.h"
#include "logic/path_text.h"
#include "logic/utf8.h"

#include <algorithm>

namespace zolte::setup {

namespace {

constexpr std::size_t kDigestLength = 64;
constexpr std::string_view kDigestSeparator = "  ";
// The digest fills positions 0 to 63, two spaces follow at 64 and 65, and the path starts at 66.
constexpr std::size_t kPathStart = kDigestLength + kDigestSeparator.size();

std::string_view withoutOneTrailingCr(std::string_view line) {
    return (!line.empty() && line.back() == '\r') ? line.substr(0, line.size() - 1) : line;
}

} // namespace

bool isAcceptableRelativePath(std::wstring_view relative) {
    if (relative.empty() || relative.find(L'\0') != std::wstring_view::npos)
        return false;
    // Any drive form (C:x, C:\x) and any share or device form (\\server, \\?\) have a root name.
    if (!rootNameOf(relative).empty() || isPathSeparator(relative.front()))
        return false;
    const auto elements = pathElements(relative);
    return std::none_of(elements.begin(), elements.end(),
                        [](std::wstring_view element) { return element == L"." || element == L".."; });
}

bool isLowerHexDigest(std::string_view text) {
    return text.size() == kDigestLength && std::all_of(text.begin(), text.end(), isLowerHexDigit);
}

PayloadListBuilder::PayloadListBuilder(std::wstring folder, PathCheck isSafe)
    : m_folder(std::move(folder))
    , m_isSafe(std::move(isSafe)) {}

bool PayloadListBuilder::feed(std::string_view bytes) {
    while (!m_invalid && !bytes.empty()) {
        const auto lineEnd = bytes.find('\n');
        if (lineEnd == std::string_view::npos) {
            // An unfinished line waits here until a later chunk brings its LF or finish ends it.
            m_partialLine.append(bytes);
            break;
        }
        m_partialLine.append(bytes.substr(0, lineEnd));
        bytes.remove_prefix(lineEnd + 1);
        // The CR of a CR LF pair goes with the line end; one more CR is dropped like at any line's end.
        const std::string line = std::move(m_partialLine);
        // A moved-from string has an unspecified value, so it is cleared before the next line is
        // appended.
        m_partialLine.clear();
        if (!acceptLine(withoutOneTrailingCr(withoutOneTrailingCr(line))))
            m_invalid = true;
    }
    return !m_invalid;
}

std::optional<std::vector<PayloadEntry>> PayloadListBuilder::finish() {
    if (!m_invalid && !m_partialLine.empty()) {
        const std::string line = std::move(m_partialLine);
        m_partialLine.clear();
        if (!acceptLine(withoutOneTrailingCr(line)))
            m_invalid = true;
    }
    // A list without entries is refused like an invalid one, so an empty file does not pass.
    if (m_invalid || m_entries.empty())
        return std::nullopt;
    return std::move(m_entries);
}

bool PayloadListBuilder::acceptLine(std::string_view line) {
    // The size test refuses an empty path and, coming first, keeps substr from throwing on a short
    // line.
    if (line.size() <= kPathStart || line.substr(kDigestLength, kDigestSeparator.size()) != kDigestSeparator)
        return false;
    const std::string_view digest = line.substr(0, kDigestLength);
    if (!isLowerHexDigest(digest))
        return false;
    const std::wstring relative = decodeUtf8Strict(line.substr(kPathStart));
    if (!isAcceptableRelativePath(relative))
        return false;
    std::wstring path = joinPath(m_folder, relative);
    if (!m_isSafe(path))
        return false;
    m_entries.push_back({std::string(digest), std::move(path)});
    // Counted after the push: entry 20000 is still accepted, entry 20001 makes the list invalid.
    return m_entries.size() <= kMaxPayloadEntries;
}

} // namespace zolte::setup
