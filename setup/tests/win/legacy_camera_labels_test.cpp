/*
 * Checks the helper commands that relabel a legacy camera in the registry and later put its label
 * back, working on the real machine keys in both the 64-bit and the 32-bit view. A test registers
 * a legacy camera, runs legacy-labels, inspects the label and the saved original, and then runs
 * legacy-restore. The two commands share a state key that holds the old label and server path per
 * view, so restore depends on what the earlier run stored. Because the keys belong to the whole
 * machine, a guard sets the current camera's registration aside and the fixture clears the legacy
 * keys before and after each test. ReadRegistryString is tested separately under the current
 * user's key.
 */
#include "logic/camera_label_rules.h"
#include "logic/exit_codes.h"
#include "test_support.h"
#include "win/legacy_camera_labels.h"

#include <aclapi.h>
#include <gtest/gtest.h>
#include <sddl.h>

using namespace zolte::setup;
using namespace zolte::setup::testing;

namespace {

// Ends with a backslash so that a class id can be appended directly, as labelKey does.
const std::wstring kInstances =
    L"Software\\Classes\\CLSID\\{860BB310-5D01-11D0-BD3B-00A0C911CE86}\\Instance\\";
const std::wstring kPlain(kPlainCameraLabel);
const std::wstring kLegacy(kLegacyCameraLabel);

struct View {
    REGSAM flag;
    const CameraMigrationView& row;
};

// Returns nothing on any failure, so a missing key, a missing value, a value of another type and
// one too long for the buffer look the same to a test. A null name reads the key's default value.
std::optional<std::wstring> readValue(REGSAM view, const std::wstring& key, const wchar_t* name) {
    wchar_t data[4096];
    DWORD size = sizeof data;
    // The view is translated because RegGetValueW selects it with its own RRF flags and not with
    // KEY_WOW64 ones. RRF_NOEXPAND has to accompany the expandable type and returns its text with
    // the % variables still in it. The function also guarantees a terminating NUL, which the
    // conversion below relies on.
    if (::RegGetValueW(HKEY_LOCAL_MACHINE, key.c_str(), name,
                       RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND |
                           (view == KEY_WOW64_32KEY ? RRF_SUBKEY_WOW6432KEY : RRF_SUBKEY_WOW6464KEY),
                       nullptr, data, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return std::wstring(data);
}

// Creates the key and any missing parents before setting the value. The assertion leaves only this
// helper, so a caller continues after a failure, and it is the reason the helper returns void. The
// stored size counts the terminating NUL, hence the + 1.
void writeValue(REGSAM view, const std::wstring& key, const wchar_t* name, const std::wstring& value,
                DWORD type = REG_SZ) {
    HKEY opened = nullptr;
    ASSERT_EQ(::RegCreateKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_WRITE | view, nullptr,
                                &opened, nullptr),
              ERROR_SUCCESS);
    ::RegSetValueExW(opened, name, 0, type, reinterpret_cast<const BYTE*>(value.c_str()),
                     static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    ::RegCloseKey(opened);
}

// Tests whether the key can be opened for reading, so a key that exists but denies reading also
// counts as absent.
bool keyExists(REGSAM view, const std::wstring& key) {
    HKEY opened = nullptr;
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ | view, &opened) != ERROR_SUCCESS)
        return false;
    ::RegCloseKey(opened);
    return true;
}

// Splits the path at its last backslash, since deletion goes through the parent: A\B\C opens A\B
// and deletes C. Results are ignored on purpose of cleanup, and a missing parent means there is
// nothing to delete, so calling this for absent keys is fine.
void deleteTree(REGSAM view, const std::wstring& key) {
    const auto cut = key.find_last_of(L'\\');
    HKEY parent = nullptr;
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, key.substr(0, cut).c_str(), 0, KEY_ALL_ACCESS | view, &parent) !=
        ERROR_SUCCESS)
        return;
    ::RegDeleteTreeW(parent, key.substr(cut + 1).c_str());
    ::RegDeleteKeyExW(parent, key.substr(cut + 1).c_str(), view, 0);
    ::RegCloseKey(parent);
}

