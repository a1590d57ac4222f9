/*
 * Runs the switch to the main screen as a routine that waits across frames.
 */
#include "shell/loading_text.h"

#include <fmt/format.h>

#include "platform/log.h"
#include "shell/game.h"

namespace lunhui {

LoadingText::LoadingText(Game& game) : Behaviour(game.platform().loop), game_(game) {}

void LoadingText::LoadGameScene() { startRoutine(LoadingAnim(this)); }

Routine LoadingText::LoadingAnim(LoadingText* self) {
  // Game::pollLoad() sets progress to exactly 0.9f, so the comparison ends the wait there.
  ScreenLoad& load = self->game_.loadMainScreen();
  while (load.progress() < 0.9f) co_await NextFrame{};
  log::info(fmt::format("加载完成{}", load.progress()));
  self->game_.rewardedAdTool().Init();
  load.allowActivation();
}

}  // namespace lunhui
