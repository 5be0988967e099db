#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>
#include <QRect>
#include <QWindow>

// Hosts a native window inside the scene: the window becomes a child of the scene's window, lies over the
// item's area and is shown only while the item is visible and has a positive size. Qt Quick of this Qt
// has no such type; the QML name is imported qualified, so a later Qt's own type is never taken instead.
// While embedded the window is the scene window's child in every sense (QWindow keeps its stacking order
// in its parent's object children, so both parents must agree); when the item leaves the scene it is
// handed back, hidden and top-level, to the object that owned it before.
class WindowContainer : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(QWindow* window READ containedWindow WRITE setContainedWindow NOTIFY containedWindowChanged)

public:
    explicit WindowContainer(QQuickItem* parent = nullptr);
    ~WindowContainer() override;

    [[nodiscard]] QWindow* containedWindow() const { return m_window; }
    void setContainedWindow(QWindow* window);
    // Where the window lies in the scene's window, in whole pixels (empty while it is not placed).
    [[nodiscard]] QRect nativeGeometry() const { return m_placed; }

signals:
    void containedWindowChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void componentComplete() override;

private:
    void embed();
    void release();
    void follow(QQuickWindow* scene);
    void place();

    QPointer<QWindow> m_window;
    QPointer<QQuickWindow> m_scene;
    QPointer<QObject> m_owner;
    QMetaObject::Connection m_frameWatch;
    QRect m_placed;
};
