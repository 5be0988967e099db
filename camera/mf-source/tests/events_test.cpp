// The event and error matrix of the source and its stream: what each call returns in each state and which
// events it queues on the source's and the stream's queues.
#include "mf_test_support.h"

#include <functional>
#include <gtest/gtest.h>
#include <mfapi.h>
#include <mferror.h>
#include <string>
#include <vector>
#include <zolte/com/com_ptr.h>
#include <zolte/mfsim/frame_server.h>
#include <zolte/winsdk/kernel_streaming.h>
#include <zolte/winsdk/mf_guids.h>
#include <zolte/winsdk/mf_stream2.h>

using zolte::com::ComPtr;

namespace zolte::mftest {
namespace {

// The initialiser registers the environment before main runs the tests. googletest then owns the
// object, so nothing here deletes it.
const auto* const g_environment = testing::AddGlobalTestEnvironment(new MediaFoundationEnvironment(true));

// Drives one activated landscape source and records the events of both queues.
class Harness {
public:
    // The ASSERT macros return from the function and cannot be used in a constructor. Failures
    // here are recorded and construction goes on, so a test that needs the source has to check it.
    Harness() {
        EXPECT_EQ(module.load(modulePath(L"ZolteMfLandscape")), S_OK);
        ComPtr<IMFAttributes> camera;
        EXPECT_EQ(mfsim::makeCameraAttributes(folder.file(L"landscape.frame"), testKey(5), camera), S_OK);
        EXPECT_EQ(mfsim::activateSource(module, kMfLandscapeClassId.as<GUID>(), camera.get(), source), S_OK);
    }
    // Also runs after a test has shut the source down itself; the matrix expects a second Shutdown
    // to return S_OK.
    ~Harness() {
        if (source)
            source->Shutdown();
    }

    HRESULT giveAllocator() { return mfsim::provideAllocator(source.get()); }

    // Selects or deselects stream 0 explicitly, so the outcome does not depend on the descriptor's
    // default. The empty PROPVARIANT asks for a start from the current position. If the descriptor
    // cannot be created, that call's code is returned and Start is not reached.
    HRESULT start(bool selectStream = true, const GUID* timeFormat = &GUID_NULL) {
        ComPtr<IMFPresentationDescriptor> descriptor;
        if (HRESULT hr = source->CreatePresentationDescriptor(descriptor.put()); FAILED(hr))
            return hr;
        selectStream ? descriptor->SelectStream(0) : descriptor->DeselectStream(0);
        PROPVARIANT position;
        PropVariantInit(&position);
        const HRESULT hr = source->Start(descriptor.get(), timeFormat, &position);
        // Drained even when Start fails, because a failed start can leave events: without an
        // allocator the log still gets MENewStream.
        drainSource();
        return hr;
    }
    HRESULT stop() {
        const HRESULT hr = source->Stop();
        drainSource();
        return hr;
    }
    // The stream is known only after a start has been drained. Before that, E_POINTER comes from
    // the harness and not from the module.
    HRESULT request(IUnknown* token = nullptr) { return stream ? stream->RequestSample(token) : E_POINTER; }
    HRESULT setState(MF_STREAM_STATE state) { return stream ? stream->SetStreamState(state) : E_POINTER; }
    // Needs a stream already taken from an event. The start value of -1 is no defined state, so a
    // call that writes nothing cannot look like a real answer.
    MF_STREAM_STATE state() {
        MF_STREAM_STATE value = static_cast<MF_STREAM_STATE>(-1);
        EXPECT_EQ(stream->GetStreamState(&value), S_OK);
        return value;
    }

