#pragma once

#include "camera_preview_result.h"
#include "controller/action_args.h"
#include "controller/controller_clock.h"
#include "controller/controller_setup.h"
#include "controller/frame_stats_log.h"
#include "controller/incident_queue.h"
#include "controller/payment_rules.h"
#include "controller/picture_preparation.h"
#include "controller/reference_upload_cache.h"
#include "network/api_result.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QQmlPropertyMap>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>
#include <array>
#include <functional>
#include <memory>

class ApiClient;
class LoginPreferences;
class MediaServiceInterface;
class NativeViewport;
class UpdateService;
class ViewMap;

// The one object the QML interface talks to (context property `backend`). It owns the client services,
// keeps the whole interface state in `state` with its display copy `view`, and runs every flow behind
// the interface's named actions. Everything runs on the GUI thread, except the taking in of a chosen
// picture (PicturePreparation), whose answer comes back to it.
//
// State: only `setState` writes `state`; it keeps `view` in step (media reduced to its geometry, message
// texts translated), emits `changed` once per changed key and recomputes the start eligibility. QML
// reads `view` and sends `action`(name, args); a write from QML to `view` is refused.
//
// Layout: this header holds the whole class, one section per flow; each flow has its own .cpp file of
// the same name (state_store.cpp, dispatcher.cpp, account.cpp, support.cpp, camera.cpp, references.cpp,
// live.cpp with live_start.cpp, live_guard.cpp, live_stop.cpp, live_media.cpp and reference_switch.cpp,
// billing.cpp with payment_policy.cpp, orders.cpp, payment_status.cpp and history.cpp, statistics.cpp,
// timers.cpp). Pure rules live in their own files beside it.
// Time: every time rule reads `m_clock` (a ControllerClock; Stopwatch and ClockDeadline members are
// initialised with `m_clock.get()`), so tests move time by hand. Requests capture the generations their
// reply must still match and go through `m_api`.
class AppController : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantMap state READ state NOTIFY changed)
    Q_PROPERTY(QQmlPropertyMap* view READ view CONSTANT)

public:
    // The flag is not used; `main` passes false.
    AppController(bool unused, QObject* parent);
    AppController(AppControllerSetup setup, QObject* parent);
    ~AppController() override;

    [[nodiscard]] QVariantMap state() const { return m_state; }
    [[nodiscard]] QQmlPropertyMap* view() const;
    // What the program's start-up hands to the interface and wires to the application.
    [[nodiscard]] LoginPreferences* loginPreferences() const { return m_loginPreferences; }
    [[nodiscard]] MediaServiceInterface* mediaService() const { return m_media; }
    // Sends the requests held since construction (AppControllerSetup::holdRequests), in their order.
    void releaseRequests();

signals:
    void feedbackSubmitted(const QString& id);
    void feedbackAppended();
    void changed();
    void exitReady();
    void navigate(const QString& page, int section);
    void authenticated();

public:
    // ---- What QML calls, in the order of the meta-object ----
    Q_INVOKABLE QString newRequestKey() const;
    Q_INVOKABLE void action(const QString& name, const QVariantMap& args);
    Q_INVOKABLE void action(const QString& name);
    Q_INVOKABLE void attach(QObject* item);
    Q_INVOKABLE void chooseReference(int slot);
    Q_INVOKABLE void copy(const QString& text);
    Q_INVOKABLE QStringList rotationLabels(int width, int height) const;
    Q_INVOKABLE void quit();
    Q_INVOKABLE QString money(double minor) const;
    Q_INVOKABLE bool passwordAllowed(const QString& password) const;

