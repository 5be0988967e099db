/*
 * Splits and joins Windows paths by scanning characters; rootNameOf decides where the root ends,
 * and the other functions build on that. Views returned here point into the caller's text, which
 * must outlive them, while pathPrefixes and joinPath build new strings.
 */
#include "logic/path_text.h"

#include "logic/ascii.h"

namespace zolte::setup {

namespace {

std::size_t nextSeparator(std::wstring_view path, std::size_t from) {
    while (from < path.size() && !isPathSeparator(path[from]))
        ++from;
    return from;
}

std::size_t skipSeparators(std::wstring_view path, std::size_t from) {
    while (from < path.size() && isPathSeparator(path[from]))
        ++from;
    return from;
}

} // namespace

std::wstring_view rootNameOf(std::wstring_view path) {
    if (path.size() >= 2 && isAsciiLetter(path[0]) && path[1] == L':')
        return path.substr(0, 2);
    // "\\server\share", "\\?\C:\x", "\\.\pipe\x": two separators then a name that is not a separator.
    if (path.size() >= 3 && isPathSeparator(path[0]) && isPathSeparator(path[1]) && !isPathSeparator(path[2]))
        return path.substr(0, nextSeparator(path, 2));
    return {};
}

std::vector<std::wstring_view> pathElements(std::wstring_view path) {
    std::vector<std::wstring_view> elements;
    std::size_t at = rootNameOf(path).size();
    // Whole runs of separators are skipped, so doubled and trailing ones yield no empty element.
    while ((at = skipSeparators(path, at)) < path.size()) {
        const std::size_t end = nextSeparator(path, at);
        elements.push_back(path.substr(at, end - at));
        at = end;
    }
    return elements;
}

std::vector<std::wstring> pathPrefixes(std::wstring_view path) {
    std::vector<std::wstring> prefixes;
    const std::wstring_view rootName = rootNameOf(path);
    std::wstring prefix(rootName);
    if (!prefix.empty())
        prefixes.push_back(prefix);
    // For \a the root name is empty, so the first prefix is a lone separator, and the loop below
    // then adds no second one.
    if (rootName.size() < path.size() && isPathSeparator(path[rootName.size()])) {
        prefix += L'\\';
        prefixes.push_back(prefix);
    }
    for (const auto element : pathElements(path)) {
        if (!prefix.empty() && prefix.back() != L'\\')
            prefix += L'\\';
        prefix += element;
        prefixes.push_back(prefix);
    }
    return prefixes;
}

std::wstring joinPath(std::wstring_view folder, std::wstring_view relative) {
    std::wstring joined(folder);
    // A root name of two characters can only be a drive, since the other forms need at least
    // three.
    const bool bareDrive = folder.size() == 2 && rootNameOf(folder).size() == 2;
    if (!folder.empty() && !isPathSeparator(folder.back()) && !bareDrive)
        joined += L'\\';
    joined += relative;
    return joined;
}

std::wstring_view parentPathOf(std::wstring_view path) {
    std::size_t end = path.size();
    while (end > 0 && !isPathSeparator(path[end - 1]))
        --end;
    const std::size_t rootEnd = rootNameOf(path).size();
    // No separator follows the root name: x gives an empty view and C:x gives C:.
    if (end <= rootEnd)
        return path.substr(0, rootEnd);
    // Keep the root directory ("C:\"), drop any other trailing separators.
    std::size_t cut = end - 1;
    while (cut > rootEnd && isPathSeparator(path[cut - 1]))
        --cut;
    // cut reaches rootEnd when only separators lie between root name and leaf. C:\x then keeps one
    // separator and gives C:\, while C:\a\\b has cut at 4 and gives C:\a.
    return cut == rootEnd ? path.substr(0, rootEnd + 1) : path.substr(0, cut);
}

std::wstring_view leafNameOf(std::wstring_view path) {
    std::size_t begin = path.size();
    while (begin > 0 && !isPathSeparator(path[begin - 1]))
        --begin;
    // The larger start keeps the drive out of the leaf: C:x has no separator, yet its leaf is x.
    return path.substr(std::max(begin, rootNameOf(path).size()));
}

} // namespace zolte::setup
