#pragma once
// The confirmations of the three resets (轮回, 献祭, 升华) with their switches on the settings
// page, and the note after each reset that says what it gave.
#include <array>
#include <vector>

#include "core/component.h"
#include "core/peer.h"
#include "data/widget_builder.h"
#include "platform/platform.h"
#include "shell/reset_confirmation.h"
#include "shell/reset_note.h"

namespace lunhui {

class BattleSystem;
class RecurrentSystem;
class ImmoSystem;
class SublimationSystem;

class ResetsModule {
 public:
  explicit ResetsModule(Platform& platform);

  // The questions on the pages of the three buttons, and the note over every page.
  void build(WidgetBuilder& b, const Pages& pages);
  // The three switches, in a card of their own on the settings page.
  void buildSettingsRows(WidgetBuilder& b, const Pages& pages);

  struct Links {
    Peer<BattleSystem> battle;
    Peer<RecurrentSystem> recurrent;
    Peer<ImmoSystem> immo;
    Peer<SublimationSystem> sublimation;
  };
  void link(const Links& l);

  std::vector<Component*> components();

  ResetConfirmation recurrent, immo, sublimation;
  ResetNote note;

 private:
  std::array<ResetConfirmation*, 3> confirmations() { return {&recurrent, &immo, &sublimation}; }
};

}  // namespace lunhui
