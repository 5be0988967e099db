/*
 * Chooses the text a user sees for a failed reply. It starts from the service's message and runs a
 * series of checks that may replace it, so a later check wins over an earlier one: the live and
 * reference-image routes first, then the service's code, then status 429 or 5xx, then the field
 * errors of a registration. The closing checks handle a 422 text without CJK characters and an
 * empty text. Moving a check therefore changes which text wins.
 */
#include "network/api_messages.h"

#include "ui_text.h"

#include <QRegularExpression>
#include <optional>

// The message table's texts are stored as source texts unless the table translates them (ui_text.h).
namespace {

bool isLiveRoute(const QString& route) {
    return route == QLatin1String("account/live/start") || route == QLatin1String("account/live/switch");
}

// One character from U+3400 to U+9FFF is enough; an empty text has none and gives false.
bool containsCjk(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() >= 0x3400 && c.unicode() <= 0x9FFF)
            return true;
    return false;
}

// The registration form's field errors, most specific first; nullopt when "errors" names none of them.
std::optional<QString> registrationFieldMessage(const QJsonObject& json) {
    // A missing "errors", or one that is not an object, reads as an empty object and ends in
    // nullopt. When "email_code" and "password" are both present, only the text about the code is
    // returned.
    const QJsonObject errors = json.value(QLatin1String("errors")).toObject();
    if (errors.contains(QLatin1String("email_code")) || errors.contains(QLatin1String("challenge_id")))
        return uiSource(QT_TRANSLATE_NOOP("ZolteUI", "邮箱验证码不正确、已过期或已失效，请重新获取。"));
    if (errors.contains(QLatin1String("password")))
        return uiCount(QT_TRANSLATE_N_NOOP("ZolteUI", "密码至少 %n 位，须包含大写字母、小写字母和数字。"), 8);
    if (errors.contains(QLatin1String("termsAccepted")))
        return uiSource(QT_TRANSLATE_NOOP("ZolteUI", "请先阅读并同意用户协议和隐私政策。"));
    if (errors.contains(QLatin1String("identifier")))
        return uiSource(
            QT_TRANSLATE_NOOP("ZolteUI", "请检查邮箱地址；该邮箱若已注册，请直接登录或找回密码。"));
    return std::nullopt;
}

} // namespace

QString failureMessage(const QString& route, int status, const QJsonObject& json, const QString& message,
                       const QString& code) {
    QString result = message;

    // The whole message: \z, not $, which would also accept a line feed at the end.
    static const QRegularExpression pointsRequired(
        QStringLiteral("^At least ([0-9]+) points are required\\z"));
    // "At least 50 points are required" puts 50 in the place of %n; a message with anything after
    // "required" stays as it is.
    if (isLiveRoute(route))
        if (const auto match = pointsRequired.match(result); match.hasMatch())
            result = uiSource(QT_TRANSLATE_N_NOOP("ZolteUI", "当前可用积分不足 %n，请先充值后开始 AI"))
                         .replace(QLatin1String("%n"), match.captured(1));
    if (status == 413 && isLiveRoute(route))
        result = uiText(QT_TRANSLATE_NOOP("ZolteUI", "参考图过大，请压缩图片或换一张后重试。"));
    if (route.startsWith(QLatin1String("account/reference-images"))) {
        if (status == 422)
            result = uiSource(QT_TRANSLATE_NOOP("ZolteUI", "图片处理失败，请重新选择"));
        else if (status == 413)
            result = uiSource(QT_TRANSLATE_NOOP("ZolteUI", "参考图过大，请压缩图片或换一张后重试。"));
    }
    if (code == QLatin1String("invalid_credentials"))
        result = uiSource(QT_TRANSLATE_NOOP("ZolteUI", "账号或密码不正确"));
    else if (code == QLatin1String("ACCOUNT_SUSPENDED"))
        result = uiSource(QT_TRANSLATE_NOOP("ZolteUI", "账号已停用，请联系管理员"));
    // The status outranks the code: a 503 that carries invalid_credentials still gives the text
    // for an unavailable service.
    if (status == 429)
        result = uiSource(QT_TRANSLATE_NOOP("ZolteUI", "操作较频繁，请稍后重试"));
    else if (status >= 500)
        result = uiSource(QT_TRANSLATE_NOOP("ZolteUI", "服务暂时不可用，请稍后重试"));

    bool fieldFound = false;
    if (status == 422 && route == QLatin1String("account/register")) {
        if (auto field = registrationFieldMessage(json)) {
            fieldFound = true;
            result = *field;
        }
    }
    // A 422 saying "The email is invalid." gets the general text, while a message in Chinese is
    // kept.
    if (status == 422 && !fieldFound && !containsCjk(result))
        result = uiSource(QT_TRANSLATE_NOOP("ZolteUI", "输入内容不符合要求，请检查必填项后重试"));
    if (result.isEmpty())
        result = status == 429 ? uiSource(QT_TRANSLATE_NOOP("ZolteUI", "操作较频繁，请稍后重试"))
                               : uiSource(QT_TRANSLATE_NOOP("ZolteUI", "请求未完成，请检查网络后重试"));
    return result;
}
