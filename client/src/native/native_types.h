#pragma once

// Registers the QML module "Zolte.Native" 1.0 with the types NativeViewport and DocumentView.
void registerNativeQmlTypes();
