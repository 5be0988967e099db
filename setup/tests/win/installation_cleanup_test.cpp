/*
 * Checks the clean command, which removes an installation by its payload list, either through
 * CleanInstallation directly or through the helper process. A test lays out files, list and links,
 * runs the clean, then compares the exit code with what is left on disk. Paths are judged before
 * anything is deleted, so an invalid list leaves the folder untouched. For a locked file the work
 * moves to the restart queue in the registry, which PendingRenames records beforehand, compares
 * and puts back.
 */
#include "logic/exit_codes.h"
#include "test_support.h"
#include "win/installation_cleanup.h"
#include "win/safe_path.h"

#include <gtest/gtest.h>
#include <optional>

using namespace zolte::setup;
using namespace zolte::setup::testing;

namespace {

const std::string kDigest(64, 'a'); // clean never compares digests

std::string listOf(std::initializer_list<const char*> paths) {
    std::string list;
    for (const char* path : paths)
        list += kDigest + "  " + path + "\n";
    return list;
}

// The restart queue Windows keeps (source and target pairs; an empty target deletes). Restored at the end,
// so the prefix never deletes anything of the tests at its next start.
class PendingRenames {
public:
    // Takes its snapshot here, so it must be constructed before the clean that is to be observed.
    PendingRenames()
        : m_original(read()) {}
    ~PendingRenames() {
        HKEY key = open();
        if (!key)
            return;
        // Writes the old value back unchanged, terminators included. If there was no value before,
        // it is deleted, not left behind empty.
        if (m_original)
            ::RegSetValueExW(key, kValue, 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(m_original->data()),
                             static_cast<DWORD>(m_original->size() * sizeof(wchar_t)));
        else
            ::RegDeleteValueW(key, kValue);
        ::RegCloseKey(key);
    }
    // A copy would restore the registry a second time, perhaps after a later test had begun.
    PendingRenames(const PendingRenames&) = delete;
    PendingRenames& operator=(const PendingRenames&) = delete;

    // The files queued for deletion since the start, in queue order, without the "\??\" prefix.
    [[nodiscard]] std::vector<std::wstring> deletionsSinceStart() const {
        const auto before = strings(m_original);
        const auto now = strings(read());
        std::vector<std::wstring> deletions;
        // New pairs are expected behind the old ones, so the strings of the snapshot are skipped.
        // With 2 strings before and 12 now, i runs 2, 4, 6, 8, 10 and gives five deletions. The
        // test on i + 1 keeps an incomplete last pair from being read.
        for (std::size_t i = before.size(); i + 1 < now.size(); i += 2) {
            EXPECT_EQ(now[i + 1], L"") << "a rename instead of a deletion";
            // The prefix is four characters long; an entry without it is taken as it is.
            deletions.push_back(now[i].starts_with(L"\\??\\") ? now[i].substr(4) : now[i]);
        }
        return deletions;
    }

private:
    static constexpr const wchar_t* kKey = L"System\\CurrentControlSet\\Control\\Session Manager";
    static constexpr const wchar_t* kValue = L"PendingFileRenameOperations";

    // The handle stays null when the key cannot be opened, and both callers test for that.
    static HKEY open() {
        HKEY key = nullptr;
        ::RegOpenKeyExW(HKEY_LOCAL_MACHINE, kKey, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &key);
        return key;
    }
    // Gives nullopt when the key cannot be opened or the value does not exist, which the
    // destructor relies on to choose between writing and deleting.
    static std::optional<std::wstring> read() {
        HKEY key = open();
        if (!key)
            return std::nullopt;
        DWORD size = 0;
        std::optional<std::wstring> value;
        // The first query passes no buffer and only learns the size in bytes; the second fetches
        // the data.
        if (::RegQueryValueExW(key, kValue, nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS) {
            value.emplace(size / sizeof(wchar_t), L'\0');
            ::RegQueryValueExW(key, kValue, nullptr, nullptr, reinterpret_cast<BYTE*>(value->data()), &size);
        }
        ::RegCloseKey(key);
        return value;
    }
    // Every string ends with its NUL, empty targets included; one more NUL ends the list.
    static std::vector<std::wstring> strings(const std::optional<std::wstring>& raw) {
        std::vector<std::wstring> out;
        if (!raw)
            return out;
        // The ordinary reading of such a list stops at the first empty string, but here empty
        // strings are targets. Only the closing NUL is dropped. For the characters a 0 0 b 0 0 0
        // that leaves a 0 0 b 0 0, which splits into "a", "", "b" and "".
        std::wstring text = *raw;
        if (!text.empty() && text.back() == L'\0')
            text.pop_back();
        std::size_t at = 0;
        while (at < text.size()) {
            const std::size_t end = text.find(L'\0', at);
            out.push_back(text.substr(at, end - at));
            // A last string without its NUL is still kept, because substr stops at the end of the
            // text.
            if (end == std::wstring::npos)
                break;
            at = end + 1;
        }
        return out;
    }

    std::optional<std::wstring> m_original;
};

class CleanTest : public ::testing::Test {
protected:
    ScratchFolder scratch{L"clean"};
    const std::wstring install = scratch / L"Inst";
    const std::wstring outside = scratch / L"Outside";

