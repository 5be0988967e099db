/*
 * Checks how PayloadListBuilder reads a payload list, in which each line holds a digest, two
 * spaces and a path. Tests build list text with line() and hand it to parse(), which cuts it into
 * pieces for feed() and then calls finish(). The outcome is a full set of entries, no entries at
 * all, or an InvalidUtf8 exception. The callback given to the builder records each joined path and
 * can declare one of them unsafe, so tests see both what was checked and what a refusal does.
 */
#include "logic/payload_list_parser.h"
#include "logic/utf8.h"

#include <gtest/gtest.h>

using namespace zolte::setup;

namespace {

const std::string kDigestA(64, 'a');
// Sixteen different digits four times over, 64 in all, so a digest cut or shifted by one character
// would not compare equal as it could with kDigestA.
const std::string kDigestB = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

// Adds no line end, so each test picks its own: LF, CR LF, or none on the last line.
std::string line(const std::string& digest, const std::string& path) {
    return digest + "  " + path;
}

struct Parsed {
    // Empty when feed() refused a piece as well as when finish() returned nothing; tests do not
    // tell the two apart.
    std::optional<std::vector<PayloadEntry>> entries;
    std::vector<std::wstring> checkedPaths;
};

// Feeds the list in pieces of `step` bytes, as a reader with a small buffer would.
Parsed parse(const std::string& list, std::size_t step = 4096, const std::wstring& folder = L"C:\\Inst",
             const std::wstring& unsafe = {}) {
    Parsed result;
    PayloadListBuilder builder(folder, [&](const std::wstring& path) {
        result.checkedPaths.push_back(path);
        // With an empty `unsafe` each path passes; otherwise only the path equal to it is refused.
        return unsafe.empty() || path != unsafe;
    });
    // `step` must not be 0, or the loop would never advance. substr shortens the last piece, and
    // an empty list skips feed() and goes straight to finish().
    for (std::size_t at = 0; at < list.size(); at += step)
        if (!builder.feed(std::string_view(list).substr(at, step)))
            return result;
    result.entries = builder.finish();
    return result;
}

} // namespace

TEST(PayloadList, ReadsEntriesInOrderWithJoinedPaths) {
    const std::string list =
        line(kDigestA, "ZolteClient.exe") + "\n" + line(kDigestB, "plugins/a b\\x.dll") + "\n";
    // The first line takes 82 bytes with its newline, so steps of 7 give a piece at bytes 77 to 83
    // that holds the end of one line and the start of the next. Step 1 splits everything; 4096
    // takes the list whole.
    for (std::size_t step : {std::size_t{1}, std::size_t{7}, std::size_t{4096}}) {
        const auto parsed = parse(list, step);
        ASSERT_TRUE(parsed.entries) << "step " << step;
        ASSERT_EQ(parsed.entries->size(), 2u);
        EXPECT_EQ((*parsed.entries)[0].digest, kDigestA);
        EXPECT_EQ((*parsed.entries)[0].path, L"C:\\Inst\\ZolteClient.exe");
        EXPECT_EQ((*parsed.entries)[1].digest, kDigestB);
        // Only the joining backslash is added; the slash from the list stays as written.
        EXPECT_EQ((*parsed.entries)[1].path, L"C:\\Inst\\plugins/a b\\x.dll");
    }
}

TEST(PayloadList, LineEndsCrLfAndMissingFinalNewlineReadAlike) {
    const std::string lf = line(kDigestA, "a.dll") + "\n" + line(kDigestB, "b.dll") + "\n";
    const std::string crlf = line(kDigestA, "a.dll") + "\r\n" + line(kDigestB, "b.dll") + "\r\n";
    const std::string noFinal = line(kDigestA, "a.dll") + "\r\n" + line(kDigestB, "b.dll");
    const std::string finalCr = line(kDigestA, "a.dll") + "\r\n" + line(kDigestB, "b.dll") + "\r";
    const std::string doubleCr = line(kDigestA, "a.dll") + "\r\r\n" + line(kDigestB, "b.dll") + "\r\n";
    for (const auto& list : {lf, crlf, noFinal, finalCr, doubleCr}) {
        // Each first line is 71 bytes before its line end, so with pieces of 3 the CR at byte 71
        // closes one piece and the LF at byte 72 opens the next. The builder has to remember the
        // CR across calls.
        const auto parsed = parse(list, 3);
        ASSERT_TRUE(parsed.entries) << testing::PrintToString(list);
        ASSERT_EQ(parsed.entries->size(), 2u);
        EXPECT_EQ((*parsed.entries)[0].path, L"C:\\Inst\\a.dll");
        EXPECT_EQ((*parsed.entries)[1].path, L"C:\\Inst\\b.dll");
    }
}

