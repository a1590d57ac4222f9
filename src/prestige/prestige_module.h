#pragma once
// The prestige subsystem on the main screen: reincarnation with its shop and the abilities that
// the prestige currencies unlock. It builds the soul page's reincarnation shop and the
// abilities' widgets, binding each widget to its field as it makes it; link() sets every
// reference to the objects of other modules.
#include "combat/battle_system.h"
#include "combat/combat_module.h"
#include "core/peer.h"
#include "data/game_data.h"
#include "data/widget_builder.h"
#include "platform/platform.h"
#include "prestige/immo_ablity_on_btn_set_rank.h"
#include "prestige/recurrent_system.h"

namespace lunhui {

class PrestigeModule {
 public:
  PrestigeModule(Platform& platform, const GameData& data);

  void build(WidgetBuilder& b, const Pages& pages, const CombatModule::BattlePage& battlePage);

  struct Links {
    Peer<Player> player;
    Peer<CombatUISystem> combatUI;
    Peer<BattleSystem> battleSystem;
  };
  void link(const Links& l);

  // The sacrifice and sublimation controllers as the other subsystems see them (absent until
  // they are on the screen).
  ImmoLink* immo() { return nullptr; }
  SublimationLink* sublimation() { return nullptr; }
  // The abilities the combat controller consults.
  BattleSystem::Abilities combatAbilities();

  RecurrentSystem recurrentSystem;
  ImmoAblity_OnBtnSetRank onBtnSetRank;
};

}  // namespace lunhui
