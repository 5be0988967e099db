/*
 * Gives QML tests their helpers: searches through the item tree for faulty texts and layouts,
 * window pictures, switches of language, settings files that cannot be written, caught links and
 * local servers. The search methods turn a window or item into its root item and pass that to a
 * free function, which returns one line per finding. Methods that change something shared, such as
 * the root context, translators, URL handlers or settings files, keep what they need to put it
 * back. Language switches therefore go through useCatalogue, which first undoes an earlier switch.
 */
#include "rig_tools.h"

#include "fit_faults.h"
#include "focus_pictures.h"
#include "layout_snapshot.h"
#include "preferences/interface_language.h"
#include "preferences/settings_store.h"
#include "scroll_faults.h"
#include "startup/parallel_warm_up.h"
#include "strike_faults.h"
#include "support/test_environment.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQuickTest/quicktest.h>
#include <algorithm>

#ifdef ZOLTE_RIG_LOCAL_SERVICE
#include "support/local_service.h"
#endif

namespace {

bool isAsianScript(char32_t c) {
    // Half-width katakana, from U+FF61 on, lie outside these ranges.
    return (c >= 0x3000 && c <= 0x30FF)    // CJK punctuation, kana
           || (c >= 0x3130 && c <= 0x318F) // Hangul compatibility jamo
           || (c >= 0x3400 && c <= 0x4DBF) // CJK extension A
           || (c >= 0x4E00 && c <= 0x9FFF) // CJK unified ideographs
           || (c >= 0xAC00 && c <= 0xD7AF) // Hangul syllables
           || (c >= 0xF900 && c <= 0xFAFF) // CJK compatibility ideographs
           || (c >= 0xFF01 && c <= 0xFF60  // full-width forms, but not a drawn sign such as the slots' "＋"
               && QChar::category(c) != QChar::Symbol_Math);
}

bool untranslated(QString text, const QStringList& allowed) {
    // Fragments go in list order, wherever they occur. One that contains another has to stand
    // before it, or it no longer matches once the shorter one is gone. `text` is a copy, so the
    // caller still reports the whole string.
    for (const QString& fragment : allowed)
        text.remove(fragment);
    const auto points = text.toUcs4();
    return std::any_of(points.cbegin(), points.cend(), isAsianScript);
}

void collectTexts(const QQuickItem* item, const QStringList& allowed, QStringList& found) {
    if (!item->isVisible() || qFuzzyIsNull(item->opacity()))
        return;
    for (const char* property : {"text", "placeholderText"}) {
        const QVariant value = item->property(property);
        // An item without the property gives an invalid value, which this type check passes over.
        if (value.typeId() == QMetaType::QString && untranslated(value.toString(), allowed)) {
            const QString name = item->objectName().isEmpty()
                                     ? QString::fromLatin1(item->metaObject()->className())
                                     : item->objectName();
            found.append(name + QStringLiteral(": ") + value.toString());
        }
    }
    for (const QQuickItem* child : item->childItems())
        collectTexts(child, allowed, found);
}

bool scrolls(const QQuickItem* clipper, Qt::Orientation orientation) {
    // A clip right inside a Flickable's content item ends what the view shows of its content: it is the
    // view's own edge (a WholeLinesView ends its content so at rest).
    const QQuickItem* content = clipper->parentItem();
    // Asks the Flickable in the clip's place. The call goes one level deep, since a Flickable
    // itself does not take this branch.
    if (content && content->parentItem() && content->parentItem()->inherits("QQuickFlickable") &&
        !clipper->inherits("QQuickFlickable"))
        return scrolls(content->parentItem(), orientation);
    // A Flickable or a ScrollView: both tell the size of what they scroll.
    if (!clipper->inherits("QQuickFlickable") && !clipper->inherits("QQuickScrollView"))
        return false;
    // A view 400 high with content 900 high scrolls; with content of 400 or less it does not, and
    // has to hold its texts whole like a plain clipper.
    return orientation == Qt::Vertical ? clipper->property("contentHeight").toReal() > clipper->height()
                                       : clipper->property("contentWidth").toReal() > clipper->width();
}

// Why `text` (a visible Text) is not shown whole, or an empty string.
QString cutReason(const QQuickItem* text, const QStringList& elidable) {
    const QQuickItem* parent = text->parentItem();
    // Entries are prefixes of object names: "slot" lets both "slotName" and "slot3" elide.
    const auto named = [&elidable](const QQuickItem* item) {
        return item && !item->objectName().isEmpty() &&
               std::any_of(elidable.cbegin(), elidable.cend(),
                           [item](const QString& prefix) { return item->objectName().startsWith(prefix); });
    };
    // A name on the text or its direct parent excuses eliding alone; the text is still checked for
    // clipping below.
    const bool mayElide = named(text) || named(parent);
    if (text->property("truncated").toBool() && !mayElide)
        return QStringLiteral("truncated");
    // Half a pixel of antialiasing past an edge is no cut.
    constexpr qreal slack = 1.0;
    const QRectF painted = text->boundingRect();
    if (painted.isEmpty())
        return {};
    // The part of the text still shown, in scene coordinates: a scrolling view shows the part inside it
    // (the rest is a scroll away), every other clipper must hold all of it.
    QRectF shown = text->mapRectToScene(painted);
    // Starts at the text, which may clip itself, and works outwards to the window.
    for (const QQuickItem* clipper = text; clipper; clipper = clipper->parentItem()) {
        // The item without a parent is taken as the window's content item, and the window's size
        // as its edge. The text has to be in a window for this.
        const bool windowEdge = !clipper->parentItem();
        if (!clipper->clip() && !windowEdge)
            continue;
        const QRectF area = windowEdge ? QRectF(0, 0, text->window()->width(), text->window()->height())
                                       : clipper->mapRectToScene(clipper->clipRect());
        if (!shown.intersects(area))
            return {}; // scrolled or paged away: not shown at all
        // Each direction is judged alone: a list that scrolls up and down can still cut a text at
        // its sides. With an edge at 200, a text reaching 201 passes and one reaching 201.5 is
        // cut.
        const bool cutAcross = !scrolls(clipper, Qt::Horizontal) &&
                               (shown.left() < area.left() - slack || shown.right() > area.right() + slack);
        const bool cutAlong = !scrolls(clipper, Qt::Vertical) &&
                              (shown.top() < area.top() - slack || shown.bottom() > area.bottom() + slack);
        if (cutAcross || cutAlong)
            return QStringLiteral("clipped by ") +
                   (windowEdge ? QStringLiteral("the window") : nameOf(clipper));
        // Outer clippers judge just what the inner ones left. A text from 380 to 420 in a
        // scrolling view that ends at 400 goes on as 380 to 400, so a window edge at 400 does not
        // count as a cut.
        shown = shown.intersected(area);
    }
    return {};
}

void collectCutTexts(const QQuickItem* item, const QStringList& elidable, QStringList& found) {
    // Hidden or fully transparent items are left out together with all their children.
    if (!item->isVisible() || qFuzzyIsNull(item->opacity()))
        return;
    if (item->inherits("QQuickText") && !item->property("text").toString().isEmpty()) {
        const QString reason = cutReason(item, elidable);
        if (!reason.isEmpty())
            found.append(nameOf(item) + QLatin1Char(' ') + typeName(item) + QStringLiteral(" \"") +
                         item->property("text").toString() + QStringLiteral("\" ") + reason);
    }
    for (const QQuickItem* child : item->childItems())
        collectCutTexts(child, elidable, found);
}

// Knows two files; another name gives an empty path, which setSettingsWritable answers with false.
QString settingsFilePath(const QString& which) {
    if (which == QLatin1String("login"))
        return isolatedRoot() + QStringLiteral("/login.ini");
    if (which == QLatin1String("client"))
        return openSettings()->fileName();
    return {};
}

// The item `root` names: itself, or a window's content item.
QQuickItem* rootItem(QObject* root) {
    if (auto* window = qobject_cast<QQuickWindow*>(root))
        return window->contentItem();
    return qobject_cast<QQuickItem*>(root);
}

QQuickWindow* windowOf(QObject* object) {
    // A null object fails both casts and gives null, as does an item that is in no window.
    if (auto* window = qobject_cast<QQuickWindow*>(object))
        return window;
    if (auto* item = qobject_cast<QQuickItem*>(object))
        return item->window();
    return nullptr;
}

} // namespace

