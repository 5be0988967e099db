#include "fit_faults.h"

#include <QColor>
#include <QFont>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>

namespace {

// A rectangle that draws something: a fill that is not transparent or a border.
bool drawsBox(const QQuickItem* item) {
    if (!shown(item) || !item->inherits("QQuickRectangle") || item->width() <= 0 || item->height() <= 0)
        return false;
    if (item->property("color").value<QColor>().alpha() > 0)
        return true;
    const auto* border = item->property("border").value<QObject*>();
    return border && border->property("width").toReal() > 0 &&
           border->property("color").value<QColor>().alpha() > 0;
}

// The box an ancestor draws around its children, in scene coordinates: a rectangle's own, or a
// control's background; empty when the ancestor draws none.
QRectF boxOf(const QQuickItem* ancestor) {
    if (drawsBox(ancestor))
        return ancestor->mapRectToScene(QRectF(0, 0, ancestor->width(), ancestor->height()));
    if (ancestor->inherits("QQuickControl")) {
        const auto* background = ancestor->property("background").value<QQuickItem*>();
        if (background && drawsBox(background))
            return background->mapRectToScene(QRectF(0, 0, background->width(), background->height()));
    }
    return {};
}

// What `item` paints, in scene coordinates.
QRectF paintedRect(const QQuickItem* item) {
    const QRectF local = isText(item) ? item->boundingRect() : QRectF(0, 0, item->width(), item->height());
    return item->mapRectToScene(local);
}

QString boxFault(const QQuickItem* item) {
    const QRectF painted = paintedRect(item);
    if (painted.isEmpty())
        return {};
    for (const QQuickItem* ancestor = item->parentItem(); ancestor && ancestor->parentItem();
         ancestor = ancestor->parentItem()) {
        if (ancestor->clip())
            return {}; // what passes a clipping ancestor is the cut-text check's
        const QRectF box = boxOf(ancestor);
        if (box.isEmpty())
            continue;
        if (painted.left() < box.left() - kSlack || painted.right() > box.right() + kSlack ||
            painted.top() < box.top() - kSlack || painted.bottom() > box.bottom() + kSlack)
            return QStringLiteral("past the box of ") + nameOf(ancestor) + QLatin1Char(' ') +
                   typeName(ancestor);
        return {};
    }
    return {};
}

bool isKatakana(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x30A0 && u <= 0x30FF) || (u >= 0x31F0 && u <= 0x31FF) || (u >= 0xFF66 && u <= 0xFF9F);
}

bool isLatinWordCharacter(QChar c) {
    return c.isDigit() || (c.isLetter() && c.script() == QChar::Script_Latin);
}

// Why the line break before `next` (the first character of a line) is wrong, or an empty string.
QString breakFault(const QString& text, qsizetype next) {
    // A word joiner binds what it stands between: a break after one is a break inside the word.
    constexpr char16_t wordJoiner = 0x2060;
    qsizetype last = next - 1;
    bool atSpace = false;
    for (; last >= 0 && (text.at(last).isSpace() || text.at(last) == QChar(wordJoiner)); --last)
        atSpace = atSpace || text.at(last).isSpace();
    if (last < 0 || text.at(next - 1) == QChar::LineSeparator)
        return {};
    const QChar before = text.at(last);
    const QChar after = text.at(next);
    if (!atSpace && ((isKatakana(before) && isKatakana(after)) ||
                     (isLatinWordCharacter(before) && isLatinWordCharacter(after))))
        return QStringLiteral("broken inside a word at \"") + text.mid(last, 2) + QLatin1Char('"');
    if (before.isDigit() && after.isLetter())
        return QStringLiteral("breaks a figure from its unit at \"") + text.mid(last, next - last + 1) +
               QLatin1Char('"');
    return {};
}

// Whether `item` lays its text out as plain text that may wrap: Text.PlainText, or Text.AutoText holding
// no markup, in a wrap mode that breaks lines.
bool wrapsPlainText(const QQuickItem* item) {
    const int format = item->property("textFormat").toInt();
    if ((format != 0 && format != 2) ||
        (format == 2 && Qt::mightBeRichText(item->property("text").toString())))
        return false;
    const int wrapMode = item->property("wrapMode").toInt();
    return wrapMode != QTextOption::NoWrap && wrapMode != QTextOption::ManualWrap;
}

// Lays `item`'s text out as the Text does (its font, its width less padding, its wrap mode) and
// checks every line break.
QString wrapFault(const QQuickItem* item) {
    if (item->property("lineCount").toInt() < 2 || !wrapsPlainText(item))
        return {};
    const int wrapMode = item->property("wrapMode").toInt();
    QString text = item->property("text").toString();
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    const qreal width =
        item->width() - item->property("leftPadding").toReal() - item->property("rightPadding").toReal();
    QTextLayout layout(text, item->property("font").value<QFont>());
    QTextOption option;
    option.setWrapMode(static_cast<QTextOption::WrapMode>(wrapMode));
    layout.setTextOption(option);
    layout.beginLayout();
    QString fault;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (fault.isEmpty() && line.textStart() > 0)
            fault = breakFault(text, line.textStart());
    }
    layout.endLayout();
    return fault;
}

