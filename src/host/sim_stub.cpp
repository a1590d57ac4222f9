/*
 * Returns 1 from runSim at once, whatever the options hold.
 */
#include <cstdio>

#include "host/options.h"

namespace lunhui {
int runSim(const SimOptions&) { return 1; }
}  // namespace lunhui
