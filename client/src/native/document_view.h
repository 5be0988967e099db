#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QTextDocument>

// A paged plain-text viewer for legal documents and long texts: the text is laid out into pages of the
// item's size, and QML turns pages by writing `page`.
class DocumentView : public QQuickPaintedItem {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor NOTIFY textChanged)
    Q_PROPERTY(int page READ page WRITE setPage NOTIFY pageChanged)
    Q_PROPERTY(int pages READ pages NOTIFY pageChanged)

public:
    explicit DocumentView(QQuickItem* parent = nullptr);

    [[nodiscard]] QString text() const { return m_text; }
    void setText(const QString& text);
    [[nodiscard]] QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color);
    [[nodiscard]] int page() const { return m_page; }
    void setPage(int page);
    // At least 1.
    [[nodiscard]] int pages() const;

    void paint(QPainter* painter) override;

signals:
    void textChanged();
    void pageChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void relayout();
    [[nodiscard]] int lastPage() const;

    QTextDocument m_document;
    QString m_text;
    QColor m_textColor{QStringLiteral("#20202A")};
    int m_page = 0;
};
