/*
 * Changes the display name of an older camera filter in the machine registry, or puts the saved
 * name back when restoring. MigrateLegacyCameraLabels opens the state key and runs migrateRow once
 * for the 64-bit and once for the 32-bit registry view. Each row reads the present and the saved
 * values, lets decideCameraLabelChange decide and writes the result. The state key is shared by
 * both views, and a restore without failures ends by deleting the CameraMigration key.
 */
#include "win/legacy_camera_labels.h"

#include "logic/camera_label_rules.h"
#include "logic/exit_codes.h"
#include "win/win32_support.h"

#include <vector>

namespace zolte::setup {

namespace {

constexpr DWORD kMaxValueBytes = 65536;
// Counted in characters, not bytes, as ExpandEnvironmentStringsW expects.
constexpr DWORD kExpansionCapacity = 32768;
constexpr const wchar_t* kVideoInputCategoryInstances =
    L"Classes\\CLSID\\{860BB310-5D01-11D0-BD3B-00A0C911CE86}\\Instance\\";

std::wstring serverKeyOf(const std::wstring& classId) {
    return L"Classes\\CLSID\\" + classId + L"\\InprocServer32";
}

std::wstring labelKeyOf(const std::wstring& classId) {
    return kVideoInputCategoryInstances + classId;
}

std::wstring registryText(const Guid& classId) {
    const std::string text = toRegistryString(classId);
    return std::wstring(text.begin(), text.end());
}

// The view flag selects the 64-bit or 32-bit side of the registry. Class keys are later opened
// relative to this handle, so it decides which side they come from.
RegistryKey openSoftware(REGSAM view, REGSAM access) {
    RegistryKey key;
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software", 0, access | view, key.put()) != ERROR_SUCCESS)
        return {};
    return key;
}

bool writeString(HKEY key, const wchar_t* name, std::wstring_view text) {
    const std::wstring value(text);
    // REG_SZ sizes are in bytes and include the NUL: three characters give (3 + 1) * 2 = 8.
    const auto bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
    return ::RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), bytes) ==
           ERROR_SUCCESS;
}

// The null value name reads the key's default value, where COM keeps the server path; a missing or
// empty path counts as not registered.
bool currentCameraRegistered(HKEY software, const CameraMigrationView& row) {
    return !ReadRegistryString(software, serverKeyOf(row.currentClassId), nullptr).empty();
}

// Both flags stay false when the row needs no change.
struct RowResult {
    bool written = false;
    bool failed = false;
};

RowResult migrateRow(HKEY state, const CameraMigrationView& row, bool restore) {
    const RegistryKey software = openSoftware(row.view, KEY_READ | KEY_SET_VALUE | KEY_CREATE_SUB_KEY);
    if (!software.valid())
        return {false, true};
    const std::wstring labelKey = labelKeyOf(row.legacyClassId);
    // Owns the strings that `newLabel` may view, so it has to live until the label is written.
    const CameraLabelState current{
        ReadRegistryString(software.get(), labelKey, L"FriendlyName"),
        ReadRegistryString(software.get(), serverKeyOf(row.legacyClassId), nullptr),
        ReadRegistryString(state, {}, row.savedLabelValue),
        ReadRegistryString(state, {}, row.savedPathValue),
    };
    std::wstring_view newLabel;
    switch (decideCameraLabelChange(current, restore)) {
    case CameraLabelChange::None:
        return {};
    case CameraLabelChange::Restore:
        newLabel = current.savedLabel;
        break;
    case CameraLabelChange::Relabel:
        // Remember first: a label written without its saved state could never be put back.
        if (!writeString(state, row.savedLabelValue, current.label) ||
            !writeString(state, row.savedPathValue, current.legacyServerPath))
            return {false, true};
        newLabel = kLegacyCameraLabel;
        break;
    }
    // Opens the key without creating it, so a label key that has gone meanwhile fails the row
    // instead of leaving a new, incomplete entry behind.
    RegistryKey label;
    if (::RegOpenKeyExW(software.get(), labelKey.c_str(), 0, KEY_SET_VALUE | row.view, label.put()) !=
        ERROR_SUCCESS)
        return {false, true};
    if (!writeString(label.get(), L"FriendlyName", newLabel))
        return {false, true};
    return {true, false};
}

} // namespace

