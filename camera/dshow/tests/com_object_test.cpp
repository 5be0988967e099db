/*
 * Checks the rules that COM clients rely on when they use the module directly. The tests start at
 * the exported class object, go through the factory to the filter and its pin, and compare result
 * codes, output pointers and reference counts. Several outputs start from a deliberately wrong
 * value, so that a call which fails to write them is noticed. The unload checks depend on
 * releasing interface pointers in a definite order before the module is asked.
 */
#include <windows.h>

#include "base/unknown.h" // COM interfaces have no virtual destructor
#include "camera_module.h"
#include "com_test_support.h"

#include <dshow.h>
#include <gtest/gtest.h>
#include <zolte/camera_contract.h>

// The module's COM surface: class object, factory, interface table, pin identity, unload accounting.
namespace zolte::dshow::test {
namespace {

class ComObjectTest : public ComTest {
protected:
    // Each test gets its own module. As a fixture member it outlives the pointers local to the
    // test body, so their final Release still runs while the DLL is loaded.
    CameraModule module;
};

TEST_F(ComObjectTest, ClassObjectServesOnlyTheBuildsClassId) {
    ASSERT_TRUE(module.loaded());
    // A non-null start value shows that a refused request clears the output pointer.
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(module.GetClassObject(CameraModule::ClassId(), IID_IClassFactory, nullptr), E_POINTER);
    EXPECT_EQ(module.GetClassObject(CLSID_FilterGraph, IID_IClassFactory, &object),
              CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(module.GetClassObject(CameraModule::ClassId(), IID_IBaseFilter, &object), E_NOINTERFACE);
#if defined(_WIN64)
    // The class id of the other bitness must be unknown to this build, or the wrong DLL could
    // answer for it.
    const CLSID other = kDirectShowClassIdX86.as<CLSID>();
#else
    const CLSID other = kDirectShowClassIdX64.as<CLSID>();
#endif
    EXPECT_EQ(module.GetClassObject(other, IID_IClassFactory, &object), CLASS_E_CLASSNOTAVAILABLE);
    ComPtr<IUnknown> unknown;
    EXPECT_EQ(module.GetClassObject(CameraModule::ClassId(), IID_IUnknown, unknown.putVoid()), S_OK);
}

TEST_F(ComObjectTest, FactoryRefusesAggregationForAnythingButIUnknown) {
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(module.GetClassObject(CameraModule::ClassId(), IID_IClassFactory, factory.putVoid()), S_OK);
    // Any live COM object can stand in as the outer one, because the refusal depends on the
    // requested interface: with an outer object, COM allows only IUnknown to be asked for at
    // creation.
    ComPtr<IUnknown> outer;
    ASSERT_EQ(
        ::CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, outer.putVoid()),
        S_OK);
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(factory->CreateInstance(outer.get(), IID_IBaseFilter, &object), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IBaseFilter, nullptr), E_POINTER);
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IClassFactory, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
}

// An object that aggregates the filter: it hands out the filter's interfaces as its own.
class AggregatingObject final : public IUnknown {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
        // The outer object answers for IUnknown itself, which makes it the identity of the whole;
        // other requests go to the filter's inner unknown.
        if (riid == IID_IUnknown) {
            *ppv = this;
            AddRef();
            return S_OK;
        }
        return inner->QueryInterface(riid, ppv);
    }
    // The object lives on the stack, so Release only counts and never deletes.
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override { return --references; }

    // Starts at 1 for the test's own hold on the object.
    ULONG references = 1;
    // This is the filter's non-delegating unknown. Its count is separate from the outer one, and
    // it keeps the filter alive.
    ComPtr<IUnknown> inner;
};

TEST_F(ComObjectTest, AggregatedFilterDelegatesToItsOuterObject) {
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(module.GetClassObject(CameraModule::ClassId(), IID_IClassFactory, factory.putVoid()), S_OK);
    AggregatingObject outer;
    ASSERT_EQ(factory->CreateInstance(&outer, IID_IUnknown, outer.inner.putVoid()), S_OK);
    EXPECT_EQ(outer.references, 1u) << "the inner unknown holds no reference on the outer object";

    IBaseFilter* filter = nullptr;
    // The returned interface delegates its counting outward, so the outer count goes from 1 to 2
    // here, to 3 with the identity pointer below, and back to 1 after the two releases.
    ASSERT_EQ(outer.QueryInterface(IID_IBaseFilter, reinterpret_cast<void**>(&filter)), S_OK);
    EXPECT_EQ(outer.references, 2u) << "references taken through the filter count on the outer object";
    IUnknown* identity = nullptr;
    ASSERT_EQ(filter->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity)), S_OK);
    EXPECT_EQ(identity, static_cast<IUnknown*>(&outer)) << "the filter's identity is the outer object";
    identity->Release();
    filter->Release();
    EXPECT_EQ(outer.references, 1u);
    // Releasing the inner unknown lets the filter go, and the factory follows, so that no object
    // is outstanding when the module is asked.
    outer.inner.reset();
    factory.reset();
    EXPECT_EQ(module.CanUnloadNow(), S_OK);
}

