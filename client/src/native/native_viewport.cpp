/*
 * Holds the state of the live video area and derives from it where the camera and remote pictures
 * lie and whether each may show. Rectangles and visibility are computed on every read, so a change
 * of state ends in refresh(), which makes bindings read again and asks the scene for a frame.
 * Whether the engine renders into a window is reported separately and decides its blanking.
 */
#include "native/native_viewport.h"

#include <QQuickWindow>
#include <QTimer>

namespace {

// The cast selects QObject's parent; QWindow::setParent takes a window and would embed this one
// natively instead.
NativeVideoWindow* createVideoWindow(QObject* owner, const QString& name) {
    auto* window = new NativeVideoWindow();
    window->setObjectName(name);
    // Owned as an object by the item; where it shows is the page's business.
    static_cast<QObject*>(window)->setParent(owner);
    return window;
}

} // namespace

NativeViewport::NativeViewport(QQuickItem* parent)
    : QQuickItem(parent)
    , m_localWindow(createVideoWindow(this, QStringLiteral("ZolteSdkLocalWindow")))
    , m_remoteWindow(createVideoWindow(this, QStringLiteral("ZolteSdkRemoteWindow"))) {
    // Emitted directly here, the signal would find no listener, as nothing outside can connect
    // before the constructor returns.
    QTimer::singleShot(0, this, &NativeViewport::handlesReady);
}

NativeViewport::~NativeViewport() {
    emit destroyingViews();
    // A container may have moved the windows under another parent, so the item's own child cleanup
    // need not reach them. A window already destroyed reads as null, which delete ignores.
    delete m_localWindow.data();
    delete m_remoteWindow.data();
}

void NativeViewport::setRemote(bool remote) {
    if (m_remote == remote)
        return;
    m_remote = remote;
    emit remoteChanged();
    refresh();
}

void NativeViewport::setActive(bool active) {
    if (m_active == active)
        return;
    m_active = active;
    emit activeChanged();
    refresh();
}

void NativeViewport::setRemotePending(bool pending) {
    if (m_remotePending == pending)
        return;
    m_remotePending = pending;
    refresh();
}

void NativeViewport::setPictureInPicture(bool pictureInPicture) {
    if (m_pictureInPicture == pictureInPicture)
        return;
    m_pictureInPicture = pictureInPicture;
    refresh();
}

QRectF NativeViewport::localRect() const {
    // The inset needs both flags: with remote off and pictureInPicture on, the camera picture
    // still gets the full letterbox.
    return localPictureRect(m_source, size(), m_remote && m_pictureInPicture);
}

QRectF NativeViewport::remoteRect() const {
    return remotePictureRect(m_source, size());
}

bool NativeViewport::localShown() const {
    return m_active && (!m_remote || m_pictureInPicture) && m_source.width >= 1 && m_source.height >= 1;
}

bool NativeViewport::remoteShown() const {
    // Pending alone is enough, so the window can be up before the engine renders into it.
    return m_active && m_remote && (m_remotePending || m_remoteViewShown);
}

void NativeViewport::setSource(int width, int height, int rotation) {
    if (m_source.width == width && m_source.height == height && m_source.rotation == rotation)
        return;
    m_source = {width, height, rotation};
    refresh();
}

void NativeViewport::setViewsShown(bool localShown, bool remoteShown) {
    if (m_localViewShown == localShown && m_remoteViewShown == remoteShown)
        return;
    m_localViewShown = localShown;
    m_remoteViewShown = remoteShown;
    if (NativeVideoWindow* local = m_localWindow.data())
        local->setBlank(!localShown);
    if (NativeVideoWindow* remote = m_remoteWindow.data())
        remote->setBlank(!remoteShown);
    refresh();
}

void NativeViewport::blankViews() {
    // There is no early return on unchanged flags: every call blanks and paints the windows again.
    m_localViewShown = false;
    m_remoteViewShown = false;
    for (NativeVideoWindow* window : {m_localWindow.data(), m_remoteWindow.data()}) {
        if (!window)
            continue;
        window->setBlank(true);
        window->paintBlack();
    }
    refresh();
}

bool NativeViewport::isForeground() const {
    const QQuickWindow* shownIn = window();
    return m_active && isVisible() && shownIn && shownIn->isVisible() && shownIn->isActive() &&
           !(shownIn->windowStates() & Qt::WindowMinimized);
}

void NativeViewport::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Both rectangles follow the item's size, so bindings to them must hear of every resize.
    if (newGeometry.size() != oldGeometry.size())
        refresh();
}

void NativeViewport::refresh() {
    emit viewportChanged();
    emit presentationChanged();
    NativeVideoWindow* local = m_localWindow.data();
    // The inset lies over the remote picture and could be hidden behind it unless raised.
    if (m_remote && m_pictureInPicture && m_active && m_source.width > 0 && m_source.height > 0 && local)
        local->raise();
    // The frame also makes a container in this scene check its window's place.
    if (QQuickWindow* shownIn = window())
        shownIn->update();
}
