/*
 * One atomic counter backs all three functions, so threads may create and destroy objects
 * concurrently.
 */
#include "zolte/com/module_count.h"

#include <atomic>

namespace zolte::com {
namespace {
std::atomic<long> g_objects{0};
} // namespace

long moduleObjectCount() noexcept {
    return g_objects.load();
}
void moduleObjectCreated() noexcept {
    ++g_objects;
}
void moduleObjectDestroyed() noexcept {
    --g_objects;
}

} // namespace zolte::com