RigTools::RigTools(QQmlEngine* engine, QObject* failingLanguage, QString guideSettingsPath, QObject* parent)
    : QObject(parent)
    , m_engine(engine)
    , m_failingLanguage(failingLanguage)
    , m_guideSettingsPath(std::move(guideSettingsPath)) {
    // Links opened through QDesktopServices arrive in openUrl() instead of a browser. The handler
    // is found by its name as a string, so renaming the method breaks this without a compile
    // error. There is one handler per scheme in the process, and the destructor takes them out
    // again.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "openUrl");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "openUrl");
}

RigTools::~RigTools() {
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    if (m_englishInstalled)
        QCoreApplication::removeTranslator(&m_english);
}

void RigTools::useCatalogue(const QString& code) {
    // Undoes useLanguage first. The stored object goes back into the context before its
    // replacement is deleted, so no binding is left looking at a deleted object.
    if (m_replacedLanguage) {
        m_engine->rootContext()->setContextProperty(QStringLiteral("interfaceLanguage"), m_storedLanguage);
        delete m_replacedLanguage;
        m_replacedLanguage = nullptr;
    }
    // Any code but "en" means no catalogue here, which leaves the source texts.
    const bool english = code == QLatin1String("en");
    if (english && !m_englishInstalled) {
        if (!m_english.load(QStringLiteral(":/i18n/zolte_en.qm")))
            qFatal("quick rig: the English catalogue is missing");
        // Remembers whether the translator is in place, so that a second call for "en" neither
        // loads nor installs it again.
        m_englishInstalled = QCoreApplication::installTranslator(&m_english);
    } else if (!english && m_englishInstalled) {
        QCoreApplication::removeTranslator(&m_english);
        m_englishInstalled = false;
    }
    // Makes the engine evaluate its bindings again, without which texts on show would keep the old
    // language.
    m_engine->retranslate();
}

