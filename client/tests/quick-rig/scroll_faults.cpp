#include "scroll_faults.h"

#include "fit_faults.h"

#include <QImage>
#include <QQuickItem>
#include <algorithm>
#include <limits>

namespace {

QRectF sceneRect(const QQuickItem* item) {
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

bool isScrollingView(const QQuickItem* item) {
    const QQuickItem* holder = item->parentItem();
    const bool clips = item->clip() || (holder && holder->clip() && holder->inherits("QQuickScrollView"));
    return clips && item->inherits("QQuickFlickable") &&
           item->property("contentHeight").toReal() > item->height();
}

void collectViews(const QQuickItem* item, QList<QQuickItem*>& found) {
    if (!shown(item))
        return;
    if (isScrollingView(item)) {
        found.append(const_cast<QQuickItem*>(item));
        return;
    }
    for (const QQuickItem* child : item->childItems())
        collectViews(child, found);
}

// The room a view may fill: the WholeLinesView holding it, else the view itself.
QRectF roomOf(const QQuickItem* view) {
    const QQuickItem* holder = view->parentItem();
    return sceneRect(holder && typeName(holder) == QLatin1String("WholeLinesView") ? holder : view);
}

// A control, or anything else a key can focus: a piece a view shows whole or not at all, as the
// WholeLinesView takes it (wholeLines.js).
bool isPiece(const QQuickItem* item) {
    return isControl(item) || item->activeFocusOnTab();
}

// A line of a text, or a control, as the view places it; `shown` is the part of the view that may show
// it (the view less the clipping items between them).
struct Piece {
    const QQuickItem* item;
    QRectF rect;
    QRectF shown;
    bool control;
};

// Every line and control under `item`, a control taller than `room` counting as a holder only.
void collectPieces(const QQuickItem* item, QRectF shownArea, qreal room, QList<Piece>& pieces) {
    if (!shown(item) || item->inherits("QQuickScrollBar"))
        return;
    if (item->clip())
        shownArea &= item->mapRectToScene(item->clipRect());
    if (isPiece(item) && item->height() <= room + kSlack) {
        pieces.append({item, sceneRect(item), shownArea, true});
        return;
    }
    if (isText(item)) {
        const int lines = std::max(1, item->property("lineCount").toInt());
        const qreal lineHeight = item->property("contentHeight").toReal() / lines;
        const QPointF first = item->mapToScene(QPointF(0, item->property("topPadding").toReal()));
        for (int line = 0; lineHeight > 0 && line < lines; ++line)
            pieces.append({item, QRectF(first.x(), first.y() + line * lineHeight, item->width(), lineHeight),
                           shownArea, false});
    }
    for (const QQuickItem* child : item->childItems())
        collectPieces(child, shownArea, room, pieces);
}

QList<Piece> piecesOf(const QQuickItem* view) {
    QList<Piece> pieces;
    const QRectF area = sceneRect(view);
    for (const QQuickItem* child : view->childItems())
        collectPieces(child, area, view->height(), pieces);
    return pieces;
}

bool runsThrough(qreal edge, const QRectF& rect) {
    return edge > rect.top() + kSlack && edge < rect.bottom() - kSlack;
}

// The left edge of the view's scroll bar where one shows, else the view's right edge.
qreal leftOfScrollBar(const QQuickItem* view) {
    qreal left = sceneRect(view).right();
    for (const QQuickItem* child : view->childItems())
        if (shown(child) && child->inherits("QQuickScrollBar"))
            left = std::min(left, sceneRect(child).left());
    return left;
}

// Whether `picture` shows anything in `area`: more than one colour.
bool drawsIn(const QImage& picture, const QRect& area) {
    const QRect inside = area & picture.rect();
    if (inside.isEmpty())
        return false;
    const QRgb first = picture.pixel(inside.topLeft());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (picture.pixel(x, y) != first)
                return true;
    return false;
}

QString what(const Piece& piece) {
    return describe(piece.item) + (piece.control ? QStringLiteral(" control") : QStringLiteral(" line"));
}

} // namespace

QList<QQuickItem*> scrollingViews(const QQuickItem* root) {
    QList<QQuickItem*> found;
    if (root)
        collectViews(root, found);
    return found;
}

QStringList linesCutByScrolling(const QQuickItem* root) {
    QStringList found;
    for (const QQuickItem* view : scrollingViews(root))
        for (const Piece& piece : piecesOf(view)) {
            const bool seen = piece.rect.intersects(piece.shown);
            if (seen &&
                (runsThrough(piece.shown.top(), piece.rect) || runsThrough(piece.shown.bottom(), piece.rect)))
                found.append(what(piece) + QStringLiteral(" cut at the edge of ") + nameOf(view));
        }
    found.removeDuplicates();
    return found;
}

QStringList blankStripsInScrolling(const QQuickItem* root) {
    QStringList found;
    for (const QQuickItem* view : scrollingViews(root)) {
        const QRectF room = roomOf(view);
        const QList<Piece> pieces = piecesOf(view);
        // The highest top of what the room's bottom edge cuts: what lies above it has room to show.
        qreal needed = std::numeric_limits<qreal>::infinity();
        for (const Piece& piece : pieces)
            if (runsThrough(room.bottom(), piece.rect))
                needed = std::min(needed, piece.rect.top());
        for (const Piece& piece : pieces) {
            const bool inRoom =
                piece.rect.top() >= room.top() - kSlack && piece.rect.bottom() <= room.bottom() + kSlack;
            const bool hidden = piece.rect.top() >= piece.shown.bottom() - kSlack;
            if (inRoom && hidden && piece.rect.bottom() <= needed + kSlack)
                found.append(what(piece) + QStringLiteral(" fits in the room of ") + nameOf(view) +
                             QStringLiteral(" but is hidden: a blank strip"));
        }
    }
    found.removeDuplicates();
    return found;
}

QStringList underScrollBars(const QQuickItem* root) {
    QStringList found;
    for (const QQuickItem* view : scrollingViews(root))
        for (const QQuickItem* child : view->childItems()) {
            if (!shown(child) || !child->inherits("QQuickScrollBar"))
                continue;
            const QRectF bar = sceneRect(child);
            for (const Piece& piece : piecesOf(view)) {
                // A text's line as wide as its box, or as what it paints where that reaches further.
                QRectF rect = piece.rect;
                if (!piece.control) {
                    const QRectF painted = piece.item->mapRectToScene(piece.item->boundingRect());
                    rect |= QRectF(painted.left(), rect.top(), painted.width(), rect.height());
                }
                const QRectF common = rect & piece.shown & bar;
                if (common.width() > kSlack && common.height() > kSlack)
                    found.append(what(piece) + QStringLiteral(" lies under the scroll bar of ") +
                                 nameOf(view));
            }
        }
    found.removeDuplicates();
    return found;
}

QStringList undrawnInScrollingRooms(const QQuickItem* root, const QImage& picture) {
    QStringList found;
    for (const QQuickItem* view : scrollingViews(root)) {
        QRectF room = roomOf(view);
        room.setRight(std::min(room.right(), leftOfScrollBar(view)));
        for (const Piece& piece : piecesOf(view)) {
            const QRectF inRoom = piece.rect & room;
            if (inRoom.height() < piece.rect.height() / 2 || inRoom.width() < 1)
                continue;
            if (!drawsIn(picture, inRoom.toAlignedRect().adjusted(1, 1, -1, -1)))
                found.append(what(piece) + QStringLiteral(" lies in the room of ") + nameOf(view) +
                             QStringLiteral(" but nothing of it is drawn"));
        }
    }
    found.removeDuplicates();
    return found;
}
