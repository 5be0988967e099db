#pragma once

#include <QCoreApplication>
#include <QString>

// A text of the interface in the current language (translation context "ZolteUI"). Literals are marked
// at each use, uiText(QT_TRANSLATE_NOOP("ZolteUI", "…")), so the catalogues know them.
[[nodiscard]] inline QString uiText(const char* source) {
    return QCoreApplication::translate("ZolteUI", source);
}
