#pragma once

// Registers the QML module "Zolte.Native" 1.0 with the types NativeViewport and DocumentView, and
// WindowContainer, which the live page uses to place the viewport's native windows.
void registerNativeQmlTypes();
