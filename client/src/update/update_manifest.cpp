/*
 * Checks an update manifest in stages: size, outer envelope, RSA signature, then the fields of the
 * signed payload. Values handed on come only from the bytes the signature covers. A rejection sets
 * a translated `error` and leaves `payload` untouched, while a signed manifest that offers no
 * update succeeds with an empty `payload`.
 */
#include "ui_text.h"
#include "update/update_service.h"
#include "zolte/build_settings.h"
#include "zolte/platform/signature.h"

#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>

namespace {

// A view, not a copy: the array must outlive its use.
std::span<const std::byte> bytesOf(const QByteArray& bytes) {
    return std::as_bytes(std::span(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

} // namespace

bool UpdateService::verifyManifest(const QByteArray& body, QJsonObject& payload, QString& error) {
    // Comes first, so that parsing and decoding work on a bounded input.
    if (body.size() > maxManifestSize) {
        error = uiText(QT_TRANSLATE_NOOP("ZolteUI", "更新信息过大"));
        return false;
    }
    // Text that is not a JSON object yields an empty one, whose missing fields fail the comparison
    // below.
    const QJsonObject manifest = QJsonDocument::fromJson(body).object();
    if (manifest.value(QLatin1String("algorithm")) != QJsonValue(QStringLiteral("RSA-SHA256")) ||
        manifest.value(QLatin1String("key_id")) != QJsonValue(QStringLiteral("zolte-qt-rsa-2026-a"))) {
        error = uiText(QT_TRANSLATE_NOOP("ZolteUI", "更新签名格式无效"));
        return false;
    }
    // The ":/" prefix reads the key from Qt resources, not from a folder on disk.
    QFile keyFile(QStringLiteral(":/assets/update-public.pem"));
    if (!keyFile.open(QIODevice::ReadOnly)) {
        error = uiText(QT_TRANSLATE_NOOP("ZolteUI", "更新验证密钥缺失"));
        return false;
    }
    const QByteArray keyPem = keyFile.readAll();
    // Characters outside the Base64 alphabet are skipped.
    const QByteArray signedBytes =
        QByteArray::fromBase64(manifest.value(QLatin1String("payload")).toString().toLatin1());
    const QByteArray signature =
        QByteArray::fromBase64(manifest.value(QLatin1String("signature")).toString().toLatin1());
    // The signature is checked over the decoded payload bytes exactly as they came, before they
    // are parsed as JSON below.
    switch (zolte::platform::verifyRsaSha256(
        std::string_view(keyPem.constData(), static_cast<std::size_t>(keyPem.size())), bytesOf(signedBytes),
        bytesOf(signature))) {
    case zolte::platform::SignatureCheck::Valid:
        break;
    case zolte::platform::SignatureCheck::KeyMalformed:
        error = uiText(QT_TRANSLATE_NOOP("ZolteUI", "更新密钥无效"));
        return false;
    case zolte::platform::SignatureCheck::KeyUnusable:
        error = uiText(QT_TRANSLATE_NOOP("ZolteUI", "无法载入验证密钥"));
        return false;
    case zolte::platform::SignatureCheck::SignatureInvalid:
        error = uiText(QT_TRANSLATE_NOOP("ZolteUI", "更新签名校验失败"));
        return false;
    }

    const QJsonObject offered = QJsonDocument::fromJson(signedBytes).object();
    // A valid signature is not enough: a payload signed for another product, platform or
    // architecture is refused here.
    if (offered.value(QLatin1String("product")) != QJsonValue(QStringLiteral("zolte-qt")) ||
        offered.value(QLatin1String("platform")) != QJsonValue(QStringLiteral("windows")) ||
        offered.value(QLatin1String("architecture")) != QJsonValue(QStringLiteral("x86_64"))) {
        error = uiText(QT_TRANSLATE_NOOP("ZolteUI", "更新包不适用于 Qt 客户端"));
        return false;
    }
    // A missing or non-boolean `available` reads as false and so counts as no update.
    if (!offered.value(QLatin1String("available")).toBool()) {
        payload = {};
        return true;
    }
    // \z, not $: "$" would also accept a line feed after the last digit.
    static const QRegularExpression versionPattern(
        QStringLiteral("^(0|[1-9][0-9]{0,5})\\.(0|[1-9][0-9]{0,5})\\.(0|[1-9][0-9]{0,5})\\z"));
    // Three numbers of at most six digits without leading zeros: 1.20.0 passes, 1.02.0 and 1.2 do
    // not.
    const QJsonValue version = offered.value(QLatin1String("version"));
    if (!version.isString() || !versionPattern.match(version.toString()).hasMatch()) {
        error = uiText(QT_TRANSLATE_NOOP("ZolteUI", "更新版本无效"));
        return false;
    }
    // The address must equal the one built from the checked version, so 1.2.3 allows only
    // Zolte-1.2.3-Windows-x64-Setup.exe under the build's base.
    const QString expectedUrl = QString::fromLatin1(zolte::build::updateInstallerBase) +
                                QStringLiteral("Zolte-") + version.toString() +
                                QStringLiteral("-Windows-x64-Setup.exe");
    if (offered.value(QLatin1String("url")) != QJsonValue(expectedUrl)) {
        error = uiText(QT_TRANSLATE_NOOP("ZolteUI", "更新地址无效"));
        return false;
    }
    static const QRegularExpression hashPattern(QStringLiteral("^[a-fA-F0-9]{64}\\z"));
    // A missing or non-numeric size reads as 0 and fails the range below; missing notes read as
    // empty and pass.
    const double size = offered.value(QLatin1String("size")).toDouble();
    const QJsonValue sha256 = offered.value(QLatin1String("sha256"));
    if (!(size > 0 && size <= static_cast<double>(maxInstallerSize)) || !sha256.isString() ||
        !hashPattern.match(sha256.toString()).hasMatch() ||
        offered.value(QLatin1String("notes")).toString().size() > 24000) {
        error = uiText(QT_TRANSLATE_NOOP("ZolteUI", "更新信息无效"));
        return false;
    }
    payload = offered;
    return true;
}
