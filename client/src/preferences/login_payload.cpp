/*
 * Writes and reads the JSON text that holds a remembered login. The writer escapes and encodes
 * straight into one buffer; the reader parses with Qt's JSON classes and checks the version,
 * identifier and password before it gives the password out. Both sides must agree on the member
 * names and the version number, or stored logins can no longer be read.
 */
#include "preferences/login_payload.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// JSON string escaping for compact output; UTF-16 is transcoded to UTF-8 in place, so no temporary copy
// of the text is made. Unpaired surrogates become U+FFFD, as a UTF-8 encoder must.
void appendJsonString(QByteArray& out, QStringView text) {
    static constexpr char hex[] = "0123456789abcdef";
    out.append('"');
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        // A valid pair becomes one code point, and ++i skips its second half: D83D DE00 gives
        // U+1F600.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode()))
            c = QChar::surrogateToUcs4(static_cast<char16_t>(c), text[++i].unicode());
        else if (QChar::isSurrogate(c))
            c = 0xFFFD;
        // Each continue goes on with the next character of the for loop, so a short escape skips
        // the encoding below.
        switch (c) {
        case '"':
            out.append("\\\"");
            continue;
        case '\\':
            out.append("\\\\");
            continue;
        case '\b':
            out.append("\\b");
            continue;
        case '\f':
            out.append("\\f");
            continue;
        case '\n':
            out.append("\\n");
            continue;
        case '\r':
            out.append("\\r");
            continue;
        case '\t':
            out.append("\\t");
            continue;
        default:
            break;
        }
        // Control characters without a short escape need just two hex digits after the fixed
        // zeros: 0x1F gives the digits 1 and f.
        if (c < 0x20) {
            out.append("\\u00");
            out.append(hex[c >> 4]);
            out.append(hex[c & 0xF]);
        } else if (c < 0x80) {
            out.append(static_cast<char>(c));
        } else if (c < 0x800) {
            // Two bytes: U+00E9 gives C3 A9.
            out.append(static_cast<char>(0xC0 | (c >> 6)));
            out.append(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            // Three bytes: U+20AC gives E2 82 AC.
            out.append(static_cast<char>(0xE0 | (c >> 12)));
            out.append(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.append(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            // Four bytes: U+1F600 gives F0 9F 98 80.
            out.append(static_cast<char>(0xF0 | (c >> 18)));
            out.append(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.append(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.append(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    out.append('"');
}

} // namespace

QByteArray buildLoginPayload(const QString& identifier, const QString& password) {
    // At most 6 bytes per UTF-16 unit (a \u00XX escape) plus the fixed text.
    QByteArray out;
    // The fixed text takes 43 bytes with the four quotes, so 64 covers it; two texts of 10 units
    // each reserve 184 bytes. Longer fixed text must still fit, or the buffer could grow.
    out.reserve(6 * (identifier.size() + password.size()) + 64);
    out.append("{\"identifier\":");
    appendJsonString(out, identifier);
    out.append(",\"password\":");
    appendJsonString(out, password);
    out.append(",\"version\":1}");
    return out;
}

std::optional<QString> passwordFromLoginPayload(const zolte::platform::SecureBytes& payload,
                                                const QString& expectedIdentifier) {
    // The array borrows the payload's bytes instead of copying them, so the payload must outlive
    // it.
    const auto raw = QByteArray::fromRawData(reinterpret_cast<const char*>(payload.data()),
                                             static_cast<qsizetype>(payload.size()));
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(raw, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue version = object.value(QLatin1String("version"));
    const QJsonValue identifier = object.value(QLatin1String("identifier"));
    const QJsonValue password = object.value(QLatin1String("password"));
    // A missing member is undefined and fails its type test. Comparing the identifier ties the
    // password to the account it was saved with, so a payload of another account is refused.
    if (!version.isDouble() || version.toDouble() != 1.0 || !identifier.isString() ||
        identifier.toString() != expectedIdentifier || !password.isString() || password.toString().isEmpty())
        return std::nullopt;
    return password.toString();
}