private:
    friend class ControllerTestAccess; // the controller tests' window into the members

    // ---- Construction (app_controller.cpp) ----
    void createServices(AppControllerSetup& setup);
    void fillDefaultState();
    void readApiRoute();
    void startUpdateService();
    void connectMediaService();

    // ---- State store (state_store.cpp) ----
    void setState(const QString& key, const QVariant& value);
    void showInView(const QString& key, const QVariant& display);
    void setStatus(const QString& text);
    void setSessionStatus(const QString& text);
    void setBackgroundStatus(const QString& text);
    void updateStartEligibility();
    void showToast(const QString& text);

    // ---- Dispatcher (dispatcher.cpp) ----
    using ActionHandler = void (*)(AppController&, const ActionArgs&);
    struct ActionEntry {
        QString name;
        ActionHandler handler;
    };
    // The branches in the order of actions::chain().
    [[nodiscard]] static const QList<ActionEntry>& actionTable();
    [[nodiscard]] static ActionHandler actionHandler(const QString& name);

    // ---- Timers (timers.cpp) ----
    struct TimerSetting {
        QTimer AppController::*timer;
        const char* name;
        int intervalMs;
        bool singleShot;
        void (AppController::*tick)();
    };
    [[nodiscard]] static const std::array<TimerSetting, 16>& timerTable();
    void configureTimers();
    void onToastTimeout();
    void onGooglePollTick();
    void onElapsedTick();
    void onPaymentRefreshTick();

    // ---- Account: the sign-in policy, sign-in, session and sign-out (account.cpp, sign_out.cpp), the
    // sign-in page's and account dialog's actions (account_actions.cpp), Google sign-in (google.cpp),
    // promotion links and the browser hand-off (promotion.cpp), the API route switch (route_switch.cpp) ----
public:
    // A promotion link handed to the client (command line, second instance). Ignored while signed in and
    // unless the whole text is "zolte://promotion/" + 64 lower-case hexadecimal digits.
    void acceptPromotionUrl(const QString& url);

