#include "zolte/mf_control.h"

#include "frame_file_wait.h"

#include <cstdio>
#include <memory>
#include <mfapi.h>
#include <objbase.h>
#include <zolte/com/com_ptr.h>
#include <zolte/frame_file.h>
#include <zolte/helper/command_reader.h>
#include <zolte/helper/flags.h>
#include <zolte/helper/process.h>
#include <zolte/platform/win/com_apartment.h>
#include <zolte/platform/win/unicode.h>
#include <zolte/winsdk/mf_virtual_camera.h>

using zolte::com::ComPtr;

namespace zolte::mfcontrol {
namespace {

constexpr ULONG kMediaFoundationVersion = 0x20070;

// Looked up at run time: the import library lacks it, and systems before the Windows 11 virtual camera
// lack it too. Only the system folder is searched; the library stays loaded.
PFN_MFCreateVirtualCamera loadCreateVirtualCamera() noexcept {
    HMODULE module = ::LoadLibraryExW(kMfSensorGroupModule, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!module)
        return nullptr;
    return reinterpret_cast<PFN_MFCreateVirtualCamera>(::GetProcAddress(module, "MFCreateVirtualCamera"));
}

void printResult(HRESULT hr) {
    std::printf("HRESULT=0x%lx\n", static_cast<unsigned long>(static_cast<std::uint32_t>(hr)));
    std::fflush(stdout);
}

// COM for the main thread's multithreaded apartment and Media Foundation, for the program's life.
class MediaFoundationSession {
public:
    MediaFoundationSession() noexcept { ::MFStartup(kMediaFoundationVersion, MFSTARTUP_FULL); }
    ~MediaFoundationSession() { ::MFShutdown(); }
    MediaFoundationSession(const MediaFoundationSession&) = delete;
    MediaFoundationSession& operator=(const MediaFoundationSession&) = delete;

private:
    platform::win::ComApartment m_apartment; // joined before Media Foundation starts, left after it stops
};

HRESULT createCamera(PFN_MFCreateVirtualCamera create, const ControlArguments& arguments,
                     ComPtr<IMFVirtualCamera>& camera) {
    const auto lifetime =
        arguments.command == Command::Run ? MFVirtualCameraLifetime_Session : MFVirtualCameraLifetime_System;
    const std::wstring sourceId =
        platform::win::widen(toRegistryString(orientationInfo(arguments.orientation).mfSourceClassId));
    return create(MFVirtualCameraType_SoftwareCameraSource, lifetime, MFVirtualCameraAccess_CurrentUser,
                  std::wstring(kVirtualCameraFriendlyName).c_str(), sourceId.c_str(), nullptr, 0,
                  camera.put());
}

// Waits for the hub's frame file, then hands its key and path to the camera and starts it.
HRESULT configureAndStart(IMFVirtualCamera* camera, int orientation) {
    const auto key = waitForFrameFileKey(FrameFilePath(orientation));
    if (!key)
        return kFrameFileNotReady;
    if (HRESULT hr =
            camera->SetBlob(FRAME_KEY_ATTRIBUTE.as<GUID>(), key->data(), static_cast<UINT32>(key->size()));
        FAILED(hr))
        return hr;
    if (HRESULT hr =
            camera->SetString(FRAME_FILE_PATH_ATTRIBUTE.as<GUID>(), FrameFilePath(orientation).c_str());
        FAILED(hr))
        return hr;
    return camera->Start(nullptr);
}

// Keeps a started session camera until "quit", the end of standard input or the parent's exit.
HRESULT runUntilDone(IMFVirtualCamera* camera, HRESULT startResult, unsigned long parentId) {
    std::unique_ptr<helper::ParentWatch> parent;
    if (parentId != 0) {
        parent = helper::ParentWatch::open(parentId);
        if (!parent) {
            camera->Stop();
            camera->Shutdown();
            return E_ACCESSDENIED;
        }
    }
    auto& flags = helper::processFlags();
    // Without its command reader the camera could outlive the client: give it up instead.
    if (!helper::startHubCommandReader(flags)) {
        camera->Stop();
        camera->Shutdown();
        return E_FAIL;
    }
    while (!flags.quit() && !(parent && parent->parentGone()))
        ::Sleep(kRunPollMs);
    camera->Stop();
    camera->Shutdown();
    return startResult;
}

HRESULT control(PFN_MFCreateVirtualCamera create, const ControlArguments& arguments,
                ComPtr<IMFVirtualCamera>& camera) {
    if (HRESULT hr = createCamera(create, arguments, camera); FAILED(hr))
        return hr;
    switch (arguments.command) {
    case Command::Remove:
        return camera->Remove();
    case Command::Stop:
        return camera->Stop();
    case Command::Start:
        return configureAndStart(camera.get(), static_cast<int>(arguments.orientation));
    case Command::Run:
        break;
    }
    const HRESULT started = configureAndStart(camera.get(), static_cast<int>(arguments.orientation));
    if (FAILED(started))
        return started;
    return runUntilDone(camera.get(), started, arguments.parentId);
}

} // namespace

int MfControlMain(int argc, const wchar_t* const* argv) {
    const auto arguments = parseControlArguments(argc, argv);
    if (!arguments)
        return kExitUsage;
    const auto create = loadCreateVirtualCamera();
    if (!create) {
        std::printf("MFCreateVirtualCamera unavailable; no registration changed.\n");
        std::fflush(stdout);
        return kExitUnavailable;
    }
    HRESULT hr = S_OK;
    {
        MediaFoundationSession session;
        ComPtr<IMFVirtualCamera> camera;
        hr = control(create, *arguments, camera);
        printResult(hr);
        camera.reset(); // before Media Foundation shuts down
    }
    return FAILED(hr) ? kExitCameraCallFailed : kExitSucceeded;
}

} // namespace zolte::mfcontrol
