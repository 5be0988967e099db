#pragma once

class QQuickWindow;

// A hook of test and demo builds (ZOLTE_TEST_HOOKS): when the environment variable ZOLTE_ITEM_MAP names a
// file, the client keeps in it, as JSON, where on the screen every visible item with an object name is,
// so that a test can drive the real program with the pointer (xdotool) by item names, and see what its
// input did:
//   {"window": {"x", "y", "width", "height"},
//    "items": {"<objectName>": {"x", "y", "width", "height", "enabled"}, ...},
//    "clicks": {"count", "x", "y"}}
// Screen coordinates; of several visible items with one name the first in the scene's order counts.
// Labels, buttons and fields add "text", except password fields, which add their "length" instead; the
// item with the keyboard focus adds "focus": true, and a choice ("checkable", or a card or channel that
// is "chosen") adds "checked". "clicks" counts the releases of the left button the window took, and says
// where the last was. The file, readable by its owner only, is replaced (never half written) whenever the
// map changes. Release builds have an empty hook.
void startItemMapHook(QQuickWindow& window);
