/*
 * Sends a switch to the running session and folds later reports about it into the displayed state.
 * sendReferenceSwitch stamps its request with three generation counters, and applySwitchReply
 * drops a reply whose stamp no longer matches. A usable answer goes to applyReferenceCommand,
 * which ties the switch to one command id, starts the confirmation timer and shows new states; the
 * other answers go to applySwitchFailure. The reference being switched to waits in
 * m_switchReference and becomes m_liveReference only on "applied", so that a sure failure can
 * return to the earlier one.
 */
#include "controller/app_controller.h"
#include "controller/interface_rules.h"
#include "controller/live_rules.h"
#include "controller/reference_slots.h"
#include "ui_text.h"

// A new mode or reference image reaches a running session as a switch command. The service reports the
// command's progress in the switch reply and then in every heartbeat reply; the state only moves forward
// ("queued", "sending", "sent", then "applied", "failed" or "unknown"), and a switch never stops the
// session.

namespace {

constexpr int kSwitchConfirmMs = 15000;
const QString kSwitchRoute = QStringLiteral("account/live/switch");

const char* const kSending = QT_TRANSLATE_NOOP("ZolteUI", "正在发送参考方案…");
const char* const kUnconfirmed = QT_TRANSLATE_NOOP("ZolteUI", "切换结果暂未确认，请留意画面变化。");
const char* const kFailed = QT_TRANSLATE_NOOP("ZolteUI", "参考方案切换失败，请调整后重试。");

} // namespace

// Stops the timer and raises the generation, so neither a pending confirmation nor a reply still
// on its way can write into the cleared state.
void AppController::resetReferenceSwitch() {
    m_switchConfirmTimer.stop();
    m_switchInFlight = false;
    m_switchTimedOut = false;
    ++m_switchGeneration;
    m_switchCommandId.clear();
    m_switchRequestKey.clear();
    setState(QStringLiteral("referenceSwitchSubmitting"), false);
    setState(QStringLiteral("referenceSwitchState"), QString());
    setState(QStringLiteral("referenceError"), QString());
}

void AppController::sendReferenceSwitch(const QJsonObject& prepared, const QString& reference) {
    // Without a session id there is nothing to address, so only the status line changes and an
    // earlier switch keeps its generation and state.
    if (m_state.value(QStringLiteral("liveSessionId")).toString().isEmpty()) {
        setStatus(uiSource(kUnconfirmed));
        return;
    }
    // Raising the counter makes the reply to an earlier switch stale. The account and start
    // counters are copied now because both may move on before the reply arrives.
    const qint64 switchGeneration = ++m_switchGeneration;
    const qint64 start = m_startGeneration;
    const int account = m_accountGeneration;
    m_switchInFlight = true;
    // Cleared so that the first command id reported for this switch can be taken over in
    // applyReferenceCommand.
    m_switchCommandId.clear();
    m_switchRequestKey = rules::newRequestKey();
    m_switchReference = reference;
    setState(QStringLiteral("referenceSwitchSubmitting"), true);
    setState(QStringLiteral("referenceSwitchState"), QStringLiteral("queued"));
    showSwitchSending();

    QJsonObject body = liveSessionBinding();
    body.insert(QStringLiteral("idempotency_key"), m_switchRequestKey);
    body.insert(QStringLiteral("editing_type"), m_state.value(QStringLiteral("mode")).toString());
    // The prepared fields go in last, so one that has the same name as a field above replaces it.
    for (auto it = prepared.constBegin(); it != prepared.constEnd(); ++it)
        body.insert(it.key(), it.value());
    sendReferenceRequest({kSwitchRoute, body, reference,
                          [this, account, start, switchGeneration](const ApiResult& result) {
                              applySwitchReply(result, account, start, switchGeneration);
                          },
                          false});
}

// From the start of the switch's reference upload until the service reports the command's progress.
void AppController::showSwitchSending() {
    setStatus(uiSource(kSending));
}

