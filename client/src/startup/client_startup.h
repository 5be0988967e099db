#pragma once

#include <QString>
#include <functional>

class AppController;
class GuidePreferences;
class InterfaceLanguage;
class QApplication;
class QQmlApplicationEngine;

namespace startup {

class PromotionLinkServer;

// The objects a run of the client owns, in the order they are made; they go in the reverse order.
struct ClientObjects {
    QApplication* application = nullptr;
    InterfaceLanguage* language = nullptr;
    AppController* controller = nullptr;
    PromotionLinkServer* linkServer = nullptr;
    GuidePreferences* guides = nullptr;
    QQmlApplicationEngine* engine = nullptr;
};

// What the program's start-up is built from. The program takes the defaults; tests load a root
// component of their own into a data folder of their own and watch the objects.
struct ClientStartupSetup {
    // The root component: a type of a QML module on the engine's import path (qrc:/qt/qml).
    QString rootModule{QStringLiteral("Zolte")};
    QString rootType{QStringLiteral("Main")};
    QString dataFolder; // empty: the application's writable local data folder
    // Called once every object is made, just before the root component loads.
    std::function<void(const ClientObjects&)> built;
};

// The whole life of ZolteClient: decides whether this process may run (installer, arguments, another
// instance; one that is exiting is waited for), hands a promotion link to a running instance, or builds the
// application, the diagnostic log, the services, the controller and the QML engine, runs the event loop and
// tears everything down in reverse order. Returns the exit code (start_arguments.h, or the event loop's).
[[nodiscard]] int runZolteClient(int& argc, char** argv, const ClientStartupSetup& setup = {});

} // namespace startup