private:
    // What a sign-in request remembers for its reply.
    struct LoginAttempt {
        QString mode;
        QString identifier;
        QString password;
        bool rememberAccount = false;
        bool rememberPassword = false;
        int generation = 0;
    };
    void loadAuthPolicy();
    void applyAuthPolicy(const ApiResult& result);
    void login(const QString& mode, const QVariantMap& args);
    void handleLoginReply(const ApiResult& result, const LoginAttempt& attempt);
    void applySession(const QJsonObject& session, bool loginSaved);
    void leaveSignInPage();
    void showAccount(const QJsonObject& session, bool loginSaved);
    void showAccountReferences();
    void startSignedInWork();
    void checkSession();
    void handleSessionProbeReply(const ApiResult& result);
    void handleLogoutReply();
    void onUnauthorized(const QString& message);

    void resetSignedOut(const QString& message);
    void resetLiveStart();
    void forgetAccountReferences();
    void resetCameraFlags();
    void stopSignedInWork();
    void clearAccountMessages();
    void stopSessionTimers();
    void stopMediaForSignOut();
    void dropAccountRequests();
    void clearAccountData();

    void registrationEmailChangedAction(const ActionArgs& args);
    void sendRegistrationCodeAction(const ActionArgs& args);
    void handleRegistrationCodeReply(const ApiResult& result, int generation, const QString& address);
    void registerAction(const ActionArgs& args);
    [[nodiscard]] QString registrationRefusal(const ActionArgs& args);
    void recoverAction(const ActionArgs& args);
    void resetPasswordAction(const ActionArgs& args);
    void sendRecovery(const QString& name, QVariantMap args);
    void handleRecoveryReply(const ApiResult& result, const QString& name, int generation);
    void clearAuthFeedbackAction();
    void authModeChangedAction(const ActionArgs& args);
    void googleReopenAction();
    void loadAccountTool(const QString& kind);
    void handleDevicesReply(const ApiResult& result, int generation);
    void changePasswordAction(const ActionArgs& args);
    void handlePasswordChangeReply(const ApiResult& result);
    void logoutAction();
    void previewAction();
    [[nodiscard]] QString passwordRuleMessage() const;
    [[nodiscard]] QVariantMap authPolicy() const;

    void googleStart();
    void handleGoogleStartReply(const ApiResult& result);
    void openGoogleFlow(const QJsonObject& payload);
    void googlePoll(bool termsAccepted);
    void handleGooglePollReply(const ApiResult& result, bool termsAccepted);
    void followGoogleState(const QJsonObject& payload);
    void googleCancel();

    void handlePromotionStatusReply(const ApiResult& result, const QString& proof);
    void startPromotionHandoff();
    [[nodiscard]] bool promotionHandoffMayStart() const;
    void handlePromotionHandoffReply(const ApiResult& result, int generation);
    void preparePromotionTimer();
    void pollPromotionHandoff(int generation, int attempts);
    void onPromotionPollTimeout();
    void handlePromotionPollReply(const ApiResult& result, int generation, int attempts);
    void cancelPromotionHandoff();
    void showPromotionInfo(const char* source);

    void switchApiRoute(int route);
    [[nodiscard]] bool routeSwitchAllowed() const;
    void handleRouteProbeResult(bool ok, int route, int generation);
    [[nodiscard]] bool storeApiRoute(int route);

    // ---- Wallet (wallet.cpp) ----
    void refreshWallet();
    void onWalletReply(const ApiResult& result, int accountGeneration, int walletGeneration);
    void applyWallet(const QJsonObject& wallet);

    // ---- Support, notices, documents (support.cpp), feedback (feedback.cpp), the update prompt, the
    // installation and the diagnostics export (updates.cpp) ----
    void experience();
    void handleExperienceReply(const ApiResult& result, int generation);
    void feedbackAction(const QString& name, const QVariantMap& args);
    void handleFeedbackReply(const ApiResult& result, const QString& name, int generation);
    void openLegalDocument(const QString& key);
    void readNotice(const QString& id);
    void handleUpdateState(const QVariantMap& update);
    [[nodiscard]] bool updatePromptMayShow() const;
    void websiteAction();
    void supportAction();
    void copyContactAction(const ActionArgs& args);
    void openContactAction(const ActionArgs& args);
    [[nodiscard]] QVariantMap contactChannel(const ActionArgs& args) const;
    void openNoticeAction(const ActionArgs& args);
    void noticesAction();
    void dismissNoticeAction();
    void closeModalAction();
    void updatePromptShownAction();
    void dismissUpdatePromptAction();
    void recordUpdatePromptToday();
    void installUpdateAction();
    void handleInstallGateReply(const ApiResult& result);
    void installAndQuit();
    void diagnosticsAction();
    [[nodiscard]] QByteArray diagnosticsDocument() const;

    // ---- Camera, preview, output and media events (camera.cpp, camera_snapshot.cpp) ----
    void onHandlesReady();
    void onMediaReady(bool ok, const QString& message);
    void onPreviewConfigured(CameraPreviewResult result);
    void onVirtualArmed(bool enabled, bool ok);
    void onOutputConfigured(bool remote, bool enabled, bool ok);
    void setCameraEnabled(bool enable, bool silent);
    void resetCameraNotices();
    void updateCaptureQuality(const QJsonObject& snapshot);
    [[nodiscard]] static bool sourceBelow720p(const QJsonObject& snapshot);
    [[nodiscard]] static QString cameraQualityNoticeText(const QJsonObject& snapshot);
    [[nodiscard]] static bool outputHealthy(const QJsonObject& snapshot, bool remoteInForeground);
    // The viewport's local window exists and its native window was made already.
    [[nodiscard]] bool localWindowMade() const;
    [[nodiscard]] quint64 localWindowId() const;
    [[nodiscard]] quint64 remoteWindowId() const;
    void openCameraPrivacyAction();
    void cameraAction(const ActionArgs& args);
    void outputAction(const ActionArgs& args);
    // The snapshot handler, one step per stage (camera_snapshot.cpp).
    struct OutputWatch {
        bool remoteInForeground = false;
        bool outputOk = false;
        bool outputStalled = false;
        bool healthy = false;
        bool remoteRecent = false;
        bool visibleFrame = false;
    };
    void applyMediaSnapshot(const QJsonObject& snapshot, const QJsonArray& cameras);
    void followMediaSnapshot(const QJsonObject& snapshot, const QJsonArray& cameras);
    bool chooseCameraAutomatically(const QJsonArray& cameras);
    bool startPreviewWhenDue(bool newlyChosen);
    void rearmOutputForCapture(const QJsonObject& snapshot, const QString& live);
    bool stopOnGeometryWarning(const QJsonObject& snapshot, const QString& live);
    [[nodiscard]] OutputWatch watchOutput(const QJsonObject& snapshot, const QString& live);
    void showNativeViews(const QJsonObject& snapshot, const QString& live);
    void noticeFirstPacket(const QJsonObject& snapshot, const QString& live);
    void recordStartupMilestones(const QJsonObject& snapshot, const QString& live, const OutputWatch& watch);
    bool enterRunningOnFirstPicture(const QJsonObject& snapshot, const QString& live,
                                    const OutputWatch& watch);
    void watchRunningSession(const QJsonObject& snapshot, const QString& live, const OutputWatch& watch);
    void startClockOnVisiblePicture(const QJsonObject& snapshot, const OutputWatch& watch);
    void countLowFrameRate(const QJsonObject& snapshot);
    void stopOnStall(const QJsonObject& snapshot, const OutputWatch& watch);

    // ---- Reference images (references.cpp) ----
    // What a picture being taken in was chosen for: its answer is dropped once that is gone.
    struct PictureChoice {
        int slot = 0;
        int accountGeneration = 0;
        QString accountFolder;
        qint64 session = -1; // the start generation of the running session it was chosen in; -1 for none
    };
    void takeInPicture(const PictureChoice& choice, const PreparedPicture& picture);
    [[nodiscard]] bool pictureChoiceStands(const PictureChoice& choice) const;
    // The picture being taken in is given up: for a sign-out, a quit, or (`sessionOnly`) a stop of the
    // session it was chosen in.
    void dropPictureChoice(bool sessionOnly);
    void removeReferenceAction(const ActionArgs& args);
    void referenceAction(const ActionArgs& args);
    void modeAction(const ActionArgs& args);
    // Puts the slot's new image in place and lets the cache forget the image it held when no slot
    // holds that any more.
    void replaceReference(int slot, const QString& reference);
    void forgetUnusedReference(const QString& reference);
    void publishReferences();
    // The signed-in account's slots and selection, read from its folder into "references" and
    // "referenceIndex" (the sign-in's step after ReferenceUploadCache::setAccount).
    void loadAccountReferences();

    // ---- Live session: the start (live_start.cpp), the start-up guard and the heartbeat (live_guard.cpp),
    // the stop and the settlement (live_stop.cpp), the media service's session answers and the session
    // clock (live_media.cpp), the reference switch (reference_switch.cpp), the binding (live.cpp) ----
    // A request that carries a reference image (start or switch) and what its reply must still match.
    struct ReferenceRequest {
        QString route;
        QJsonObject body;
        QString reference;
        std::function<void(const ApiResult&)> handler;
        bool retried = false;
        int accountGeneration = 0;
        qint64 startGeneration = 0;
    };
    // What a reference preparation for `beginLive` remembers for its answer.
    struct Preparation {
        bool switching = false;
        QString reference;
        QString mode;
        int accountGeneration = 0;
        qint64 startGeneration = 0;
    };
    // What a heartbeat remembers for its reply.
    struct HeartbeatSent {
        QString sessionId;
        qint64 startGeneration = 0;
        qint64 switchGeneration = 0;
        QJsonObject body;
        bool behindUpload = false; // the person's own reference upload was on its way when it left
    };
    void beginLive(bool switching, const QJsonObject& prepared);
    [[nodiscard]] bool liveHeldBack(bool switching) const;
    [[nodiscard]] bool startAllowedNow();
    [[nodiscard]] bool previewAndReferencePresent(bool switching, const QString& reference);
    [[nodiscard]] bool cameraPictureFresh();
    [[nodiscard]] bool sourceSizeKnown();
    [[nodiscard]] bool frameRateKnown();
    [[nodiscard]] bool virtualOutputArmed();
    [[nodiscard]] bool switchReferenceFits(const QString& reference);
    [[nodiscard]] QString selectedReference() const;
    void prepareReference(bool switching, const QString& reference);
    void onReferencePath(const Preparation& preparation, const QString& path);
    void onReferencePrepared(const Preparation& preparation, const ApiResult& result,
                             const QJsonObject& fields);
    // The preparation's answer, or its abandonment: the flow waits on it no more.
    void endPreparation(bool switching);
    // Ends the reference work the live flow waits on, and with it what its answer would have ended.
    void abandonReferenceWork();
    // A sign-in or sign-out: every reference work and answer is dropped, and the live flow's own marks
    // are reset by the caller.
    void forgetReferenceWork();
    void sendStartRequest(const QJsonObject& prepared, const QString& reference);
    void armStartupGuard();
    void clearAttemptOutcome();
    void sendReferenceRequest(ReferenceRequest request);
    void onReferenceRequestReply(const ReferenceRequest& request, const ApiResult& result);
    [[nodiscard]] bool reuploadsReference(const ReferenceRequest& request, const ApiResult& result) const;
    void resendAfterReupload(ReferenceRequest request, const ApiResult& kept, const ApiResult& prepared,
                             const QJsonObject& fields);
    void applyStartReply(const ApiResult& result, int accountGeneration, qint64 startGeneration);
    [[nodiscard]] bool endCancelledStart(const QJsonObject& payload);
    void startMediaSession(const QJsonObject& payload);
    void applyStartFailure(const ApiResult& result);
    void recordStartupStage(const QString& stage);

    void clearStartupDeadline();
    bool checkStartupDeadline();
    void onStartupTimer();
    void confirmStartupOutput();
    void applyOutputConfirmReply(const ApiResult& result, int accountGeneration, qint64 startGeneration,
                                 const QJsonObject& sent);
    void sendHeartbeat();
    void applyHeartbeatReply(const ApiResult& result, const HeartbeatSent& sent);
    void applyHeartbeatFailure(const ApiResult& result, const HeartbeatSent& sent);
    [[nodiscard]] bool ownUploadUnderWay() const { return m_referencePreparing || m_switchInFlight; }
    void applyHeartbeatState(const QJsonObject& payload, const HeartbeatSent& sent);

    void stopLiveAction();
    void stopLive(const QString& message);
    void keepStopCause(const QString& message);
    void requestNativeStop();
    void finishStop();
    void applyStopReply(ApiResult result, int accountGeneration, qint64 startGeneration);
    void finishSession();
    [[nodiscard]] QString settlementNotice(bool settled) const;
    void recordSessionEnd(const QJsonObject& payload);
    void pollLiveCurrent();
    void applyLiveCurrent(const ApiResult& result, int accountGeneration, const QString& sessionId,
                          qint64 startGeneration);
    void settleClosedSession(const QJsonObject& payload, bool matched);
    void resumePreviewAfterStop();
    // A quit that waits for a stop the sign-out cut short: the stop ends with the signed-out answer.
    void finishStopForQuit(bool stopping);

    void onMediaStarted(bool ok);
    void onMediaStopped();
    void onFirstFrameTimeout();
    void startElapsedClock();
    void stopElapsedClock();

    void resetReferenceSwitch();
    void sendReferenceSwitch(const QJsonObject& prepared, const QString& reference);
    void showSwitchSending();
    void applySwitchReply(const ApiResult& result, int accountGeneration, qint64 startGeneration,
                          qint64 switchGeneration);
    void applyReferenceCommand(const QJsonObject& command);
    void showReferenceCommandState(const QString& state, bool confirmationExpected);
    void onSwitchConfirmTimeout();
    void applySwitchFailure(const ApiResult& result);
    void selectLiveReference();

    [[nodiscard]] QJsonObject liveSessionBinding() const;
    [[nodiscard]] QString liveSessionQuery(const QString& route) const;
    // Checks a live reply against the binding and adopts the session id it names.
    bool acceptSessionBinding(const QJsonObject& payload, bool requireKey);

    // ---- Billing: actions of the billing and history pages (billing.cpp) ----
    void currencyAction(const ActionArgs& args);
    void selectPackageAction(const ActionArgs& args);
    void channelAction(const ActionArgs& args);
    void continueOrderAction(const ActionArgs& args);
    void retryRechargeAction();
    void cancelQueryAction();
    void repeatPurchaseAction();
    void pendingOrdersAction();
    // The sign-out's share of the billing state: policy waiters, orders, polls and stored history.
    void resetBilling();
    // A reply callback that runs only while the account it was sent for is still the signed-in one.
    [[nodiscard]] std::function<void(ApiResult)> accountReply(std::function<void(const ApiResult&)> handler);

    // ---- Billing: payment policy, packages and channels (payment_policy.cpp) ----
    void policy(std::function<void(bool)> done);
    void applyPaymentPolicy(const ApiResult& result, const QString& currency);
    bool fallBackToOfferedCurrency(const QVariantList& currencies, const QString& requested);
    void applyChannelPolicy(const QJsonObject& payload, bool purchaseEnabled, const QString& currency);
    [[nodiscard]] QVariantList offeredPackages(const QJsonObject& payload, bool purchaseEnabled,
                                               const QString& currency) const;
    void reselectPackage();
    void refreshCheckoutGate();
    void runPolicyCallbacks(bool purchaseEnabled);
    [[nodiscard]] bool channelAllowed(const QString& channel, const QString& currency) const;
    [[nodiscard]] bool channelAvailable(const QString& channel) const;
    void pickChannel(bool afresh);

    // ---- Billing: orders and checkout (orders.cpp) ----
    void createOrder(const QVariantMap& args);
    [[nodiscard]] bool orderDraftStillValid(const payment::OrderDraft& draft, bool purchaseEnabled) const;
    void sendOrder(const payment::OrderDraft& draft, bool purchaseEnabled);
    void endOrderPreparation(const QString& message);
    void applyOrderReply(const ApiResult& result);
    void applyOrder(const QJsonObject& order);
    void checkout(bool autoOpen);
    void requestCheckout(const QString& id, int generation, bool autoOpen, bool purchaseEnabled);
    void applyCheckoutReply(const QString& id, int generation, bool autoOpen, const ApiResult& result);
    void applyGateWalletCheckout(const QJsonObject& payload, bool current);
    void applyCashierCheckout(const QJsonObject& payload, bool current, bool autoOpen);
    void markCheckoutUnknown(const QString& feedback);
    void openCashier(bool copy);
    [[nodiscard]] QString currentOrderId() const;
    [[nodiscard]] bool isClosingOrder(const QString& id) const;

    // ---- Billing: payment state, countdown, status polling and order close (payment_status.cpp) ----
    void applyCheckoutExpiry(const QJsonObject& object);
    void tickCheckoutCountdown();
    void blockCheckout();
    void refreshOrder(const QString& id);
    void applyOrderRefreshReply(const QString& id, const ApiResult& result);
    void applyOrderState(const QString& id, const QString& state);
    void armPaymentPoll();
    void pollPaymentStatus();
    void cancelOrder(const QJsonObject& order);
    void applyCancelReply(const QString& id, const ApiResult& result);

    // ---- Billing: history (history.cpp) ----
    // One page-by-page read of a kind: what it has collected and what its pages must still agree with.
    struct HistoryRead {
        QString kind;
        std::function<void(bool)> done;
        int page = 1;
        QJsonArray rows;
        int expectedTotal = -1;
        int generation = -1;
    };
    void history(const QString& kind, const QVariantMap& filters);
    void readHistory(const QString& kind, std::function<void(bool)> done, int page, const QJsonArray& rows,
                     int expectedTotal, int generation);
    void onHistoryPage(HistoryRead read, const ApiResult& result);
    void storeCompleteHistory(const QString& kind, const QJsonArray& rows, int total);
    void finishHistoryQuery(const QString& kind, const QVariantMap& filters, bool ok);
    void publishHistory(const QString& kind, const QVariantMap& filters);
    void refresh();
    void onHistoryRefresh(const QString& kind, const ApiResult& result);
    void onRepeatPurchaseHistory(bool ok);

    // ---- Frame statistics and incidents (statistics.cpp) ----
    void recordFramesSample();
    void sampleSession();
    void recordIncident(const QString& kind);
    void flushDiagnostics();
    void onIncidentUploaded(int generation, const QString& eventId, const ApiResult& result);
    // The sign-out reset of the incident bookkeeping.
    void resetIncidents();
    [[nodiscard]] QJsonObject incidentRecord(const QString& kind) const;

    // ======== Members ========

    // Services, in the order of construction.
    std::shared_ptr<ControllerClock> m_clock;
    AppControllerSetup::UrlOpener m_openUrl;
    AppControllerSetup::FileDialog m_openFileName;
    AppControllerSetup::FileDialog m_saveFileName;
    ApiClient* m_api = nullptr;                     // child
    MediaServiceInterface* m_media = nullptr;       // child
    LoginPreferences* m_loginPreferences = nullptr; // child
    ViewMap* m_view = nullptr;                      // child
    QVariantMap m_state;

    // Shared flags and generations that several flows read (the gates of the dispatcher among them).
    int m_accountGeneration = 0;
    int m_authGeneration = 0;
    int m_registrationGeneration = 0;
    int m_queryGeneration = 0;
    int m_orderGeneration = 0;
    qint64 m_startGeneration = 0;
    bool m_authPolicyLoading = false;
    bool m_registrationMode = false;
    bool m_referencePreparing = false;
    bool m_walletAfterReference = false; // a wallet read starved behind the reference upload: ask again after
    bool m_switchInFlight = false;
    bool m_stopLatch = false;
    bool m_quitRequested = false;
    bool m_orderInFlight = false;
    bool m_policyInFlight = false;

    // Camera and media.
    QStringList m_references;
    QJsonObject m_lastSnapshot;
    QString m_cameraId;
    bool m_cameraEnabled = true;
    bool m_previewWhenReady = true;
    bool m_previewOn = false;
    bool m_mirror = false;
    int m_rotation = 0;
    QPointer<NativeViewport> m_viewport;
    bool m_previewPending = false; // a preview configuration is unanswered
    bool m_silentPreview = false;  // its answer shows no status text
    bool m_armingOutput = false;   // a virtual-output request is unanswered
    bool m_startAfterArm = false;  // a start waits for the armed output (set by the live start)
    QString m_captureKey;          // "%1x%2:%3" of the capture the output was last armed for
    bool m_remoteWasShown = false;
    Stopwatch m_remoteShownClock{m_clock.get()};
    Stopwatch m_outputStaleClock{m_clock.get()};
    int m_lowFpsCount = 0;
    // Written by the live flow, read by the snapshot handler.
    bool m_sessionStarted = false;              // the media session of this attempt has started
    bool m_firstPacketSeen = false;             // a snapshot of this attempt reported the first sent packet
    bool m_firstFrameSeen = false;              // the first AI picture of this attempt was seen
    bool m_startupGuard = false;                // the start-up deadlines are armed for this attempt
    Stopwatch m_renderRateClock{m_clock.get()}; // restarted by every start

    // Reference images.
    ReferenceUploadCache m_referenceCache{m_clock.get()}; // bound to the API client once it exists
    PicturePreparation* m_pictures = nullptr;             // child: takes chosen pictures in
    qint64 m_pictureSession = -1;                         // PictureChoice::session of the one under way
    // The reference preparation the live flow waits on (a start's, a switch's, or an upload again after
    // the service lost the image): a cancel or a stop abandons it, and then runs what its answer would
    // have ended (the busy marks, the reply the request still owes) so nothing stays waiting for it.
    ReferenceUploadCache::Ticket m_referenceTicket = 0;
    std::function<void()> m_referenceAbandoned;

    // Live session: the start and its attempt.
    QString m_startRequestKey;     // "bound-v1:" + UUID of the current start; half of the binding
    bool m_startInFlight = false;  // the start request has no reply yet
    bool m_startCancelled = false; // a stop came while it had none
    QString m_attemptId;
    Stopwatch m_attemptClock{m_clock.get()};
    QSet<QString> m_recordedStages;
    QString m_referencePath; // how the reference reached the service in this attempt
    // The start-up guard: deadline A from the start, B (A + 3 s) from the first AI picture.
    bool m_startupGuardAccepted = false;
    bool m_outputConfirmInFlight = false;
    ClockDeadline m_startupDeadline{m_clock.get()};
    ClockDeadline m_confirmDeadline{m_clock.get()};
    bool m_heartbeatInFlight = false;
    bool m_heartbeatMissed = false;          // one failed heartbeat of a confirmed session is tolerated
    Stopwatch m_sessionClock{m_clock.get()}; // the running time, from the first visible AI picture
    // The stop and the settlement.
    QString m_stopMessage; // the first meaningful reason of the stop (a source text)
    QString m_stopReason;  // its code: "startup_timeout", "startup_unconfirmed", "start_rejected", ...
    bool m_nativeStopDone = false;      // the media session of the last stop has ended
    bool m_nativeStopRequested = false; // the last stop asked the media service to stop
    bool m_stopReplyReceived = false;
    ApiResult m_lastStopResult;
    Stopwatch m_stopRequestClock{m_clock.get()};
    bool m_settlePollInFlight = false;
    bool m_statusShowsStop = false; // `status` holds the last stop's message or its settlement notice
    Stopwatch m_foregroundStatusClock{m_clock.get()}; // since `status` last took a foreground message
    // The reference switch of a running session.
    qint64 m_switchGeneration = 0;
    bool m_switchTimedOut = false;
    QString m_switchCommandId;
    QString m_switchRequestKey;
    // The reference the running session uses, and the one its pending switch carries.
    QString m_liveReference;
    QString m_switchReference;

    // Billing.
    QList<std::function<void(bool)>> m_pendingPolicyCallbacks; // waiting for the next policy reply
    QJsonObject m_currentOrder;                                // the order of the payment dialog
    QString m_orderRequestKey;                                 // idempotency key of the order being made
    QString m_orderFingerprint;                                // the purchase that key belongs to
    bool m_orderQueryInFlight = false;
    Stopwatch m_orderRefreshClock{m_clock.get()}; // since the last status query was sent
    int m_paymentQueryCount = 0;                  // automatic queries since the poll was armed
    int m_paymentQueryRotation = 0;               // whose turn it is; never reset
    QDateTime m_serverTime;                       // the last valid "server_time"
    Stopwatch m_serverClock{m_clock.get()};       // since m_serverTime was taken
    qint64 m_countdownBase = 0;                   // seconds left when the countdown last restarted
    Stopwatch m_countdownClock{m_clock.get()};
    QJsonArray m_orderHistory; // every order row, as last read or merged
    QJsonArray m_billHistory;  // every credit entry

    // Frame statistics and incidents.
    FrameStatsLog m_frameStats;
    IncidentQueue m_incidents;

    // The sixteen timers (no parent; configured in timers.cpp).
    QTimer m_toastTimer;
    QTimer m_googlePollTimer;
    QTimer m_framesTimer;
    QTimer m_sessionSampleTimer;
    QTimer m_experienceTimer;
    QTimer m_elapsedTickTimer;
    QTimer m_paymentRefreshTimer;
    QTimer m_sessionProbeTimer;
    QTimer m_firstFrameTimer;
    QTimer m_startupDeadlineTimer;
    QTimer m_outputConfirmTimer;
    QTimer m_switchConfirmTimer;
    QTimer m_heartbeatTimer;
    QTimer m_paymentQueryTimer;
    QTimer m_countdownTimer;
    QTimer m_settleTimer;

    // Sign-in, session and the sign-in page.
    bool m_sessionProbeInFlight = false;
    int m_sessionProbeFailures = 0;
    QString m_lastRegistrationIdentifier;
    QHash<QString, qint64> m_resendAtByIdentifier; // normalised e-mail -> ms since the epoch

    // Google sign-in.
    int m_googleGeneration = 0;
    QString m_googleFlowId;
    QString m_googleClaimVerifier;
    QString m_googleAuthorizationUrl;
    Stopwatch m_googleClock{m_clock.get()};
    bool m_googlePollInFlight = false;

    // Promotion link and browser hand-off.
    QString m_promotionLinkProof;
    QString m_handoffProof;
    bool m_promotionHandoffStarted = false;
    int m_promotionGeneration = 0;
    QTimer m_promotionPollTimer; // single shot, 1600 ms before each status poll
    int m_promotionPollGeneration = 0;
    int m_promotionPollAttempts = 0;

    // Wallet, client experience.
    bool m_walletRequestInFlight = false;
    bool m_walletRefreshAgain = false;
    int m_walletGeneration = 0;
    bool m_experienceInFlight = false;

    UpdateService* m_updates = nullptr; // child, made once the state is in place
};