// Where a wrapping text may break inside a katakana word at some width: a line break the text allows
// between two katakana (a word joiner between them allows none).
QString katakanaBreak(const QQuickItem* item) {
    if (!wrapsPlainText(item))
        return {};
    const QString text = item->property("text").toString();
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
    for (qsizetype at = lines.toNextBoundary(); at > 0 && at < text.size(); at = lines.toNextBoundary())
        if (isKatakana(text.at(at - 1)) && isKatakana(text.at(at)))
            return QStringLiteral("may break inside the katakana word at \"") + text.mid(at - 1, 2) +
                   QLatin1Char('"');
    return {};
}

bool arrangesChildren(const QQuickItem* item) {
    return (item->inherits("QQuickLayout") && !item->inherits("QQuickStackLayout")) ||
           item->inherits("QQuickBasePositioner");
}

void collectOverlaps(const QQuickItem* layout, QStringList& found) {
    QList<const QQuickItem*> placed;
    for (const QQuickItem* child : layout->childItems())
        // A text is what it paints, which a layout that gave it no width does not hide.
        if (shown(child) && (isControl(child) || isText(child)) && !paintedRect(child).isEmpty())
            placed.append(child);
    for (qsizetype i = 0; i < placed.size(); ++i)
        for (qsizetype j = i + 1; j < placed.size(); ++j) {
            const QRectF common = paintedRect(placed[i]).intersected(paintedRect(placed[j]));
            if (common.width() > kSlack && common.height() > kSlack)
                found.append(describe(placed[i]) + QStringLiteral(" overlaps ") + describe(placed[j]));
        }
}

void collect(const QQuickItem* item, QStringList& found) {
    if (!shown(item))
        return;
    if (isText(item) || isControl(item)) {
        const QString fault = boxFault(item);
        if (!fault.isEmpty())
            found.append(describe(item) + QLatin1Char(' ') + fault);
    }
    if (isText(item))
        for (const QString& fault : {wrapFault(item), katakanaBreak(item)})
            if (!fault.isEmpty())
                found.append(describe(item) + QLatin1Char(' ') + fault);
    if (arrangesChildren(item))
        collectOverlaps(item, found);
    for (const QQuickItem* child : item->childItems())
        collect(child, found);
}

// Why `text`, a label, reads as no label of a program: it begins with a small letter, or ends with a
// full stop as a sentence does. A stop inside ("version. 9.9.9") or three for an ellipsis is no fault.
QString labelFault(const QString& text) {
    const QString trimmed = text.trimmed();
    // The first letter or figure: a label that begins with a figure ("10 credits") reads as one.
    for (const QChar c : trimmed)
        if (c.isLetterOrNumber()) {
            if (c.isLower())
                return QStringLiteral("begins with a small letter");
            break;
        }
    if (trimmed.endsWith(QLatin1Char('.')) && !trimmed.endsWith(QLatin1String("...")))
        return QStringLiteral("ends with a full stop");
    return {};
}

void collectLabels(const QQuickItem* item, QStringList& found) {
    if (!shown(item))
        return;
    const bool label = (isControl(item) && item->inherits("QQuickAbstractButton")) ||
                       typeName(item) == QLatin1String("Heading");
    if (label) {
        const QString fault = labelFault(item->property("text").toString());
        if (!fault.isEmpty())
            found.append(describe(item) + QStringLiteral(", a label, ") + fault);
    }
    for (const QQuickItem* child : item->childItems())
        collectLabels(child, found);
}

} // namespace

QString describe(const QQuickItem* item) {
    const QString text = item->property("text").toString();
    return nameOf(item) + QLatin1Char(' ') + typeName(item) + QStringLiteral(" \"") + text + QLatin1Char('"');
}

bool shown(const QQuickItem* item) {
    return item && item->isVisible() && !qFuzzyIsNull(item->opacity());
}

bool isText(const QQuickItem* item) {
    return item->inherits("QQuickText") && !item->property("text").toString().isEmpty();
}

bool isControl(const QQuickItem* item) {
    return item->inherits("QQuickControl") && !item->inherits("QQuickPopupItem");
}

QString nameOf(const QQuickItem* item) {
    for (const QQuickItem* named = item; named; named = named->parentItem())
        if (!named->objectName().isEmpty())
            return named->objectName();
    return QStringLiteral("(window)");
}

QString typeName(const QQuickItem* item) {
    QString name = QString::fromLatin1(item->metaObject()->className());
    const qsizetype generated = name.indexOf(QStringLiteral("_QML"));
    return generated > 0 ? name.left(generated) : name;
}

QStringList layoutFaults(const QQuickItem* root) {
    QStringList found;
    if (root)
        collect(root, found);
    return found;
}

QStringList labelFaults(const QQuickItem* root) {
    QStringList found;
    if (root)
        collectLabels(root, found);
    return found;
}
