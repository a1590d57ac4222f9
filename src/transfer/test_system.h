#pragma once
// The developer panel holder: a panel for developer controls that is hidden whenever the screen
// is built, with the game speed and test-mode settings a developer edits. No game logic reads
// them.
#include "core/component.h"
#include "platform/widgets.h"

namespace lunhui {

class TestSystem : public Component {
 public:
  float GameSpeed = 1;
  bool IsTestMode = false;
  Panel* canvas = nullptr;

  void activate() override;
};

}  // namespace lunhui
