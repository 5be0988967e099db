#pragma once

#include "network/api_result.h"

#include <QJsonObject>
#include <QString>

// Rules of the AI live session that need nothing but their arguments.
namespace live_rules {

// The reason a stop message gives for the final status: empty for the stop's own progress texts
// (beginning with "正在停止", "正在结束会话", "服务端正在核账"), else the message without a trailing
// settlement clause ("，" or "；" and one of "正在停止并核账", "正在核账", "账单核实中", "账单核验中").
[[nodiscard]] QString stopCause(const QString& message);

// A failure that may pass by itself: no verified reply, 429, a server error, or 2xx without a reply
// object.
[[nodiscard]] bool isTransientFailure(const ApiResult& result);

// The server holds the session no more: "ended", "idle" or "none".
[[nodiscard]] bool sessionClosed(const QString& state);

// The reply repeats the "session_id" and "start_request_key" of what was sent (a key missing on both
// sides counts as equal).
[[nodiscard]] bool echoesBinding(const QJsonObject& payload, const QJsonObject& sent);

// A heartbeat's start-up confirmation: "startup_guard" of version 1, "output_confirmed" and not
// "timed_out".
[[nodiscard]] bool confirmsStartup(const QJsonObject& payload);

// The heartbeat body: the binding and the reference switch being followed (its command id once known,
// else its request key).
[[nodiscard]] QJsonObject heartbeatBody(const QJsonObject& binding, const QString& switchCommandId,
                                        const QString& switchRequestKey);

// The states a reference switch reports, in their forward order ("failed" and "unknown" end it).
[[nodiscard]] bool isReferenceCommandState(const QString& state);
// A report that would move the switch backwards: after "applied" or "failed", "queued" or "sending"
// after "sent", "queued" after "sending", and anything short of an end after the confirmation time-out.
[[nodiscard]] bool referenceReportIgnored(const QString& previous, const QString& reported, bool timedOut);

// The outcome of a failed switch request: unknown (no verified reply or a server error) or definite.
[[nodiscard]] bool switchOutcomeUnknown(int status);
// The message of a failed switch request (a source text).
[[nodiscard]] QString switchFailureText(const ApiResult& result);

// `ms` kept within [low, high].
[[nodiscard]] int clampedMs(qint64 ms, int low, int high);

} // namespace live_rules
