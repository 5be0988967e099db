#pragma once

// The interface of the module Zolte over one controller, in a window of its own: a QML text whose root is
// a Window, with the controller as `backend` and the `qr` image provider.

#include <QByteArray>
#include <QQmlEngine>
#include <QString>
#include <memory>

class AppController;
class QQuickItem;
class QQuickWindow;

class QmlScene {
public:
    QmlScene(AppController& controller, const QByteArray& qml);

    // For the test class's initMain: the Basic style and the software scene graph, as the client runs.
    static void prepareApplication();
    // For initTestCase: the module Zolte.Native.
    static void registerTypes();

    [[nodiscard]] QQuickWindow* window() const;
    // An object by name: among the window's objects, else among the items it shows (popups and repeated
    // rows are only in the visual tree).
    [[nodiscard]] QObject* find(const QString& name) const;
    // A left click in the middle of the named item, once the layouts have placed it.
    [[nodiscard]] bool click(const QString& name) const;

private:
    QQmlEngine m_engine;
    std::unique_ptr<QObject> m_root;
};