// Changes only a to z and leaves other characters as they are; the text is taken by value, so the
// caller's copy is untouched.
std::wstring upperAscii(std::wstring text) {
    for (auto& c : text)
        if (c >= L'a' && c <= L'z')
            c = static_cast<wchar_t>(c - L'a' + L'A');
    return text;
}

std::wstring classKey(const std::wstring& classId) {
    return L"Software\\Classes\\CLSID\\" + classId;
}
// The label lives under the instance list and not under the legacy class's own key, so a legacy
// camera occupies two separate branches that must both be written and cleared.
std::wstring labelKey(const CameraMigrationView& row) {
    return kInstances + row.legacyClassId;
}

// The current filter's registration belongs to the machine (another component's tests may register it):
// kept aside during a test and put back afterwards.
class CurrentCameraGuard {
public:
    // Every view's server path is saved in a first pass before the second pass blanks any, so no
    // value can be overwritten unsaved. The value is blanked only where the key exists, which
    // avoids creating a registration on a machine without one. An empty server counts as not
    // registered.
    CurrentCameraGuard() {
        for (const auto& row : cameraMigrationViews())
            m_saved.push_back(
                readValue(row.view, classKey(row.currentClassId) + L"\\InprocServer32", nullptr));
        for (const auto& row : cameraMigrationViews())
            if (keyExists(row.view, classKey(row.currentClassId) + L"\\InprocServer32"))
                writeValue(row.view, classKey(row.currentClassId) + L"\\InprocServer32", nullptr, L"");
    }
    // Walks the views in the same order as the constructor, which is what pairs each entry of
    // m_saved with its view. Where nothing was saved, the whole class key is deleted, because
    // registerCurrent or unregisterCurrent may have created it.
    ~CurrentCameraGuard() {
        std::size_t i = 0;
        for (const auto& row : cameraMigrationViews()) {
            const auto& saved = m_saved[i++];
            if (saved)
                writeValue(row.view, classKey(row.currentClassId) + L"\\InprocServer32", nullptr, *saved);
            else
                deleteTree(row.view, classKey(row.currentClassId));
        }
    }
    // A copy would restore the same registration a second time, possibly after something else had
    // changed it.
    CurrentCameraGuard(const CurrentCameraGuard&) = delete;
    CurrentCameraGuard& operator=(const CurrentCameraGuard&) = delete;

private:
    std::vector<std::optional<std::wstring>> m_saved;
};

class LegacyLabelsTest : public ::testing::Test {
protected:
    // The tests rely on entry 0 being the 64-bit view and entry 1 the 32-bit one; their order also
    // has to match the 64 and 32 in the names of the saved values.
    const CameraMigrationView& row64 = cameraMigrationViews()[0];
    const CameraMigrationView& row32 = cameraMigrationViews()[1];
    // As a member it is constructed before SetUp and destroyed after TearDown, so the current
    // camera stays set aside during both clearings.
    CurrentCameraGuard current;

