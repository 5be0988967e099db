/*
 * Makes the native item types available to QML; call it before loading any QML that imports the
 * module.
 */
#include "native/native_types.h"

#include "native/document_view.h"
#include "native/native_viewport.h"
#include "native/window_container.h"

#include <QQmlEngine>

void registerNativeQmlTypes() {
    qmlRegisterType<NativeViewport>("Zolte.Native", 1, 0, "NativeViewport");
    qmlRegisterType<DocumentView>("Zolte.Native", 1, 0, "DocumentView");
    qmlRegisterType<WindowContainer>("Zolte.Native", 1, 0, "WindowContainer");
}
