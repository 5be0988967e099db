/*
 * Judges replies, states and stop messages of an AI live session for the controller, which keeps
 * the state and acts on the answers. The functions hold nothing between calls beyond constant
 * lookup values built on first use, so their order does not matter. Where a JSON value is read as
 * a given type, a missing key or a wrong type counts as 0, false or empty, and the rules lean on
 * that.
 */
#include "controller/live_rules.h"

#include "ui_text.h"

#include <QJsonValue>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace live_rules {

// What stopCause leaves of the stop messages that carry a settlement clause, marked for the catalogues:
// the final status shows them in the interface language.
[[maybe_unused]] constexpr const char* kStopCauses[] = {
    QT_TRANSLATE_NOOP("ZolteUI", "连接中断，AI 已停止"),
    QT_TRANSLATE_NOOP("ZolteUI", "媒体连接失败"),
    QT_TRANSLATE_NOOP("ZolteUI", "画面中断"),
};

QString stopCause(const QString& message) {
    // The prefix test also takes "正在停止 AI 并核账" and "正在停止并核账后退出". The empty answer leaves the
    // message in keepStopCause unset, so a later call can still supply a real reason.
    if (message.startsWith(QStringLiteral("正在停止")) || message == QStringLiteral("正在结束会话") ||
        message == QStringLiteral("服务端正在核账"))
        return {};
    // \z ties the clause to the very end: "媒体连接失败，正在核账" becomes "媒体连接失败", but a text ending in
    // "正在核账。" keeps its clause.
    static const QRegularExpression clause(
        QStringLiteral("[，；](正在停止并核账|正在核账|账单核实中|账单核验中)\\z"));
    return QString(message).remove(clause);
}

bool isTransientFailure(const ApiResult& result) {
    if (result.ok)
        return false;
    return result.status == 0 || result.status == 429 || result.status >= 500 ||
           (result.status >= 200 && result.status <= 299 && result.json.isEmpty());
}

bool sessionClosed(const QString& state) {
    return state == QLatin1String("ended") || state == QLatin1String("idle") ||
           state == QLatin1String("none");
}

bool echoesBinding(const QJsonObject& payload, const QJsonObject& sent) {
    // A key missing on one side only is unequal, and so are values of different JSON types, such
    // as 5 and "5".
    for (const QLatin1String key : {QLatin1String("session_id"), QLatin1String("start_request_key")})
        if (payload.value(key) != sent.value(key))
            return false;
    return true;
}

bool confirmsStartup(const QJsonObject& payload) {
    const QJsonObject guard = payload.value(QLatin1String("startup_guard")).toObject();
    // A missing "version" or "output_confirmed" prevents the confirmation; a missing "timed_out"
    // reads as false and does not.
    return guard.value(QLatin1String("version")).toInt() == 1 &&
           guard.value(QLatin1String("output_confirmed")).toBool() &&
           !guard.value(QLatin1String("timed_out")).toBool();
}

QJsonObject heartbeatBody(const QJsonObject& binding, const QString& switchCommandId,
                          const QString& switchRequestKey) {
    QJsonObject body = binding;
    if (!switchCommandId.isEmpty())
        body.insert(QStringLiteral("reference_command_id"), switchCommandId);
    else if (!switchRequestKey.isEmpty())
        body.insert(QStringLiteral("reference_request_key"), switchRequestKey);
    return body;
}

bool isReferenceCommandState(const QString& state) {
    static const QStringList states = {QStringLiteral("queued"), QStringLiteral("sending"),
                                       QStringLiteral("sent"),   QStringLiteral("applied"),
                                       QStringLiteral("failed"), QStringLiteral("unknown")};
    return states.contains(state);
}

bool referenceReportIgnored(const QString& previous, const QString& reported, bool timedOut) {
    const bool underWay = reported == QLatin1String("queued") || reported == QLatin1String("sending");
    if (previous == QLatin1String("applied") || previous == QLatin1String("failed"))
        return true;
    if (previous == QLatin1String("sent") && underWay)
        return true;
    if (previous == QLatin1String("sending") && reported == QLatin1String("queued"))
        return true;
    // After the time-out an end still gets through: from "sent", a late "applied" is accepted
    // while a repeated "sent" is ignored.
    return timedOut && (underWay || reported == QLatin1String("sent"));
}

bool switchOutcomeUnknown(int status) {
    return status == 0 || status >= 500;
}

QString switchFailureText(const ApiResult& result) {
    if (result.status == 429)
        return uiSource(QT_TRANSLATE_NOOP("ZolteUI", "切换过于频繁，请稍后重试。AI 仍在运行。"));
    if (switchOutcomeUnknown(result.status))
        return uiSource(QT_TRANSLATE_NOOP("ZolteUI", "切换结果暂未确认，请留意画面变化。"));
    if (result.status == 413)
        return uiSource(QT_TRANSLATE_NOOP(
            "ZolteUI", "参考图过大，未能切换。请压缩图片或换一张；当前 AI 继续使用上一张参考图。"));
    if (result.status == 422 &&
        result.json.value(QLatin1String("errors")).toObject().contains(QLatin1String("image_url")))
        return uiSource(
            QT_TRANSLATE_NOOP("ZolteUI", "参考图无法用于在线切换，请换用较小的 PNG、JPEG 或 WebP 图片。"));
    return uiSource(QT_TRANSLATE_NOOP("ZolteUI", "参考方案切换失败，请调整后重试。"));
}

int clampedMs(qint64 ms, int low, int high) {
    // Clamped in 64 bits before narrowing, so 3000000000 with a high of 15000 gives 15000 instead
    // of wrapping. `low` must not exceed `high`.
    return static_cast<int>(std::clamp<qint64>(ms, low, high));
}

} // namespace live_rules
