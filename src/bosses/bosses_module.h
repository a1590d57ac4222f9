#pragma once
// The boss subsystem on the main screen: the ladder of five bosses (凡间), the void bosses (虚空)
// with the hammer-stone boss, and the soul lamp boss's floors (魂灯). It builds the BOSS page,
// one panel per boss controller under a row of tabs, binding each widget to its field as it makes
// it, and reads the bosses' records from the game data; link() sets every reference to the
// objects of other modules.
#include <utility>
#include <vector>

#include "bosses/boss_system.h"
#include "bosses/soul_lamp_boss_system.h"
#include "bosses/void_boss_system.h"
#include "core/peer.h"
#include "core/tab_row.h"
#include "data/game_data.h"
#include "bosses/boss_page_status.h"
#include "data/widget_builder.h"
#include "platform/platform.h"

namespace lunhui {

class BossesModule {
 public:
  BossesModule(Platform& platform, const GameData& data);

  void build(WidgetBuilder& b, const Pages& pages);

  struct Links {
    BossFightLinks fight;  // shared by the three boss controllers
    Peer<ImmoLink> immo;
    Peer<SublimationLink> sublimation;
    Peer<VoidBossLink> voidBoss;  // whose fallen bosses the ladder's details show: the module's own, or a fake
    Peer<const Ability> bossGetLifeLevel, secKillBOSS, lifeLevelAddition;
    Peer<const Ability> autoSublimation;  // SublimationAbility_AutoSublimation
    // The sacrifice abilities the void bosses and the soul lamp's floors open.
    Peer<Ability> soulMove, seckiller;
    // What the soul lamp boss's floors open: the soul lamp's steps; and the strengthening entry
    // whose limit counts its floors.
    Peer<SoulLampAbility> soulLampAbility;
    Peer<SoulStrengtheningLink> soulStrengthening2;
  };
  void link(const Links& l);

  BOSSSystem ladder;
  VoidBOSSSystem voidBoss;
  SoulLampBOSSSystem soulLamp;
  BossPageStatus pageStatus;

 private:
  // The select buttons and name labels of a roster's five bosses (<owner>.BOSS01 …).
  void buildRoster(WidgetBuilder& b, Panel& list, const std::string& owner, BossRoster& roster);
  void buildLadder(WidgetBuilder& b, Panel& panel, const Pages& pages);
  void buildVoid(WidgetBuilder& b, Panel& panel, const Pages& pages);
  void buildSoulLamp(WidgetBuilder& b, Panel& panel, const Pages& pages);
  // A tab of the BOSS page: its button shows its panel and hides the others.
  Panel& addTab(WidgetBuilder& b, Panel& tabRow, const Pages& pages, const std::string& name, const char* caption);
  void showTab(std::size_t index);

  std::vector<std::pair<Button*, Panel*>> tabButtons_;
  TabRow tabs_;  // the row's rule picks the tab open at start
};

}  // namespace lunhui
