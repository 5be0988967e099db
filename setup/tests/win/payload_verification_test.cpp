/*
 * Checks the verification of an installed folder against a list of SHA-256 digests, along with the
 * file hashing and path checks beneath it. The fixture writes a small installation and a second
 * folder outside it; tests then write a list, verify in this process or through the helper, and
 * compare the exit code. The codes separate a list that is unacceptable in itself from files that
 * do not match an acceptable list. Links lead from the installation to the outside folder, and
 * failing pipes supply read errors that ordinary files cannot produce on demand.
 */
#include "logic/exit_codes.h"
#include "pipe_server.h"
#include "test_support.h"
#include "win/payload_verification.h"
#include "zolte/platform/sha256.h"

#include <gtest/gtest.h>

using namespace zolte::setup;
using namespace zolte::setup::testing;

namespace {

// The SHA-256 digest of zero bytes, so it is correct for empty.bin and serves wherever a test
// needs a well-formed entry.
const std::string kEmptyDigest = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";

// Repeatable content for larger files. The i / 7 term breaks the 256-byte cycle of i * 131, so
// successive 64 KiB blocks differ and a block hashed twice or out of order would change the
// digest.
std::string pattern(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 131 + i / 7) & 0xFF);
    return bytes;
}

// Follows the sha256sum layout of digest, two spaces, path and line feed. A caller gets a CR LF
// ending by putting \r at the end of the path.
std::string line(const std::string& digest, const std::string& path) {
    return digest + "  " + path + "\n";
}

std::string digestOf(std::string_view bytes) {
    return zolte::platform::toHex(zolte::platform::sha256(bytes));
}

class PayloadTest : public ::testing::Test {
protected:
    ScratchFolder scratch{L"payload"};
    const std::wstring install = scratch / L"Inst";
    const std::wstring outside = scratch / L"Outside";

    void SetUp() override {
        writeFile(install + L"\\ZolteClient.exe", "MZ client");
        writeFile(install + L"\\plugins\\a b.dll", pattern(3000));
        writeFile(install + L"\\empty.bin", "");
        writeFile(install + L"\\big.bin", pattern(200000));
        writeFile(install + L"\\\u65E7\u7248.dll", "old");
        writeFile(outside + L"\\x.dll", "outside");
    }

    // Replaces the list in the installation and verifies with an empty list path, which selects
    // that payload.sha256.
    int verify(const std::string& list) {
        writeFile(install + L"\\payload.sha256", list);
        return VerifyPayload(install, L"");
    }
};

} // namespace

TEST_F(PayloadTest, VerifyAcceptsAListWrittenBySha256sumAndCatchesOneChangedByte) {
    // The last name is the UTF-8 form of the wide name written in SetUp, so the list is shown to
    // be read as UTF-8. Forward slashes in the paths are accepted too.
    writeListWithSha256sum(
        install, L"payload.sha256",
        {"ZolteClient.exe", "plugins/a b.dll", "empty.bin", "big.bin", "\xE6\x97\xA7\xE7\x89\x88.dll"});
    // An omitted list path, an empty one and the explicit default all have to lead to the same
    // list.
    EXPECT_EQ(runSetupHelper(L"verify " + inQuotes(install)), kExitOk);
    EXPECT_EQ(runSetupHelper(L"verify " + inQuotes(install) + L" \"\""), kExitOk);
    EXPECT_EQ(runSetupHelper(L"verify " + inQuotes(install) + L" " + inQuotes(install + L"\\payload.sha256")),
              kExitOk);

    std::string changed = pattern(200000);
    // Flips one bit while keeping the size. Offset 123456 lies in the second 64 KiB block, so
    // hashing only the first would not notice.
    changed[123456] ^= 1;
    writeFile(install + L"\\big.bin", changed);
    EXPECT_EQ(runSetupHelper(L"verify " + inQuotes(install)), kExitFileMismatch);
}

TEST_F(PayloadTest, VerifyRejectsAListThatReachesThroughALink) {
    makeLink(install + L"\\linked", outside);
    // The digest is the right one for x.dll, so the link is the only reason for a refusal.
    const std::string digest = digestOf("outside");
    EXPECT_EQ(verify(line(digest, "linked/x.dll")), kExitListInvalid);
    // The first entry has a wrong digest, yet the result is an invalid list and not a mismatch:
    // the paths of all entries are judged before a differing file decides the outcome.
    EXPECT_EQ(verify(line(digest, "ZolteClient.exe") + line(digest, "linked\\x.dll")), kExitListInvalid);
    EXPECT_EQ(verify(line(digest, "linked")), kExitListInvalid);
    // The same file reached without the link is fine.
    writeFile(install + L"\\x.dll", "outside");
    EXPECT_EQ(verify(line(digest, "x.dll")), kExitOk);
}

