#pragma once
// Everything the game reaches the host through, handed to the screens by the host.
#include "platform/app.h"
#include "platform/clipboard.h"
#include "platform/files.h"
#include "platform/frame_loop.h"
#include "platform/random.h"
#include "platform/save_store.h"

namespace lunhui {

class AdService;

struct Platform {
  FrameLoop& loop;
  SaveStore& store;
  App& app;
  Files& files;
  Clipboard& clipboard;
  Random& random;
  AdService* ads = nullptr;  // absent until the rewarded video arrives
};

}  // namespace lunhui
