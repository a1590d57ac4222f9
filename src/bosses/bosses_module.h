#pragma once
// The boss subsystem on the main screen: the ladder of five bosses (凡间) and the void bosses
// (虚空) with the hammer-stone boss. It builds the BOSS page, one panel per boss controller under
// a row of tabs, binding each widget to its field as it makes it, and reads the bosses' records
// from the game data; link() sets every reference to the objects of other modules.
#include <utility>
#include <vector>

#include "bosses/boss_system.h"
#include "bosses/void_boss_system.h"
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
    Peer<const Ability> bossGetLifeLevel, secKillBOSS, lifeLevelAddition;
    Peer<const Ability> autoSublimation;  // SublimationAbility_AutoSublimation
    Peer<Ability> soulMove, seckiller;    // the sacrifice abilities the void bosses open
  };
  void link(const Links& l);

  BOSSSystem ladder;
  VoidBOSSSystem voidBoss;

 private:
  void buildLadder(WidgetBuilder& b, Panel& panel, const Pages& pages);
  void buildVoid(WidgetBuilder& b, Panel& panel, const Pages& pages);
  // A tab of the BOSS page: its button shows its panel and hides the others.
  Panel& addTab(WidgetBuilder& b, Panel& tabRow, const Pages& pages, const std::string& name, const char* caption);
  void showTab(std::size_t index);

  std::vector<std::pair<Button*, Panel*>> tabs_;
};

}  // namespace lunhui