    // Lays out the same files each time and varies only the list, so a test can name fewer files
    // than exist, or others. The empty folders are never named by a list.
    void installFiles(const std::string& list) {
        writeFile(install + L"\\ZolteClient.exe", "client");
        writeFile(install + L"\\plugins\\a.dll", "a");
        writeFile(install + L"\\plugins\\deeper\\b.dll", "b");
        makeFolders(install + L"\\empty\\nested");
        writeFile(install + L"\\payload.sha256", list);
    }
};

// Mixes both kinds of slash on purpose. It must stay below kDigest, because listOf reads that
// string during static initialization, which runs in order of definition within a file.
const std::string kFullList = listOf({"ZolteClient.exe", "plugins/a.dll", "plugins\\deeper\\b.dll"});

} // namespace

TEST_F(CleanTest, RemovesListedFilesTheListAndEveryEmptyFolder) {
    installFiles(kFullList);
    EXPECT_EQ(runSetupHelper(L"clean " + inQuotes(install)), kExitOk);
    EXPECT_FALSE(exists(install));
}

TEST_F(CleanTest, AFolderThatDoesNotExistIsClean) {
    // An empty second argument means that no other list is given and the folder's own
    // payload.sha256 counts.
    EXPECT_EQ(CleanInstallation(scratch / L"Nowhere", L""), kExitOk);
}

TEST_F(CleanTest, FilesAlreadyGoneStillTakeTheListAndTheFolders) {
    // Neither listed file exists. The real ones are deleted by hand below, since as unlisted files
    // they would keep their folders.
    installFiles(listOf({"gone.dll", "plugins/gone.dll"}));
    ::DeleteFileW((install + L"\\ZolteClient.exe").c_str());
    ::DeleteFileW((install + L"\\plugins\\a.dll").c_str());
    ::DeleteFileW((install + L"\\plugins\\deeper\\b.dll").c_str());
    EXPECT_EQ(CleanInstallation(install, L""), kExitOk);
    EXPECT_FALSE(exists(install));
}

TEST_F(CleanTest, UnlistedFilesStayWithTheirFolders) {
    installFiles(listOf({"ZolteClient.exe", "plugins/a.dll"}));
    // A file the list does not name is no failure: the code is still kExitOk, and only the folders
    // above that file remain.
    EXPECT_EQ(CleanInstallation(install, L""), kExitOk);
    EXPECT_TRUE(exists(install + L"\\plugins\\deeper\\b.dll"));
    EXPECT_FALSE(exists(install + L"\\ZolteClient.exe"));
    EXPECT_FALSE(exists(install + L"\\plugins\\a.dll"));
    EXPECT_FALSE(exists(install + L"\\payload.sha256"));
    EXPECT_FALSE(exists(install + L"\\empty"));
}

TEST_F(CleanTest, AListElsewhereNamesTheFilesButTheFoldersOwnListIsDeleted) {
    installFiles(listOf({"plugins/a.dll"})); // the folder's own list names less
    writeFile(scratch / L"other.sha256", kFullList);
    // The full list does not name payload.sha256, yet it goes with the rest, while the list passed
    // from elsewhere is only read.
    EXPECT_EQ(CleanInstallation(install, scratch / L"other.sha256"), kExitOk);
    EXPECT_FALSE(exists(install));
    EXPECT_TRUE(exists(scratch / L"other.sha256"));
}

TEST_F(CleanTest, WithoutAListOnlyATreeOfEmptyFoldersIsRemoved) {
    makeFolders(install + L"\\a\\b\\c");
    makeFolders(install + L"\\d");
    EXPECT_EQ(CleanInstallation(install, L""), kExitOk);
    EXPECT_FALSE(exists(install));

    makeFolders(install + L"\\a\\b\\c");
    writeFile(install + L"\\a\\b\\keep.txt", "keep");
    // A single file anywhere below is enough to refuse. The empty folder c stays too, so the whole
    // tree is looked through before any folder is removed.
    EXPECT_EQ(CleanInstallation(install, L""), kExitListInvalid);
    EXPECT_TRUE(exists(install + L"\\a\\b\\keep.txt"));
    EXPECT_TRUE(exists(install + L"\\a\\b\\c"));
}

TEST_F(CleanTest, ALinkOnAListedPathStopsEverythingAndTheTargetSurvives) {
    writeFile(outside + L"\\a.dll", "outside");
    // The second path would reach Outside\a.dll through the link. ZolteClient.exe stands before it
    // in the list and still survives, so all listed paths are checked before the first deletion.
    installFiles(listOf({"ZolteClient.exe", "linked/a.dll"}));
    makeLink(install + L"\\linked", outside);
    EXPECT_EQ(runSetupHelper(L"clean " + inQuotes(install)), kExitListInvalid);
    EXPECT_TRUE(exists(outside + L"\\a.dll"));
    EXPECT_TRUE(exists(install + L"\\ZolteClient.exe")) << "nothing is deleted";
    EXPECT_TRUE(exists(install + L"\\payload.sha256"));
}

TEST_F(CleanTest, AnEmptyFolderBehindALinkIsNeverRemoved) {
    // Without a list the walk meets the link first; with a list the empty-folder pass must not enter it.
    makeFolders(outside + L"\\empty");
    installFiles(kFullList);
    makeLink(install + L"\\plugins\\linked", outside);
    // No listed path runs through this link, so the list stays valid and the clean succeeds around
    // it.
    EXPECT_EQ(CleanInstallation(install, L""), kExitOk);
    EXPECT_TRUE(exists(outside + L"\\empty"));
    EXPECT_TRUE(exists(install + L"\\plugins\\linked")) << "the link keeps its folder";
}

TEST_F(CleanTest, AFolderThatIsALinkIsRefused) {
    installFiles(kFullList);
    // The files are reachable through the link and the list in them is valid; the refusal is due
    // to the folder itself being a link.
    makeLink(scratch / L"InstLink", install);
    EXPECT_EQ(CleanInstallation(scratch / L"InstLink", L""), kExitListInvalid);
    EXPECT_TRUE(exists(install + L"\\ZolteClient.exe"));
}

TEST_F(CleanTest, AListedFileThatIsALinkIsNeverDeletedThroughIt) {
    writeFile(outside + L"\\target.dll", "outside");
    installFiles(listOf({"ZolteClient.exe", "alias.dll"}));
    makeLink(install + L"\\alias.dll", outside + L"\\target.dll");
    // Windows shows the link as a reparse point and the list is invalid; where a file link looks like a plain
    // file, the deletion itself refuses it.
    const bool linkVisible = !IsSafePath(install + L"\\alias.dll");
    EXPECT_EQ(CleanInstallation(install, L""), linkVisible ? kExitListInvalid : kExitCleanFailed);
    EXPECT_EQ(readFile(outside + L"\\target.dll"), "outside");
}

TEST_F(CleanTest, ALockedFileIsQueuedForRestartWithTheListAndItsFolders) {
    PendingRenames pending;
    installFiles(kFullList);
    const std::wstring locked = install + L"\\plugins\\deeper\\b.dll";
    // Shares reading but not deletion, so the helper can read the file, while its attempt to
    // delete it meets a sharing violation.
    HANDLE holder =
        ::CreateFileW(locked.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    // The code is stored and the handle closed before any check, so a failing check cannot leave
    // the file locked when the scratch folder is cleared.
    const int code = runSetupHelper(L"clean " + inQuotes(install));
    ::CloseHandle(holder);

    EXPECT_EQ(code, kExitRestartRequired);
    EXPECT_TRUE(exists(locked));
    EXPECT_FALSE(exists(install + L"\\ZolteClient.exe"));
    EXPECT_FALSE(exists(install + L"\\empty")) << "removable folders go at once";
    // Windows works through the queue in order and can only delete a folder that is empty, so the
    // files come first, then the folders from the deepest up to the installation itself.
    const std::vector<std::wstring> expected = {locked, install + L"\\payload.sha256",
                                                install + L"\\plugins\\deeper", install + L"\\plugins",
                                                install};
    const auto queued = pending.deletionsSinceStart();
    // Must stop the test on a mismatch, because the loop below indexes both lists by the expected
    // size.
    ASSERT_EQ(queued.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(::CompareStringOrdinal(queued[i].c_str(), -1, expected[i].c_str(), -1, TRUE), CSTR_EQUAL)
            << zolte::platform::win::narrow(queued[i]) << " vs " << zolte::platform::win::narrow(expected[i]);
}
