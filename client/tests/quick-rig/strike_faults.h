#pragma once

#include <QStringList>

class QQuickItem;

// `name Type "text" why` for each shown text under `root` that is meant to be struck through (its font
// strikes out, or it says `struck: true`) and whose strike is not drawn: the window's pixels hold no row
// across the painted text that is in the text's colour nearly all the way. Glyphs alone never make such a
// row, so a strike that a scaled page rounded away, or that was never drawn, is found.
QStringList unstruckTexts(const QQuickItem* root);
