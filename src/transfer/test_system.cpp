/*
 * Activation hides the panel, if set, and undoes any edited GameSpeed.
 */
#include "transfer/test_system.h"

namespace lunhui {

void TestSystem::activate() {
  if (canvas != nullptr) canvas->setVisible(false);
  GameSpeed = 1;
}

}  // namespace lunhui