void AppController::applySwitchReply(const ApiResult& result, int accountGeneration, qint64 startGeneration,
                                     qint64 switchGeneration) {
    // If the reply was stamped with switch 4 and the counter is now 5, it must return before
    // touching the flags below, because m_switchInFlight then belongs to switch 5.
    if (accountGeneration != m_accountGeneration || startGeneration != m_startGeneration ||
        switchGeneration != m_switchGeneration)
        return;
    // Cleared before the check for a stopping session, otherwise the interface would go on showing
    // a submission after its reply had come.
    m_switchInFlight = false;
    setState(QStringLiteral("referenceSwitchSubmitting"), false);
    if (m_stopLatch || m_quitRequested ||
        m_state.value(QStringLiteral("liveState")).toString() != QLatin1String("running"))
        return;
    m_foregroundStatusClock.restart(); // the switch's message is fresh again once its upload has ended
    if (!result.ok) {
        applySwitchFailure(result);
        return;
    }
    const QJsonObject payload = envelopePayload(result).toObject();
    // The reply must name this session and a command before it counts as a report.
    if (payload.value(QLatin1String("session_id")).toString() ==
            m_state.value(QStringLiteral("liveSessionId")).toString() &&
        !payload.value(QLatin1String("command_id")).toString().isEmpty())
        applyReferenceCommand(payload);
    else
        applySwitchFailure(ApiResult()); // an answer about no known command: its outcome is unknown
}

// Takes a report in three steps: check that it belongs to this session and command, end the
// submitting phase, then show the state if it is news. A report can come before the reply to the
// switch request, which is why the submitting flags are cleared here as well.
void AppController::applyReferenceCommand(const QJsonObject& command) {
    if (command.isEmpty() || m_stopLatch || m_quitRequested ||
        m_state.value(QStringLiteral("liveState")).toString() != QLatin1String("running"))
        return;
    const QString id = command.value(QLatin1String("command_id")).toString();
    // While m_switchCommandId is empty, a command of this session with any id is accepted; once an
    // id is held, only reports with that same id pass.
    if (id.isEmpty() ||
        command.value(QLatin1String("session_id")).toString() !=
            m_state.value(QStringLiteral("liveSessionId")).toString() ||
        (!m_switchCommandId.isEmpty() && m_switchCommandId != id))
        return; // another command or another session
    // Taken over before the state is examined, so a report with an unfamiliar state still fixes
    // which command is followed.
    m_switchCommandId = id;
    const QString reported = command.value(QLatin1String("command_state")).toString();
    if (!live_rules::isReferenceCommandState(reported))
        return;
    m_switchInFlight = false;
    setState(QStringLiteral("referenceSwitchSubmitting"), false);
    const QString previous = m_state.value(QStringLiteral("referenceSwitchState")).toString();
    if (live_rules::referenceReportIgnored(previous, reported, m_switchTimedOut))
        return;
    const bool confirmationExpected = command.value(QLatin1String("confirmation_expected")).toBool();
    const bool underWay = reported == QLatin1String("queued") || reported == QLatin1String("sending") ||
                          reported == QLatin1String("sent");
    // Progress or success removes an error text left from before, such as the one
    // onSwitchConfirmTimeout shows.
    if (underWay || reported == QLatin1String("applied"))
        setState(QStringLiteral("referenceError"), QString());
    // The timer is not restarted while it runs, so the wait counts from the first such report:
    // "queued" at 0 s and "sent" at 5 s still end at 15 s, not at 20 s.
    if (underWay && confirmationExpected && !m_switchConfirmTimer.isActive())
        m_switchConfirmTimer.start(kSwitchConfirmMs);
    // A repeated report of the same state must not write its message to the status line again.
    if (reported != previous)
        showReferenceCommandState(reported, confirmationExpected);
}

