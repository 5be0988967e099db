#pragma once

#include <functional>

class QQuickWindow;

namespace startup {

// Runs `work` once, on the GUI thread, right after the window has shown its first frame: start-up work
// that the user does not see waits until the window is there. A window that shows no frame (hidden,
// never exposed) still gets the work, once the event loop has run for a few seconds.
void runAfterFirstFrame(QQuickWindow& window, std::function<void()> work);

} // namespace startup