    // Moves every queued event into the logs; the stream is taken from MENewStream / MEUpdatedStream.
    void drainSource() {
        // With MF_EVENT_FLAG_NO_WAIT an empty queue answers at once with a failure instead of
        // blocking, and that ends the loop. A source that is shut down ends it the same way.
        for (ComPtr<IMFMediaEvent> event; source->GetEvent(MF_EVENT_FLAG_NO_WAIT, event.put()) == S_OK;) {
            MediaEventType type = MEUnknown;
            event->GetType(&type);
            sourceEvents.push_back(type);
            // Both events carry the stream object as their value. Taking it anew each time keeps
            // later calls on the stream that the latest start announced.
            if (type == MENewStream || type == MEUpdatedStream) {
                PROPVARIANT value;
                PropVariantInit(&value);
                event->GetValue(&value);
                stream.reset();
                // The query takes a reference of its own, so clearing the value afterwards does
                // not release the harness's hold on the stream.
                value.punkVal->QueryInterface(__uuidof(IMFMediaStream2), stream.putVoid());
                PropVariantClear(&value);
            }
        }
    }
    // Returns the types of the stream events queued since the last drain, in order, and appends
    // the samples if a list is given. Before a stream is known the result is empty.
    std::vector<MediaEventType> drainStream(std::vector<ComPtr<IMFSample>>* samples = nullptr) {
        std::vector<MediaEventType> types;
        for (ComPtr<IMFMediaEvent> event;
             stream && stream->GetEvent(MF_EVENT_FLAG_NO_WAIT, event.put()) == S_OK;) {
            MediaEventType type = MEUnknown;
            event->GetType(&type);
            types.push_back(type);
            // Only this event type carries a sample as its value. Without a list the sample is
            // dropped with the event, and its type is still recorded.
            if (type == MEMediaSample && samples) {
                PROPVARIANT value;
                PropVariantInit(&value);
                event->GetValue(&value);
                ComPtr<IMFSample> sample;
                value.punkVal->QueryInterface(__uuidof(IMFSample), sample.putVoid());
                samples->push_back(sample);
                PropVariantClear(&value);
            }
        }
        return types;
    }

