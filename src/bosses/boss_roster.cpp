/*
 * Keeps five bosses' defeats in memory, in the save and on their name labels. Create must come
 * before Load: it captures the plain names, which Load may then mark and Revive puts back.
 */
#include "bosses/boss_roster.h"

namespace lunhui {

namespace {
std::string BossKey(const std::string& keyPrefix, int index, const char* field) {
  // Index 2 with the field "Live" gives the prefix followed by BOSS03Live.
  return keyPrefix + "BOSS0" + std::to_string(index + 1) + field;
}
}  // namespace

std::string BossRoster::LiveKey(const std::string& keyPrefix, int index) { return BossKey(keyPrefix, index, "Live"); }
std::string BossRoster::CountKey(const std::string& keyPrefix, int index) {
  return BossKey(keyPrefix, index, "战胜次数");
}

void BossRoster::Create() {
  for (RosterBoss& b : bosses_) {
    b.Date.战胜次数 = 0;
    b.Live = true;
    b.Name = b.NameText != nullptr ? b.NameText->text() : b.Date.NameOrType;
  }
}

void BossRoster::BindSelects(std::vector<Subscription>& subscriptions, const std::function<void(int)>& select) {
  for (int i = 0; i < kBossCount; ++i) {
    // The callback is copied into the lambda, so the caller's function need not outlive this call.
    if (Button* button = bosses_[i].Select) subscriptions.push_back(button->onClick().subscribe([select, i] { select(i); }));
  }
}

void BossRoster::Mark(RosterBoss& boss) {
  if (boss.NameText != nullptr) boss.NameText->setText(boss.NameText->text() + KilledMark);
}

void BossRoster::Load(const std::function<void(int)>& loaded) {
  for (int i = 0; i < kBossCount; ++i) {
    const auto count = store_.readInt(CountKey(i), IntRange::nonNegative());
    // Without a count the Live flag is not read either.
    if (!count) continue;
    RosterBoss& b = bosses_[i];
    b.Date.战胜次数 = *count;
    if (auto live = store_.readBool(LiveKey(i))) b.Live = *live;
    if (!b.Live) Mark(b);
    // Also called for a stored count of 0, which Revive leaves behind.
    loaded(i);
  }
}

RosterBoss& BossRoster::CountDefeat(int index) {
  // at() throws on an index outside 0 to 4; a negative one turns into a huge value and throws too.
  RosterBoss& b = bosses_.at(static_cast<std::size_t>(index));
  b.Date.战胜次数 += 1;
  // The mark goes on once: a boss already fallen (an instant clear during its own battle) is
  // not marked twice.
  if (b.Live) Mark(b);
  b.Live = false;
  store_.writeBool(LiveKey(index), false);
  return b;
}

void BossRoster::Revive() {
  for (int i = 0; i < kBossCount; ++i) {
    RosterBoss& b = bosses_[i];
    b.Date.战胜次数 = 0;
    b.Live = true;
    store_.writeBool(LiveKey(i), true);
    store_.writeInt(CountKey(i), 0);
    if (b.NameText != nullptr) b.NameText->setText(b.Name);
  }
}

}  // namespace lunhui