    // Clearing beforehand removes what an interrupted earlier run may have left, and clearing
    // afterwards keeps test cameras off the machine.
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }

    void clear() {
        for (const auto& row : cameraMigrationViews()) {
            deleteTree(row.view, labelKey(row));
            deleteTree(row.view, classKey(row.legacyClassId));
        }
        // The state key is deleted once and in the 64-bit view only, because it holds the values
        // of both views there.
        deleteTree(KEY_WOW64_64KEY, kCameraMigrationKey);
    }

    void registerLegacy(const CameraMigrationView& row, const std::wstring& label,
                        const std::wstring& server) {
        writeValue(row.view, labelKey(row), L"FriendlyName", label);
        writeValue(row.view, classKey(row.legacyClassId) + L"\\InprocServer32", nullptr, server);
    }
    void registerCurrent(const CameraMigrationView& row) {
        writeValue(row.view, classKey(row.currentClassId) + L"\\InprocServer32", nullptr,
                   L"C:\\New\\cam.dll");
    }
    // Blanks the path and keeps the key, so the tests also show that a key with an empty server
    // does not block restore.
    void unregisterCurrent(const CameraMigrationView& row) {
        writeValue(row.view, classKey(row.currentClassId) + L"\\InprocServer32", nullptr, L"");
    }
    std::optional<std::wstring> label(const CameraMigrationView& row) {
        return readValue(row.view, labelKey(row), L"FriendlyName");
    }
    std::optional<std::wstring> saved(const wchar_t* name) {
        return readValue(KEY_WOW64_64KEY, kCameraMigrationKey, name);
    }
    bool stateExists() { return keyExists(KEY_WOW64_64KEY, kCameraMigrationKey); }

    static int labels() { return runSetupHelper(L"legacy-labels"); }
    static int restore() { return runSetupHelper(L"legacy-restore"); }
};

} // namespace

TEST_F(LegacyLabelsTest, NoLegacyCameraLeavesAnEmptyStateThatRestoreRemoves) {
    EXPECT_EQ(labels(), kExitOk);
    // The state key is created even when there is no camera to relabel, while the exit code still
    // reports that nothing changed.
    EXPECT_TRUE(stateExists());
    EXPECT_FALSE(saved(L"Original64"));
    EXPECT_EQ(restore(), kExitOk);
    EXPECT_FALSE(stateExists());
    EXPECT_EQ(restore(), kExitOk) << "nothing to restore";
}

TEST_F(LegacyLabelsTest, OneViewIsRelabelledOnceAndRestoredAfterTheCurrentCameraIsGone) {
    registerLegacy(row64, kPlain, L"C:\\Old\\cam64.dll");
    EXPECT_EQ(labels(), kExitChanged);
    EXPECT_EQ(label(row64), kLegacy);
    EXPECT_EQ(saved(L"Original64"), kPlain);
    EXPECT_EQ(saved(L"Path64"), L"C:\\Old\\cam64.dll");
    EXPECT_FALSE(saved(L"Original32"));
    EXPECT_FALSE(label(row32)) << "the 32-bit view has no legacy camera";
    // The label is no longer the plain one, so the second run finds nothing to do.
    EXPECT_EQ(labels(), kExitOk) << "a second run changes nothing";

    // Registering the current camera in either view alone has to hold back the restore: in the
    // second round only the 32-bit one exists, yet the 64-bit label stays and the state is kept
    // for a later attempt.
    for (const auto* row : {&row64, &row32}) {
        registerCurrent(*row);
        EXPECT_EQ(restore(), kExitOk);
        EXPECT_EQ(label(row64), kLegacy) << "the current camera is still registered";
        EXPECT_TRUE(stateExists());
        unregisterCurrent(*row);
    }
    EXPECT_EQ(restore(), kExitChanged);
    EXPECT_EQ(label(row64), kPlain);
    EXPECT_FALSE(stateExists());
}

TEST_F(LegacyLabelsTest, BothViewsAreRelabelledAndRestored) {
    registerLegacy(row64, kPlain, L"C:\\Old\\cam64.dll");
    registerLegacy(row32, kPlain, L"C:\\Old\\cam32.dll");
    EXPECT_EQ(labels(), kExitChanged);
    EXPECT_EQ(label(row64), kLegacy);
    EXPECT_EQ(label(row32), kLegacy);
    EXPECT_EQ(saved(L"Path32"), L"C:\\Old\\cam32.dll");
    // The extra word is tolerated and does not alter the outcome.
    EXPECT_EQ(runSetupHelper(L"legacy-restore extra"), kExitChanged);
    EXPECT_EQ(label(row64), kPlain);
    EXPECT_EQ(label(row32), kPlain);
    EXPECT_FALSE(stateExists());
}

