/*
 * Sets up the controller's timers from one static table that pairs each QTimer member with its
 * settings and tick method. configureTimers() applies the table to this object and starts only the
 * frame and session samplers; the other fourteen are left stopped. The short tick methods below
 * adapt a timeout to calls that take arguments or to a state change.
 */
#include "controller/app_controller.h"

#include <array>

// The sixteen timers: member, name (also the object name), interval (0: given when started), mode and
// what each tick runs.
const std::array<AppController::TimerSetting, 16>& AppController::timerTable() {
    using C = AppController;
    // The array size must match the rows: a missing row would leave null member pointers, which
    // configureTimers() would then use. Built on the first call and shared afterwards.
    static const std::array<TimerSetting, 16> table = {{
        {&C::m_toastTimer, "toastTimer", 2200, true, &C::onToastTimeout},
        {&C::m_googlePollTimer, "googlePollTimer", 2500, false, &C::onGooglePollTick},
        {&C::m_framesTimer, "framesTimer", 5000, false, &C::recordFramesSample},
        {&C::m_sessionSampleTimer, "sessionSampleTimer", 15000, false, &C::sampleSession},
        {&C::m_experienceTimer, "experienceTimer", 30000, false, &C::experience},
        {&C::m_elapsedTickTimer, "elapsedTickTimer", 250, false, &C::onElapsedTick},
        {&C::m_paymentRefreshTimer, "paymentRefreshTimer", 10000, false, &C::onPaymentRefreshTick},
        {&C::m_sessionProbeTimer, "sessionProbeTimer", 5000, false, &C::checkSession},
        {&C::m_firstFrameTimer, "firstFrameTimer", 0, true, &C::onFirstFrameTimeout},
        {&C::m_startupDeadlineTimer, "startupDeadlineTimer", 0, true, &C::onStartupTimer},
        {&C::m_outputConfirmTimer, "outputConfirmTimer", 0, true, &C::confirmStartupOutput},
        {&C::m_switchConfirmTimer, "switchConfirmTimer", 0, true, &C::onSwitchConfirmTimeout},
        {&C::m_heartbeatTimer, "heartbeatTimer", 5000, false, &C::sendHeartbeat},
        {&C::m_paymentQueryTimer, "paymentQueryTimer", 25000, false, &C::pollPaymentStatus},
        {&C::m_countdownTimer, "countdownTimer", 1000, false, &C::tickCheckoutCountdown},
        {&C::m_settleTimer, "settleTimer", 1500, false, &C::pollLiveCurrent},
    }};
    return table;
}

// Run this once per controller: a second run would connect every timer again, and each tick would
// then run twice.
void AppController::configureTimers() {
    for (const TimerSetting& setting : timerTable()) {
        QTimer& timer = this->*setting.timer;
        timer.setObjectName(QString::fromLatin1(setting.name));
        // The four timers with interval 0 need a start that passes a duration; a plain start()
        // would fire at the next pass of the event loop.
        timer.setInterval(setting.intervalMs);
        timer.setSingleShot(setting.singleShot);
        connect(&timer, &QTimer::timeout, this, setting.tick);
    }
    // Qt's default coarse timers may be off by about 5 percent, half a second on a 10 second
    // deadline.
    m_startupDeadlineTimer.setTimerType(Qt::PreciseTimer);
    m_framesTimer.start();
    m_sessionSampleTimer.start();
}

void AppController::onToastTimeout() {
    setState(QStringLiteral("toast"), QString());
}

void AppController::onGooglePollTick() {
    googlePoll(false);
}

void AppController::onElapsedTick() {
    // Whole seconds, rounded down: 1999 ms shows 1 and 2000 ms shows 2. Ticking every 250 ms keeps
    // the display close to the real change of second. Without a valid clock the last value stays.
    if (m_sessionClock.isValid())
        setState(QStringLiteral("elapsed"), static_cast<int>(m_sessionClock.elapsedMs() / 1000));
}

// Packages and payment policy again (no completion), then the wallet.
void AppController::onPaymentRefreshTick() {
    policy({});
    refreshWallet();
}
