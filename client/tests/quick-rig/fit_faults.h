#pragma once

#include <QStringList>

class QQuickItem;

// The object name of `item` or of its nearest named ancestor; "(window)" when none has one.
QString nameOf(const QQuickItem* item);
// "Caption" for an item of the QML type Caption, "QQuickText" for a plain Text.
QString typeName(const QQuickItem* item);

// Layout faults the fit walk looks for beyond cut texts, each listed as `name Type "text" why`:
// - a Text or a control painted past the box of the card, panel or control it sits in (the nearest
//   ancestor that draws a border or a fill), up to the first ancestor that clips;
// - two controls or texts of one layout row or column that overlap;
// - a text broken across lines inside a word (a Latin or katakana run) or between a figure and its unit.
QStringList layoutFaults(const QQuickItem* root);

// `name Type "text" line cut at the edge of view` for each text under `root` that a vertically scrolling
// view shows in part: the view's top or bottom edge runs through one of its lines instead of between
// two.
QStringList linesCutByScrolling(const QQuickItem* root);
