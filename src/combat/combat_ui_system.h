#pragma once
// Writes the two combatants' numbers on the battle screen: the player's summary, both stat
// columns and the enemy's kind or boss name. Holds no state; whoever changes a stat calls it.
#include "core/peer.h"
#include "core/component.h"
#include <array>
#include <optional>
#include <utility>
#include <string>

#include "core/singleton.h"
#include "platform/widgets.h"

namespace lunhui {

class Player;
class Enemy;

class CombatUISystem : public Singleton<CombatUISystem>, public Component {
 public:
  CombatUISystem();

  struct Links {
    Peer<Player> player;
    Peer<Enemy> enemy;
  };
  void link(const Links& l) { links_ = l; }

  Label* EnemyTypeText = nullptr;
  Label* PersonalDetailsText = nullptr;
  Label* PlayerProperty = nullptr;
  Label* EnemyProperty = nullptr;

  void UpdatePersonalDetails();
  void UpdatePlayerProperty();
  void UpdatePlayerProperty指定攻击和防御(double attack, double defense);
  void UpdateEnemyProperty();
  void ChangeEnemyType(const std::string& text);

  void create() override { Singleton<CombatUISystem>::create(); }
  void start() override;

 private:
  friend class CombatDisplayBatch;
  using Numbers = std::array<double, 4>;
  // One stat text and the numbers it was last written from: every controller that changes a
  // stat refreshes the display, most often with the numbers it already shows.
  struct StatText {
    std::string (*make)(const Numbers&);
    const Label* on = nullptr;
    Numbers shown{};
  };
  void write(StatText& text, Label* label, const Numbers& numbers);
  void endBatch();

  Links links_;

  StatText personal_, property_;
  int batchDepth_ = 0;
  // Refreshes asked for inside the batch; the attack and defence the latest one was given.
  bool personalHeld_ = false, propertyHeld_ = false;
  std::optional<std::pair<double, double>> propertyHeldAs_;
};

// While one lives, the player's stat texts of the display are refreshed once, when the outermost
// batch ends: a reset that every shop entry and controller answers with a refresh of its own
// refreshes the display once, from the stats as the batch leaves them.
class CombatDisplayBatch {
 public:
  explicit CombatDisplayBatch(CombatUISystem& ui) : ui_(ui) { ++ui_.batchDepth_; }
  ~CombatDisplayBatch() { ui_.endBatch(); }
  CombatDisplayBatch(const CombatDisplayBatch&) = delete;
  CombatDisplayBatch& operator=(const CombatDisplayBatch&) = delete;

 private:
  CombatUISystem& ui_;
};

}  // namespace lunhui