TEST_F(LegacyLabelsTest, LabelsNotOursAreLeftAlone) {
    registerLegacy(row64, L"My camera", L"C:\\Old\\cam64.dll");
    registerLegacy(row32, L"zolte camera", L"C:\\Old\\cam32.dll");
    EXPECT_EQ(labels(), kExitOk);
    EXPECT_EQ(label(row64), L"My camera");
    EXPECT_EQ(label(row32), L"zolte camera");
    EXPECT_FALSE(saved(L"Original64"));

    // Now the label would qualify but the server is empty, which shows that relabelling needs
    // both.
    writeValue(row64.view, classKey(row64.legacyClassId) + L"\\InprocServer32", nullptr, L"");
    writeValue(row64.view, labelKey(row64), L"FriendlyName", kPlain);
    EXPECT_EQ(labels(), kExitOk) << "a legacy camera without a server is not touched";
    EXPECT_EQ(label(row64), kPlain);
}

TEST_F(LegacyLabelsTest, RestoreNeedsTheExactLabelAndTheSameServer) {
    registerLegacy(row64, kPlain, L"C:\\Old\\cam64.dll");
    registerLegacy(row32, kPlain, L"C:\\Old\\cam32.dll");
    ASSERT_EQ(labels(), kExitChanged);
    // Each view breaks one condition: the 64-bit label was edited after the relabelling, and the
    // 32-bit server path no longer equals the saved one. Neither label is written, so restore
    // reports no change.
    writeValue(row64.view, labelKey(row64), L"FriendlyName", L"zolte camera（旧版）");
    writeValue(row32.view, classKey(row32.legacyClassId) + L"\\InprocServer32", nullptr,
               L"C:\\Moved\\cam32.dll");
    EXPECT_EQ(restore(), kExitOk);
    EXPECT_EQ(label(row64), L"zolte camera（旧版）");
    EXPECT_EQ(label(row32), kLegacy);
    EXPECT_FALSE(stateExists()) << "the state is forgotten all the same";
}

TEST_F(LegacyLabelsTest, ServerPathsCompareWithoutLetterCaseAndExpand) {
    // Written without registerLegacy, which stores plain REG_SZ values, because this case needs an
    // expandable server path.
    writeValue(row64.view, labelKey(row64), L"FriendlyName", kPlain);
    writeValue(row64.view, classKey(row64.legacyClassId) + L"\\InprocServer32", nullptr,
               L"%SystemRoot%\\Old.dll", REG_EXPAND_SZ);
    ASSERT_EQ(labels(), kExitChanged);
    wchar_t expanded[MAX_PATH];
    ::ExpandEnvironmentStringsW(L"%SystemRoot%\\Old.dll", expanded, MAX_PATH);
    // The path is saved with %SystemRoot% already expanded, so the later comparison is between
    // full paths.
    EXPECT_EQ(saved(L"Path64"), std::wstring(expanded));
    // The value is now plain text in upper case, so restore succeeds only if it ignores both the
    // value type and the letter case.
    writeValue(row64.view, classKey(row64.legacyClassId) + L"\\InprocServer32", nullptr,
               upperAscii(expanded));
    EXPECT_EQ(restore(), kExitChanged);
    EXPECT_EQ(label(row64), kPlain);
}

