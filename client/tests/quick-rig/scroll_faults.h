#pragma once

#include <QList>
#include <QStringList>

class QImage;
class QQuickItem;

// The views under `root` that scroll vertically and clip: a Flickable taller inside than out, itself
// clipping or the view of a ScrollView that clips.
QList<QQuickItem*> scrollingViews(const QQuickItem* root);

// What a scrolling view shows cut at rest, each listed as `name Type "text" why`: a text one of whose
// lines, or a control (no taller than the view) that the top or bottom edge of what the view shows runs
// through. What the view shows is its own rect less what clipping items inside it hide.
QStringList linesCutByScrolling(const QQuickItem* root);

// What lies under the vertical scroll bar of a scrolling view, each listed as `name Type "text" why`: a
// line of text (its box, or what it paints where that reaches further) or a control that the view shows
// where its scroll bar stands. The bar shows while the pointer is over the view: it covers nothing there.
QStringList underScrollBars(const QQuickItem* root);

// A blank strip in a scrolling view, each listed as `name Type "text" why`: a line of text or a control
// that lies whole in the view's room (the rect of the WholeLinesView holding it, else the view's own)
// and that the view hides below what it shows, though no line or control at the room's bottom edge
// above it had to be left out.
QStringList blankStripsInScrolling(const QQuickItem* root);

// What a scrolling view under `root` leaves undrawn in its room, each listed as `name Type "text" why`: a
// line of text or a control lying half or more in the room (the rect of the WholeLinesView holding the
// view, else the view's own) of which `picture`, the window as drawn, shows nothing there (one colour
// all over, the scroll bar left out). While a person moves a view it shows its whole room.
QStringList undrawnInScrollingRooms(const QQuickItem* root, const QImage& picture);
