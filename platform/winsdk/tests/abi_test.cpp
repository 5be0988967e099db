// Each hand-declared method sits in the vtable slot the documented ABI gives it: a call through the raw
// slot must land in the method of that name.
#include <gtest/gtest.h>
#include <string>
#include <zolte/com/attributes_forwarder.h>
#include <zolte/winsdk/app_info.h>
#include <zolte/winsdk/mf_stream2.h>
#include <zolte/winsdk/mf_virtual_camera.h>
#include <zolte/winsdk/sensor_profile.h>

namespace {

// Name of the recording method that ran last; the stubs write it and callSlot reads it back.
std::string g_called;

// Calls the function in `slot` of `object`'s vtable with no arguments besides `this` (the recording
// methods below read none).
template <class Interface> std::string callSlot(Interface* object, int slot) {
    // Cleared first, so a slot whose method records nothing, such as AddRef, gives an empty string
    // and not the name left by the previous call.
    g_called.clear();
    using Fn = void(STDMETHODCALLTYPE*)(void*);
    // A COM object starts with a pointer to its vtable, an array of function pointers. This reads
    // that pointer, takes entry `slot` and calls it with the object as `this`, bypassing the
    // declared method names. The return value is dropped, which is why one void type serves for
    // all methods.
    reinterpret_cast<Fn>((*reinterpret_cast<void***>(object))[slot])(object);
    return g_called;
}

// Expands to two statements, the last without its semicolon, so it has to be the whole body of a
// braced method that returns HRESULT. The name is turned into text, so it must be spelled as in
// the slot tables.
#define RECORD(name)                                                                                         \
    g_called = #name;                                                                                        \
    return S_OK

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

// Gives each fake its three IUnknown methods. The counts are constant because the fakes live on
// the test's stack and are not freed through Release.
#define IUNKNOWN_STUB                                                                                        \
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override {                                      \
        RECORD(QueryInterface);                                                                              \
    }                                                                                                        \
    ULONG STDMETHODCALLTYPE AddRef() override {                                                              \
        return 1;                                                                                            \
    }                                                                                                        \
    ULONG STDMETHODCALLTYPE Release() override {                                                             \
        return 1;                                                                                            \
    }

// The forwarder base supplies the IMFAttributes methods, so only those that IMFVirtualCamera adds
// are written out here. Each one records its own name and ignores its arguments.
struct Camera : zolte::com::AttributesForwarder<Camera, IMFVirtualCamera> {
    // The forwarder's source for the real attribute store. There is none here, and the tests call
    // no attribute slot.
    HRESULT attributeStore(IMFAttributes**) noexcept { return E_FAIL; }
    IUNKNOWN_STUB
    HRESULT STDMETHODCALLTYPE AddDeviceSourceInfo(LPCWSTR) override { RECORD(AddDeviceSourceInfo); }
    // The override keyword ties each fake to the header: a changed parameter list there stops this
    // file from compiling, while a changed order shows up only when the slots are called.
    HRESULT STDMETHODCALLTYPE AddProperty(const DEVPROPKEY*, DEVPROPTYPE, const BYTE*, ULONG) override {
        RECORD(AddProperty);
    }
    HRESULT STDMETHODCALLTYPE AddRegistryEntry(LPCWSTR, LPCWSTR, DWORD, const BYTE*, ULONG) override {
        RECORD(AddRegistryEntry);
    }
    HRESULT STDMETHODCALLTYPE Start(IMFAsyncCallback*) override { RECORD(Start); }
    HRESULT STDMETHODCALLTYPE Stop() override { RECORD(Stop); }
    HRESULT STDMETHODCALLTYPE Remove() override { RECORD(Remove); }
    HRESULT STDMETHODCALLTYPE GetMediaSource(IMFMediaSource**) override { RECORD(GetMediaSource); }
    HRESULT STDMETHODCALLTYPE SendCameraProperty(REFGUID, ULONG, ULONG, void*, ULONG, void*, ULONG,
                                                 ULONG*) override {
        RECORD(SendCameraProperty);
    }
    // CreateSyncEvent and CreateSyncSemaphore sit side by side with similar parameters, the kind
    // of pair that could be swapped unnoticed without a slot check.
    HRESULT STDMETHODCALLTYPE CreateSyncEvent(REFGUID, ULONG, ULONG, HANDLE, IMFCameraSyncObject**) override {
        RECORD(CreateSyncEvent);
    }
    HRESULT STDMETHODCALLTYPE CreateSyncSemaphore(REFGUID, ULONG, ULONG, HANDLE, LONG,
                                                  IMFCameraSyncObject**) override {
        RECORD(CreateSyncSemaphore);
    }
    HRESULT STDMETHODCALLTYPE Shutdown() override { RECORD(Shutdown); }
};

// Records "Shutdown" just as Camera does; the two are not confused because each slot table runs
// against its own object.
struct SyncObject : IMFCameraSyncObject {
    IUNKNOWN_STUB
    HRESULT STDMETHODCALLTYPE WaitOnSignal(DWORD) override { RECORD(WaitOnSignal); }
    // RECORD returns S_OK and so cannot be used in a void method; the name is stored directly.
    void STDMETHODCALLTYPE Shutdown() override { g_called = "Shutdown"; }
};

// The inherited event and stream methods have to be implemented too, or the type would stay
// abstract. They record their names as well, so a shifted slot reports which method it really hit.
struct Stream2 : IMFMediaStream2 {
    IUNKNOWN_STUB
    HRESULT STDMETHODCALLTYPE GetEvent(DWORD, IMFMediaEvent**) override { RECORD(GetEvent); }
    HRESULT STDMETHODCALLTYPE BeginGetEvent(IMFAsyncCallback*, IUnknown*) override { RECORD(BeginGetEvent); }
    HRESULT STDMETHODCALLTYPE EndGetEvent(IMFAsyncResult*, IMFMediaEvent**) override { RECORD(EndGetEvent); }
    HRESULT STDMETHODCALLTYPE QueueEvent(MediaEventType, REFGUID, HRESULT, const PROPVARIANT*) override {
        RECORD(QueueEvent);
    }
    HRESULT STDMETHODCALLTYPE GetMediaSource(IMFMediaSource**) override { RECORD(GetMediaSource); }
    HRESULT STDMETHODCALLTYPE GetStreamDescriptor(IMFStreamDescriptor**) override {
        RECORD(GetStreamDescriptor);
    }
    HRESULT STDMETHODCALLTYPE RequestSample(IUnknown*) override { RECORD(RequestSample); }
    HRESULT STDMETHODCALLTYPE SetStreamState(MF_STREAM_STATE) override { RECORD(SetStreamState); }
    HRESULT STDMETHODCALLTYPE GetStreamState(MF_STREAM_STATE*) override { RECORD(GetStreamState); }
};

// Two methods directly on top of IUnknown, so they belong in slots 3 and 4.
struct AllocatorControl : IMFSampleAllocatorControl {
    IUNKNOWN_STUB
    HRESULT STDMETHODCALLTYPE SetDefaultAllocator(DWORD, IUnknown*) override { RECORD(SetDefaultAllocator); }
    HRESULT STDMETHODCALLTYPE GetAllocatorUsage(DWORD, DWORD*, MFSampleAllocatorUsage*) override {
        RECORD(GetAllocatorUsage);
    }
};

// Derives straight from IUnknown, so its four methods start at slot 3.
struct Profile : IMFSensorProfile {
    IUNKNOWN_STUB
    HRESULT STDMETHODCALLTYPE GetProfileId(SENSORPROFILEID*) override { RECORD(GetProfileId); }
    HRESULT STDMETHODCALLTYPE AddProfileFilter(UINT32, LPCWSTR) override { RECORD(AddProfileFilter); }
    HRESULT STDMETHODCALLTYPE IsMediaTypeSupported(UINT32, IMFMediaType*, BOOL*) override {
        RECORD(IsMediaTypeSupported);
    }
    HRESULT STDMETHODCALLTYPE AddBlockedControl(LPCWSTR) override { RECORD(AddBlockedControl); }
};

// Mixes three return types. Only the HRESULT methods can use RECORD; the DWORD and void ones set
// g_called themselves.
struct ProfileCollection : IMFSensorProfileCollection {
    IUNKNOWN_STUB
    DWORD STDMETHODCALLTYPE GetProfileCount() override {
        // The returned 0 is a count, not a status; callSlot ignores it.
        g_called = "GetProfileCount";
        return 0;
    }
    HRESULT STDMETHODCALLTYPE GetProfile(DWORD, IMFSensorProfile**) override { RECORD(GetProfile); }
    HRESULT STDMETHODCALLTYPE AddProfile(IMFSensorProfile*) override { RECORD(AddProfile); }
    HRESULT STDMETHODCALLTYPE FindProfile(SENSORPROFILEID*, IMFSensorProfile**) override {
        RECORD(FindProfile);
    }
    void STDMETHODCALLTYPE RemoveProfileByIndex(DWORD) override { g_called = "RemoveProfileByIndex"; }
    void STDMETHODCALLTYPE RemoveProfile(SENSORPROFILEID*) override { g_called = "RemoveProfile"; }
};

// IInspectable adds three methods to IUnknown, in slots 3 to 5. WinRT interfaces therefore start
// their own methods at slot 6, not at 3.
#define IINSPECTABLE_STUB                                                                                    \
    IUNKNOWN_STUB                                                                                            \
    HRESULT STDMETHODCALLTYPE GetIids(ULONG*, IID**) override {                                              \
        RECORD(GetIids);                                                                                     \
    }                                                                                                        \
    HRESULT STDMETHODCALLTYPE GetRuntimeClassName(HSTRING*) override {                                       \
        RECORD(GetRuntimeClassName);                                                                         \
    }                                                                                                        \
    HRESULT STDMETHODCALLTYPE GetTrustLevel(TrustLevel*) override {                                          \
        RECORD(GetTrustLevel);                                                                               \
    }

// Fake of the statics interface. Its two lookup methods differ by the leading user parameter and
// by their names, so only the slot tells a raw caller which one it reaches.
struct AppInfoStatics : IAppInfoStatics {
    IINSPECTABLE_STUB
    HRESULT STDMETHODCALLTYPE get_Current(IAppInfo**) override { RECORD(get_Current); }
    HRESULT STDMETHODCALLTYPE GetFromAppUserModelId(HSTRING, IAppInfo**) override {
        RECORD(GetFromAppUserModelId);
    }
    HRESULT STDMETHODCALLTYPE GetFromAppUserModelIdForUser(IUser*, HSTRING, IAppInfo**) override {
        RECORD(GetFromAppUserModelIdForUser);
    }
};

// All four getters take a single out pointer, and three of them the same HSTRING type, so the
// compiler would not notice two swapped declarations; the recorded names do.
struct AppInfo : IAppInfo {
    IINSPECTABLE_STUB
    HRESULT STDMETHODCALLTYPE get_Id(HSTRING*) override { RECORD(get_Id); }
    HRESULT STDMETHODCALLTYPE get_AppUserModelId(HSTRING*) override { RECORD(get_AppUserModelId); }
    HRESULT STDMETHODCALLTYPE get_DisplayInfo(IAppDisplayInfo**) override { RECORD(get_DisplayInfo); }
    HRESULT STDMETHODCALLTYPE get_PackageFamilyName(HSTRING*) override { RECORD(get_PackageFamilyName); }
};

#pragma GCC diagnostic pop

// One expectation: the vtable index, counted from 0 at QueryInterface, and the method that has to
// be found there.
struct Slot {
    int slot;
    const char* name;
};

// Callers name Interface explicitly, so the fake's address is converted to that interface before
// its vtable is read. EXPECT_EQ compares as std::string, by content, and carries on after a
// mismatch, so one run lists all wrong slots.
template <class Interface> void expectSlots(Interface* object, std::initializer_list<Slot> slots) {
    for (const Slot& s : slots)
        EXPECT_EQ(callSlot(object, s.slot), s.name) << "slot " << s.slot;
}

// IUnknown takes 0 to 2 and the thirty IMFAttributes methods 3 to 32, so the camera's eleven
// methods run from 33 to 43. The table lists them all, so a swap anywhere among them is noticed.
TEST(WinSdkAbi, VirtualCamera) {
    Camera camera;
    expectSlots<IMFVirtualCamera>(&camera, {{33, "AddDeviceSourceInfo"},
                                            {34, "AddProperty"},
                                            {35, "AddRegistryEntry"},
                                            {36, "Start"},
                                            {37, "Stop"},
                                            {38, "Remove"},
                                            {39, "GetMediaSource"},
                                            {40, "SendCameraProperty"},
                                            {41, "CreateSyncEvent"},
                                            {42, "CreateSyncSemaphore"},
                                            {43, "Shutdown"}});
    // Only IUnknown comes before, so the first method is in slot 3.
    SyncObject sync;
    expectSlots<IMFCameraSyncObject>(&sync, {{3, "WaitOnSignal"}, {4, "Shutdown"}});
}

// IUnknown (0 to 2) and four event generator methods (3 to 6) come before GetMediaSource in slot
// 7. Checking that inherited slot as well shows that the base is laid out as expected; two more
// stream methods then lead to 10 and 11.
TEST(WinSdkAbi, StreamAndAllocatorControl) {
    Stream2 stream;
    expectSlots<IMFMediaStream2>(&stream,
                                 {{7, "GetMediaSource"}, {10, "SetStreamState"}, {11, "GetStreamState"}});
    AllocatorControl control;
    expectSlots<IMFSampleAllocatorControl>(&control, {{3, "SetDefaultAllocator"}, {4, "GetAllocatorUsage"}});
}

// Both interfaces follow IUnknown directly: four profile methods in 3 to 6 and six collection
// methods in 3 to 8.
TEST(WinSdkAbi, SensorProfiles) {
    Profile profile;
    expectSlots<IMFSensorProfile>(&profile, {{3, "GetProfileId"},
                                             {4, "AddProfileFilter"},
                                             {5, "IsMediaTypeSupported"},
                                             {6, "AddBlockedControl"}});
    ProfileCollection collection;
    // The two removals are next to each other and take different arguments, an index and a
    // pointer. Swapped, a call would treat one as the other.
    expectSlots<IMFSensorProfileCollection>(&collection, {{3, "GetProfileCount"},
                                                          {4, "GetProfile"},
                                                          {5, "AddProfile"},
                                                          {6, "FindProfile"},
                                                          {7, "RemoveProfileByIndex"},
                                                          {8, "RemoveProfile"}});
}

// Counts start at 6 here because IInspectable puts three methods after those of IUnknown.
TEST(WinSdkAbi, AppInfo) {
    AppInfoStatics statics;
    expectSlots<IAppInfoStatics>(
        &statics, {{6, "get_Current"}, {7, "GetFromAppUserModelId"}, {8, "GetFromAppUserModelIdForUser"}});
    AppInfo info;
    expectSlots<IAppInfo>(
        &info,
        {{6, "get_Id"}, {7, "get_AppUserModelId"}, {8, "get_DisplayInfo"}, {9, "get_PackageFamilyName"}});
}

// The ids are written out a second time so that a slip in a header shows up as a mismatch. A wrong
// id would not be caught by the slot tests, which never call QueryInterface; in real use it would
// make the query fail or fetch another interface.
TEST(WinSdkAbi, InterfaceIds) {
    const GUID camera = {0x1C08A864, 0xEF6C, 0x4C75, {0xAF, 0x59, 0x5F, 0x2D, 0x68, 0xDA, 0x95, 0x63}};
    EXPECT_EQ(__uuidof(IMFVirtualCamera), camera);
    const GUID stream2 = {0xC5BC37D6, 0x75C7, 0x46A1, {0xA1, 0x32, 0x81, 0xB5, 0xF7, 0x23, 0xC2, 0x0F}};
    EXPECT_EQ(__uuidof(IMFMediaStream2), stream2);
    const GUID control = {0xDA62B958, 0x3A38, 0x4A97, {0xBD, 0x27, 0x14, 0x9C, 0x64, 0x0C, 0x07, 0x71}};
    EXPECT_EQ(__uuidof(IMFSampleAllocatorControl), control);
    // Repeats the header's static_assert: 16 + 4 + 4 bytes.
    EXPECT_EQ(sizeof(SENSORPROFILEID), 24u);
}

} // namespace
