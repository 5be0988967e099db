#pragma once

#include <QJsonValue>
#include <QString>
#include <QVariant>

// Texts from the service as the interface shows them: a text far longer than any label, list row or
// dialog can show would only cost the window its responsiveness and memory.
namespace service_text {

// The most code points of one service text that reaches the interface.
inline constexpr qsizetype kMaxLength = 4000;
// The most code points of a status message.
inline constexpr qsizetype kMaxMessageLength = 500;

// The text as it is when it has at most `maxCodePoints` code points; else cut to whole code points (a
// surrogate pair is never split) and ended with "…", the mark counted in `maxCodePoints`.
[[nodiscard]] QString cut(const QString& text, qsizetype maxCodePoints = kMaxLength);
// Every text in a JSON value (members and items at any depth) cut as above; other values unchanged.
[[nodiscard]] QJsonValue cutAll(const QJsonValue& value, qsizetype maxCodePoints = kMaxLength);
// The same for a list of service objects on its way to the view.
[[nodiscard]] QVariantList cutList(const QJsonValue& list, qsizetype maxCodePoints = kMaxLength);

} // namespace service_text
