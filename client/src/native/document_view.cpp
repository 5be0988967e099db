/*
 * Lays plain text out in a QTextDocument whose page size is the item's size and paints one page of
 * it. A new text or size goes through relayout(), which keeps the page number within the new page
 * count; turning a page only repaints.
 */
#include "native/document_view.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextOption>
#include <algorithm>

DocumentView::DocumentView(QQuickItem* parent)
    : QQuickPaintedItem(parent) {
    QFont font(QStringLiteral("Microsoft YaHei UI"));
    font.setPixelSize(14);
    m_document.setDefaultFont(font);
    m_document.setDocumentMargin(4);
    QTextOption option = m_document.defaultTextOption();
    // Breaks inside a word when it is wider than the line, so long addresses are not cut off.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_document.setDefaultTextOption(option);
}

void DocumentView::setText(const QString& text) {
    m_text = text;
    m_page = 0;
    m_document.setPlainText(text);
    relayout();
    emit textChanged();
}

void DocumentView::setTextColor(const QColor& color) {
    m_textColor = color;
    update();
    emit textChanged();
}

void DocumentView::setPage(int page) {
    m_page = std::clamp(page, 0, lastPage());
    update();
    emit pageChanged();
}

int DocumentView::pages() const {
    return std::max(m_document.pageCount(), 1);
}

int DocumentView::lastPage() const {
    const int count = m_document.pageCount();
    // Zero-based: three pages give 2, while none or one gives 0.
    return count >= 2 ? count - 1 : 0;
}

void DocumentView::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        relayout();
}

void DocumentView::relayout() {
    // Too small to lay out, as before QML has sized the item; the next change of size tries again.
    if (width() < 10 || height() < 20)
        return;
    m_document.setPageSize(size());
    // A larger item needs fewer pages: page 5 becomes 2 when only three remain.
    m_page = std::clamp(m_page, 0, lastPage());
    update();
    emit pageChanged();
}

void DocumentView::paint(QPainter* painter) {
    painter->save();
    painter->setClipRect(boundingRect());
    // Moves the current page to the top: at height 300, page 2 shifts up by 600.
    painter->translate(0, -height() * m_page);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, m_textColor);
    context.cursorPosition = -1;
    // In document coordinates, hence offset by the same distance as the shift above.
    context.clip = QRectF(0, height() * m_page, width(), height());
    m_document.documentLayout()->draw(painter, context);
    painter->restore();
}
