#pragma once
// The platform of a test: a virtual-clock frame loop, an in-memory save store and a headless
// application over a fresh temporary folder. Fixtures inherit it to use the members by name.
#include "platform/platform.h"
#include "support/temp_dir.h"

namespace lunhui {

struct TestPlatform {
  TempDir dir;
  FrameLoop loop;
  MemorySaveStore store;
  HeadlessApp app{dir.path()};
  Files files{dir.path()};
  MemoryClipboard clipboard;
  Random random;
  Platform platform{loop, store, app, files, clipboard, random, nullptr};
};

}  // namespace lunhui