TEST(PayloadList, RejectsEveryBrokenLayout) {
    const std::string good = line(kDigestA, "a.dll");
    struct Case {
        const char* name;
        std::string list;
    };
    // Some lists lack a final newline, so their last line is complete only at finish(), and the
    // refusal must work there too. The digest of 63 is followed by three spaces, which keeps the
    // path at its usual column: counting characters alone would not reject it. In the last case
    // one bad line voids the good one before it.
    const Case cases[] = {
        {"empty file", ""},
        {"only a line end", "\n"},
        {"blank line between", good + "\n\n" + good + "\n"},
        {"blank line at the end", good + "\n\n"},
        {"byte-order mark", "\xEF\xBB\xBF" + good + "\n"},
        {"upper-case digest", line(std::string(64, 'A'), "a.dll")},
        {"digest of 63", std::string(63, 'a') + "   a.dll"},
        {"one space", std::string(64, 'a') + " a.dll"},
        {"tab", std::string(64, 'a') + "\t a.dll"},
        {"binary marker", std::string(64, 'a') + " *a.dll"},
        {"no path", std::string(64, 'a') + "  "},
        {"comment", "# list\n" + good},
        {"second line bad", good + "\n" + line(kDigestB, "..\\x.dll") + "\n"},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(parse(c.list).entries) << c.name;
}

TEST(PayloadList, RejectsPathsThatLeaveTheFolder) {
    // Elements "." and ".." are refused wherever they stand, even in "a\.\b.dll", which would stay
    // inside the folder. "C:x.dll" has no separator but still names a drive, and "\x.dll" would
    // start at the drive's root.
    const char* const paths[] = {
        "..\\x.dll",
        "a\\.\\b.dll",
        "a/../../b.dll",
        "C:x.dll",
        "C:\\x.dll",
        "c:/x.dll",
        "\\\\server\\share\\x.dll",
        "\\\\?\\C:\\x.dll",
        "\\x.dll",
        "/x.dll",
        ".",
        "a\\..",
    };
    for (const char* path : paths)
        EXPECT_FALSE(parse(line(kDigestA, path)).entries) << path;
    // A NUL would end the name for Win32: "..\0x" would become "..".
    EXPECT_FALSE(parse(line(kDigestA, std::string("..\0x", 4))).entries);
}

TEST(PayloadList, AcceptsOrdinaryNamesThatOnlyLookOdd) {
    // Only an element that is exactly "." or ".." is refused, so longer names with dots pass, and
    // so does the empty element in "a//b.dll".
    const char* const paths[] = {
        "...", "..x", "x..", ".config", "a b\\c d.dll", "a//b.dll", "\xE6\x97\xA7.dll"};
    for (const char* path : paths)
        EXPECT_TRUE(parse(line(kDigestA, path)).entries) << path;
}

TEST(PayloadList, InvalidUtf8InAPathThrows) {
    // 0xC3 announces one continuation byte, but "(" is 0x28, outside 0x80 to 0xBF. This leaves
    // parse() as an exception, not as empty entries, so a caller has to handle both.
    EXPECT_THROW(parse(line(kDigestA, "a\xC3(.dll")), InvalidUtf8);
}

TEST(PayloadList, EveryJoinedPathIsCheckedAndAnUnsafeOneRejectsTheList) {
    const std::string list = line(kDigestA, "a.dll") + "\n" + line(kDigestB, "sub\\b.dll") + "\n";
    const auto safe = parse(list);
    EXPECT_TRUE(safe.entries);
    EXPECT_EQ(safe.checkedPaths, (std::vector<std::wstring>{L"C:\\Inst\\a.dll", L"C:\\Inst\\sub\\b.dll"}));
    // The first path passes the check, yet nothing of the list is returned.
    EXPECT_FALSE(parse(list, 4096, L"C:\\Inst", L"C:\\Inst\\sub\\b.dll").entries);
}

TEST(PayloadList, HoldsAtMostTwentyThousandEntries) {
    std::string list;
    for (std::size_t i = 0; i < kMaxPayloadEntries; ++i)
        list += line(kDigestA, "f" + std::to_string(i)) + "\n";
    const auto full = parse(list);
    ASSERT_TRUE(full.entries);
    EXPECT_EQ(full.entries->size(), kMaxPayloadEntries);
    // The extra line has no newline, so the limit must also hold for an entry that ends with the
    // list.
    EXPECT_FALSE(parse(list + line(kDigestA, "one-more")).entries);
}
