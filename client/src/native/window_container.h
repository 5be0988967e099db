#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>
#include <QRect>
#include <QWindow>

// Hosts a native window inside the scene: the window becomes a child of the scene's window, lies over the
// item's area and is shown only while the item is visible and has a positive size. Qt Quick of this Qt
// has no such type; the QML name is imported qualified, so a later Qt's own type is never taken instead.
// The window stays owned by whoever owned it before (its QObject parent is kept); only its place among
// the native windows changes. It is handed back as a hidden top-level window when the item leaves the
// scene, so it never outlives the scene's window as a child of it.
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
    QMetaObject::Connection m_frameWatch;
    QRect m_placed;
};
