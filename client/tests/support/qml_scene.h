#pragma once

#include <QByteArray>
#include <QQmlEngine>
#include <QString>
#include <QUrl>
#include <memory>

class QObject;
class QQuickItem;
class QQuickWindow;

// A QML scene of the module Zolte over one controller, in a window of its own, for tests that drive the
// interface against the real controller:
//
//   QmlScene scene(controller, "import QtQuick\nimport Zolte\nWindow { ... BillingPage {} }");
//   scene.click("purchaseContinueButton");
//
// The engine gets the controller as `backend` and the module's import path.
class QmlScene {
public:
    // Before the application exists (a test's initMain): the Basic style and the software scene graph,
    // as the program runs.
    static void prepareApplication();
    // Once the application exists: the types of Zolte.Native the interface uses.
    static void registerTypes();

    QmlScene(QObject* backend, const QByteArray& qml,
             const QUrl& url = QUrl(QStringLiteral("qrc:/tests/Scene.qml")));
    ~QmlScene();

    [[nodiscard]] QQuickWindow* window() const;
    // An object by name: among the window's objects, else among the items it shows (popups and
    // repeated rows are only in the visual tree).
    [[nodiscard]] QObject* find(const QString& name) const;
    // A left click in the middle of the named item once the layouts have placed it; false when the item
    // is missing, hidden or disabled.
    [[nodiscard]] bool click(const QString& name) const;
    [[nodiscard]] static QQuickItem* findItem(QQuickItem* item, const QString& name);

private:
    QQmlEngine m_engine;
    std::unique_ptr<QObject> m_root;
};
