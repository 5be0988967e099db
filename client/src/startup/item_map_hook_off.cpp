#include "startup/item_map_hook.h"

// Release builds carry no test hook.
void startItemMapHook(QQuickWindow&) {}
