/*
 * Puts a question between the press that asks for a reset and the reset itself, for three resets
 * that share one layout. build makes a modal with two answers for each confirmation and the note's
 * widgets, while buildSettingsRows adds a switch for each, and both store pointers to the widgets
 * in the member objects. link then gives each confirmation a press, its button and a function that
 * composes the question. The gain is worked out inside that function, so it reflects the system's
 * state when the function is called, not when it was linked.
 */
#include "shell/resets_module.h"

#include <string>

#include "combat/battle_system.h"
#include "prestige/immo_system.h"
#include "prestige/recurrent_system.h"
#include "prestige/sublimation_system.h"
#include "shell/reset_gains.h"

namespace lunhui {

namespace {

// What a reset sets back besides what it gives, as the question says it.
constexpr const char* kRecurrentResets = "本世的战斗次数与等级（等级回到1，灵魂等级取两者中较高的）";
constexpr const char* kImmoResets = "战斗等级、灵魂等级、属性石、装备、BOSS挑战进度与轮回加成（轮回等级与轮回点保留）";
constexpr const char* kSublimationResets =
    "献祭所重置的一切，以及灵魂原型、虚空BOSS、熔炉强化、属性石效果、生命层次、轮回等级与轮回点";

struct Question {
  const char* key;    // the id's index: "ResetConfirmation[Immo].ConfirmPanel"
  const char* title;  // the question's heading
};

// The modal is made first because it is the parent of the title, the text and the row of answers.
// Its text label starts without content here, since the gain is only known when the question is
// asked.
void buildQuestion(WidgetBuilder& b, Panel& page, ResetConfirmation& c, const Question& q) {
  const std::string id = std::string("ResetConfirmation[") + q.key + "].";
  c.ConfirmPanel = &b.modal(id + "ConfirmPanel", &page);
  b.heading(id + "ConfirmTitle", c.ConfirmPanel, q.title);
  c.ConfirmText = &b.label(id + "ConfirmText", c.ConfirmPanel);
  Panel& answers = b.panel(id + "Answers", c.ConfirmPanel, Role::Grid);
  c.ConfirmBtn = &b.button(id + "ConfirmBtn", &answers, "确认", Role::PrimaryAction);
  c.CancelBtn = &b.button(id + "CancelBtn", &answers, "取消", Role::Dismiss);
}

std::string question(const std::string& gain, const char* resets) {
  return "将获得：" + gain + "\n将重置：" + resets;
}

}  // namespace

// Each confirmation has its own save key, so the three switches are stored independently of each
// other.
ResetsModule::ResetsModule(Platform& platform)
    : recurrent(platform.store, "IsConfirmRecurrent", "轮回前确认:"),
      immo(platform.store, "IsConfirmImmo", "献祭前确认:"),
      sublimation(platform.store, "IsConfirmSublimation", "升华前确认:"),
      note(platform.loop) {}

void ResetsModule::build(WidgetBuilder& b, const Pages& pages) {
  buildQuestion(b, pages.battle, recurrent, {"Recurrent", "确认轮回？"});
  buildQuestion(b, pages.immo, immo, {"Immo", "确认献祭？"});
  buildQuestion(b, pages.sublimation, sublimation, {"Sublimation", "确认升华？"});
  // Under no page, so it shows over whichever page is open.
  note.Notice = &b.hiddenPanel("ResetNote.Notice", nullptr, Role::Notice);
  note.Text = &b.label("ResetNote.Text", note.Notice);
  note.Widgets = &b.tree();
}

void ResetsModule::buildSettingsRows(WidgetBuilder& b, const Pages& pages) {
  Panel& card = b.panel("ResetConfirmation.Card", &pages.settings, Role::Card);
  b.label("ResetConfirmation.CardTitle", &card, "重置前确认");
  // The order must match confirmations(): the index pairs each key with its object, so swapping
  // two entries here would give a switch the id of another reset.
  const std::array<const char*, 3> keys = {"Recurrent", "Immo", "Sublimation"};
  for (std::size_t i = 0; i < keys.size(); ++i) {
    ResetConfirmation& c = *confirmations()[i];
    const std::string id = std::string("ResetConfirmation[") + keys[i] + "].";
    c.SwitchBtn = &b.button(id + "SwitchBtn", &card, "", Role::Switch);
    c.SwitchBtnText = &b.label(id + "SwitchBtnText", c.SwitchBtn);
  }
}

void ResetsModule::link(const Links& l) {
  // The lambdas below keep raw pointers taken from the links, so the three systems must live for
  // as long as the confirmations can call them.
  RecurrentSystem* r = l.recurrent.get();
  // Here the press and the button belong to the battle system while the gain comes from the
  // recurrent system; the other two resets take all three from one system.
  recurrent.guard(l.battle->ReincarnationPress, *l.battle->Button轮回,
                  [r] { return question(RecurrentGainText(*r), kRecurrentResets); });
  ImmoSystem* i = l.immo.get();
  immo.guard(i->ImmoPress, *i->ImmoBtn, [i] { return question(SacrificeGainText(*i), kImmoResets); });
  SublimationSystem* s = l.sublimation.get();
  sublimation.guard(s->SublimationPress, *s->SublimationBtn,
                    [s] { return question(SublimationGainText(*s), kSublimationResets); });
  note.link({.recurrent = l.recurrent, .immo = l.immo, .sublimation = l.sublimation});
}

// These point at members of this object, so the module must stay at its address while the list is
// in use.
std::vector<Component*> ResetsModule::components() { return {&recurrent, &immo, &sublimation, &note}; }

}  // namespace lunhui
