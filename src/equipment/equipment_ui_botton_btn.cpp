#include "equipment/equipment_ui_botton_btn.h"

namespace lunhui {

EquipmentUIBottonBtn::EquipmentUIBottonBtn(FrameLoop& loop, VoidEventChannel& channel, Button& button)
    : Behaviour(loop), 装备栏底部按键按下(channel), button_(button) {}

void EquipmentUIBottonBtn::create() {
  channel_ = 装备栏底部按键按下.subscribe(this, &EquipmentUIBottonBtn::closeScreenObject);
  click_ = button_.onClick().subscribe([this] { OnClick(); });
}

void EquipmentUIBottonBtn::activate() { after(kDefaultDelay, Clock::Real, [this] { ApplyDefault(); }); }

void EquipmentUIBottonBtn::destroy() {
  channel_.reset();
  click_.reset();
}

void EquipmentUIBottonBtn::ApplyDefault() {
  ShowList(DefaultCanvasEnable);
  ChangeButtonNormalColor(DefaultCanvasEnable ? SelectedColor : NormalColor);
}

void EquipmentUIBottonBtn::OnClick() {
  装备栏底部按键按下.Broadcast();  // every tab of the row, this one included, hides its groups
  ShowList(true);
  ChangeButtonNormalColor(SelectedColor);
}

void EquipmentUIBottonBtn::closeScreenObject() {
  ShowList(false);
  ChangeButtonNormalColor(NormalColor);
}

void EquipmentUIBottonBtn::ShowList(bool shown) {
  for (Widget* group : EuipmentList) group->setVisible(shown);
}

// Only the idle colour changes; the other states, the multiplier and the fade stay as set.
void EquipmentUIBottonBtn::ChangeButtonNormalColor(const Colour& colour) {
  ColourBlock colours = button_.colours();
  colours.normal = colour;
  button_.setColours(colours);
}

}  // namespace lunhui