TEST_F(LegacyLabelsTest, ALabelThatCannotBeWrittenFailsButTheOtherViewIsStillDone) {
    registerLegacy(row64, kPlain, L"C:\\Old\\cam64.dll");
    registerLegacy(row32, kPlain, L"C:\\Old\\cam32.dll");
    // Everyone may read the 64-bit label, nobody may change it.
    HKEY key = nullptr;
    // WRITE_DAC is the one right needed to replace the key's access list.
    ASSERT_EQ(
        ::RegOpenKeyExW(HKEY_LOCAL_MACHINE, labelKey(row64).c_str(), 0, WRITE_DAC | KEY_WOW64_64KEY, &key),
        ERROR_SUCCESS);
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // P blocks inherited entries, which could otherwise still grant writing. The single remaining
    // entry gives everyone read access, so the helper can still see that the label needs changing
    // and fails only when it writes.
    ASSERT_TRUE(::ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:P(A;;KR;;;WD)", SDDL_REVISION_1,
                                                                       &descriptor, nullptr));
    ASSERT_EQ(::RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, descriptor), ERROR_SUCCESS);
    ::LocalFree(descriptor);
    ::RegCloseKey(key);
    // Asks for write access as the helper would; if it is granted, the failure cannot be provoked
    // here and the test is skipped.
    HKEY probe = nullptr;
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, labelKey(row64).c_str(), 0, KEY_SET_VALUE | KEY_WOW64_64KEY,
                        &probe) == ERROR_SUCCESS) {
        ::RegCloseKey(probe);
        GTEST_SKIP() << "this registry does not enforce key permissions";
    }

    // The failure code takes precedence although the 32-bit label was changed in the same run.
    EXPECT_EQ(labels(), kExitRegistryFailed);
    EXPECT_EQ(label(row64), kPlain);
    EXPECT_EQ(label(row32), kLegacy);
}

TEST(ReadRegistryString, ReadsTextValuesOnly) {
    HKEY key = nullptr;
    // The process id keeps simultaneous runs from sharing a key.
    const std::wstring path = L"Software\\Zolte\\SetupTest-" + std::to_wstring(::GetCurrentProcessId());
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                nullptr),
              ERROR_SUCCESS);
    const wchar_t text[] = L"text";
    const DWORD number = 7;
    // Three characters without a NUL, stored as 6 bytes, so a reader that trusts the stored text
    // to be terminated would run past its end.
    const wchar_t unterminated[] = {L'a', L'b', L'c'};
    ::RegSetValueExW(key, L"sz", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text);
    ::RegSetValueExW(key, L"dword", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
    ::RegSetValueExW(key, L"raw", 0, REG_SZ, reinterpret_cast<const BYTE*>(unterminated),
                     sizeof unterminated);
    ::RegSetValueExW(key, L"odd", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text - 1);
    // 40000 characters take 80000 bytes, above the limit of 65536 checked below.
    std::vector<wchar_t> huge(40000, L'x');
    huge.back() = L'\0';
    ::RegSetValueExW(key, L"huge", 0, REG_SZ, reinterpret_cast<const BYTE*>(huge.data()),
                     static_cast<DWORD>(huge.size() * sizeof(wchar_t)));
    ::RegCloseKey(key);

    HKEY root = nullptr;
    ASSERT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Zolte", 0, KEY_READ, &root), ERROR_SUCCESS);
    // The prefix is cut off because the function is given a path relative to the opened root key.
    const std::wstring sub = path.substr(std::wstring(L"Software\\Zolte\\").size());
    EXPECT_EQ(ReadRegistryString(root, sub, L"sz"), L"text");
    EXPECT_EQ(ReadRegistryString(root, sub, L"dword"), L"");
    EXPECT_EQ(ReadRegistryString(root, sub, L"raw"), L"abc") << "a value without its NUL still ends";
    // Stored with 9 of its 10 bytes, so half of the terminating NUL is missing; the stray byte
    // must not become a character.
    EXPECT_EQ(ReadRegistryString(root, sub, L"odd"), L"text");
    EXPECT_EQ(ReadRegistryString(root, sub, L"huge"), L"") << "more than 65536 bytes";
    EXPECT_EQ(ReadRegistryString(root, sub, L"missing"), L"");
    EXPECT_EQ(ReadRegistryString(root, sub + L"\\none", L"sz"), L"");
    ::RegDeleteTreeW(root, sub.c_str());
    ::RegDeleteKeyW(root, sub.c_str());
    ::RegCloseKey(root);
}