void AppController::showReferenceCommandState(const QString& state, bool confirmationExpected) {
    setState(QStringLiteral("referenceSwitchState"), state);
    if (state == QLatin1String("queued") || state == QLatin1String("sending")) {
        showSwitchSending();
        return;
    }
    if (state == QLatin1String("sent")) {
        setStatus(confirmationExpected
                      ? uiSource(QT_TRANSLATE_NOOP("ZolteUI", "参考方案已发送，正在确认切换…"))
                      : uiSource(QT_TRANSLATE_NOOP("ZolteUI", "参考方案已发送，画面稍后更新")));
        return;
    }
    // What is left is an end state, so the wait for a confirmation is over.
    m_switchConfirmTimer.stop();
    if (state == QLatin1String("applied")) {
        // Only now is the new image what the session shows; selectLiveReference returns to this
        // value if a later switch fails.
        m_liveReference = m_switchReference;
        setStatus(uiSource(QT_TRANSLATE_NOOP("ZolteUI", "参考方案已切换")));
        return;
    }
    const QString text = uiSource(state == QLatin1String("failed") ? kFailed : kUnconfirmed);
    setState(QStringLiteral("referenceError"), text);
    setStatus(text);
    // Only "failed" moves the selection back. After "unknown" the new reference may be live, so
    // the choice stays as it is.
    if (state == QLatin1String("failed")) {
        recordIncident(QStringLiteral("reference_switch_error"));
        selectLiveReference();
    }
}

// Ends the wait without calling the switch failed: the state becomes "unknown", while the command
// id is kept so that later reports still match. m_switchTimedOut is remembered because it takes
// part in the decision whether such a report is ignored.
void AppController::onSwitchConfirmTimeout() {
    const QString state = m_state.value(QStringLiteral("referenceSwitchState")).toString();
    // The timer may fire after the session has ended or the command has reached an end state;
    // neither may be overwritten.
    if (m_state.value(QStringLiteral("liveState")).toString() != QLatin1String("running") ||
        !(state == QLatin1String("queued") || state == QLatin1String("sending") ||
          state == QLatin1String("sent")))
        return;
    m_switchTimedOut = true;
    setState(QStringLiteral("referenceSwitchState"), QStringLiteral("unknown"));
    setState(QStringLiteral("referenceError"), uiSource(kUnconfirmed));
    setStatus(uiSource(kUnconfirmed));
}

void AppController::applySwitchFailure(const ApiResult& result) {
    setState(QStringLiteral("diagnosticHttpStatus"), result.status);
    recordIncident(QStringLiteral("reference_switch_error"));
    const bool unknown = live_rules::switchOutcomeUnknown(result.status);
    static const QStringList reported = {QStringLiteral("queued"), QStringLiteral("sending"),
                                         QStringLiteral("sent"), QStringLiteral("applied"),
                                         QStringLiteral("failed")};
    // If a report already said "sent" and the switch request then ends without a clear outcome,
    // "sent" stays, since it says more than "unknown".
    if (unknown && !m_switchCommandId.isEmpty() &&
        reported.contains(m_state.value(QStringLiteral("referenceSwitchState")).toString()))
        return; // the heartbeat will report the command's fate
    // A definite refusal leaves no command to follow. For an unknown outcome the id and key are
    // kept, as the command may still be running.
    if (!unknown) {
        m_switchCommandId.clear();
        m_switchRequestKey.clear();
    }
    setState(QStringLiteral("referenceSwitchState"),
             unknown ? QStringLiteral("unknown") : QStringLiteral("failed"));
    const QString text = live_rules::switchFailureText(result);
    setState(QStringLiteral("referenceError"), text);
    setStatus(text);
    if (!unknown)
        selectLiveReference();
}

// A switch that surely failed leaves the session on its earlier reference: that one is shown selected
// again (and kept as the selection), as long as a slot still holds it.
void AppController::selectLiveReference() {
    // An empty slot is an empty text, so searching for an empty m_liveReference could match one.
    // With the live image in slot 0 and slot 2 chosen, a failed switch sets the index back to 0.
    const qsizetype slot = m_liveReference.isEmpty() ? -1 : m_references.indexOf(m_liveReference);
    if (slot < 0 || slot == m_state.value(QStringLiteral("referenceIndex")).toInt())
        return;
    setState(QStringLiteral("referenceIndex"), int(slot));
    // The switch's failure is what the status line says; a selection not saved is chosen again next time.
    static_cast<void>(reference_slots::writeReferenceSelection(m_referenceCache.accountFolder(), int(slot)));
}
