#pragma once

class QQuickWindow;

// A hook of test and demo builds (ZOLTE_TEST_HOOKS): when the environment variable ZOLTE_ITEM_MAP names a
// file, the client keeps in it, as JSON, where on the screen every visible item with an object name is,
// so that a test can drive the real program with the pointer (xdotool) by item names:
//   {"window": {"x", "y", "width", "height"},
//    "items": {"<objectName>": {"x", "y", "width", "height", "enabled"}, ...}}
// Screen coordinates; of several visible items with one name the first in the scene's order counts.
// Labels, buttons and fields add "text", except password fields. The file, readable by its owner only, is
// replaced (never half written) whenever the map changes. Release builds have an empty hook.
void startItemMapHook(QQuickWindow& window);
