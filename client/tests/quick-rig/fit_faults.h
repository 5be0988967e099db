#pragma once

#include <QStringList>
#include <QtGlobal>

class QQuickItem;

// Half a pixel of antialiasing, or a rounded edge, past a box or an edge is no fault.
constexpr qreal kSlack = 1.0;

// The object name of `item` or of its nearest named ancestor; "(window)" when none has one.
QString nameOf(const QQuickItem* item);
// "Caption" for an item of the QML type Caption, "QQuickText" for a plain Text.
QString typeName(const QQuickItem* item);
// `name Type "text"`: how a finding names an item.
QString describe(const QQuickItem* item);
// Visible and not fully transparent.
bool shown(const QQuickItem* item);
// A Text with something to show.
bool isText(const QQuickItem* item);
// A control of Qt Quick Controls, a popup's own item excepted.
bool isControl(const QQuickItem* item);

// Layout faults the fit walk looks for beyond cut texts, each listed as `name Type "text" why`:
// - a Text or a control painted past the box of the card, panel or control it sits in (the nearest
//   ancestor that draws a border or a fill), up to the first ancestor that clips;
// - two controls or texts of one layout row or column that overlap;
// - a text broken across lines inside a word (a Latin or katakana run) or between a figure and its unit,
//   and a wrapping text that would break inside a katakana word at some width.
QStringList layoutFaults(const QQuickItem* root);

// Labels that read as no label of a program, each listed as `name Type "text" why`: the text of a button
// or a heading that begins with a small letter or ends with a full stop (as a sentence does); a full stop
// inside the text or three of them for an ellipsis pass.
QStringList labelFaults(const QQuickItem* root);
