#pragma once
// The equipment shop's cues beside the spec'd texts: each entry's price turns red while the level
// cannot pay it, and a press on 购买 that cannot buy says why in a note under the entry, which
// goes once the level pays the price. Prices are paid in the combatant's level (等级).
#include <string>
#include <vector>

#include "core/component.h"
#include "equipment/equipment_item_ui.h"
#include "platform/frame_loop.h"
#include "platform/subscription.h"
#include "platform/widgets.h"

namespace lunhui {

class ShopCues : public Component {
 public:
  explicit ShopCues(FrameLoop& loop) : loop_(loop) {}

  // Call while building, before the entry binds its own buy button: the note is written before
  // the purchase runs, from the level the press found.
  void add(EquipmentItemUI& entry, Label& note);

  void start() override;
  void destroy() override;

  // The note of a press that could not buy.
  static std::string TooPoorText(double price, double level);

 private:
  struct Cue {
    EquipmentItemUI* entry;
    Label* note;
    bool affordable;
  };
  void Refresh();

  FrameLoop& loop_;
  std::vector<Cue> cues_;
  Subscription update_;
};

}  // namespace lunhui
