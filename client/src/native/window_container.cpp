/*
 * Lays a native window over the item's area by making it a child of the scene's window, and gives
 * it back when the item or the scene goes. Window, scene and component completion may come in
 * varying order, so each arrival tries to embed, which does nothing until all three are there.
 * From then on frames, resizes and visibility changes correct the place.
 */
#include "native/window_container.h"

#include <QQuickWindow>

WindowContainer::WindowContainer(QQuickItem* parent)
    : QQuickItem(parent) {}

WindowContainer::~WindowContainer() {
    release();
}

void WindowContainer::setContainedWindow(QWindow* window) {
    if (m_window == window)
        return;
    // Must run before m_window changes, since it hands back whatever window m_window names.
    release();
    m_window = window;
    embed();
    emit containedWindowChanged();
}

void WindowContainer::componentComplete() {
    QQuickItem::componentComplete();
    follow(QQuickItem::window());
    embed();
}

void WindowContainer::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange)
        follow(value.window);
    else if (change == ItemVisibleHasChanged)
        place();
}

void WindowContainer::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    place();
}

// A move of any ancestor moves the item in the scene without telling it: every frame checks the place.
void WindowContainer::follow(QQuickWindow* scene) {
    if (scene == m_scene)
        return;
    // Must run while m_scene is still the old scene: a window whose parent is not m_scene is left
    // alone.
    release();
    QObject::disconnect(m_frameWatch);
    m_scene = scene;
    if (scene)
        m_frameWatch = connect(scene, &QQuickWindow::afterAnimating, this, &WindowContainer::place);
    embed();
}

void WindowContainer::embed() {
    QWindow* window = m_window.data();
    QQuickWindow* scene = m_scene.data();
    if (!window || !scene || !isComponentComplete())
        return;
    if (window->parent() != scene) {
        // Read before the reparenting below, which replaces the object parent too; a window
        // already embedded keeps its recorded owner.
        m_owner = static_cast<QObject*>(window)->parent();
        window->setParent(scene);
    }
    m_placed = {};
    place();
}

void WindowContainer::release() {
    m_placed = {};
    QWindow* window = m_window.data();
    if (!window || !m_scene || window->parent() != m_scene.data())
        return;
    window->hide();
    window->setParent(nullptr);
    // If the former owner has been destroyed, m_owner is null and the window stays without a
    // parent.
    static_cast<QObject*>(window)->setParent(m_owner);
}

void WindowContainer::place() {
    QWindow* window = m_window.data();
    if (!window || !m_scene || window->parent() != m_scene.data())
        return;
    const QPointF topLeft = mapToScene(QPointF(0, 0));
    const QRect wanted(qRound(topLeft.x()), qRound(topLeft.y()), qRound(width()), qRound(height()));
    if (!isVisible() || wanted.width() < 1 || wanted.height() < 1) {
        m_placed = {};
        if (window->isVisible())
            window->hide();
        return;
    }
    // An unchanged place costs no native call per frame, yet a window hidden from elsewhere is
    // shown again.
    if (wanted != m_placed || !window->isVisible()) {
        m_placed = wanted;
        window->setGeometry(wanted);
        window->show();
    }
}
