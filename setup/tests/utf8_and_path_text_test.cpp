/*
 * Checks strict UTF-8 decoding and the functions that cut and join Windows paths, mostly by tables
 * of input and expected result. The paths are handled as text, and no test creates a file.
 * Decoding either gives the whole wide string or throws InvalidUtf8, while the path functions
 * return plain strings that are compared exactly, separators included.
 */
#include "logic/path_text.h"
#include "logic/utf8.h"

#include <gtest/gtest.h>

using namespace zolte::setup;

namespace {

// Copies one UTF-16 unit into each wchar_t, so a surrogate pair stays two characters. That is
// right only where wchar_t has 16 bits, the one branch that calls it.
std::wstring wide(std::u16string_view utf16) {
    return std::wstring(utf16.begin(), utf16.end());
}

} // namespace

TEST(DecodeUtf8Strict, DecodesEveryLength) {
    EXPECT_EQ(decodeUtf8Strict("a b/c.dll"), L"a b/c.dll");
    EXPECT_EQ(decodeUtf8Strict("\xC3\xA9"), L"\u00E9");
    EXPECT_EQ(decodeUtf8Strict("\xE6\x97\xA7\xE7\x89\x88"), L"\u65E7\u7248");
    // The four bytes carry the bits of 0x1F600. With a 16-bit wchar_t the result is the pair D83D
    // DE00, with a wider one a single character.
    const std::wstring astral = decodeUtf8Strict("\xF0\x9F\x98\x80");
    if constexpr (sizeof(wchar_t) == 2)
        EXPECT_EQ(astral, wide(u"\U0001F600"));
    else
        EXPECT_EQ(astral, std::wstring(1, static_cast<wchar_t>(0x1F600)));
}

TEST(DecodeUtf8Strict, RejectsEveryMalformedForm) {
    // By plain bit arithmetic C0 AF would give 0x2F, ED A0 80 would give 0xD800 and F4 90 80 80
    // would give 0x110000, so a decoder must check the resulting value and not only the byte
    // pattern.
    const char* const malformed[] = {
        "\x80",             // continuation without a lead
        "\xC0\xAF",         // overlong "/"
        "\xE0\x80\xAF",     // overlong "/" in three bytes
        "\xC3",             // cut short
        "\xE6\x97",         // cut short
        "\xED\xA0\x80",     // a surrogate
        "\xF4\x90\x80\x80", // above U+10FFFF
        "\xFF",             // never valid
        "a\xC3(",           // bad continuation
    };
    for (const char* text : malformed)
        EXPECT_THROW((void)decodeUtf8Strict(text), InvalidUtf8) << "input " << testing::PrintToString(text);
}

TEST(PathText, PrefixesWalkRootNameRootDirectoryThenEachElement) {
    struct Case {
        const wchar_t* path;
        std::vector<std::wstring> prefixes;
    };
    // The root name and the root directory are separate steps, so "C:" comes before "C:\". Slashes
    // come out as backslashes, and doubled or trailing separators add no prefix. For a network
    // path the server is the root name and the share an ordinary element.
    const Case cases[] = {
        {L"C:\\a\\b", {L"C:", L"C:\\", L"C:\\a", L"C:\\a\\b"}},
        {L"C:\\", {L"C:", L"C:\\"}},
        {L"c:\\a\\", {L"c:", L"c:\\", L"c:\\a"}},
        {L"C:/a//b", {L"C:", L"C:\\", L"C:\\a", L"C:\\a\\b"}},
        {L"\\\\server\\share\\x",
         {L"\\\\server", L"\\\\server\\", L"\\\\server\\share", L"\\\\server\\share\\x"}},
        {L"\\\\?\\C:\\x", {L"\\\\?", L"\\\\?\\", L"\\\\?\\C:", L"\\\\?\\C:\\x"}},
        {L"\\a", {L"\\", L"\\a"}},
        {L"a\\b", {L"a", L"a\\b"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pathPrefixes(c.path), c.prefixes) << testing::PrintToString(std::wstring(c.path));
}

TEST(PathText, JoinAddsOneSeparatorOnlyWhereNeeded) {
    struct Case {
        const wchar_t* folder;
        const wchar_t* relative;
        const wchar_t* joined;
    };
    // "C:" gets no separator because "C:\b.dll" would be a different file from the drive-relative
    // "C:b.dll"; an empty folder gets none because "\b.dll" would point at the root.
    const Case cases[] = {
        {L"C:\\Apps\\Zolte", L"a\\b.dll", L"C:\\Apps\\Zolte\\a\\b.dll"},
        {L"C:\\Apps\\Zolte\\", L"b.dll", L"C:\\Apps\\Zolte\\b.dll"},
        {L"C:\\Apps\\Zolte/", L"b.dll", L"C:\\Apps\\Zolte/b.dll"},
        {L"C:", L"b.dll", L"C:b.dll"},
        {L"", L"b.dll", L"b.dll"},
        {L"relative", L"x/y z.dll", L"relative\\x/y z.dll"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(joinPath(c.folder, c.relative), c.joined);
}

TEST(PathText, ParentAndLeaf) {
    struct Case {
        const wchar_t* path;
        const wchar_t* parent;
        const wchar_t* leaf;
    };
    // The parent loses its trailing separators, even doubled ones, except for the root: "C:\b.dll"
    // gives "C:\", since "C:" alone would mean the drive's current folder.
    const Case cases[] = {
        {L"C:\\a\\b.dll", L"C:\\a", L"b.dll"},
        {L"C:\\b.dll", L"C:\\", L"b.dll"},
        {L"C:\\a/b", L"C:\\a", L"b"},
        {L"C:\\a\\\\b", L"C:\\a", L"b"},
        {L"C:x", L"C:", L"x"},
        {L"\\\\server\\share\\x", L"\\\\server\\share", L"x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parentPathOf(c.path), c.parent) << testing::PrintToString(std::wstring(c.path));
        EXPECT_EQ(leafNameOf(c.path), c.leaf) << testing::PrintToString(std::wstring(c.path));
    }
}
