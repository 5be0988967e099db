#pragma once

#include "native/native_video_window.h"
#include "native/video_geometry.h"

#include <QPointer>
#include <QQuickItem>
#include <QRectF>

// The live video area. Owns the two native windows the RTC engine renders into (local camera, remote AI
// picture), computes where each must appear and whether it may be seen, and paints them black when
// nothing may be. The page places the windows at remoteRect and localRect; the controller drives the
// item by direct calls.
class NativeViewport : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(bool remote READ remote WRITE setRemote NOTIFY remoteChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(bool remotePending READ remotePending WRITE setRemotePending NOTIFY presentationChanged)
    Q_PROPERTY(
        bool pictureInPicture READ pictureInPicture WRITE setPictureInPicture NOTIFY presentationChanged)
    Q_PROPERTY(QWindow* localWindow READ localWindow CONSTANT)
    Q_PROPERTY(QWindow* remoteWindow READ remoteWindow CONSTANT)
    Q_PROPERTY(QRectF localRect READ localRect NOTIFY viewportChanged)
    Q_PROPERTY(QRectF remoteRect READ remoteRect NOTIFY viewportChanged)
    Q_PROPERTY(bool localShown READ localShown NOTIFY presentationChanged)
    Q_PROPERTY(bool remoteShown READ remoteShown NOTIFY presentationChanged)

public:
    explicit NativeViewport(QQuickItem* parent = nullptr);
    ~NativeViewport() override;

    [[nodiscard]] bool remote() const { return m_remote; }
    void setRemote(bool remote);
    [[nodiscard]] bool active() const { return m_active; }
    void setActive(bool active);
    [[nodiscard]] bool remotePending() const { return m_remotePending; }
    void setRemotePending(bool pending);
    [[nodiscard]] bool pictureInPicture() const { return m_pictureInPicture; }
    void setPictureInPicture(bool pictureInPicture);

    [[nodiscard]] QWindow* localWindow() const { return m_localWindow; }
    [[nodiscard]] QWindow* remoteWindow() const { return m_remoteWindow; }
    [[nodiscard]] QRectF localRect() const;
    [[nodiscard]] QRectF remoteRect() const;
    [[nodiscard]] bool localShown() const;
    [[nodiscard]] bool remoteShown() const;

    // The camera picture's geometry (rotation in degrees).
    void setSource(int width, int height, int rotation);
    // Whether the engine currently renders into each window; a window not rendered into turns blank.
    void setViewsShown(bool localShown, bool remoteShown);
    // Nothing may be seen: both windows blank and painted black at once.
    void blankViews();
    // The area is in use and its window is visible, active and not minimised.
    [[nodiscard]] bool isForeground() const;

signals:
    // First thing in the destructor, while the windows still exist, so rendering into them can stop.
    void destroyingViews();
    void remoteChanged();
    void activeChanged();
    // On the first event-loop turn after construction: the windows' native handles may be taken.
    void handlesReady();
    void viewportChanged();
    void presentationChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void refresh();

    QPointer<NativeVideoWindow> m_localWindow;
    QPointer<NativeVideoWindow> m_remoteWindow;
    SourceGeometry m_source;
    bool m_remote = false;
    bool m_active = false;
    bool m_localViewShown = false;
    bool m_remoteViewShown = false;
    bool m_remotePending = false;
    bool m_pictureInPicture = false;
};
