#pragma once
// The furnace's rate selector: how many levels one press of a strengthen button buys, 1, 10,
// 100 or 1000, shared by both entries. It is not stored: every start begins at 1.
#include "core/component.h"
#include "platform/notification.h"
#include "platform/widgets.h"

namespace lunhui {

class SoulStrengtheningRate : public Component {
 public:
  Button* RateBtn = nullptr;
  Label* RateBtnText = nullptr;

  double CurRate() const { return curRate; }
  // 1 → 10 → 100 → 1000 → 1; bound to RateBtn. A rate that is none of the four stays.
  void ChangeRate();
  // Sets one of the four rates with its label; any other value is ignored.
  void ChangeRate(double rate);

  void create() override;
  void destroy() override;

 private:
  void SetRate(double rate);

  double curRate = 1;
  Subscription click_;
};

}  // namespace lunhui
