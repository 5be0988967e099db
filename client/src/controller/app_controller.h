#pragma once

#include "camera_preview_result.h"
#include "controller/action_args.h"
#include "controller/controller_clock.h"
#include "controller/controller_setup.h"
#include "controller/frame_stats_log.h"
#include "controller/incident_queue.h"
#include "network/api_result.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QQmlPropertyMap>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>
#include <array>
#include <functional>
#include <memory>

class ApiClient;
class LoginPreferences;
class MediaServiceInterface;
class UpdateService;
class ViewMap;

// The one object the QML interface talks to (context property `backend`). It owns the client services,
// keeps the whole interface state in `state` with its display copy `view`, and runs every flow behind
// the interface's named actions. Everything runs on the GUI thread.
//
// State: only `setState` writes `state`; it keeps `view` in step (media reduced to its geometry, message
// texts translated), emits `changed` once per changed key and recomputes the start eligibility. QML
// reads `view` and sends `action`(name, args); a write from QML to `view` is refused.
//
// Layout: this header holds the whole class, one section per flow; each flow has its own .cpp file of
// the same name (state_store.cpp, dispatcher.cpp, account.cpp, support.cpp, camera.cpp, references.cpp,
// live.cpp, billing.cpp, statistics.cpp, timers.cpp). Pure rules live in their own files beside it.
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

    // ---- Account, sign-in and route switch (account.cpp) ----
    void loadAuthPolicy();
    void applyAuthPolicy(const ApiResult& result);
    void switchApiRoute(int route);
    void login(const QString& mode, const QVariantMap& args);
    void googleStart();
    void googleCancel();
    void googlePoll(bool termsAccepted);
    void loadAccountTool(const QString& kind);
    void checkSession();
    void onUnauthorized(const QString& message);
    void resetSignedOut(const QString& message);
    void registrationEmailChangedAction(const ActionArgs& args);
    void sendRegistrationCodeAction(const ActionArgs& args);
    void googleReopenAction();
    void clearAuthFeedbackAction();
    void authModeChangedAction(const ActionArgs& args);
    void registerAction(const ActionArgs& args);
    void recoverAction(const ActionArgs& args);
    void resetPasswordAction(const ActionArgs& args);
    void changePasswordAction(const ActionArgs& args);
    void logoutAction();
    void previewAction();

    // ---- Support, notices, documents, updates and diagnostics (support.cpp) ----
    void experience();
    void feedbackAction(const QString& name, const QVariantMap& args);
    void openLegalDocument(const QString& key);
    void readNotice(const QString& id);
    void handleUpdateState(const QVariantMap& update);
    void websiteAction();
    void supportAction();
    void copyContactAction(const ActionArgs& args);
    void openContactAction(const ActionArgs& args);
    void openNoticeAction(const ActionArgs& args);
    void noticesAction();
    void dismissNoticeAction();
    void closeModalAction();
    void updatePromptShownAction();
    void dismissUpdatePromptAction();
    void installUpdateAction();
    void diagnosticsAction();

    // ---- Camera, preview, output and media events (camera.cpp) ----
    void onMediaReady(bool ok, const QString& message);
    void onPreviewConfigured(CameraPreviewResult result);
    void onVirtualArmed(bool enabled, bool ok);
    void onOutputConfigured(bool remote, bool enabled, bool ok);
    void applyMediaSnapshot(const QJsonObject& snapshot, const QJsonArray& cameras);
    void followMediaSnapshot(const QJsonObject& snapshot, const QJsonArray& cameras);
    void openCameraPrivacyAction();
    void cameraAction(const ActionArgs& args);
    void outputAction(const ActionArgs& args);

    // ---- Reference images (references.cpp) ----
    void removeReferenceAction(const ActionArgs& args);
    void referenceAction(const ActionArgs& args);
    void modeAction(const ActionArgs& args);

    // ---- Live session (live.cpp) ----
    void beginLive(bool switching, const QJsonObject& args);
    void stopLive(const QString& message);
    void stopLiveAction();
    void onMediaStarted(bool ok);
    void onMediaStopped();
    void onFirstFrameTimeout();
    void onStartupTimer();
    void confirmStartupOutput();
    void onSwitchConfirmTimeout();
    void sendHeartbeat();
    void pollLiveCurrent();
    [[nodiscard]] QJsonObject liveSessionBinding() const;
    [[nodiscard]] QString liveSessionQuery(const QString& route) const;
    // Checks a live reply against the binding and adopts the session id it names.
    bool acceptSessionBinding(const QJsonObject& payload, bool requireKey);

    // ---- Billing (billing.cpp) ----
    void policy(std::function<void(bool)> done);
    void refresh();
    void refreshWallet();
    void createOrder(const QVariantMap& args);
    void checkout(bool reopen);
    void openCashierPage(bool copyOnly);
    void cancelOrder(const QJsonObject& order);
    void refreshOrder(const QString& id);
    void history(const QString& kind, const QVariantMap& filters);
    void pollPaymentStatus();
    void tickCheckoutCountdown();
    void currencyAction(const ActionArgs& args);
    void selectPackageAction(const ActionArgs& args);
    void channelAction(const ActionArgs& args);
    void continueOrderAction(const ActionArgs& args);
    void retryRechargeAction();
    void cancelQueryAction();
    void repeatPurchaseAction();
    void pendingOrdersAction();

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

    // Live session.
    QString m_startRequestKey;
    bool m_nativeStopDone = false; // the media session of the last stop has ended
    ClockDeadline m_startupDeadline{m_clock.get()};
    ClockDeadline m_confirmDeadline{m_clock.get()};
    Stopwatch m_sessionClock{m_clock.get()};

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

    UpdateService* m_updates = nullptr; // child, made once the state is in place
};
