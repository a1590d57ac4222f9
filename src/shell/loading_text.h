#pragma once
// The start-game button's switch to the main screen: loads it in the background, then
// initialises the rewarded video service and lets the main screen take over.
#include "platform/frame_loop.h"

namespace lunhui {

class Game;

class LoadingText : public Behaviour {
 public:
  explicit LoadingText(Game& game);
  void LoadGameScene();

 private:
  static Routine LoadingAnim(LoadingText* self);
  Game& game_;
};

}  // namespace lunhui