QString RigTools::startUpFontFamily(const QString& code) const {
    return startup::interfaceFontFamily(code);
}

void RigTools::useLanguage(const QString& code) {
    // Starts from the source language, which removes both the English translator and an earlier
    // replacement. This is also what makes the property read below the stored object rather than a
    // replacement.
    useCatalogue(QStringLiteral("zh-Hans"));
    if (code == QLatin1String("zh-Hans"))
        return;
    QQmlContext* context = m_engine->rootContext();
    if (!m_storedLanguage)
        m_storedLanguage = context->contextProperty(QStringLiteral("interfaceLanguage")).value<QObject*>();
    auto* language = new InterfaceLanguage(code, this);
    // A language that did not become active ends the run, as the tests after it would be checking
    // the wrong texts.
    if (language->activeCode() != code)
        qFatal("quick rig: no catalogue for %s", qPrintable(code));
    m_replacedLanguage = language;
    // Set before retranslating, so that the bindings evaluated again already see the new object.
    context->setContextProperty(QStringLiteral("interfaceLanguage"), language);
    m_engine->retranslate();
}

QStringList RigTools::cutTexts(QObject* root, const QStringList& elidable) const {
    QStringList found;
    const QQuickItem* item = rootItem(root);
    // An object that is neither a window nor an item gives an empty list, the same as no faults.
    if (item)
        collectCutTexts(item, elidable, found);
    return found;
}