    // Members are destroyed in reverse order, so the stream and source, whose code lives in the
    // module, are released before the module object goes.
    mfsim::SourceModule module;
    FrameFolder folder;
    ComPtr<IMFMediaSource> source;
    ComPtr<IMFMediaStream2> stream;
    // Grows over the harness's whole life and is not cleared between steps, so a test compares the
    // full history at once.
    std::vector<MediaEventType> sourceEvents;
};

// ---- The matrix ------------------------------------------------------------------------------------------

struct Step {
    const char* what;
    // Every step of a case gets the same harness and so sees the state the earlier steps left
    // behind.
    std::function<HRESULT(Harness&)> call;
    HRESULT expected;
};

// One row of the matrix: steps run in order on a fresh harness, then the full event history of
// each queue. An empty list demands that no event was logged.
struct MatrixCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<MediaEventType> sourceEvents;
    // Kept apart from the source's list, so the order of events between the two queues is not
    // checked.
    std::vector<MediaEventType> streamEvents;
};

// The shared steps expect success. A row that needs another result wraps the step in expect().
const Step kAllocator{"allocator", [](Harness& h) { return h.giveAllocator(); }, S_OK};
const Step kStart{"start", [](Harness& h) { return h.start(); }, S_OK};
const Step kStop{"stop", [](Harness& h) { return h.stop(); }, S_OK};
// Goes straight to the source and drains nothing, since a queue that is shut down hands out no
// events.
const Step kShutdown{"shutdown", [](Harness& h) { return h.source->Shutdown(); }, S_OK};

// Takes the step by value, so the shared constant keeps its S_OK: expect(kStop, MF_E_SHUTDOWN)
// changes just the row it stands in.
Step expect(Step step, HRESULT hr) {
    step.expected = hr;
    return step;
}

// Defined after the shared steps, which the rows copy, because initialisation follows the order of
// definition. The rows fix these rules: a start after a stop announces MENewStream again, while a
// start on a running stream gives MEUpdatedStream. A start with the stream deselected queues
// MESourceStarted alone. The allocator survives a stop, as the restart row supplies it once, but
// cannot be replaced while streaming. Pausing works on a running stream and is refused on a
// stopped one, and the source itself refuses Pause in each state tried. State changes made through
// SetStreamState queue no stream event.
const std::vector<MatrixCase> kMatrix = {
    {"start_queues_new_stream_then_started",
     {kAllocator, kStart},
     {MENewStream, MESourceStarted},
     {MEStreamStarted}},
    {"second_start_updates_stream",
     {kAllocator, kStart, kStart},
     {MENewStream, MESourceStarted, MEUpdatedStream, MESourceStarted},
     {MEStreamStarted, MEStreamStarted}},
    {"start_deselected_stops_stream_silently",
     {kAllocator, kStart, {"start deselected", [](Harness& h) { return h.start(false); }, S_OK}},
     {MENewStream, MESourceStarted, MESourceStarted},
     {MEStreamStarted}},
    {"start_without_allocator_fails_and_stays_stopped",
     {expect(kStart, E_POINTER),
      {"stream stopped", [](Harness& h) { return h.state() == MF_STREAM_STATE_STOPPED ? S_OK : E_FAIL; },
       S_OK},
      {"request", [](Harness& h) { return h.request(); }, MF_E_INVALIDREQUEST}},
     {MENewStream},
     {}},
    {"start_other_time_format",
     {kAllocator,
      {"start", [](Harness& h) { return h.start(true, &MFVideoFormat_NV12); }, MF_E_UNSUPPORTED_TIME_FORMAT}},
     {},
     {}},
    {"stop_when_stopped", {expect(kStop, MF_E_INVALID_STATE_TRANSITION)}, {}, {}},
    {"stop_when_started",
     {kAllocator, kStart, kStop, expect(kStop, MF_E_INVALID_STATE_TRANSITION)},
     {MENewStream, MESourceStarted, MESourceStopped},
     {MEStreamStarted, MEStreamStopped}},
    {"restart_after_stop",
     {kAllocator, kStart, kStop, kStart},
     {MENewStream, MESourceStarted, MESourceStopped, MENewStream, MESourceStarted},
     {MEStreamStarted, MEStreamStopped, MEStreamStarted}},
    {"pause_refused_in_every_state",
     {{"pause", [](Harness& h) { return h.source->Pause(); }, MF_E_INVALID_STATE_TRANSITION},
      kAllocator,
      kStart,
      {"pause", [](Harness& h) { return h.source->Pause(); }, MF_E_INVALID_STATE_TRANSITION},
      kShutdown,
      {"pause", [](Harness& h) { return h.source->Pause(); }, MF_E_INVALID_STATE_TRANSITION}},
     {MENewStream, MESourceStarted},
     {MEStreamStarted}},
    {"allocator_refused_while_streaming",
     {kAllocator, kStart, expect(kAllocator, MF_E_INVALIDREQUEST), kStop, kAllocator},
     {MENewStream, MESourceStarted, MESourceStopped},
     {MEStreamStarted, MEStreamStopped}},
    {"allocator_for_unknown_stream",
     {{"allocator 1",
       [](Harness& h) {
           // The allocator is a real one, so the stream id 1 is the one thing left to refuse; the
           // source has stream 0 alone.
           ComPtr<IMFSampleAllocatorControl> control;
           h.source.as(control);
           ComPtr<IMFVideoSampleAllocator> allocator;
           MFCreateVideoSampleAllocatorEx(__uuidof(IMFVideoSampleAllocator), allocator.putVoid());
           return control->SetDefaultAllocator(1, allocator.get());
       },
       MF_E_NOT_FOUND},
      {"allocator not an allocator",
       [](Harness& h) {
           // The id is right here and the object wrong: the source is passed as something that is
           // no video sample allocator, so the interface query has to fail.
           ComPtr<IMFSampleAllocatorControl> control;
           h.source.as(control);
           return control->SetDefaultAllocator(0, h.source.get());
       },
       E_NOINTERFACE}},
     {},
     {}},
    {"pause_and_resume_stream",
     {kAllocator,
      kStart,
      {"pause", [](Harness& h) { return h.setState(MF_STREAM_STATE_PAUSED); }, S_OK},
      {"request paused", [](Harness& h) { return h.request(); }, MF_E_INVALIDREQUEST},
      {"resume", [](Harness& h) { return h.setState(MF_STREAM_STATE_RUNNING); }, S_OK},
      {"request", [](Harness& h) { return h.request(); }, S_OK}},
     {MENewStream, MESourceStarted},
     {MEStreamStarted, MEMediaSample}},
    {"stream_state_rules",
     {kAllocator,
      kStart,
      kStop,
      {"pause from stopped", [](Harness& h) { return h.setState(MF_STREAM_STATE_PAUSED); },
       MF_E_INVALID_STATE_TRANSITION},
      {"stopped again", [](Harness& h) { return h.setState(MF_STREAM_STATE_STOPPED); }, S_OK},
      {"unknown state", [](Harness& h) { return h.setState(static_cast<MF_STREAM_STATE>(7)); },
       MF_E_INVALID_STATE_TRANSITION},
      {"null state", [](Harness& h) { return h.stream->GetStreamState(nullptr); }, E_INVALIDARG},
      {"running by state", [](Harness& h) { return h.setState(MF_STREAM_STATE_RUNNING); }, S_OK},
      {"stop by state", [](Harness& h) { return h.setState(MF_STREAM_STATE_STOPPED); }, S_OK},
      {"request stopped", [](Harness& h) { return h.request(); }, MF_E_INVALIDREQUEST}},
     {MENewStream, MESourceStarted, MESourceStopped},
     {MEStreamStarted, MEStreamStopped}},
    {"shutdown_twice_then_everything_refused",
     {kAllocator,
      kStart,
      kShutdown,
      kShutdown,
      expect(kStart, MF_E_SHUTDOWN),
      expect(kStop, MF_E_SHUTDOWN),
      {"get event",
       [](Harness& h) {
           // The answer has to be MF_E_SHUTDOWN, not the code for an empty queue, so that a
           // waiting client learns that no more events will come.
           ComPtr<IMFMediaEvent> event;
           return h.source->GetEvent(MF_EVENT_FLAG_NO_WAIT, event.put());
       },
       MF_E_SHUTDOWN},
      {"get service",
       [](Harness& h) {
           // Before shutdown the source answers a service request with MF_E_UNSUPPORTED_SERVICE,
           // so this step shows that the shutdown check comes first.
           ComPtr<IMFGetService> service;
           h.source.as(service);
           void* object = nullptr;
           return service->GetService(GUID_NULL, __uuidof(IUnknown), &object);
       },
       MF_E_SHUTDOWN},
      {"characteristics",
       [](Harness& h) {
           // This call succeeds on a live source, so the refusal comes from the shutdown and not
           // from the argument.
           DWORD flags = 0;
           return h.source->GetCharacteristics(&flags);
       },
       MF_E_SHUTDOWN},
      {"stream request", [](Harness& h) { return h.request(); }, MF_E_SHUTDOWN},
      {"stream state", [](Harness& h) { return h.setState(MF_STREAM_STATE_STOPPED); }, MF_E_SHUTDOWN},
      {"stream source",
       [](Harness& h) {
           // The harness still holds its reference, so the stream object outlives the source's
           // shutdown and has to refuse calls itself.
           ComPtr<IMFMediaSource> parent;
           return h.stream->GetMediaSource(parent.put());
       },
       MF_E_SHUTDOWN}},
     {MENewStream, MESourceStarted},
     {MEStreamStarted}},
};

// Adds nothing to the base. Each test makes its own harness, so no state passes from one case to
// the next.
class Matrix : public testing::TestWithParam<MatrixCase> {};

TEST_P(Matrix, Case) {
    Harness h;
    // Stops here without a source, because the steps use it unchecked.
    ASSERT_TRUE(h.source);
    std::vector<MediaEventType> streamEvents;
    for (const Step& step : GetParam().steps) {
        // EXPECT lets the remaining steps run after a mismatch, and the step's text tells which
        // one failed.
        EXPECT_EQ(step.call(h), step.expected) << step.what;
        // Drained after each step, because a later one can put the events out of reach: a shutdown
        // makes the queue refuse, and a start may hand out another stream.
        const auto drained = h.drainStream();
        streamEvents.insert(streamEvents.end(), drained.begin(), drained.end());
    }
    // Holds what start() and stop() drained. An event that a later step queues on the source is
    // not in this list.
    EXPECT_EQ(h.sourceEvents, GetParam().sourceEvents);
    EXPECT_EQ(streamEvents, GetParam().streamEvents);
}

// The row's name becomes part of the test name, so it must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(SourceAndStream, Matrix, testing::ValuesIn(kMatrix),
                         [](const auto& row) { return std::string(row.param.name); });