TEST_F(ComObjectTest, InterfaceTableOfFilterAndPin) {
    ComPtr<IBaseFilter> filter = module.CreateFilter();
    ASSERT_TRUE(filter);
    ComPtr<IPin> pin = CapturePin(filter.get());
    ASSERT_TRUE(pin);
    // The two flags say whether the filter and the pin, in that order, must expose the interface.
    struct Row {
        const char* name;
        IID iid;
        bool filter, pin;
    };
    const Row rows[] = {
        {"IUnknown", IID_IUnknown, true, true},
        {"IBaseFilter", IID_IBaseFilter, true, false},
        {"IMediaFilter", IID_IMediaFilter, true, false},
        {"IPersist", IID_IPersist, true, false},
        {"IPin", IID_IPin, false, true},
        {"IQualityControl", IID_IQualityControl, false, true},
        {"IAMStreamConfig", IID_IAMStreamConfig, false, true},
        {"IKsPropertySet", IID_IKsPropertySet, false, true},
        {"IMemInputPin", IID_IMemInputPin, false, false},
        {"IClassFactory", IID_IClassFactory, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ComPtr<IUnknown> got;
        // The code and the pointer are checked separately: a refused interface must also leave the
        // pointer null.
        EXPECT_EQ(filter->QueryInterface(r.iid, got.putVoid()) == S_OK, r.filter);
        EXPECT_EQ(static_cast<bool>(got), r.filter);
        EXPECT_EQ(pin->QueryInterface(r.iid, got.putVoid()) == S_OK, r.pin);
        EXPECT_EQ(static_cast<bool>(got), r.pin);
    }
    CLSID clsid{};
    ComPtr<IPersist> persist;
    // The class id that the filter reports must equal the one it was created with, since saved
    // graphs use it to recreate filters.
    ASSERT_EQ(filter.as(persist), S_OK);
    EXPECT_EQ(persist->GetClassID(&clsid), S_OK);
    EXPECT_EQ(clsid, CameraModule::ClassId());
}

TEST_F(ComObjectTest, OneOutputPinNamedCapture) {
    ComPtr<IBaseFilter> filter = module.CreateFilter();
    ASSERT_TRUE(filter);
    ComPtr<IEnumPins> pins;
    ASSERT_EQ(filter->EnumPins(pins.put()), S_OK);
    IPin* got[2] = {};
    ULONG fetched = 0;
    // Asking for two pins proves there is just one: S_FALSE means fewer were delivered than
    // requested.
    EXPECT_EQ(pins->Next(2, got, &fetched), S_FALSE);
    ASSERT_EQ(fetched, 1u);
    // Next hands over a reference of its own, so the pointer adopts it without adding another.
    ComPtr<IPin> pin = ComPtr<IPin>::attach(got[0]);
    PIN_INFO info{};
    ASSERT_EQ(pin->QueryPinInfo(&info), S_OK);
    EXPECT_STREQ(info.achName, L"Capture");
    EXPECT_EQ(info.dir, PINDIR_OUTPUT);
    // QueryPinInfo also returns the filter with a reference added; adopting it here makes sure
    // that it is released.
    ComPtr<IBaseFilter> owner = ComPtr<IBaseFilter>::attach(info.pFilter);
    EXPECT_EQ(owner.get(), filter.get());
    LPWSTR id = nullptr;
    ASSERT_EQ(pin->QueryId(&id), S_OK);
    EXPECT_STREQ(id, L"Capture");
    ::CoTaskMemFree(id);
    // The start value shows that ConnectedTo writes null when there is no peer.
    IPin* connected = reinterpret_cast<IPin*>(1);
    EXPECT_EQ(pin->ConnectedTo(&connected), VFW_E_NOT_CONNECTED);
    EXPECT_EQ(connected, nullptr);
    ComPtr<IPin> missing;
    EXPECT_EQ(filter->FindPin(L"Output", missing.put()), VFW_E_NOT_FOUND);
    // Starting from the running state shows that GetState really writes the answer.
    FILTER_STATE state = State_Running;
    EXPECT_EQ(filter->GetState(0, &state), S_OK);
    EXPECT_EQ(state, State_Stopped);
}

TEST_F(ComObjectTest, ModuleUnloadsOnlyWithoutLiveObjects) {
    EXPECT_EQ(module.CanUnloadNow(), S_OK);
    {
        ComPtr<IBaseFilter> filter = module.CreateFilter();
        ASSERT_TRUE(filter);
        ComPtr<IEnumMediaTypes> types;
        // The temporary pin pointer is gone at the end of this statement, so after the filter
        // pointer is reset the enumerator holds the only remaining reference.
        ASSERT_EQ(CapturePin(filter.get())->EnumMediaTypes(types.put()), S_OK);
        filter.reset();
        EXPECT_EQ(module.CanUnloadNow(), S_FALSE) << "the enumerator keeps the filter alive";
    }
    EXPECT_EQ(module.CanUnloadNow(), S_OK);
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(module.GetClassObject(CameraModule::ClassId(), IID_IClassFactory, factory.putVoid()), S_OK);
    // The lock belongs to the module and not to this factory object: it survives the release of
    // the factory, and a newly obtained factory can undo it.
    EXPECT_EQ(factory->LockServer(TRUE), S_OK);
    factory.reset();
    EXPECT_EQ(module.CanUnloadNow(), S_FALSE);
    ASSERT_EQ(module.GetClassObject(CameraModule::ClassId(), IID_IClassFactory, factory.putVoid()), S_OK);
    EXPECT_EQ(factory->LockServer(FALSE), S_OK);
    factory.reset();
    EXPECT_EQ(module.CanUnloadNow(), S_OK);
}

} // namespace
} // namespace zolte::dshow::test
