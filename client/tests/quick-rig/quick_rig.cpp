/*
 * Prepares the process and each QML engine before Quick Test runs its files. The runner calls in a
 * fixed order: the constructor before the application exists, then applicationAvailable once, then
 * qmlEngineAvailable for each new engine. Settings and type registration thus belong to the whole
 * process, while the objects the tests see by name are made anew per engine.
 */
#include "quick_rig.h"

#include "failing_language.h"
#include "fake_backend.h"
#include "native/native_types.h"
#include "native/qr_image_provider.h"
#include "native_rig.h"
#include "preferences/guide_preferences.h"
#include "preferences/interface_language.h"
#include "preferences/login_preferences.h"
#include "preferences/settings_store.h"
#include "rig_tools.h"
#include "startup/held_keys.h"
#include "support/test_environment.h"

#include <QCoreApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSGRendererInterface>

QuickRig::QuickRig() {
    // Folders, style and graphics API are settled here because Qt reads the style when the
    // controls are first loaded and the API when the first window is set up.
    isolateUserFolders();
    qputenv("QT_QUICK_CONTROLS_STYLE", "Basic");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

void QuickRig::applicationAvailable() {
    QCoreApplication::setOrganizationName(QStringLiteral("Zolte"));
    QCoreApplication::setApplicationName(QStringLiteral("ZolteQuenlo"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.2.32"));
    // The stored choice is Simplified Chinese, the source language: no catalogue is installed until a
    // test asks for one (rig.useCatalogue).
    openSettings()->setValue(QStringLiteral("interface/language"), QStringLiteral("zh-Hans"));
    registerNativeQmlTypes();
    startup::installHeldKeys();
}

void QuickRig::qmlEngineAvailable(QQmlEngine* engine) {
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    // The engine takes ownership of the provider.
    engine->addImageProvider(QStringLiteral("qr"), new QrImageProvider);

    const QString root = isolatedRoot();
    auto* language = new InterfaceLanguage({}, engine);
    const QString guideSettings = root + QStringLiteral("/guide.ini");
    auto* guides = new GuidePreferences(false, guideSettings, engine);
    auto* backend = new FakeBackend(engine, engine);
    auto* login = new LoginPreferences(false, engine, root + QStringLiteral("/login.ini"));
    // Gets the same guide file path as the guide preferences above, so that resetGuides() removes
    // that very file.
    auto* tools = new RigTools(engine, new FailingLanguage(engine), guideSettings, engine);

    QQmlContext* context = engine->rootContext();
    // A context property does not hand its object over to the engine, and it has to be set before
    // the test's components look the name up.
    context->setContextProperty(QStringLiteral("interfaceLanguage"), language);
    context->setContextProperty(QStringLiteral("guidePreferences"), guides);
    context->setContextProperty(QStringLiteral("backend"), backend);
    context->setContextProperty(QStringLiteral("loginPreferences"), login);
    context->setContextProperty(QStringLiteral("rig"), tools);
    context->setContextProperty(QStringLiteral("nativeRig"), new NativeRig(engine));
}
