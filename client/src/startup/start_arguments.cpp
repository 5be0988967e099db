/*
 * Accepts no argument or one promotion link; a rejected single argument still stays in `link`,
 * with `valid` false.
 */
#include "startup/start_arguments.h"

#include "startup/promotion_link.h"

namespace startup {

StartArguments readStartArguments(int argc, const char* const* argv) {
    StartArguments arguments;
    if (argc == 2)
        arguments.link = QString::fromLatin1(argv[1]);
    arguments.valid = argc <= 1 || (argc == 2 && isPromotionLink(arguments.link));
    return arguments;
}

} // namespace startup
