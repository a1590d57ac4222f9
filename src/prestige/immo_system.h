#pragma once
// Sacrifice (献祭), the second prestige layer. From soul rank 10^12 on the player may throw
// away the reincarnation layer and below for soul prototype (灵魂原型): a permanent currency
// that multiplies the rank gained per victory, unlocks the sacrifice abilities and is spent on
// soul strengthening. Every controller that owns something a sacrifice resets subscribes to
// OnImmo; every sacrifice ability re-checks itself on OnSoulPrototypeChange. Both are called
// in the order of subscription, which is the screen order.
#include "combat/controller_links.h"
#include "core/breakdown.h"
#include "core/component.h"
#include "core/peer.h"
#include "core/press_gate.h"
#include "platform/save_store.h"
#include "platform/widgets.h"

namespace lunhui {

class CombatUISystem;

class ImmoSystem : public ImmoLink, public Component {
 public:
  static constexpr const char* HasImmoSaveName = "HasImmo";
  static constexpr const char* SoulPrototypeSaveName = "SoulPrototype";

  explicit ImmoSystem(SaveStore& store) : store_(store) {}

  struct Links {
    Peer<SublimationLink> sublimation;
    Peer<SoulStrengtheningLink> soulStrengthening1, soulStrengthening2;
    Peer<CombatUISystem> combatUI;
  };
  void link(const Links& l) { links_ = l; }

  // Tunables and widgets.
  double SoulPrototypeExpBonus = 20.0;  // experience multiplier per unit of soul prototype
  double FixedExpBonus = 30.0;          // fixed part of the experience multiplier
  Button* ImmoBtn = nullptr;            // the sacrifice button, read by others through SacrificeButton()
  Label* SoulPrototypeCountText = nullptr;

  bool HasImmo() const override { return hasImmo; }
  void SetHasImmo(bool value);
  double SoulPrototype() const override { return soulPrototype; }
  // Stores, writes, relabels, then tells every ability.
  void SetSoulPrototype(double value) override;
  // The factor of the rank gained per victory: exactly 1 until a sacrifice has granted soul
  // prototype.
  double TotalExpBonus() const override;
  Button* SacrificeButton() override { return ImmoBtn; }

  // The sacrifice: every subscriber of OnImmo resets its layer, then the soul prototype grows.
  void ExecuteImmo() override;
  // The sacrifice that a sublimation performs: the soul prototype goes back to 0 first.
  void ExecuteRetroImmo() override;
  void CanImmo();
  // The player's press of ImmoBtn passes here (a confirmation may hold it); the automatic
  // sacrifice calls ExecuteImmo directly.
  PressGate ImmoPress;
  // The soul prototype a sacrifice now would grant: (trunc(spent soul / 100) + 1) × (soul crystals + 1).
  double SacrificeGain() const;
  // The soul prototype a sacrifice now grants, with its factors (immo_breakdown.cpp).
  Term SacrificeGainBreakdown() const;
  // Opens that breakdown; the shell binds it.
  Button* GainBreakdownBtn = nullptr;

  void create() override;
  void activate() override;
  void start() override;
  void destroy() override;
  void showNumbers() override { ShowSoulPrototype(); }

 private:
  template <class V>
  V SacrificeGainOf() const;
  bool ExpBonusActive() const { return hasImmo && soulPrototype > 0; }
  void BeginSacrifice();
  void ShowSoulPrototype();

  SaveStore& store_;
  // The combat display is refreshed once for all the reactions to a sacrifice or a change of
  // soul prototype.
  Links links_;
  bool hasImmo = false;
  double soulPrototype = 0;
  Subscription click_;
};

}  // namespace lunhui
