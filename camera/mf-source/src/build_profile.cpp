// Compiled once per module with ZOLTE_MF_ORIENTATION set to the build's orientation index.
#include "build_profile.h"

#ifndef ZOLTE_MF_ORIENTATION
#error "ZOLTE_MF_ORIENTATION must name the build's orientation (0 to 3)"
#endif
static_assert(ZOLTE_MF_ORIENTATION >= 0 && ZOLTE_MF_ORIENTATION <= 3);

namespace zolte::mf {

const BuildProfile& thisBuild() noexcept {
    return kBuildProfiles[ZOLTE_MF_ORIENTATION];
}

} // namespace zolte::mf
