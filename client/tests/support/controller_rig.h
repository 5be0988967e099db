#pragma once

// The rig of the controller tests.
//
//   ControllerRig rig;                        // stand-in listening on 127.0.0.1:443 and 127.0.0.2:443
//   rig.service().setReply("GET", ControllerRig::apiPath("account/wallet"), jsonReply(200, "..."));
//   QVERIFY(rig.makeReady());                 // the real ApiClient, a ScriptedMediaService, a FakeClock;
//                                             // the construction's policy load answered, the log emptied
//   rig.clock().advance(61000);               // time rules read the fake clock
//   rig.access().fire("sessionSampleTimer");  // timer ticks by the member's name
//   emit rig.media().snapshot(snapshot, {});  // media answers when the test wants them
//
// - The service stand-in (tools/service-standin) runs on a thread of its own with the build's pinned
//   certificate; script it per route with setReply/queueReply (status, body, delay, withheld, dropped).
//   `apiRequests()` is its log of requests under the API base (the update check of the update service
//   goes elsewhere), each with method, target, query, headers, body, local address and TLS name. A
//   dropped reply shows several times in the log: Qt sends a request again when its connection closes
//   before any reply byte.
//   Tests that use it take the ctest RESOURCE_LOCK port-443 and run in a private network namespace.
// - Options::realMedia builds the shipped MediaService instead of the scripted one; Options::media
//   builds one of the test's making (a MediaService over the stand-in RTC bridge, say).
// - `openedUrls` records what would open in the system browser (answered with `openUrlResult`); the file
//   dialogs record their requests and answer with `openFileAnswer` / `saveFileAnswer`.
// - `ControllerTestAccess` reaches the controller's private members; grow it with what a flow needs.
// - Call `ControllerRig::prepareApplication()` in the test class's initMain: private user folders,
//   the product's organisation, name and version. `installEnglish()` loads the built English catalogue.
// - `pictures()` is the gate of the chosen pictures the controller takes in: shut it to hold them open.

#include "controller/app_controller.h"
#include "standin_server.h"
#include "support/fake_clock.h"
#include "support/picture_gate.h"
#include "support/scripted_media_service.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <memory>

class ApiClient;
class FrameStatsLog;
class IncidentQueue;
class UpdateService;

// The controller's private members as the tests need them.
class ControllerTestAccess {
public:
    explicit ControllerTestAccess(AppController& controller)
        : m_controller(controller) {}

    void setState(const QString& key, const QVariant& value);
    // Runs what the timer's expiry runs (a single-shot timer stops first, as it would).
    void fire(const QString& timerName);
    [[nodiscard]] QTimer* timer(const QString& name) const;
    [[nodiscard]] QStringList timerNames() const;
    [[nodiscard]] QStringList actionTableNames() const;

    [[nodiscard]] ApiClient& api() const;
    [[nodiscard]] FrameStatsLog& frameStats() const;
    [[nodiscard]] IncidentQueue& incidents() const;
    [[nodiscard]] QJsonObject lastSnapshot() const;
    [[nodiscard]] int accountGeneration() const;
    [[nodiscard]] int orderGeneration() const;
    [[nodiscard]] bool authPolicyLoading() const;

    // Stands in for a sign-in until the sign-in flow runs in a test: a token and "loggedIn".
    void signIn(const QString& token = QStringLiteral("test-token"));
    void advanceAccountGeneration();
    void setStartRequestKey(const QString& key);
    void setNativeStopDone(bool done);
    void setPreviewOn(bool on);
    void setRotation(int rotation);
    void setReferences(const QStringList& references);
    void startSessionClock();

    // Account flows.
    void loadAuthPolicy();
    void refreshWallet();
    void advanceWalletGeneration();
    void resetSignedOut(const QString& message);
    [[nodiscard]] int authGeneration() const;
    [[nodiscard]] bool sessionProbeInFlight() const;
    [[nodiscard]] bool googlePollInFlight() const;
    [[nodiscard]] QString promotionLinkProof() const;
    [[nodiscard]] QString handoffProof() const;
    void setHandoffProof(const QString& proof);
    [[nodiscard]] QTimer& promotionPollTimer() const;
    [[nodiscard]] UpdateService& updates() const;
    void setOrderInFlight(bool inFlight);
    void setReferencePreparing(bool preparing);
    // A chosen picture is being taken in.
    [[nodiscard]] bool picturePreparing() const;
    // No chosen picture is being taken in, not even one given up, and no answer is on its way; waits up to
    // `waitMs` without driving the event loop, then hands out the answer.
    [[nodiscard]] bool picturesSettled(int waitMs = 0);
    void setQuitRequested(bool quitting);
    void setCameraId(const QString& id);
    // Camera, output and reference images.
    [[nodiscard]] QString captureKey() const;
    [[nodiscard]] bool previewOn() const;
    [[nodiscard]] bool previewPending() const;
    [[nodiscard]] bool armingOutput() const;
    void setStartAfterArm(bool waiting);
    [[nodiscard]] bool startAfterArm() const;
    void setSwitchInFlight(bool inFlight);
    void startRenderRateClock();
    [[nodiscard]] QStringList references() const;
    [[nodiscard]] ReferenceUploadCache& referenceCache() const;
    void loadAccountReferences();

