#include "support/qml_scene.h"

#include "native/native_types.h"

#include <QDebug>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>
#include <QtQuickTest/quicktest.h>

void QmlScene::prepareApplication() {
    qputenv("QT_QUICK_CONTROLS_STYLE", "Basic");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

void QmlScene::registerTypes() {
    registerNativeQmlTypes();
}

QmlScene::QmlScene(QObject* backend, const QByteArray& qml, const QUrl& url) {
    m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    m_engine.rootContext()->setContextProperty(QStringLiteral("backend"), backend);
    QQmlComponent component(&m_engine);
    component.setData(qml, url);
    m_root.reset(component.create());
    if (!m_root)
        qWarning() << component.errors();
}

QmlScene::~QmlScene() = default;

QQuickWindow* QmlScene::window() const {
    return qobject_cast<QQuickWindow*>(m_root.get());
}

QObject* QmlScene::find(const QString& name) const {
    if (!m_root)
        return nullptr;
    if (QObject* object = m_root->findChild<QObject*>(name))
        return object;
    return findItem(window()->contentItem(), name);
}

bool QmlScene::click(const QString& name) const {
    auto* item = qobject_cast<QQuickItem*>(find(name));
    if (!item || !item->isVisible() || !item->isEnabled() || !QQuickTest::qWaitForPolish(window()))
        return false;
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window(), Qt::LeftButton, {}, centre.toPoint());
    return true;
}

QQuickItem* QmlScene::findItem(QQuickItem* item, const QString& name) {
    if (item->objectName() == name)
        return item;
    const QList<QQuickItem*> children = item->childItems();
    for (QQuickItem* child : children) {
        if (QQuickItem* found = findItem(child, name))
            return found;
    }
    return nullptr;
}
