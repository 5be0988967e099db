#include "startup/client_startup.h"

#include "controller/app_controller.h"
#include "media_exit.h"
#include "media_service.h"
#include "native/native_types.h"
#include "native/qr_image_provider.h"
#include "preferences/guide_preferences.h"
#include "preferences/interface_language.h"
#include "preferences/login_preferences.h"
#include "startup/after_first_frame.h"
#include "startup/diagnostic_log.h"
#include "startup/held_keys.h"
#include "startup/instance_exit.h"
#include "startup/item_map_hook.h"
#include "startup/parallel_warm_up.h"
#include "startup/promotion_handoff.h"
#include "startup/promotion_server.h"
#include "startup/start_arguments.h"
#include "system_camera.h"
#include "zolte/platform/instance_marker.h"
#include "zolte/platform/named_mutex.h"
#include "zolte/platform/process_start.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QScreen>
#include <QStandardPaths>
#include <array>
#include <memory>
#include <optional>

namespace startup {
namespace {

constexpr const char* kInstallerMutex = "Global\\ZolteDesktop2026Setup";
constexpr const char* kInstanceMutex = "Local\\ZolteDesktopQuenloInstance";
constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 800;

// Cleared so that the helper programs started later inherit none of a developer's or another program's
// Qt set-up, and so that this process always opens its window on the system's own platform.
constexpr std::array<const char*, 7> kClearedVariables = {
    "QT_PLUGIN_PATH",  "QT_QPA_PLATFORM_PLUGIN_PATH", "QML_IMPORT_PATH",   "QML2_IMPORT_PATH",
    "QT_QPA_PLATFORM", "QT_QPA_PLATFORMTHEME",        "QT_STYLE_OVERRIDE",
};

// The controller takes every promotion link through this one call.
void deliverPromotionLink(AppController& controller, const QString& link) {
    controller.acceptPromotionUrl(link);
}

class ClientStartup {
public:
    ClientStartup(int& argc, char** argv, const ClientStartupSetup& setup)
        : m_argc(argc)
        , m_argv(argv)
        , m_setup(setup) {}

    int run();

private:
    // The stages, in order.
    [[nodiscard]] std::optional<int> checkStart();
    [[nodiscard]] bool waitForAnExitingInstance();
    [[nodiscard]] int handOver(const QString& dataFolder);
    void buildFirstInstance(const QString& dataFolder);
    [[nodiscard]] int runWindow();
    // Before any Qt object exists.
    static void selectSoftwareRenderer();
    [[nodiscard]] static bool installerRunning();
    static void clearQtEnvironment();
    // The application and what the first instance builds on it, in order.
    void createApplication();
    static void loadFonts();
    [[nodiscard]] QString localDataFolder() const;
    void startDiagnosticLog(const QString& dataFolder);
    void createServices();
    void listenForLinks(const QString& dataFolder);
    void announceExit();
    void armSystemCamera();
    void startUnseenWork();
    void createEngine();
    [[nodiscard]] QQuickWindow* loadRootWindow();
    void fitToScreen(QQuickWindow& window);

    int& m_argc;
    char** m_argv;
    const ClientStartupSetup& m_setup;
    bool m_laterInstance = false;
    QString m_link;

