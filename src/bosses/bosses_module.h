#pragma once
// The boss subsystem on the main screen: the ladder of five bosses (凡间) and the soul lamp
// boss's floors (魂灯). It builds the BOSS page, binding each widget to its field as it makes it, and reads the ladder's records from the
// game data; link() sets every reference to the objects of other modules.
#include "bosses/boss_system.h"
#include "bosses/soul_lamp_boss_system.h"
#include "core/peer.h"
#include "data/game_data.h"
#include "data/widget_builder.h"
#include "platform/platform.h"

namespace lunhui {

class BossesModule {
 public:
  BossesModule(Platform& platform, const GameData& data);

  void build(WidgetBuilder& b, const Pages& pages);

  struct Links {
    Peer<Player> player;
    Peer<Enemy> enemy;
    Peer<BattleSystem> battleSystem;
    Peer<CombatUISystem> combatUI;
    Peer<RecurrentSystem> recurrentSystem;
    Peer<ImmoLink> immo;
    Peer<SublimationLink> sublimation;
    Peer<const Ability> bossGetLifeLevel, secKillBOSS;
    // What the soul lamp boss's floors open: the soul lamp's steps and the re-check of the two
    // sacrifice abilities that wait for void bosses.
    Peer<SoulLampAbility> soulLampAbility;
    Peer<Ability> soulMove, seckiller;
  };
  void link(const Links& l);

  BOSSSystem ladder;
  SoulLampBOSSSystem soulLamp;

 private:
  void buildSoulLamp(WidgetBuilder& b, const Pages& pages);
};

}  // namespace lunhui
