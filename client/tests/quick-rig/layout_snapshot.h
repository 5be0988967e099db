#pragma once

#include <QStringList>

class QQuickItem;

// Where everything shown under `root` sits: one entry per shown item in the order of the item tree,
// naming it (`name Type "text"`) and giving its rect in scene coordinates.
QStringList layoutSnapshot(const QQuickItem* root);

// How the layout `now` differs from `fresh` (both from layoutSnapshot), each listed as
// `name Type "text" at x,y w x h, fresh x,y w x h`; an item shown in one of them only is listed as such.
// Half a pixel is no difference.
QStringList layoutDifferences(const QStringList& fresh, const QStringList& now);
