#include "engine.h"

namespace zolte::rtc_standin {

// Window handles are opaque here: the draw is only counted by the caller.
void drawIntoWindow(void*, const Picture&) {}

} // namespace zolte::rtc_standin
