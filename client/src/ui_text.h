#pragma once

#include <QCoreApplication>
#include <QString>

// Where the client's messages are translated, one rule for every service:
// - A text a service hands to the interface (a signal's message, a published state, a status line) is
//   translated in the context "ZolteUI" when it is produced: uiText, or QCoreApplication::translate.
// - The API client's result messages follow its message table: the service's own message and most
//   mapped texts stay source texts (uiSource); the controller's view translates every message key once
//   more on display, which turns a stored source text into the user's language and leaves a translated
//   one as it is.
// - A text with an argument is translated before the argument is filled in: a filled-in text matches
//   no catalogue entry.
// - A text with a count takes the plural form the language gives that count: uiCount, whose literal holds
//   "%n" for the count, or "%1" where the count is shown formatted (grouped) and filled in afterwards.
// uiText, uiSource and uiCount take a variable, which the catalogue tools cannot read: every call marks
// its literal with QT_TRANSLATE_NOOP("ZolteUI", ...), or QT_TRANSLATE_N_NOOP("ZolteUI", ...) for uiCount.

[[nodiscard]] inline QString uiText(const char* source) {
    return QCoreApplication::translate("ZolteUI", source);
}

[[nodiscard]] inline QString uiSource(const char* source) {
    return QString::fromUtf8(source);
}

[[nodiscard]] inline QString uiCount(const char* source, int count) {
    return QCoreApplication::translate("ZolteUI", source, nullptr, count);
}
