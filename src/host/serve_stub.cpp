#include <cstdio>

#include "host/options.h"

namespace lunhui {
// Replaced by the web host.
int runServe(const ServeOptions&) {
  std::fputs("lunhui: the web host is not built yet\n", stderr);
  return 1;
}
}  // namespace lunhui