// ---- Single operations -----------------------------------------------------------------------------------

TEST(Source, CharacteristicsAndConstantAnswers) {
    Harness h;
    // Starting at 7 shows that the value is overwritten and not merely combined: 7 with the live
    // bit added would still be 7 and fail the next check.
    DWORD flags = 7;
    EXPECT_EQ(h.source->GetCharacteristics(&flags), S_OK);
    EXPECT_EQ(flags, static_cast<DWORD>(MFMEDIASOURCE_IS_LIVE));
    EXPECT_EQ(h.source->GetCharacteristics(nullptr), E_POINTER);

    ComPtr<IMFMediaSourceEx> ex;
    ASSERT_EQ(h.source.as(ex), S_OK);
    EXPECT_EQ(ex->SetD3DManager(nullptr), E_NOTIMPL);
    ComPtr<IMFAttributes> attributes;
    // Id 1 is the first one past the single stream 0.
    EXPECT_EQ(ex->GetStreamAttributes(1, attributes.put()), MF_E_NOT_FOUND);
    EXPECT_EQ(ex->GetSourceAttributes(nullptr), E_POINTER);

    ComPtr<IMFGetService> service;
    ASSERT_EQ(h.source.as(service), S_OK);
    // The non-null start value proves that a refused request still writes null, so a caller that
    // releases whatever it got does not touch a stray pointer.
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(service->GetService(MF_MEDIASOURCE_SERVICE, __uuidof(IUnknown), &object),
              MF_E_UNSUPPORTED_SERVICE);
    EXPECT_EQ(object, nullptr);

    ComPtr<IMFSampleAllocatorControl> control;
    ASSERT_EQ(h.source.as(control), S_OK);
    // Both start values differ from the expected answers, 0 and UsesProvidedAllocator, so an
    // output left unwritten would fail the test.
    DWORD input = 9;
    MFSampleAllocatorUsage usage = MFSampleAllocatorUsage_DoesNotAllocate;
    EXPECT_EQ(control->GetAllocatorUsage(0, &input, &usage), S_OK);
    EXPECT_EQ(input, 0u);
    EXPECT_EQ(usage, MFSampleAllocatorUsage_UsesProvidedAllocator);
    EXPECT_EQ(control->GetAllocatorUsage(1, &input, &usage), MF_E_NOT_FOUND);
    EXPECT_EQ(control->GetAllocatorUsage(0, nullptr, &usage), E_POINTER);
}

