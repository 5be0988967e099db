/*
 * Turns a refusal into a fixed English phrase; the string literals live for the whole program, so
 * callers must not free them.
 */
#include "zolte/platform/named_object.h"

namespace zolte::platform {

const char* describe(NamedObjectRefusal refusal) noexcept {
    switch (refusal) {
    case NamedObjectRefusal::none:
        return "usable";
    case NamedObjectRefusal::unsafeFolder:
        return "its folder is not private to the user";
    case NamedObjectRefusal::notARegularFile:
        return "not a regular file";
    case NamedObjectRefusal::otherOwner:
        return "owned by another user";
    case NamedObjectRefusal::openToOthers:
        return "open to other users";
    case NamedObjectRefusal::tooSmall:
        return "smaller than required";
    case NamedObjectRefusal::notCommitted:
        return "pages not committed";
    case NamedObjectRefusal::truncated:
        return "cut short while in use";
    }
    // Reached only by a value outside the listed ones; without a default label, compilers can warn
    // when a new enumerator lacks its case.
    return "refused";
}

} // namespace zolte::platform
