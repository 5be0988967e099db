// The baseline of the start-up benchmark: the smallest Qt Quick window drawn the way the client draws
// (software scene graph, a widgets application object), at the client's window size. With
// --quit-after-first-frame it ends once its first frame is shown, for whole-process timings.
#include <QApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

int main(int argc, char* argv[]) {
    QQuickWindow::setSceneGraphBackend(QStringLiteral("software"));
    QApplication application(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(
        QByteArrayLiteral("import QtQuick\n"
                          "Window {\n"
                          "    width: 1280; height: 800; visible: true; color: \"#F4F7FC\"\n"
                          "    Text { anchors.centerIn: parent; text: \"Zolte\"; font.pixelSize: 19 }\n"
                          "}\n"));
    if (engine.rootObjects().isEmpty())
        return 2;
    if (QApplication::arguments().contains(QStringLiteral("--quit-after-first-frame")))
        QObject::connect(qobject_cast<QQuickWindow*>(engine.rootObjects().first()),
                         &QQuickWindow::frameSwapped, &application, &QCoreApplication::quit,
                         Qt::QueuedConnection);
    return QApplication::exec();
}