TEST(Source, HandedOutDescriptorSelectsTheStreamAndTheFirstStartAnnouncesIt) {
    Harness h;
    ASSERT_EQ(h.giveAllocator(), S_OK);
    ComPtr<IMFPresentationDescriptor> copy;
    ASSERT_EQ(h.source->CreatePresentationDescriptor(copy.put()), S_OK);
    BOOL selected = FALSE;
    ComPtr<IMFStreamDescriptor> stream;
    ASSERT_EQ(copy->GetStreamDescriptorByIndex(0, &selected, stream.put()), S_OK);
    EXPECT_TRUE(selected) << "a reader that never chooses streams must still get one";
    PROPVARIANT position;
    PropVariantInit(&position);
    // Unlike Harness::start, the descriptor goes back exactly as handed out, with no SelectStream
    // call. The null time format has to be accepted just as GUID_NULL is.
    ASSERT_EQ(h.source->Start(copy.get(), nullptr, &position), S_OK);
    h.drainSource();
    // MEUpdatedStream in the first place would mean that the source already counted its stream as
    // selected.
    EXPECT_EQ(h.sourceEvents, (std::vector<MediaEventType>{MENewStream, MESourceStarted}))
        << "the source's own descriptor was not selected before its first start";
    EXPECT_EQ(h.drainStream(), std::vector<MediaEventType>{MEStreamStarted});
}

