/*
 * Fills each empty part of a setup with the machine's own clock, media service, browser or file
 * dialog and keeps the parts the caller supplied, so the controller can use them without testing
 * for empty ones.
 */
#include "controller/controller_setup.h"

#include "media_service.h"

#include <QDesktopServices>
#include <QFileDialog>

AppControllerSetup AppControllerSetup::completed() && {
    if (!clock)
        clock = ControllerClock::system();
    if (!media)
        media = [](QObject* parent) -> MediaServiceInterface* { return new MediaService(parent); };
    if (!openUrl)
        openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    if (!openFileName)
        openFileName = [](const QString& caption, const QString& folder, const QString& filter) {
            return QFileDialog::getOpenFileName(nullptr, caption, folder, filter);
        };
    if (!saveFileName)
        saveFileName = [](const QString& caption, const QString& name, const QString& filter) {
            return QFileDialog::getSaveFileName(nullptr, caption, name, filter);
        };
    // The parts are moved into the result, so the setup this was called on must not be used
    // afterwards.
    return std::move(*this);
}