QStringList RigTools::layoutFaults(QObject* root) const {
    // The leading :: picks the free function. Without it the method would call itself, since an
    // item is a QObject too. The same holds for the wrappers below.
    return ::layoutFaults(rootItem(root));
}

QStringList RigTools::unstruckTexts(QObject* root) const {
    return ::unstruckTexts(rootItem(root));
}

QStringList RigTools::linesCutByScrolling(QObject* root) const {
    return ::linesCutByScrolling(rootItem(root));
}

QStringList RigTools::labelFaults(QObject* root) const {
    return ::labelFaults(rootItem(root));
}

QStringList RigTools::underScrollBars(QObject* root) const {
    return ::underScrollBars(rootItem(root));
}

QStringList RigTools::blankStripsInScrolling(QObject* root) const {
    return ::blankStripsInScrolling(rootItem(root));
}

QStringList RigTools::undrawnInScrollingRooms(QObject* root) const {
    QQuickWindow* window = windowOf(root);
    // A missing window is itself a finding, so a test that expects an empty list fails instead of
    // passing with nothing drawn.
    if (!window)
        return {QStringLiteral("(no window to draw)")};
    return ::undrawnInScrollingRooms(rootItem(root), window->grabWindow());
}

QList<QObject*> RigTools::scrollingViews(QObject* root) const {
    QList<QObject*> views;
    for (QQuickItem* view : ::scrollingViews(rootItem(root)))
        views.append(view);
    return views;
}

QStringList RigTools::layoutSnapshot(QObject* root) const {
    return ::layoutSnapshot(rootItem(root));
}

QStringList RigTools::layoutDifferences(const QStringList& fresh, const QStringList& now) const {
    return ::layoutDifferences(fresh, now);
}

QStringList RigTools::untranslatedTexts(QObject* root, const QStringList& allowed) const {
    QStringList found;
    const QQuickItem* item = rootItem(root);
    if (item)
        collectTexts(item, allowed, found);
    return found;
}

QImage RigTools::grabWindow(QObject* window) const {
    QQuickWindow* quickWindow = windowOf(window);
    // A null picture when there is no window; changedAround() then counts 0.
    return quickWindow ? quickWindow->grabWindow() : QImage();
}

int RigTools::changedAround(const QImage& one, const QImage& other, const QRectF& box) const {
    // The band runs from 3 pixels within the edge to 6 beyond it. A channel going from 100 to 164
    // counts, one going to 163 does not.
    return clearlyChangedAround(one, other, box, 3, 6, 64);
}

QString RigTools::jpegDataUrl(int width, int height) const {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    QByteArray jpeg;
    // The buffer writes straight into `jpeg`, so the picture needs no file.
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 88);
    return QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(jpeg.toBase64());
}

QString RigTools::saveScreenshot(QObject* window, const QString& name) const {
    QQuickWindow* quickWindow = windowOf(window);
    if (!quickWindow)
        return {};
    const QString folder = qEnvironmentVariable("ZOLTE_SCREENSHOT_DIR", QDir::tempPath());
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    // A Canvas paints on the frame after it was asked to: one frame first, so every canvas is painted.
    quickWindow->grabWindow();
    // Lets what the first frame queued be handled before the second grab, which is the one saved.
    QCoreApplication::processEvents();
    const QImage image = quickWindow->grabWindow();
    return !image.isNull() && image.save(path) ? path : QString();
}

bool RigTools::waitForPolish(QObject* window) const {
    const QQuickWindow* quickWindow = windowOf(window);
    // False both when there is no window and when the wait runs out of time.
    return quickWindow && QQuickTest::qWaitForPolish(quickWindow);
}

