/*
 * Loads a QML text with the controller behind it, then lets a test look up objects by name and
 * click them with real mouse events. The style and graphics choices must be made before the first
 * scene exists, and the native types registered before a text that imports them is loaded.
 */
#include "support/qml_scene.h"

#include "controller/app_controller.h"
#include "native/native_types.h"
#include "native/qr_image_provider.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>
#include <QtQuickTest/quicktest.h>

namespace {

// Depth first, the item itself before its children, so the first match in that order wins; null
// when the name is nowhere below.
QQuickItem* findItem(QQuickItem* item, const QString& name) {
    if (item->objectName() == name)
        return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = findItem(child, name))
            return found;
    return nullptr;
}

} // namespace

QmlScene::QmlScene(AppController& controller, const QByteArray& qml) {
    m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    // Set before create(), because the bindings of the text look up `backend` while it is being
    // built.
    m_engine.rootContext()->setContextProperty(QStringLiteral("backend"), &controller);
    // The engine takes ownership of the provider, so it is not deleted here.
    m_engine.addImageProvider(QStringLiteral("qr"), new QrImageProvider);
    QQmlComponent component(&m_engine);
    component.setData(qml, QUrl(QStringLiteral("qrc:/test-scene/Scene.qml")));
    m_root.reset(component.create());
    if (!m_root)
        qWarning() << component.errors();
}

void QmlScene::prepareApplication() {
    qputenv("QT_QUICK_CONTROLS_STYLE", "Basic");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

void QmlScene::registerTypes() {
    registerNativeQmlTypes();
}

QQuickWindow* QmlScene::window() const {
    return qobject_cast<QQuickWindow*>(m_root.get());
}

QObject* QmlScene::find(const QString& name) const {
    if (!m_root)
        return nullptr;
    // Walks QObject parents, which misses items that are only attached visually; those are left to
    // findItem.
    if (QObject* object = m_root->findChild<QObject*>(name))
        return object;
    return findItem(window()->contentItem(), name);
}

bool QmlScene::click(const QString& name) const {
    auto* item = qobject_cast<QQuickItem*>(find(name));
    if (!item || !item->isVisible() || !item->isEnabled() || !QQuickTest::qWaitForPolish(window()))
        return false;
    // The centre is converted from item to window coordinates: an unscaled 100 x 40 item placed at
    // (10, 20) is clicked at (60, 40).
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window(), Qt::LeftButton, {}, centre.toPoint());
    return true;
}
