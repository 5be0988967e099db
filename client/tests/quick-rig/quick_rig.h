#pragma once

#include <QObject>

class QQmlEngine;

// The setup of every Quick Test program of the client (QUICK_TEST_MAIN_WITH_SETUP): an offscreen
// 1920x1080 screen, the software scene graph, the Basic style, private user folders, and per engine the
// context properties the program's main gives (`interfaceLanguage`, `guidePreferences`, `backend`,
// `loginPreferences`), the Zolte.Native types, the `qr` image provider and the test helper `rig`.
class QuickRig : public QObject {
    Q_OBJECT

public:
    QuickRig();

public slots:
    void applicationAvailable();
    void qmlEngineAvailable(QQmlEngine* engine);
};
