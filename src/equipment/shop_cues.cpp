/*
 * Keeps the price colours and too-poor notes in step with the level: add hooks an entry's buy
 * button, start refreshes once and then on loop updates, and destroy ends the updates.
 */
#include "equipment/shop_cues.h"

#include "combat/player.h"
#include "core/digital_conversion_tool.h"

namespace lunhui {

namespace {
constexpr Colour kUnaffordable{1.0f, 0.55f, 0.55f, 1};
}  // namespace

void ShopCues::add(EquipmentItemUI& entry, Label& note) {
  note.setVisible(false);
  // Starts as affordable, so the first Refresh recolours just the prices the level cannot pay.
  cues_.push_back(Cue{&entry, &note, true});
  entry.BugBtn->onClick().add([&entry, &note] {
    if (entry.player == nullptr || entry.CanAfford()) {
      note.setVisible(false);
      return;
    }
    note.setText(TooPoorText(entry.CurPrice(), entry.player->RawRank()));
    note.setVisible(true);
  });
}

std::string ShopCues::TooPoorText(double price, double level) {
  return "等级不足：价格" + DigitalConversionTool::FormatNumber(price) + "等级，当前等级" +
         DigitalConversionTool::FormatNumber(level) + "(价格须低于等级)";
}

void ShopCues::start() {
  // Immediate, so the prices are right before the first update.
  Refresh();
  update_ = loop_.onUpdate([this] { Refresh(); });
}

void ShopCues::destroy() { update_.reset(); }

void ShopCues::Refresh() {
  for (Cue& cue : cues_) {
    if (cue.entry->player == nullptr) continue;
    const bool affordable = cue.entry->CanAfford();
    // Widgets are touched on a change alone, not on each update.
    if (affordable == cue.affordable) continue;
    cue.affordable = affordable;
    if (cue.entry->PriceText != nullptr) cue.entry->PriceText->setColour(affordable ? Colour{} : kUnaffordable);
    if (affordable) cue.note->setVisible(false);
  }
}

}  // namespace lunhui
