/*
 * Lets a COM class offer a full attribute store without writing the methods itself: each call asks
 * the derived class for its store and passes the arguments on, returning the store's own result.
 * The base keeps no state, so the store is asked for anew on every call and the derived class
 * decides where it lives and when it is created. IUnknown, and whatever an extended interface
 * adds, stay pure here and are left to the derived class.
 */
#pragma once

#include <mfobjects.h>

namespace zolte::com {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor" // COM interfaces: destroyed through Release only

// Implements the 30 IMFAttributes methods of `Interface` (IMFAttributes or an interface extending it) by
// forwarding each call unchanged to a store that `Derived::attributeStore(IMFAttributes**)` lends out;
// a failure to get the store is returned instead.
template <class Derived, class Interface> class AttributesForwarder : public Interface {
// Forms the whole body of a method: it declares the local `store`, so it can be used once per
// scope, and it ends without a semicolon because the use supplies one. The cast is resolved at
// compile time and needs `Derived` to inherit from this class, with attributeStore accessible from
// here. The store is not released afterwards, so attributeStore must not add a reference for the
// caller, and any success code must come with a non-null pointer.
#define ZOLTE_FORWARD_ATTRIBUTES(call)                                                                       \
    IMFAttributes* store = nullptr;                                                                          \
    if (const HRESULT hr = static_cast<Derived*>(this)->attributeStore(&store); FAILED(hr))                  \
        return hr;                                                                                           \
    return store->call

public:
    // When no store can be had, the method returns before anything is written, so this class
    // leaves the caller's output as it was. The same holds for the other getters.
    HRESULT STDMETHODCALLTYPE GetItem(REFGUID key, PROPVARIANT* value) override {
        ZOLTE_FORWARD_ATTRIBUTES(GetItem(key, value));
    }
    HRESULT STDMETHODCALLTYPE GetItemType(REFGUID key, MF_ATTRIBUTE_TYPE* type) override {
        ZOLTE_FORWARD_ATTRIBUTES(GetItemType(key, type));
    }
    HRESULT STDMETHODCALLTYPE CompareItem(REFGUID key, REFPROPVARIANT value, BOOL* result) override {
        ZOLTE_FORWARD_ATTRIBUTES(CompareItem(key, value, result));
    }
    // The left side of the comparison is the lent store, not this object; `theirs` is passed as it
    // came, so it may itself be a forwarder.
    HRESULT STDMETHODCALLTYPE Compare(IMFAttributes* theirs, MF_ATTRIBUTES_MATCH_TYPE type,
                                      BOOL* result) override {
        ZOLTE_FORWARD_ATTRIBUTES(Compare(theirs, type, result));
    }
    HRESULT STDMETHODCALLTYPE GetUINT32(REFGUID key, UINT32* value) override {
        ZOLTE_FORWARD_ATTRIBUTES(GetUINT32(key, value));
    }
    HRESULT STDMETHODCALLTYPE GetUINT64(REFGUID key, UINT64* value) override {
        ZOLTE_FORWARD_ATTRIBUTES(GetUINT64(key, value));
    }
    HRESULT STDMETHODCALLTYPE GetDouble(REFGUID key, double* value) override {
        ZOLTE_FORWARD_ATTRIBUTES(GetDouble(key, value));
    }
    HRESULT STDMETHODCALLTYPE GetGUID(REFGUID key, GUID* value) override {
        ZOLTE_FORWARD_ATTRIBUTES(GetGUID(key, value));
    }
    HRESULT STDMETHODCALLTYPE GetStringLength(REFGUID key, UINT32* length) override {
        ZOLTE_FORWARD_ATTRIBUTES(GetStringLength(key, length));
    }
    HRESULT STDMETHODCALLTYPE GetString(REFGUID key, LPWSTR value, UINT32 size, UINT32* length) override {
        ZOLTE_FORWARD_ATTRIBUTES(GetString(key, value, size, length));
    }
    // The string is allocated by the store and handed over untouched; freeing it is the caller's
    // task, as with GetAllocatedBlob.
    HRESULT STDMETHODCALLTYPE GetAllocatedString(REFGUID key, LPWSTR* value, UINT32* length) override {
        ZOLTE_FORWARD_ATTRIBUTES(GetAllocatedString(key, value, length));
    }
    HRESULT STDMETHODCALLTYPE GetBlobSize(REFGUID key, UINT32* size) override {
        ZOLTE_FORWARD_ATTRIBUTES(GetBlobSize(key, size));
    }
    HRESULT STDMETHODCALLTYPE GetBlob(REFGUID key, UINT8* buffer, UINT32 size, UINT32* blobSize) override {
        ZOLTE_FORWARD_ATTRIBUTES(GetBlob(key, buffer, size, blobSize));
    }
    HRESULT STDMETHODCALLTYPE GetAllocatedBlob(REFGUID key, UINT8** buffer, UINT32* size) override {
        ZOLTE_FORWARD_ATTRIBUTES(GetAllocatedBlob(key, buffer, size));
    }
    // The reference that comes back belongs to the caller; this class neither adds nor releases
    // one.
    HRESULT STDMETHODCALLTYPE GetUnknown(REFGUID key, REFIID riid, LPVOID* ppv) override {
        ZOLTE_FORWARD_ATTRIBUTES(GetUnknown(key, riid, ppv));
    }
    // Writes land in the lent store, so they are seen by everyone else who holds that store, and a
    // later getter finds them only if attributeStore lends the same one again.
    HRESULT STDMETHODCALLTYPE SetItem(REFGUID key, REFPROPVARIANT value) override {
        ZOLTE_FORWARD_ATTRIBUTES(SetItem(key, value));
    }
    HRESULT STDMETHODCALLTYPE DeleteItem(REFGUID key) override {
        ZOLTE_FORWARD_ATTRIBUTES(DeleteItem(key));
    }
    HRESULT STDMETHODCALLTYPE DeleteAllItems() override {
        ZOLTE_FORWARD_ATTRIBUTES(DeleteAllItems());
    }
    HRESULT STDMETHODCALLTYPE SetUINT32(REFGUID key, UINT32 value) override {
        ZOLTE_FORWARD_ATTRIBUTES(SetUINT32(key, value));
    }
    HRESULT STDMETHODCALLTYPE SetUINT64(REFGUID key, UINT64 value) override {
        ZOLTE_FORWARD_ATTRIBUTES(SetUINT64(key, value));
    }
    HRESULT STDMETHODCALLTYPE SetDouble(REFGUID key, double value) override {
        ZOLTE_FORWARD_ATTRIBUTES(SetDouble(key, value));
    }
    HRESULT STDMETHODCALLTYPE SetGUID(REFGUID key, REFGUID value) override {
        ZOLTE_FORWARD_ATTRIBUTES(SetGUID(key, value));
    }
    HRESULT STDMETHODCALLTYPE SetString(REFGUID key, LPCWSTR value) override {
        ZOLTE_FORWARD_ATTRIBUTES(SetString(key, value));
    }
    HRESULT STDMETHODCALLTYPE SetBlob(REFGUID key, const UINT8* buffer, UINT32 size) override {
        ZOLTE_FORWARD_ATTRIBUTES(SetBlob(key, buffer, size));
    }
    // Any reference that keeps `value` alive is held by the store, not by this object.
    HRESULT STDMETHODCALLTYPE SetUnknown(REFGUID key, IUnknown* value) override {
        ZOLTE_FORWARD_ATTRIBUTES(SetUnknown(key, value));
    }
    // Lock and unlock each ask for the store separately, so attributeStore must lend the same one
    // to both; otherwise the lock taken on the first would never be released.
    HRESULT STDMETHODCALLTYPE LockStore() override {
        ZOLTE_FORWARD_ATTRIBUTES(LockStore());
    }
    HRESULT STDMETHODCALLTYPE UnlockStore() override {
        ZOLTE_FORWARD_ATTRIBUTES(UnlockStore());
    }
    HRESULT STDMETHODCALLTYPE GetCount(UINT32* count) override {
        ZOLTE_FORWARD_ATTRIBUTES(GetCount(count));
    }
    // The index refers to the store's present contents, so a walk from 0 to GetCount needs
    // LockStore around it if other threads may change the items.
    HRESULT STDMETHODCALLTYPE GetItemByIndex(UINT32 index, GUID* key, PROPVARIANT* value) override {
        ZOLTE_FORWARD_ATTRIBUTES(GetItemByIndex(index, key, value));
    }
    // Copies out of the lent store, so `destination` receives the attributes but nothing else of
    // the derived object.
    HRESULT STDMETHODCALLTYPE CopyAllItems(IMFAttributes* destination) override {
        ZOLTE_FORWARD_ATTRIBUTES(CopyAllItems(destination));
    }

#undef ZOLTE_FORWARD_ATTRIBUTES

protected:
    // Protected, so the class exists only as a base.
    AttributesForwarder() = default;
    // Not virtual, so it is protected to keep outside code from deleting an object through this
    // base; the derived class's Release has to delete the object as its own full type.
    ~AttributesForwarder() = default;
};

#pragma GCC diagnostic pop

} // namespace zolte::com
