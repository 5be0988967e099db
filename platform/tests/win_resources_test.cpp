// The Windows resource owners: each resource is given back exactly once, whatever moves it went through.
#include <windows.h>

#include <gtest/gtest.h>
#include <objbase.h>
#include <thread>
#include <zolte/platform/win/com_apartment.h>
#include <zolte/platform/win/com_ptr.h>
#include <zolte/platform/win/mapped_view.h>
#include <zolte/platform/win/registry_key.h>
#include <zolte/platform/win/system_memory.h>
#include <zolte/platform/win/unique_handle.h>

namespace zolte::platform::win {
namespace {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor" // COM interfaces: released, never deleted through

// An IUnknown that counts its references, so a test sees every AddRef and Release.
class Counted final : public IUnknown {
public:
    // Answers for IUnknown alone; another interface id gets E_NOINTERFACE and leaves the count as
    // it was.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
        if (riid != __uuidof(IUnknown))
            return E_NOINTERFACE;
        *ppv = this;
        // The pointer handed out carries a reference of its own, so the count rises before the
        // caller sees it.
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    // Only counts down and never deletes: the object lives on the test's stack, so refs can still
    // be read once it has reached 0.
    ULONG STDMETHODCALLTYPE Release() override { return --refs; }
    // Starts at 1, the reference a new COM object gives its creator; attach takes over that one.
    ULONG refs = 1;
};

#pragma GCC diagnostic pop

TEST(ComPtr, CopiesShareAndMovesTransferTheReference) {
    Counted object;
    {
        // attach adopts the existing reference without an AddRef, so the count stays at 1.
        auto owner = ComPtr<IUnknown>::attach(&object);
        EXPECT_EQ(object.refs, 1u);
        ComPtr<IUnknown> copy = owner;
        EXPECT_EQ(object.refs, 2u);
        // The move hands over copy's reference: the count stays at 2 and copy is left null, with
        // nothing to release.
        ComPtr<IUnknown> moved = std::move(copy);
        EXPECT_EQ(object.refs, 2u);
        EXPECT_EQ(copy.get(), nullptr);
        // copyTo gives out a further reference (2 to 3). A plain pointer does not release it, so
        // the test does so by hand.
        IUnknown* out = nullptr;
        ASSERT_EQ(moved.copyTo(&out), S_OK);
        EXPECT_EQ(object.refs, 3u);
        out->Release();
        // Assigning null releases at once. With out's reference gone too, the count has gone 3, 2,
        // 1 and only owner is left.
        moved = nullptr;
        EXPECT_EQ(object.refs, 1u);
    }
    // One Release too many would wrap the unsigned count to a huge value, so this catches a double
    // release as well as a missed one.
    EXPECT_EQ(object.refs, 0u);
}

TEST(UniqueResource, AMovedRegistryKeyIsClosedOnceByItsLastOwner) {
    RegistryKey first;
    ASSERT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, first.put()), ERROR_SUCCESS);
    const HKEY raw = first.get();
    RegistryKey second = std::move(first);
    EXPECT_FALSE(first.valid());
    EXPECT_EQ(second.get(), raw);
    // The query succeeds only on an open key, so it shows that the move did not close the handle
    // on the way.
    DWORD subkeys = 0;
    EXPECT_EQ(::RegQueryInfoKeyW(second.get(), nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    // Released, the key is the caller's again and still open.
    const HKEY released = second.release();
    // After release the owner is empty and its destructor leaves the key alone; the RegCloseKey
    // below is the one close.
    EXPECT_FALSE(second.valid());
    EXPECT_EQ(::RegCloseKey(released), ERROR_SUCCESS);
}

TEST(UniqueResource, AHandleKnowsBothEmptyValues) {
    // Win32 calls report failure in two ways: CreateEventW returns null, CreateFileW returns
    // INVALID_HANDLE_VALUE. The owner has to treat both as empty.
    EXPECT_FALSE(UniqueHandle().valid());
    EXPECT_FALSE(UniqueHandle(INVALID_HANDLE_VALUE).valid());
    UniqueHandle event(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    ASSERT_TRUE(event.valid());
    UniqueHandle other;
    other = std::move(event);
    EXPECT_TRUE(other.valid());
    EXPECT_FALSE(event.valid());
    DWORD flags = 0;
    // The raw value is kept only to ask about it after the reset; the query fails once the handle
    // is closed.
    const HANDLE raw = other.get();
    other.reset();
    EXPECT_FALSE(::GetHandleInformation(raw, &flags)) << "closed with its owner";
}

TEST(UniqueResource, AMappedViewIsUnmappedWithItsOwner) {
    // INVALID_HANDLE_VALUE in place of a file asks for a mapping backed by the paging file, so no
    // file on disk is needed.
    UniqueHandle mapping(
        ::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 65536, nullptr));
    ASSERT_TRUE(mapping.valid());
    void* address = nullptr;
    {
        MappedView view(::MapViewOfFile(mapping.get(), FILE_MAP_WRITE, 0, 0, 65536));
        ASSERT_TRUE(view.valid());
        address = view.get();
        static_cast<char*>(address)[0] = 'z';
    }
    // The old address is only queried, not read through: after the unmap an access would fault,
    // while VirtualQuery reports the region as free.
    MEMORY_BASIC_INFORMATION info{};
    ASSERT_NE(::VirtualQuery(address, &info, sizeof info), 0u);
    EXPECT_EQ(info.State, static_cast<DWORD>(MEM_FREE));
}

TEST(UniqueResource, MemoryOwnersHoldWhatTheCallsHandOut) {
    LocalMemory<wchar_t*> local(static_cast<wchar_t*>(::LocalAlloc(LMEM_FIXED, 64)));
    ASSERT_TRUE(local.valid());
    LocalMemory<wchar_t*> moved = std::move(local);
    EXPECT_FALSE(local.valid());
    // Released, the block is the caller's to free, exactly once.
    EXPECT_EQ(::LocalFree(moved.release()), nullptr);
    EXPECT_FALSE(moved.valid());

    // StringFromCLSID allocates the text with the COM task allocator and leaves freeing it to the
    // caller, here the owner filled through put().
    TaskMemory<wchar_t*> task;
    ASSERT_EQ(::StringFromCLSID(CLSID_NULL, task.put()), S_OK);
    EXPECT_STREQ(task.get(), L"{00000000-0000-0000-0000-000000000000}");
}

TEST(ComApartment, LeavesOnlyWhatItJoined) {
    // A thread keeps the apartment model it first joined, so the test uses a fresh thread that has
    // joined none and leaves the main thread's state alone.
    std::thread([] {
        {
            const ComApartment single(COINIT_APARTMENTTHREADED);
            ASSERT_TRUE(single.joined());
            const ComApartment multi(COINIT_MULTITHREADED);
            // Joining the other model fails while the first holds, so this object has nothing to
            // leave when it is destroyed.
            EXPECT_FALSE(multi.joined());
            EXPECT_TRUE(multi.usable()) << "COM works in the thread's own apartment";
        }
        // Both gone: the thread is free to join the other model now.
        const ComApartment multi(COINIT_MULTITHREADED);
        // S_OK means a first join. S_FALSE would mean the thread was still in an apartment of this
        // model, and an error that the single-threaded one was never left.
        EXPECT_EQ(multi.result(), S_OK);
    }).join();
}

} // namespace
} // namespace zolte::platform::win
