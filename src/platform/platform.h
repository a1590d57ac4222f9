#pragma once
// Everything the game reaches the host through, handed to the screens by the host.
#include <functional>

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
  // Ends the game screen (no controller runs or writes any more), runs the change with the save
  // at rest, then opens the start screen afresh, showing the line the change returns. For
  // whatever replaces the save under a running game: a restore, the developer's save clear. Set
  // by the Game while it lives.
  std::function<void(std::function<std::string()> change)> restartGame = nullptr;
};

}  // namespace lunhui