    // Made in this order, destroyed in the reverse one.
    std::unique_ptr<zolte::platform::InstanceMarker> m_instance;
    std::unique_ptr<QApplication> m_application;
    std::unique_ptr<ParallelWarmUp> m_warmUp;
    std::unique_ptr<InterfaceLanguage> m_language;
    std::unique_ptr<AppController> m_controller;
    std::unique_ptr<PromotionLinkServer> m_linkServer;
    std::unique_ptr<GuidePreferences> m_guides;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
};

int ClientStartup::run() {
    if (const std::optional<int> refused = checkStart())
        return *refused;
    zolte::platform::restrictLibrarySearch();
    clearQtEnvironment();
    createApplication();
    loadFonts();
    const QString dataFolder = localDataFolder();
    if (m_laterInstance)
        return handOver(dataFolder);
    buildFirstInstance(dataFolder);
    return runWindow();
}

// Whether this process may go on: nothing while the installer runs, nothing with a bad argument, and
// nothing for a later instance that has no link to hand over.
std::optional<int> ClientStartup::checkStart() {
    selectSoftwareRenderer();
    if (installerRunning()) {
        zolte::platform::showOwnerlessNotice("Zolte", "Zolte 正在安装或更新，请完成后再打开。");
        return kExitInstalling;
    }
    m_instance = std::make_unique<zolte::platform::InstanceMarker>(kInstanceMutex);
    m_laterInstance = m_instance->alreadyExisted();
    const StartArguments arguments = readStartArguments(m_argc, m_argv);
    if (!arguments.valid)
        return kExitUsage;
    m_link = arguments.link;
    if (m_laterInstance && !waitForAnExitingInstance())
        return kExitStillExiting;
    if (m_laterInstance && m_link.isEmpty())
        return kExitNormal;
    if (!m_laterInstance)
        instance_exit::hold();
    return std::nullopt;
}

// An instance that is exiting would never serve this start: it is waited for, and this process then
// starts as the first instance. False when it outlasted its own limit, after saying so.
bool ClientStartup::waitForAnExitingInstance() {
    switch (instance_exit::waitForExit(m_instance, kInstanceMutex)) {
    case instance_exit::Outcome::Running:
        return true;
    case instance_exit::Outcome::Gone:
        m_laterInstance = false;
        return true;
    case instance_exit::Outcome::Outlasted:
        break;
    }
    m_instance->close();
    zolte::platform::showOwnerlessNotice("Zolte", "Zolte 正在退出，请稍后再打开。");
    return false;
}

int ClientStartup::handOver(const QString& dataFolder) {
    const int code = handOverPromotionLink(promotionServerName(dataFolder), m_link);
    m_instance->close();
    return code;
}

void ClientStartup::buildFirstInstance(const QString& dataFolder) {
    startDiagnosticLog(dataFolder);
    registerNativeQmlTypes();
    createServices();
    listenForLinks(dataFolder);
    if (!m_link.isEmpty())
        deliverPromotionLink(*m_controller, m_link);
    announceExit();
    armSystemCamera();
    m_guides = std::make_unique<GuidePreferences>(false, QString());
    createEngine();
    QObject::connect(m_controller.get(), &AppController::exitReady, m_application.get(),
                     &QCoreApplication::quit);
    if (m_setup.built)
        m_setup.built({m_application.get(), m_language.get(), m_controller.get(), m_linkServer.get(),
                       m_guides.get(), m_engine.get()});
}

int ClientStartup::runWindow() {
    QQuickWindow* window = loadRootWindow();
    if (!window)
        return kExitNoWindow;
    m_linkServer->setWindow(window);
    fitToScreen(*window);
    runAfterFirstFrame(*window, [this] { startUnseenWork(); });
    startItemMapHook(*window);
    return QApplication::exec();
}

void ClientStartup::selectSoftwareRenderer() {
    qputenv("QSG_SOFTWARE_RENDERER_FORCE_PARTIAL_UPDATES", "0");
    QQuickWindow::setSceneGraphBackend(QStringLiteral("software"));
}

// An installer that runs elevated may hold a mutex this user cannot open: that counts as running too.
bool ClientStartup::installerRunning() {
    return zolte::platform::NamedMutex::exists(kInstallerMutex);
}

void ClientStartup::clearQtEnvironment() {
    for (const char* name : kClearedVariables)
        qunsetenv(name);
}

void ClientStartup::createApplication() {
    m_application = std::make_unique<QApplication>(m_argc, m_argv);
    installHeldKeys();
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QCoreApplication::setApplicationName(QStringLiteral("ZolteQuenlo"));
    QCoreApplication::setOrganizationName(QStringLiteral("Zolte"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.2.32"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/zolte.ico")));
}

// The interface's typeface comes with Windows; where it is missing the system's fallback takes over.
void ClientStartup::loadFonts() {
    const QString windows = qEnvironmentVariable("WINDIR", QStringLiteral("C:/Windows"));
    for (const char* file : {"msyh.ttc", "msyhbd.ttc"}) {
        const QString path = windows + QStringLiteral("/Fonts/") + QLatin1String(file);
        if (QFile::exists(path))
            QFontDatabase::addApplicationFont(path);
    }
    QFont font(QStringLiteral("Microsoft YaHei UI"));
    font.setPixelSize(14);
    QApplication::setFont(font);
}

QString ClientStartup::localDataFolder() const {
    if (!m_setup.dataFolder.isEmpty())
        return m_setup.dataFolder;
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

void ClientStartup::startDiagnosticLog(const QString& dataFolder) {
    QDir().mkpath(dataFolder);
    installDiagnosticLog(dataFolder);
}

void ClientStartup::createServices() {
    m_language = std::make_unique<InterfaceLanguage>(QString());
    m_warmUp = std::make_unique<ParallelWarmUp>(
        QStringList{QApplication::font().family(), interfaceFontFamily(m_language->activeCode())});
    // Its first request sets up TLS and may store the installation's id: it waits for the first frame.
    AppControllerSetup controllerSetup;
    controllerSetup.holdRequests = true;
    m_controller = std::make_unique<AppController>(std::move(controllerSetup), nullptr);
}

// Without the server the client runs on, saying so in its log; later instances then cannot hand links
// over.
void ClientStartup::listenForLinks(const QString& dataFolder) {
    AppController* controller = m_controller.get();
    m_linkServer = std::make_unique<PromotionLinkServer>(
        [controller](const QString& link) { deliverPromotionLink(*controller, link); });
    const QString name = promotionServerName(dataFolder);
    if (name.isEmpty())
        qWarning("promotion hand-off server: no folder of local sockets is this user's alone");
    else if (!m_linkServer->listen(name))
        qWarning("promotion hand-off server: cannot listen at %s: %s", qPrintable(name),
                 qPrintable(m_linkServer->errorString()));
}

// The event loop's end tells later starts to wait for this instance: its media stop, first of all, may
// take what an exit by the display's loss is given (an exit of that kind announces itself).
void ClientStartup::announceExit() {
    QObject::connect(
        m_application.get(), &QCoreApplication::aboutToQuit, m_application.get(),
        [] { instance_exit::announce(media_exit::stopLimit(1)); }, Qt::DirectConnection);
}

// Armed now; the camera server itself starts once the window shows its first frame.
void ClientStartup::armSystemCamera() {
    MediaServiceInterface* media = m_controller->mediaService();
    if (auto* service = qobject_cast<MediaService*>(media)) {
        service->systemCamera().holdStart();
        service->systemCamera().setEnabled(true);
    }
    QObject::connect(m_application.get(), &QCoreApplication::aboutToQuit, media,
                     &MediaServiceInterface::shutdown, Qt::DirectConnection);
}

// What the window does not wait for: the controller's first requests and the camera server.
void ClientStartup::startUnseenWork() {
    m_controller->releaseRequests();
    if (auto* service = qobject_cast<MediaService*>(m_controller->mediaService()))
        service->systemCamera().releaseStart();
}

void ClientStartup::createEngine() {
    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlContext* context = m_engine->rootContext();
    context->setContextProperty(QStringLiteral("interfaceLanguage"), m_language.get());
    context->setContextProperty(QStringLiteral("guidePreferences"), m_guides.get());
    context->setContextProperty(QStringLiteral("backend"), m_controller.get());
    context->setContextProperty(QStringLiteral("loginPreferences"), m_controller->loginPreferences());
    m_engine->addImageProvider(QStringLiteral("qr"), new QrImageProvider);
}

// By module and type name, as a one-line document that imports the module: loaded by its resource URL
// instead, the file would not see its own module (Qt 6.4 has no loadFromModule).
QQuickWindow* ClientStartup::loadRootWindow() {
    m_engine->loadData(
        QStringLiteral("import %1\n%2 {}\n").arg(m_setup.rootModule, m_setup.rootType).toUtf8());
    const QList<QObject*> roots = m_engine->rootObjects();
    return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.first());
}

void ClientStartup::fitToScreen(QQuickWindow& window) {
    const QRect available = window.screen()->availableGeometry();
    window.setWidth(qMin(kWindowWidth, available.width()));
    window.setHeight(qMin(kWindowHeight, available.height()));
}

} // namespace

int runZolteClient(int& argc, char** argv, const ClientStartupSetup& setup) {
    return ClientStartup(argc, argv, setup).run();
}

} // namespace startup
