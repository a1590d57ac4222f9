#pragma once
// The five bosses of a panel that fall once and come back at a reset: the ladder's (back at a
// sacrifice) and the void's (back at a sublimation). Each has its select button, its name label
// with the killed mark once it falls, its record, its Live flag, and two stored keys: the Live
// flag and the defeat count of the current cycle. A count stored without its Live flag loads as
// a living boss; a boss without a stored count loads as fresh. The keys are named after the
// roster's prefix and the boss's number: <prefix>BOSS01Live, <prefix>BOSS01战胜次数 … BOSS05.
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/boss_date.h"
#include "platform/save_store.h"
#include "platform/subscription.h"
#include "platform/widgets.h"

namespace lunhui {

// One boss of a roster: select button, name label, record (a tunable), Live flag and the name
// captured from the label at creation.
struct RosterBoss {
  Button* Select = nullptr;
  Label* NameText = nullptr;
  BOSSDate Date;
  bool Live = true;
  std::string Name;
};

class BossRoster {
 public:
  static constexpr int kBossCount = 5;

  // The killed mark appended to a defeated boss's name.
  static constexpr const char* KilledMark = "\n(已击杀)";

  BossRoster(SaveStore& store, std::string keyPrefix) : store_(store), keyPrefix_(std::move(keyPrefix)) {}

  RosterBoss& operator[](std::size_t i) { return bosses_[i]; }
  const RosterBoss& operator[](std::size_t i) const { return bosses_[i]; }
  static constexpr std::size_t size() { return kBossCount; }
  auto begin() { return bosses_.begin(); }
  auto end() { return bosses_.end(); }
  auto begin() const { return bosses_.begin(); }
  auto end() const { return bosses_.end(); }

  static bool Contains(int index) { return index >= 0 && index < kBossCount; }
  // The stored keys of boss index (0 to 4) of the roster with keyPrefix.
  static std::string LiveKey(const std::string& keyPrefix, int index);
  static std::string CountKey(const std::string& keyPrefix, int index);
  std::string LiveKey(int index) const { return LiveKey(keyPrefix_, index); }
  std::string CountKey(int index) const { return CountKey(keyPrefix_, index); }

  // Every boss alive, none defeated, each name captured from its label (or its record).
  void Create();
  // A press on boss i's select button calls select(i).
  void BindSelects(std::vector<Subscription>& subscriptions, const std::function<void(int)>& select);
  // Reads each boss's stored count and Live flag, marks the fallen, and calls loaded(i) for each
  // boss that had a stored count.
  void Load(const std::function<void(int)>& loaded);
  // Counts a defeat of boss i: the count goes up, the name is marked once and the boss is
  // stored as fallen. The count is stored by the caller, with the reward it gives.
  RosterBoss& CountDefeat(int index);
  // Every boss alive again with no defeat, stored so, its name without the mark.
  void Revive();

 private:
  void Mark(RosterBoss& boss);

  SaveStore& store_;
  std::string keyPrefix_;
  std::array<RosterBoss, kBossCount> bosses_;
};

}  // namespace lunhui