TEST_F(PayloadTest, VerifyRefusesAFolderThatIsALink) {
    makeLink(scratch / L"InstLink", install);
    writeFile(install + L"\\payload.sha256", line(kEmptyDigest, "empty.bin"));
    // The same list passes through the real folder, which leaves the link as the only difference
    // in the next check.
    EXPECT_EQ(VerifyPayload(install, L""), kExitOk);
    EXPECT_EQ(runSetupHelper(L"verify " + inQuotes(scratch / L"InstLink")), kExitListInvalid);
}

TEST_F(PayloadTest, VerifyOutcomes) {
    const std::string client = digestOf("MZ client");
    const std::string empty = line(kEmptyDigest, "empty.bin");
    struct Case {
        const char* name;
        std::string list;
        int code;
    };
    // A path of forbidden form makes the list invalid, while a well-formed path to a missing file
    // or a folder is a mismatch. In the last case the third entry is right for the same file that
    // the second gets wrong, so a later match does not make up for an earlier difference.
    const Case cases[] = {
        {"empty file has the digest of no bytes", empty, kExitOk},
        {"CR LF line ends", line(client, "ZolteClient.exe\r") + line(kEmptyDigest, "empty.bin\r"), kExitOk},
        {"empty list", "", kExitListInvalid},
        {"blank line", empty + "\n" + empty, kExitListInvalid},
        {"byte-order mark", "\xEF\xBB\xBF" + empty, kExitListInvalid},
        {"upper-case digest", line(std::string(kEmptyDigest.size(), 'E'), "empty.bin"), kExitListInvalid},
        {"one space", kEmptyDigest + " empty.bin\n", kExitListInvalid},
        {"tab", kEmptyDigest + "\tempty.bin\n", kExitListInvalid},
        {"parent element", line(kEmptyDigest, "..\\x.dll"), kExitListInvalid},
        {"current element", line(kEmptyDigest, "a\\.\\b.dll"), kExitListInvalid},
        {"drive relative", line(kEmptyDigest, "C:x.dll"), kExitListInvalid},
        {"drive absolute", line(kEmptyDigest, "C:\\x.dll"), kExitListInvalid},
        {"share", line(kEmptyDigest, "\\\\server\\share\\x.dll"), kExitListInvalid},
        {"rooted backslash", line(kEmptyDigest, "\\x.dll"), kExitListInvalid},
        {"rooted slash", line(kEmptyDigest, "/x.dll"), kExitListInvalid},
        {"missing file", empty + line(kEmptyDigest, "missing.dll"), kExitFileMismatch},
        {"a folder is no file", line(kEmptyDigest, "plugins"), kExitFileMismatch},
        {"second entry differs", line(client, "ZolteClient.exe") + line(client, "empty.bin") + empty,
         kExitFileMismatch},
    };
    for (const auto& c : cases)
        EXPECT_EQ(verify(c.list), c.code) << c.name;
    ::DeleteFileW((install + L"\\payload.sha256").c_str());
    EXPECT_EQ(VerifyPayload(install, L""), kExitListInvalid) << "missing list";
    EXPECT_EQ(VerifyPayload(scratch / L"Nowhere", L""), kExitListInvalid) << "missing folder";
}

TEST_F(PayloadTest, ListOfTwentyThousandEntriesIsTheLimit) {
    std::string list;
    // Exactly kMaxPayloadEntries entries pass, and the one added below is the first too many.
    for (std::size_t i = 0; i < kMaxPayloadEntries; ++i)
        list += line(kEmptyDigest, "empty.bin"); // duplicates are allowed and processed each time
    EXPECT_EQ(verify(list), kExitOk);
    EXPECT_EQ(verify(list + line(kEmptyDigest, "empty.bin")), kExitListInvalid);
}

