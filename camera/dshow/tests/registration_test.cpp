/*
 * Registers the camera DLL with the system's regsvr32 and then looks at the outcome from two
 * sides: the values under HKEY_CLASSES_ROOT\CLSID and the list the system device enumerator gives.
 * The helpers read that state back as strings or optionals, and the tests compare them with the
 * DLL's path and class id. The registration lives outside the process and is shared by all the
 * tests, so they must run one after another, and each ends with an unregistration. Two tests also
 * call the DLL's exports directly, to see the exact HRESULT rather than a tool's exit code.
 */
#include <windows.h>

#include "camera_module.h"
#include "com_test_support.h"

#include <dshow.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <zolte/camera_contract.h>

// Registration through the system's COM server registration tool, seen through the system device
// enumerator, as a capture application finds the camera.
namespace zolte::dshow::test {
namespace {

// The text form is 38 characters with braces and dashes, so 40 leaves room for the terminator.
// Registry keys and the comparison in ZolteDevice both use this spelling.
std::wstring ClassIdString(const CLSID& clsid) {
    wchar_t text[40] = {};
    ::StringFromGUID2(clsid, text, 40);
    return text;
}

// Runs regsvr32 (the one of this process's architecture) silently; its exit code.
DWORD RunRegsvr32(const std::wstring& arguments) {
    wchar_t system[MAX_PATH] = {};
    ::GetSystemDirectoryW(system, MAX_PATH);
    // The program path is quoted because CreateProcessW gets no separate application name and
    // would otherwise split the command at a space. Callers quote the DLL path for the same
    // reason.
    std::wstring command = L"\"" + std::wstring(system) + L"\\regsvr32.exe\" /s " + arguments;
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    // CreateProcessW may write into its command line, so it gets the buffer of a non-const string.
    // 0xFFFFFFFF stands for a tool that never started, which no test takes for success.
    if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return 0xFFFFFFFF;
    ::WaitForSingleObject(pi.hProcess, INFINITE);
    // Preset to a failure value, so a failed query of the exit code does not read as 0.
    DWORD code = 0xFFFFFFFF;
    ::GetExitCodeProcess(pi.hProcess, &code);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    return code;
}

std::optional<std::wstring> RegisteredServer(const CLSID& clsid) {
    const std::wstring key = L"CLSID\\" + ClassIdString(clsid) + L"\\InprocServer32";
    wchar_t value[1024] = {};
    // The size goes in as bytes, 2048 here, not as 1024 characters. A missing key, another value
    // type or a longer text gives nullopt.
    DWORD bytes = sizeof value;
    if (::RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, value, &bytes) !=
        ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

// The subkey is either empty or starts with a backslash, and a null name reads the key's default
// value. A missing value leaves the zeroed buffer as it was, so the result is an empty string and
// the caller's comparison fails.
std::wstring ReadString(const CLSID& clsid, const wchar_t* subkey, const wchar_t* name) {
    const std::wstring key = L"CLSID\\" + ClassIdString(clsid) + subkey;
    wchar_t value[1024] = {};
    DWORD bytes = sizeof value;
    ::RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), name, RRF_RT_REG_SZ, nullptr, value, &bytes);
    return value;
}

// The video input devices' friendly names and class ids, through the system device enumerator.
struct Device {
    std::wstring name, clsid;
    ComPtr<IMoniker> moniker;
};
// COM must be initialised on the calling thread. A failure to create the enumerator gives an empty
// list, the same as a system without cameras.
std::vector<Device> VideoInputDevices() {
    std::vector<Device> devices;
    ComPtr<ICreateDevEnum> enumerator;
    if (FAILED(::CoCreateInstance(CLSID_SystemDeviceEnum, nullptr, CLSCTX_INPROC_SERVER, IID_ICreateDevEnum,
                                  enumerator.putVoid())))
        return devices;
    ComPtr<IEnumMoniker> monikers;
    // An empty category answers S_FALSE with no enumerator, which SUCCEEDED would let through to a
    // null call below; hence the comparison with S_OK.
    if (enumerator->CreateClassEnumerator(CLSID_VideoInputDeviceCategory, monikers.put(), 0) != S_OK)
        return devices;
    ComPtr<IMoniker> moniker;
    while (monikers->Next(1, moniker.put(), nullptr) == S_OK) {
        ComPtr<IPropertyBag> bag;
        // A device whose properties cannot be opened is passed over, so that it does not hide the
        // devices after it.
        if (FAILED(moniker->BindToStorage(nullptr, nullptr, IID_IPropertyBag, bag.putVoid())))
            continue;
        Device d;
        // Each property name is paired with the member it fills. A property that is missing or not
        // a string leaves its member empty, and the device is still listed.
        for (auto [property, out] : {std::pair{L"FriendlyName", &d.name}, std::pair{L"CLSID", &d.clsid}}) {
            VARIANT v;
            ::VariantInit(&v);
            if (SUCCEEDED(bag->Read(property, &v, nullptr)) && v.vt == VT_BSTR)
                *out = v.bstrVal;
            ::VariantClear(&v);
        }
        d.moniker = std::move(moniker);
        devices.push_back(std::move(d));
    }
    return devices;
}

std::optional<Device> ZolteDevice() {
    // The temporary list lives until the loop ends, so the match can be moved out of it.
    for (Device& d : VideoInputDevices())
        if (d.clsid == ClassIdString(CameraModule::ClassId()))
            return std::move(d);
    return std::nullopt;
}

std::wstring TempFolder(const wchar_t* name) {
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    // GetTempPathW ends its result with a backslash, so the name follows directly. A folder left
    // by an earlier run is reused, as the result of creating it is not looked at.
    std::wstring folder = std::wstring(temp) + name;
    ::CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

class RegistrationTest : public ComTest {
protected:
    // Runs after a failed assertion or a skip too, so no registration is carried into the next
    // test. The exit code is ignored because a test may have unregistered the DLL already.
    void TearDown() override {
        RunRegsvr32(L"/u \"" + m_dll + L"\"");
        ComTest::TearDown();
    }
    const std::wstring m_dll = CameraModule::DefaultPath();
    const CLSID m_clsid = CameraModule::ClassId();
};

TEST_F(RegistrationTest, RegisteredFilterIsAVideoInputDevice) {
    ASSERT_EQ(RunRegsvr32(L"\"" + m_dll + L"\""), 0u);
    // The stored path must match character for character, letter case included.
    EXPECT_EQ(RegisteredServer(m_clsid), m_dll);
    EXPECT_EQ(ReadString(m_clsid, L"", nullptr), L"Zolte Camera");
    EXPECT_EQ(ReadString(m_clsid, L"\\InprocServer32", L"ThreadingModel"), L"Both");

    std::optional<Device> device = ZolteDevice();
    ASSERT_TRUE(device) << "the device enumerator lists the camera";
    EXPECT_EQ(device->name, L"Zolte Camera");
    // The application's path to the filter: the moniker creates it through the registration.
    ComPtr<IBaseFilter> filter;
    ASSERT_EQ(device->moniker->BindToObject(nullptr, nullptr, IID_IBaseFilter, filter.putVoid()), S_OK);
    CLSID clsid{};
    ASSERT_EQ(filter->GetClassID(&clsid), S_OK);
    EXPECT_EQ(clsid, m_clsid);
    EXPECT_TRUE(CapturePin(filter.get()));

    // Only this build's class id is written.
#if defined(_WIN64)
    const CLSID otherBuild = kDirectShowClassIdX86.as<CLSID>();
#else
    const CLSID otherBuild = kDirectShowClassIdX64.as<CLSID>();
#endif
    // The lookup sees this process's own registry view: Windows keeps CLSID apart for 32-bit and
    // 64-bit processes.
    EXPECT_FALSE(RegisteredServer(otherBuild));
}

TEST_F(RegistrationTest, CopyElsewhereLeavesTheRegistrationAlone) {
    ASSERT_EQ(RunRegsvr32(L"\"" + m_dll + L"\""), 0u);
    const std::wstring copy = TempFolder(L"zolte-dshow-copy") + L"\\ZolteCamera.dll";
    ASSERT_TRUE(::CopyFileW(m_dll.c_str(), copy.c_str(), FALSE));
    // The copy has the same class id, so the path stored under InprocServer32 is what tells it
    // from the owner. Unregistering it must report success and still leave the owner's entries in
    // place.
    EXPECT_EQ(RunRegsvr32(L"/u \"" + copy + L"\""), 0u) << "S_OK: another copy owns the registration";
    EXPECT_EQ(RegisteredServer(m_clsid), m_dll);
    EXPECT_TRUE(ZolteDevice());
    ::DeleteFileW(copy.c_str());
}

TEST_F(RegistrationTest, SameFileInAnotherLetterCaseIsUnregistered) {
    ASSERT_EQ(RunRegsvr32(L"\"" + m_dll + L"\""), 0u);
    // Windows file names ignore letter case, so the upper-case path names the same DLL and must
    // still count as its own registration.
    std::wstring upper = m_dll;
    ::CharUpperBuffW(upper.data(), static_cast<DWORD>(upper.size()));
    // Without a lower-case letter in the path both spellings would be equal and the test would
    // prove nothing.
    ASSERT_NE(upper, m_dll);
    const std::wstring key = L"CLSID\\" + ClassIdString(m_clsid) + L"\\InprocServer32";
    // REG_SZ data is sized in bytes with its terminator: a path of 30 characters takes 62.
    ASSERT_EQ(::RegSetKeyValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr, REG_SZ, upper.c_str(),
                                static_cast<DWORD>((upper.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
    EXPECT_EQ(RunRegsvr32(L"/u \"" + m_dll + L"\""), 0u);
    EXPECT_FALSE(RegisteredServer(m_clsid));
    HKEY cls = nullptr;
    EXPECT_NE(
        ::RegOpenKeyExW(HKEY_CLASSES_ROOT, (L"CLSID\\" + ClassIdString(m_clsid)).c_str(), 0, KEY_READ, &cls),
        ERROR_SUCCESS)
        << "the class key goes with all its subkeys";
    if (cls)
        ::RegCloseKey(cls);
    EXPECT_FALSE(ZolteDevice()) << "the filter left the video input category";
}

TEST_F(RegistrationTest, UnregisteringWhatIsNotRegisteredSucceeds) {
    // Brings the system to a known state first; whether there was anything to remove does not
    // matter.
    RunRegsvr32(L"/u \"" + m_dll + L"\"");
    ASSERT_FALSE(RegisteredServer(m_clsid));
    CameraModule module;
    // The calling convention is part of the function type, which matters on 32-bit x86. The module
    // must stay loaded while the pointer is in use.
    auto* unregister = module.Export<HRESULT STDAPICALLTYPE()>("DllUnregisterServer");
    ASSERT_TRUE(unregister);
    EXPECT_EQ(unregister(), S_OK);
}

TEST_F(RegistrationTest, ModulePathOf260CharactersIsRefused) {
    // A folder deep enough that the DLL's full name has at least 260 characters.
    std::wstring folder = TempFolder(L"zolte-dshow-long");
    while (folder.size() < 250) {
        folder += L"\\aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";
        ::CreateDirectoryW((L"\\\\?\\" + folder).c_str(), nullptr);
    }
    const std::wstring copy = folder + L"\\ZolteCamera.dll";
    ASSERT_GE(copy.size(), 260u);
    ASSERT_TRUE(::CopyFileW(m_dll.c_str(), (L"\\\\?\\" + copy).c_str(), FALSE));
    CameraModule module(L"\\\\?\\" + copy);
    if (!module.loaded())
        GTEST_SKIP() << "this system does not load a library from a path that long";
    auto* registerServer = module.Export<HRESULT STDAPICALLTYPE()>("DllRegisterServer");
    auto* unregisterServer = module.Export<HRESULT STDAPICALLTYPE()>("DllUnregisterServer");
    // 0x8007007A is ERROR_INSUFFICIENT_BUFFER (122) as an HRESULT. Both exports must refuse rather
    // than go on with a shortened path.
    EXPECT_EQ(registerServer(), HRESULT(0x8007007A));
    EXPECT_EQ(unregisterServer(), HRESULT(0x8007007A));
    EXPECT_FALSE(RegisteredServer(m_clsid));
}

} // namespace
} // namespace zolte::dshow::test