TEST(Source, StartArgumentChecks) {
    Harness h;
    // With an allocator in place, a refusal below can only come from the arguments of Start.
    ASSERT_EQ(h.giveAllocator(), S_OK);
    PROPVARIANT position;
    PropVariantInit(&position);
    ComPtr<IMFPresentationDescriptor> own;
    ASSERT_EQ(h.source->CreatePresentationDescriptor(own.put()), S_OK);
    // Each call leaves out one argument and keeps the other valid, so each null is checked by
    // itself.
    EXPECT_EQ(h.source->Start(nullptr, nullptr, &position), E_INVALIDARG);
    EXPECT_EQ(h.source->Start(own.get(), nullptr, nullptr), E_INVALIDARG);

    // A descriptor of two streams.
    BOOL selected = FALSE;
    // The source's own stream is reused as the first of the two, so the extra stream is what makes
    // the descriptor wrong.
    ComPtr<IMFStreamDescriptor> first;
    ASSERT_EQ(own->GetStreamDescriptorByIndex(0, &selected, first.put()), S_OK);
    // A media type without attributes is enough here, as the descriptor is refused and no format
    // is negotiated.
    ComPtr<IMFMediaType> type;
    MFCreateMediaType(type.put());
    IMFMediaType* types[] = {type.get()};
    ComPtr<IMFStreamDescriptor> second;
    ASSERT_EQ(MFCreateStreamDescriptor(1, 1, types, second.put()), S_OK);
    IMFStreamDescriptor* both[] = {first.get(), second.get()};
    ComPtr<IMFPresentationDescriptor> twoStreams;
    ASSERT_EQ(MFCreatePresentationDescriptor(2, both, twoStreams.put()), S_OK);
    EXPECT_EQ(h.source->Start(twoStreams.get(), nullptr, &position), E_INVALIDARG);
    EXPECT_EQ(h.source->CreatePresentationDescriptor(nullptr), E_POINTER);
}

TEST(Stream, SampleCarriesTokenDurationAndProductionTime) {
    Harness h;
    ASSERT_EQ(h.giveAllocator(), S_OK);
    ASSERT_EQ(h.start(), S_OK);
    // Throws away MEStreamStarted, so the next drain can be compared with the sample event alone.
    h.drainStream();
    ComPtr<IMFAttributes> token;
    ASSERT_EQ(MFCreateAttributes(token.put(), 1), S_OK);
    // The two clock readings enclose the request, so the sample's time can be checked by range and
    // needs no tolerance.
    const LONGLONG before = MFGetSystemTime();
    ASSERT_EQ(h.request(token.get()), S_OK);
    const LONGLONG after = MFGetSystemTime();
    std::vector<ComPtr<IMFSample>> samples;
    // The drain does not wait, so the sample has to be queued by the time RequestSample returns.
    EXPECT_EQ(h.drainStream(&samples), std::vector<MediaEventType>{MEMediaSample});
    ASSERT_EQ(samples.size(), 1u);
    LONGLONG time = 0, duration = 0;
    EXPECT_EQ(samples[0]->GetSampleTime(&time), S_OK);
    EXPECT_EQ(samples[0]->GetSampleDuration(&duration), S_OK);
    // Media Foundation counts in units of 100 ns: 10,000,000 / 30 = 333,333.3, cut to a whole
    // number, is one frame at 30 a second.
    EXPECT_EQ(duration, 333333);
    EXPECT_GE(time, before);
    EXPECT_LE(time, after);
    ComPtr<IUnknown> carried;
    ASSERT_EQ(samples[0]->GetUnknown(MFSampleExtension_Token, __uuidof(IUnknown), carried.putVoid()), S_OK);
    // COM promises one address per object only for IUnknown, so the token is asked for that
    // interface instead of comparing its IMFAttributes pointer.
    ComPtr<IUnknown> tokenIdentity;
    token.as(tokenIdentity);
    EXPECT_EQ(carried.get(), tokenIdentity.get());
    // Without a token the sample carries none.
    ASSERT_EQ(h.request(), S_OK);
    // drainStream appends, so the first sample has to go for index 0 to mean the new one.
    samples.clear();
    h.drainStream(&samples);
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_EQ(samples[0]->GetUnknown(MFSampleExtension_Token, __uuidof(IUnknown), carried.putVoid()),
              MF_E_ATTRIBUTENOTFOUND);
}