TEST_F(PayloadTest, APathThatIsNotUtf8EndsTheHelperWithSeventy) {
    // The byte C3 opens a two-byte UTF-8 sequence, but the bracket after it is no continuation
    // byte.
    writeFile(install + L"\\payload.sha256", line(kEmptyDigest, "a\xC3(.dll"));
    // Called directly, the function lets the exception out; the helper run below turns it into an
    // exit code.
    EXPECT_THROW((void)VerifyPayload(install, L""), std::exception);
    EXPECT_EQ(runSetupHelper(L"verify " + inQuotes(install)), kExitUnexpected);
}

TEST_F(PayloadTest, AReadErrorPartWayMakesTheListInvalid) {
    const std::string list = line(digestOf("MZ client"), "ZolteClient.exe") + line(kEmptyDigest, "empty.bin");
    writeFile(scratch / L"complete.sha256", list);
    // The same text is first accepted from an ordinary file, so the failures below can come only
    // from the read error.
    ASSERT_EQ(VerifyPayload(install, scratch / L"complete.sha256"), kExitOk);
    {
        FailingPipe pipe(list);
        std::vector<PayloadEntry> entries;
        // Complete lines had already arrived, so accepting what was read so far would verify a
        // shortened list without anyone knowing.
        EXPECT_FALSE(ReadPayloadList(install, pipe.path(), entries));
        EXPECT_TRUE(pipe.served()) << "the reader got every line before the error";
    }
    {
        FailingPipe pipe(list);
        EXPECT_EQ(runSetupHelper(L"verify " + inQuotes(install) + L" " + inQuotes(pipe.path())),
                  kExitListInvalid);
        EXPECT_TRUE(pipe.served());
    }
}

TEST_F(PayloadTest, Sha256FileHexDigestsOrFailsEmpty) {
    writeFile(install + L"\\abc.txt", "abc");
    EXPECT_EQ(Sha256FileHex(install + L"\\empty.bin"), kEmptyDigest);
    EXPECT_EQ(Sha256FileHex(install + L"\\abc.txt"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // 200000 bytes are three full blocks of 65536 and a rest of 3392, so both full and partial
    // reads are covered.
    EXPECT_EQ(Sha256FileHex(install + L"\\big.bin"), digestOf(pattern(200000))) << "several 64 KiB blocks";
    EXPECT_EQ(Sha256FileHex(install + L"\\missing.bin"), "");
    EXPECT_EQ(Sha256FileHex(install + L"\\plugins"), "");

    // Share mode 0 makes other attempts to open the file fail for as long as this handle is open.
    HANDLE exclusive =
        ::CreateFileW((install + L"\\abc.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(exclusive, INVALID_HANDLE_VALUE);
    EXPECT_EQ(Sha256FileHex(install + L"\\abc.txt"), "") << "locked without read sharing";
    ::CloseHandle(exclusive);

    // Returning a digest here would pass off the part read so far as the whole file.
    FailingPipe pipe(pattern(1000));
    EXPECT_EQ(Sha256FileHex(pipe.path()), "") << "a read error is no end of file";
}

TEST_F(PayloadTest, SafePathCommand) {
    makeLink(install + L"\\junction", outside);
    struct Case {
        std::wstring arguments;
        int code;
    };
    // Paths need not exist and may lie outside the installation; what counts is a link anywhere
    // along them. It is found as the last element, in the middle, before a missing remainder and
    // after a .. has been resolved.
    const Case cases[] = {
        {inQuotes(install), kExitOk},
        {inQuotes(install + L"\\plugins\\a b.dll"), kExitOk},
        {inQuotes(install + L"\\not\\there\\yet.dll"), kExitOk},
        {inQuotes(outside + L"\\x.dll"), kExitOk},
        {inQuotes(install + L"\\junction"), kExitUnsafePath},
        {inQuotes(install + L"\\junction\\x.dll"), kExitUnsafePath},
        {inQuotes(install + L"\\junction\\missing\\y.dll"), kExitUnsafePath},
        {inQuotes(install + L"\\plugins\\..\\junction"), kExitUnsafePath},
        {L"", kExitUsage},
        {inQuotes(install) + L" " + inQuotes(install), kExitUsage},
    };
    for (const auto& c : cases) {
        // With no arguments the trailing space is left out as well, so the command is tested
        // completely bare.
        const std::wstring arguments = c.arguments.empty() ? L"safe-path" : L"safe-path " + c.arguments;
        EXPECT_EQ(runSetupHelper(arguments), c.code) << zolte::platform::win::narrow(arguments);
    }
}
