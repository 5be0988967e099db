#pragma once

#include "controller/controller_clock.h"

#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class MediaServiceInterface;
class QObject;

// What the controller is built from besides itself: its clock, its media service and the desktop's
// services (the system browser and the native file dialogs). Missing parts take the machine's own.
struct AppControllerSetup {
    using MediaFactory = std::function<MediaServiceInterface*(QObject* parent)>;
    using UrlOpener = std::function<bool(const QUrl& url)>;
    // (caption, start folder or proposed name, filter) -> the chosen path, empty when cancelled
    using FileDialog =
        std::function<QString(const QString& caption, const QString& path, const QString& filter)>;

    std::shared_ptr<ControllerClock> clock;
    MediaFactory media;
    UrlOpener openUrl;
    FileDialog openFileName;
    FileDialog saveFileName;
    // The program's start-up: the controller's requests wait for `AppController::releaseRequests`.
    bool holdRequests = false;
    // Runs on the thread that takes a chosen picture in, before it reads the picture: tests hold it open.
    std::function<void()> pictureHold;

    // The same setup with every missing part filled by the machine's own.
    [[nodiscard]] AppControllerSetup completed() &&;
};