QObject* RigTools::createInContext(QQmlComponent* component, const QVariantMap& contextProperties) {
    // The new context sits inside the one the component was declared in, so its names still
    // resolve, and the given properties hide outer ones of the same name.
    QQmlContext* outer =
        component->creationContext() ? component->creationContext() : m_engine->rootContext();
    auto* context = new QQmlContext(outer);
    for (auto it = contextProperties.cbegin(); it != contextProperties.cend(); ++it)
        context->setContextProperty(it.key(), it.value());
    QObject* object = component->create(context);
    if (!object) {
        qWarning() << "quick rig:" << component->errors();
        // The context has no QObject parent yet, so on failure it has to be deleted here.
        delete context;
        return nullptr;
    }
    // From here the context lives as long as the object whose bindings need it.
    context->setParent(object);
    // The garbage collector may delete the object once no script refers to it, so a test has to
    // hold on to it.
    QQmlEngine::setObjectOwnership(object, QQmlEngine::JavaScriptOwnership);
    return object;
}

// Mode bits do not stop the superuser the tests may run as: a folder takes the file's place instead,
// which QSettings can neither read nor replace. The file waits beside it.
bool RigTools::setSettingsWritable(const QString& which, bool writable) {
    const QString path = settingsFilePath(which);
    if (path.isEmpty())
        return false;
    const QString aside = path + QStringLiteral(".rig-aside");
    if (!writable) {
        // Already blocked. Going on would delete the file waiting aside, which is the real one.
        if (QFileInfo(path).isDir())
            return true;
        // QFile::rename does not replace an existing file, so a leftover from before has to go
        // first.
        QFile::remove(aside);
        // A settings file that does not exist yet is no failure: nothing is set aside, and
        // unblocking later leaves no file either.
        if (QFile::exists(path) && !QFile::rename(path, aside))
            return false;
        return QDir().mkpath(path);
    }
    if (!QFileInfo(path).isDir())
        return true;
    // The folder has to be gone before the file can take its name back; whatever was put into it
    // is lost.
    if (!QDir(path).removeRecursively())
        return false;
    return !QFile::exists(aside) || QFile::rename(aside, path);
}

void RigTools::clearOpenedUrls() {
    m_openedUrls.clear();
    emit openedUrlsChanged();
}

void RigTools::resetGuides() {
    // Removes the file and tells no object about it; a file that is not there is no error.
    QFile::remove(m_guideSettingsPath);
}

void RigTools::openUrl(const QUrl& url) {
    m_openedUrls.append(url.toString());
    emit openedUrlsChanged();
}

QVariant RigTools::setRootContextProperty(const QString& name, const QVariant& value) {
    QQmlContext* context = m_engine->rootContext();
    // Returned so that a test can put the old value back; it is invalid when the name was not set.
    const QVariant previous = context->contextProperty(name);
    context->setContextProperty(name, value);
    return previous;
}

bool RigTools::startLocalService() {
#ifdef ZOLTE_RIG_LOCAL_SERVICE
    // A failed start empties the map, so any entry means that both servers are running.
    if (!m_services.isEmpty())
        return true;
    // One server per address, so a test can tell which address was contacted.
    const ServerIdentity identity = localIdentity();
    for (const QString& address : {QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.2")}) {
        auto* server = new StandinServer(this);
        if (!identity.valid() || !server->listen({QHostAddress(address)}, kLocalServicePort, identity)) {
            // Both servers or none: if the second address fails, the first server goes too, and a
            // later call tries again from the start. The failing server is not in the map yet and
            // is deleted on its own.
            qDeleteAll(m_services);
            m_services.clear();
            delete server;
            reportLocalServiceFailure(identity);
            return false;
        }
        m_services.insert(address, server);
    }
    return true;
#else
    return false;
#endif
}

int RigTools::serviceContacts(const QString& address) const {
#ifdef ZOLTE_RIG_LOCAL_SERVICE
    const StandinServer* server = m_services.value(address);
    // Connections and requests are added up, so one connection with two requests gives 3. The
    // figure tells contact from no contact rather than counting requests; an address without a
    // server gives 0.
    return server ? server->tlsConnections() + static_cast<int>(server->requests().size()) : 0;
#else
    Q_UNUSED(address)
    return 0;
#endif
}
