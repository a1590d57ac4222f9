#pragma once
// The sublimation layer's objects as the prestige module holds them: one of each sublimation
// ability, with the game data, references and widgets they share, and the 升华 page that shows
// the sublimation controller and the abilities' icons.
#include <string>
#include <vector>

#include "core/peer.h"
#include "data/game_data.h"
#include "data/widget_builder.h"
#include "platform/frame_loop.h"
#include "prestige/sublimation_abilities.h"
#include "prestige/sublimation_system.h"

namespace lunhui {

class SublimationAbilities {
 public:
  explicit SublimationAbilities(FrameLoop& loop) : autoIncreaseImmo(loop) {}
  SublimationAbilities(const SublimationAbilities&) = delete;
  SublimationAbilities& operator=(const SublimationAbilities&) = delete;

  SublimationAbility_UnlockImmoOneBtnSetRank unlockImmoOneBtnSetRank;
  SublimationAbility_BloodLock bloodLock;
  SublimationAbility_50PerCombo perCombo50;
  SublimationAbility_StoneEffectMult stoneEffectMult;
  SublimationAbility_AwardEnemyUp awardEnemyUp;
  SublimationAbility_CountUpLimitWithBloodLock countUpLimitWithBloodLock;
  SublimationAbility_UnlockFourSpeed unlockFourSpeed;
  SublimationAbility_AutoSetRankLimit autoSetRankLimit;
  SublimationAbility_AutoSublimation autoSublimation;
  SublimationAbility_AutoIncreaseImmo autoIncreaseImmo;
  SublimationAbility_LifelevelAddition lifelevelAddition;
  SublimationAbility_AheadRecurrent aheadRecurrent;

  // One ability with its class name, which names its game data and its widgets.
  struct Entry {
    const char* name;  // its class: the key of its game data and of its widget ids
    SublimationAbility* ability;
  };
  // Every ability, in the order of the icon grid and of the screen.
  std::vector<Entry> entries();
  std::vector<Component*> screenOrder();

  // Requirement, description and colours of each ability, by class name.
  void applyData(const GameData& data);

  struct Links {
    Peer<SublimationLink> sublimation;
    Peer<ImmoLink> immo;
    // The combat controller's switches that two abilities make clickable.
    Peer<Button> selectRankLimitBtn, autoSublimationBtn;
    // The sacrifice abilities whose requirement two abilities lower to 0.
    Peer<ImmoAbility_FourCombatSpeed> fourCombatSpeed;
    Peer<ImmoAblity_OnBtnSetRank> onBtnSetRank;
  };
  void link(const Links& l);
};

// The 升华 page: title, the crystal label, the sublimation button (unclickable until the void
// bosses open it), what a sublimation does, the abilities' icons and the information text.
void buildSublimationPage(WidgetBuilder& b, Panel& page, SublimationSystem& system, SublimationAbilities& abilities);

}  // namespace lunhui