TEST(Stream, DescribesItsSource) {
    Harness h;
    ASSERT_EQ(h.giveAllocator(), S_OK);
    ASSERT_EQ(h.start(), S_OK);
    ComPtr<IMFMediaSource> parent;
    ASSERT_EQ(h.stream->GetMediaSource(parent.put()), S_OK);
    // Both pointers are brought to IUnknown first, because two interface pointers to the same
    // object may differ.
    ComPtr<IUnknown> a, b;
    parent.as(a);
    h.source.as(b);
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(h.stream->GetMediaSource(nullptr), E_POINTER);
    ComPtr<IMFStreamDescriptor> descriptor;
    // Just the call's success is checked, not what the descriptor holds.
    EXPECT_EQ(h.stream->GetStreamDescriptor(descriptor.put()), S_OK);
}

// ---- Filter level property -------------------------------------------------------------------------------

struct KsCase {
    const char* name;
    GUID set;
    ULONG id;
    ULONG flags;
    // The full KSPROPERTY is 24 bytes: a GUID of 16 and two ULONGs of 4. A length of 23 is
    // therefore one byte short.
    ULONG propertyLength;
    // False passes a null pointer, whatever dataLength says, so a case can combine no buffer with
    // a length.
    bool withData;
    ULONG dataLength;
    bool withReturned;
    HRESULT expected;
    // The value 12345 is the variable's start value and means that the call must leave the count
    // alone.
    ULONG expectedReturned; // checked when withReturned
};

const GUID kFilterLevelSet = {0x0CE2EF73, 0x4800, 0x4F53, {0x9B, 0x8E, 0x8C, 0x06, 0x79, 0x0F, 0xC0, 0xC7}};
// Expected for a foreign set, for an unknown id within the right set, and for the method and event
// calls.
constexpr HRESULT kSetNotFound = HRESULT_FROM_WIN32(ERROR_SET_NOT_FOUND);
// Answers a size query: no data was written, and the count gives the size needed.
constexpr HRESULT kMoreData = HRESULT_FROM_WIN32(ERROR_MORE_DATA);
// Given for a buffer of 0 and of 3 bytes alike; what differs is whether the count is written.
constexpr HRESULT kShortBuffer = HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER);

class KsProperty : public testing::TestWithParam<KsCase> {};

TEST_P(KsProperty, Answers) {
    const auto& c = GetParam();
    Harness h;
    ComPtr<IKsControl> ks;
    ASSERT_EQ(h.source.as(ks), S_OK);
    KSPROPERTY property{};
    property.Set = c.set;
    property.Id = c.id;
    property.Flags = c.flags;
    // Four bytes, the largest dataLength in the cases, so a successful get fits exactly.
    UINT32 data = 0;
    // A start value that no answer uses, which tells an untouched count from a written 0 or 4.
    ULONG returned = 12345;
    const HRESULT hr = ks->KsProperty(&property, c.propertyLength, c.withData ? &data : nullptr, c.dataLength,
                                      c.withReturned ? &returned : nullptr);
    EXPECT_EQ(hr, c.expected);
    // Without the pointer the call cannot reach the variable, so there is nothing to compare.
    if (c.withReturned) {
        EXPECT_EQ(returned, c.expectedReturned);
    }
}

