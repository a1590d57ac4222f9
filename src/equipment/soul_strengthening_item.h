#pragma once
// One entry of the furnace (熔炉): soul prototype buys strengthening levels of one weapon and one
// armour together, and every bonus those two give (equipped, acting, shown in the shop) is
// multiplied by (1 + level). The entry opens when its void boss falls (or after any sublimation),
// its level cap can grow with the soul lamp floor, and a sublimation sets it back to 0. The soul
// prototype the current level cost raises the yield of every sacrifice.
//
// While automatic sublimation runs, every change of soul prototype above the reserve schedules
// one automatic step 0.1 s (real time) later; each entry has at most one such step pending, so
// the chain keeps its pace however many changes arrive, and an automatic step that can buy
// nothing ends it instead of writing the soul prototype back (which would schedule the next).
#include <string>

#include "combat/controller_links.h"
#include "core/component.h"
#include "core/peer.h"
#include "platform/frame_loop.h"
#include "platform/notification.h"
#include "platform/save_store.h"
#include "platform/widgets.h"
#include "prestige/ability.h"

namespace lunhui {

class BattleSystem;
class ButtonLongShortPress;
class CombatUISystem;
class EquipmentItemUI;
class ImmoSystem;
class SoulStrengtheningRate;

class SoulStrengtheningItem : public SoulStrengtheningLink, public Behaviour, public Component {
 public:
  // The void boss that opens the entry; its name is the prefix of the entry's save key.
  enum class BOSSType { VoidBOSS03 = 0, VoidBOSS04 = 1 };
  static const char* Name(BOSSType type);

  // Soul prototype that strengthening never spends while the prototype protection is on or
  // automatic sublimation is unlocked.
  static constexpr double kReserve = 250;
  static constexpr double kAutoStepDelay = 0.1;  // seconds of real time

  SoulStrengtheningItem(FrameLoop& loop, SaveStore& store) : Behaviour(loop), store_(store) {}
  ~SoulStrengtheningItem() override;

  // Tunables.
  BOSSType bOSSType = BOSSType::VoidBOSS03;
  bool 强化上限计算魂灯层数 = false;  // the cap grows by 100 per soul lamp floor above the first
  double 强化上限 = 100;              // base level cap
  double 费用 = 1;                    // soul prototype per level

  // Widgets, set by the screen.
  Button* 强化Btn = nullptr;
  Label* LVText = nullptr;
  Label* 解锁条件Text = nullptr;   // shown while locked
  Label* 强化上限Text = nullptr;   // may be absent
  Label* EffectText = nullptr;     // the factor the level gives; may be absent

  struct Links {
    // 被强化武器, 被强化防具: the shop entries the furnace data names (none if it names no entry).
    EquipmentItemUI* weapon;
    EquipmentItemUI* armor;
    Peer<BattleSystem> battleSystem;
    Peer<CombatUISystem> combatUI;
    Peer<ImmoSystem> immo;
    Peer<SublimationLink> sublimation;
    Peer<const Ability> autoSublimation;  // SublimationAbility_AutoSublimation
    Peer<VoidBossLink> voidBoss;  // whose victories open the entry and whose protection keeps the reserve
    Peer<SoulLampBossLink> soulLampBoss;  // whose floors raise the cap and whose victories open the entry
    Peer<ButtonLongShortPress> buttonLongShortPress;  // the press-and-hold of 强化Btn
    Peer<SoulStrengtheningRate> rate;
  };
  void link(const Links& l) { links_ = l; }

  // The level: the weapon's strengthening (the armour's always holds the same).
  double Level() const;
  double Total强化上限() const;
  double P花费灵魂数() const override { return 费用 * Level(); }
  std::string SaveKey() const { return std::string(Name(bOSSType)) + "熔炉强化幅度"; }

  // Shows the strengthen button, or the unlock condition while the void boss lives and no
  // sublimation has been performed.
  void CheckUnlock() override;
  // Rewrites the cap label; a cap above the level makes the button clickable again.
  void Reset强化上限Text() override;
  // One strengthening step at the selected rate, cut to the cap and to what the soul prototype
  // above the reserve pays; bound to the short and the long press.
  void OnStrengthening();
  void OnSublimation();
  void OnSoulPrototypeChange();

  void create() override;
  void start() override;
  void destroy() override;
  void showNumbers() override;

 private:
  Links links_;
  enum class Step { ByHand, Automatic };
  void Strengthen(Step step);
  double Reserve() const;
  void SetLevel(double level);  // both equipments
  void ShowLevel();
  // The acting contribution follows the unlock state, the equipped piece is counted again and
  // the shop labels show the new bonus.
  void RefreshEquipments();
  void ShowCap(double T);
  void RefreshEquipment(EquipmentItemUI* entry);
  void RefreshCombatDisplay();
  void AfterStatsChanged();
  void SetClickable(bool clickable);

  SaveStore& store_;
  DelayedCall autoStep_;
  Subscription shortPress_, longPress_, voidVictory_, soulLampVictory_, sublimation_, recount_, soulPrototype_;
};

}  // namespace lunhui