    void recordIncident(const QString& kind);
    void flushDiagnostics();
    void resetIncidents();
    // Live session.
    [[nodiscard]] QString startRequestKey() const;
    // The way the start's reference preparation took ("upload", "shared_pending", ...).
    [[nodiscard]] QString referencePath() const;
    [[nodiscard]] QString stopReason() const;
    [[nodiscard]] bool startupGuard() const;
    [[nodiscard]] bool stopLatch() const;
    [[nodiscard]] bool heartbeatInFlight() const;
    [[nodiscard]] bool stopReplyReceived() const;
    [[nodiscard]] bool settlePollInFlight() const;
    [[nodiscard]] bool acceptSessionBinding(const QJsonObject& payload, bool requireKey);
    [[nodiscard]] QJsonObject liveSessionBinding() const;
    [[nodiscard]] QString liveSessionQuery(const QString& route) const;

    // Billing.
    [[nodiscard]] QJsonObject currentOrder() const;
    [[nodiscard]] bool policyInFlight() const;
    void applyOrder(const QJsonObject& order);
    void readHistory(const QString& kind, int page, std::function<void(bool)> done);
    void resetBilling();

private:
    AppController& m_controller;
};

class ControllerRig {
public:
    struct Options {
        bool realMedia = false;                 // the shipped MediaService as the machine has it
        AppControllerSetup::MediaFactory media; // or a media service of the test's making
    };

    ControllerRig();
    explicit ControllerRig(Options options);
    ~ControllerRig();

    static void prepareApplication();
    // Loads ":/i18n/zolte_en.qm" into the application (once per process).
    static bool installEnglish();
    // "/next/api/" + route: the target a route of the API reaches on the stand-in.
    [[nodiscard]] static QByteArray apiPath(const QString& route);
    // The route of an API request (the target's path without the API base).
    [[nodiscard]] static QString routeOf(const RecordedRequest& request);

    [[nodiscard]] bool listening() const { return m_listening; }
    // Makes the controller (once); the stand-in should be scripted first.
    AppController& make();
    // Makes the controller, waits for its construction's policy load and empties the log; false when
    // the stand-in is not listening or the load never came.
    bool makeReady();
    void destroyController();

    [[nodiscard]] AppController& controller() { return *m_controller; }
    [[nodiscard]] ControllerTestAccess& access() { return *m_access; }
    [[nodiscard]] FakeClock& clock() { return *m_clock; }
    // The scripted media service (only when neither option replaced it).
    [[nodiscard]] ScriptedMediaService& media() { return *m_media; }
    [[nodiscard]] StandinServer& service() { return m_service.server(); }
    [[nodiscard]] StandinThread& serviceThread() { return m_service; }
    [[nodiscard]] PictureGate& pictures() { return *m_pictures; }

    [[nodiscard]] QList<RecordedRequest> apiRequests() const;
    [[nodiscard]] QList<RecordedRequest> apiRequests(const QString& route) const;
    // Waits (driving the event loop) until the log holds `count` API requests.
    bool waitForApiRequests(int count, int timeoutMs = 10000);

    QList<QUrl> openedUrls;
    bool openUrlResult = true;
    struct DialogRequest {
        QString caption;
        QString path;
        QString filter;
    };
    QList<DialogRequest> openFileRequests;
    QList<DialogRequest> saveFileRequests;
    QString openFileAnswer;
    QString saveFileAnswer;

private:
    Options m_options;
    StandinThread m_service;
    bool m_listening = false;
    std::shared_ptr<FakeClock> m_clock;
    std::shared_ptr<PictureGate> m_pictures = std::make_shared<PictureGate>();
    ScriptedMediaService* m_media = nullptr; // owned by the controller
    std::unique_ptr<AppController> m_controller;
    std::unique_ptr<ControllerTestAccess> m_access;
};
