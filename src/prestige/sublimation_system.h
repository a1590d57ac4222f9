#pragma once
// Sublimation (升华), the third prestige layer. Once the fifth void boss has fallen the player
// may throw away the sacrifice layer, soul prototype included, for soul crystals (灵魂结晶,
// SoulSPAR): a currency that no prestige resets, which multiplies health and the soul prototype
// of every sacrifice and unlocks the sublimation abilities. Every controller that owns something
// a sublimation resets subscribes to OnSublimation; every sublimation ability re-checks itself
// on OnSoulSPARChange. Both are called in the order of subscription, which is the screen order.
#include "combat/controller_links.h"
#include "core/breakdown.h"
#include "core/component.h"
#include "core/peer.h"
#include "core/press_gate.h"
#include "platform/save_store.h"
#include "platform/subscription.h"
#include "platform/widgets.h"

namespace lunhui {

class BattleSystem;
class CombatUISystem;

class SublimationSystem : public SublimationLink, public Component {
 public:
  static constexpr const char* SoulSPARSaveName = "SoulSPAR";
  static constexpr const char* HasSublimationSaveName = "HasSublimation";

  explicit SublimationSystem(SaveStore& store) : store_(store) {}

  struct Links {
    Peer<BattleSystem> battleSystem;
    Peer<LadderBossLink> ladderBoss;
    Peer<ImmoLink> immo;
    Peer<SoulStrengtheningLink> soulStrengtheningItem1, soulStrengtheningItem2;
    Peer<SoulTrackLink> soulPrayer, soulLamp;
    Peer<CombatUISystem> combatUI;
  };
  // The combat display is refreshed once for all the reactions to a sublimation.
  void link(const Links& l) { links_ = l; }

  // Widgets. The void bosses make the button clickable when the fifth of them falls.
  Button* SublimationBtn = nullptr;
  Label* AdditionDetails = nullptr;

  bool HasSublimation() const override { return hasSublimation; }
  Button* SublimationButton() override { return SublimationBtn; }
  double SoulSPAR() const override { return soulSPAR; }
  // Stores, writes, tells every sublimation ability, then relabels.
  void SetSoulSPAR(double value) override;

  // The crystals one sublimation grants: (soul lamp effect + 1) × (soul prayer effect + 1).
  double SublimationGain() const;
  // The same with its factors (sublimation_breakdown.cpp), and the button that opens it, which
  // the shell binds.
  Term SublimationGainBreakdown() const;
  Button* GainBreakdownBtn = nullptr;
  // The sacrifice that also wipes the soul prototype, the crystal gain, then every reset.
  void ExecuteSublimation() override;
  // The player's press of SublimationBtn passes here (a confirmation may hold it); the automatic
  // sublimation calls ExecuteSublimation directly.
  PressGate SublimationPress;
  void ShowAdditionDetails();

  void create() override;
  void activate() override;
  void start() override;
  void destroy() override;
  void showNumbers() override { ShowAdditionDetails(); }

 private:
  template <class V>
  V SublimationGainOf() const;

  SaveStore& store_;
  Links links_;
  bool hasSublimation = false;
  double soulSPAR = 0;
  Subscription click_;
  bool crystalsStored_ = false;  // the activation step found crystals in the save
};

}  // namespace lunhui