// Neighbouring cases differ in one input. A null buffer with length 0 is a size query and reports
// 4, but with length 4 it is an error. A buffer of length 0 leaves the count at 12345, while
// length 3 fails with the same code and reports the 4 bytes needed. A get that succeeds reports 4
// bytes, a set 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, KsProperty,
    testing::Values(
        KsCase{"short_property", kFilterLevelSet, 0, KSPROPERTY_TYPE_GET, 23, true, 4, true, E_INVALIDARG,
               12345},
        KsCase{"other_set", GUID_NULL, 0, KSPROPERTY_TYPE_GET, 24, true, 4, true, kSetNotFound, 12345},
        KsCase{"id_1", kFilterLevelSet, 1, KSPROPERTY_TYPE_GET, 24, true, 4, true, kSetNotFound, 12345},
        KsCase{"size_query", kFilterLevelSet, 0, KSPROPERTY_TYPE_GET, 24, false, 0, true, kMoreData, 4},
        KsCase{"size_query_no_returned", kFilterLevelSet, 0, KSPROPERTY_TYPE_GET, 24, false, 0, false,
               E_POINTER, 0},
        KsCase{"no_data_with_length", kFilterLevelSet, 0, KSPROPERTY_TYPE_GET, 24, false, 4, true, E_POINTER,
               12345},
        KsCase{"data_length_0", kFilterLevelSet, 0, KSPROPERTY_TYPE_GET, 24, true, 0, true, kShortBuffer,
               12345},
        KsCase{"no_returned", kFilterLevelSet, 0, KSPROPERTY_TYPE_GET, 24, true, 4, false, E_POINTER, 0},
        KsCase{"data_length_3", kFilterLevelSet, 0, KSPROPERTY_TYPE_GET, 24, true, 3, true, kShortBuffer, 4},
        KsCase{"get", kFilterLevelSet, 0, KSPROPERTY_TYPE_GET, 24, true, 4, true, S_OK, 4},
        KsCase{"set", kFilterLevelSet, 0, KSPROPERTY_TYPE_SET, 24, true, 4, true, S_OK, 0},
        KsCase{"no_flag", kFilterLevelSet, 0, 0, 24, true, 4, true, E_INVALIDARG, 12345}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(KsFilterLevel, GetReturns255ThenWhatWasSet) {
    Harness h;
    ComPtr<IKsControl> ks;
    ASSERT_EQ(h.source.as(ks), S_OK);
    KSPROPERTY property{};
    property.Set = kFilterLevelSet;
    property.Flags = KSPROPERTY_TYPE_GET;
    UINT32 level = 0;
    ULONG returned = 0;
    ASSERT_EQ(ks->KsProperty(&property, sizeof property, &level, sizeof level, &returned), S_OK);
    // The level before any set, which a new source has to report.
    EXPECT_EQ(level, 255u);
    property.Flags = KSPROPERTY_TYPE_SET;
    level = 7;
    ASSERT_EQ(ks->KsProperty(&property, sizeof property, &level, sizeof level, &returned), S_OK);
    property.Flags = KSPROPERTY_TYPE_GET;
    // Cleared so that the 7 expected next has to come from the source and not from the value just
    // sent.
    level = 0;
    ASSERT_EQ(ks->KsProperty(&property, sizeof property, &level, sizeof level, &returned), S_OK);
    EXPECT_EQ(level, 7u);
    // Every argument is null or zero, so the refusal must not depend on reading them.
    EXPECT_EQ(ks->KsMethod(nullptr, 0, nullptr, 0, nullptr), kSetNotFound);
    EXPECT_EQ(ks->KsEvent(nullptr, 0, nullptr, 0, nullptr), kSetNotFound);

    // After shutdown: a set changes nothing and succeeds; a get has no stream to read.
    h.source->Shutdown();
    property.Flags = KSPROPERTY_TYPE_SET;
    EXPECT_EQ(ks->KsProperty(&property, sizeof property, &level, sizeof level, &returned), S_OK);
    property.Flags = KSPROPERTY_TYPE_GET;
    EXPECT_EQ(ks->KsProperty(&property, sizeof property, &level, sizeof level, &returned), MF_E_SHUTDOWN);
}

} // namespace
} // namespace zolte::mftest