// The saved value names differ per row because both rows write to the same state key; equal names
// would let the second row overwrite what the first one saved.
const std::array<CameraMigrationView, 2>& cameraMigrationViews() {
    // Each view pairs the older release's class id with the current filter of the same architecture.
    static const std::array<CameraMigrationView, 2> views = {{
        {KEY_WOW64_64KEY, L"{68B29F01-4E19-48D4-A278-77C913B50010}", registryText(kDirectShowClassIdX64),
         L"Original64", L"Path64"},
        {KEY_WOW64_32KEY, L"{68B29F01-4E19-48D4-A278-77C913B50020}", registryText(kDirectShowClassIdX86),
         L"Original32", L"Path32"},
    }};
    return views;
}

// Reads a string value from `subkey`, or from `key` itself when `subkey` is empty. Missing,
// oversized, non-text and unreadable values all come back empty, so callers cannot tell them from
// an empty string.
std::wstring ReadRegistryString(HKEY key, const std::wstring& subkey, const wchar_t* valueName) {
    RegistryKey opened;
    if (!subkey.empty()) {
        // The subkey opens in the view the parent was opened in.
        if (::RegOpenKeyExW(key, subkey.c_str(), 0, KEY_QUERY_VALUE, opened.put()) != ERROR_SUCCESS)
            return {};
        key = opened.get();
    }
    DWORD type = 0;
    DWORD size = 0;
    if (::RegQueryValueExW(key, valueName, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ) || size > kMaxValueBytes)
        return {};
    // Zeroed room beyond the value, so the text ends even when the stored value lacks its NUL.
    std::vector<BYTE> buffer((size & ~DWORD{1}) + 4, 0);
    // Offers the whole buffer rather than the size first reported. An odd size of 7 gives 6 + 4 =
    // 10 bytes, five whole characters, so the text never ends in half a character.
    DWORD read = static_cast<DWORD>(buffer.size());
    if (::RegQueryValueExW(key, valueName, nullptr, &type, buffer.data(), &read) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return {};
    const auto* chars = reinterpret_cast<const wchar_t*>(buffer.data());
    // Bounded: a value that grew between the two queries may fill the whole buffer.
    std::wstring text(chars, ::wcsnlen(chars, buffer.size() / sizeof(wchar_t)));
    if (type == REG_EXPAND_SZ) {
        std::wstring expanded(kExpansionCapacity, L'\0');
        const DWORD length = ::ExpandEnvironmentStringsW(text.c_str(), expanded.data(), kExpansionCapacity);
        // The returned length includes the NUL, and one above the capacity means the text did not
        // fit. An expansion of 12 characters returns 13 and is cut back to 12 below.
        if (length == 0 || length > kExpansionCapacity)
            return {};
        expanded.resize(length - 1);
        return expanded;
    }
    return text;
}

int MigrateLegacyCameraLabels(bool restore) {
    // The state stays in the 64-bit view whichever view a row works on, so 32-bit and 64-bit
    // callers find the same saved values.
    constexpr REGSAM stateAccess = KEY_READ | KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_WOW64_64KEY;
    RegistryKey state;
    if (restore) {
        if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, kCameraMigrationKey, 0, stateAccess, state.put()) !=
            ERROR_SUCCESS)
            return kExitOk; // nothing was ever relabelled
        // While the current camera is registered in either view, the legacy one keeps its new label.
        for (const auto& row : cameraMigrationViews()) {
            const RegistryKey software = openSoftware(row.view, KEY_READ);
            if (software.valid() && currentCameraRegistered(software.get(), row))
                return kExitOk;
        }
    } else if (::RegCreateKeyExW(HKEY_LOCAL_MACHINE, kCameraMigrationKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                 stateAccess, nullptr, state.put(), nullptr) != ERROR_SUCCESS) {
        return kExitRegistryFailed;
    }

    int written = 0;
    bool failed = false;
    // A failed row does not stop the other one, but it decides the exit code even when the other
    // was written.
    for (const auto& row : cameraMigrationViews()) {
        const RowResult result = migrateRow(state.get(), row, restore);
        written += result.written ? 1 : 0;
        failed = failed || result.failed;
    }
    // Closes the state handle before the deletion below.
    state.reset();

    // After a failure the saved values stay, so another restore can still use them. The result of
    // the deletion does not change the exit code.
    if (restore && !failed) {
        RegistryKey product;
        if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Zolte", 0, KEY_WRITE | KEY_WOW64_64KEY,
                            product.put()) == ERROR_SUCCESS)
            (void)::RegDeleteTreeW(product.get(), L"CameraMigration");
    }
    if (failed)
        return kExitRegistryFailed;
    return written > 0 ? kExitChanged : kExitOk;
}

} // namespace zolte::setup
