#pragma once
// One entry of the equipment shop: the equipment's name (its colour shows the entry's state),
// the pieces owned, the bonus of one piece and the price of the next, a buy button and an equip
// button. The currency is the player's current level of this life: buying trades level
// progress for stat multipliers. A sacrifice takes every piece away.
//
// Title colours: green while equipped, yellow while the acting ability is unlocked, white
// otherwise. The entries of one equipment type share one colour-setting channel, which makes
// them radio buttons: equipping one resets every other entry of its type.
#include "core/component.h"
#include <cmath>
#include <cstdint>
#include <string>

#include "combat/controller_links.h"
#include "combat/equipment_data.h"
#include "core/event_channel.h"
#include "platform/frame_loop.h"
#include "platform/notification.h"
#include "platform/save_store.h"
#include "platform/widgets.h"

namespace lunhui {

class Player;
class CombatUISystem;
class ImmoAbility_EquipActing;

class EquipmentItemUI : public Behaviour, public Component {
 public:
  // equipment: a Weapon or an Armor; 颜色设置事件: shared by the entries of one equipment type.
  EquipmentItemUI(FrameLoop& loop, SaveStore& store, Equipment& equipment, VoidEventChannel& 颜色设置事件,
                  ImmoAbility_EquipActing& EquipActingAbility)
      : Behaviour(loop),
        store_(store),
        equipment_(equipment),
        颜色设置事件_(颜色设置事件),
        EquipActingAbility_(EquipActingAbility) {}
  ~EquipmentItemUI() override;

  struct Links {
    Peer<Player> player;  // who pays with its level and wears the pieces
    Peer<ImmoLink> ImmoSystem;
    Peer<CombatUISystem> combatUI;
  };
  void link(const Links& l) { links_ = l; }

  Equipment& equipment() const { return equipment_; }
  VoidEventChannel& 颜色设置事件() const { return 颜色设置事件_; }
  ImmoAbility_EquipActing& EquipActingAbility() const { return EquipActingAbility_; }

  Label* EquipTitle = nullptr;
  Label* CountText = nullptr;
  Label* AdditionText = nullptr;
  Label* PriceText = nullptr;
  Button* BugBtn = nullptr;
  Button* EquipBtn = nullptr;

  // Tunables.
  float PriceUpRate = 1.2f;
  Colour white{255, 255, 255, 1};
  Colour green{0, 253, 101, 1};
  Colour yellow{};

  bool IsEquiping = false;
  double CurPrice() const { return curPrice; }
  // A price equal to the level is not affordable, so a purchase never spends the level to 0.
  bool CanAfford() const;
  // The note of a press that could not buy.
  std::string WhyNotAfford() const;

  // Buys one piece if the level pays for it.
  void BugEvent();
  // Buys as many pieces as the level pays for; bound to BugBtn.
  void BugMax();
  // Equips this entry's piece; bound to EquipBtn. Does nothing with no piece owned or while the
  // acting ability is unlocked (acting pieces are not equipped by hand).
  void EquipEvent();
  void SetColorGreen();
  // Rewrites the count, the bonus of one piece and the price.
  void EquipmentUIUpdate();
  void OnAbilityUnlock();
  void OnAbilityLock();
  void OnImmo();

  // Whether the acting ability is unlocked.
  bool ActingUnlocked() const;
  // The player's equipped bonus is fixed when a piece is equipped; after the piece's
  // strengthening changed, the equipped piece (if it is this entry's) is counted again.
  void RefreshEquippedBonus();

  void create() override;
  void activate() override;
  void start() override;
  void destroy() override;
  void showNumbers() override;

  std::string OwnKey() const { return equipment_.name + "Own"; }
  std::string IsEquipingKey() const { return equipment_.name + "IsEquiping"; }

 private:
  void ResetColor();  // the listener of 颜色设置事件
  void SetIsEquiping(bool value);
  void SetTitleColour(const Colour& colour);
  void RecountPrice();
  void SpendOnOnePiece();
  void AfterPurchase();
  bool IsTheEquippedPiece() const;
  bool OutclassesTheEquippedPiece() const;
  void EquipOnPlayer(Equipment* piece);
  void RefreshCombatDisplay();

  SaveStore& store_;
  Equipment& equipment_;
  VoidEventChannel& 颜色设置事件_;
  ImmoAbility_EquipActing& EquipActingAbility_;
  Links links_;
  double curPrice = 0;
  // Whether the entry has taken in the acting bonus since the ability last unlocked.
  bool actingShown_ = false;
  // Whether IsEquiping has been written in this run: until then the key may hold another mark.
  bool equipingWritten_ = false;
  // The strengthening factor the bonus text was written for (nan: not yet written).
  double additionShownFor_ = std::nan("");
  Subscription bugClick_, equipClick_, colour_, onImmo_, onUnlock_, onLock_;
};

}  // namespace lunhui
