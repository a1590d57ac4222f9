// The five bosses that the ladder and the void keep alike: their stored keys, which saves of
// every earlier version hold; what a save brings back; a defeat and the revival at a reset.
#include "bosses/boss_roster.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bosses/boss_system.h"
#include "bosses/void_boss_system.h"
#include "platform/save_store.h"

namespace lunhui {
namespace {

TEST(BossRosterKeys, TheLadderAndTheVoidKeepTheirStoredKeyNames) {
  struct Case {
    std::string got, want;
  };
  // The expected keys are written out in full and not assembled, so a changed prefix, number width
  // or suffix fails here. The type P1 becomes the number 01, and the void's keys differ from the
  // ladder's by the prefix Void.
  const Case cases[] = {
      {BOSSSystem::LiveKey(BOSSSystem::BOSSType::P1), "BOSS01Live"},
      {BOSSSystem::CountKey(BOSSSystem::BOSSType::P1), "BOSS01战胜次数"},
      {BOSSSystem::LiveKey(BOSSSystem::BOSSType::P5), "BOSS05Live"},
      {BOSSSystem::CountKey(BOSSSystem::BOSSType::P5), "BOSS05战胜次数"},
      {VoidBOSSSystem::LiveKey(VoidBOSSSystem::BOSSType::P1), "VoidBOSS01Live"},
      {VoidBOSSSystem::CountKey(VoidBOSSSystem::BOSSType::P3), "VoidBOSS03战胜次数"},
      {VoidBOSSSystem::LiveKey(VoidBOSSSystem::BOSSType::P5), "VoidBOSS05Live"},
      {VoidBOSSSystem::CountKey(VoidBOSSSystem::BOSSType::P5), "VoidBOSS05战胜次数"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

class Roster : public ::testing::Test {
 protected:
  // Each label gets its text before Create runs. The fixture gives the records no name, so the
  // plain names expected after a load or a revival are these label texts.
  Roster() {
    for (std::size_t i = 0; i < roster.size(); ++i) {
      names.push_back(std::make_unique<Label>("Test.BOSS0" + std::to_string(i + 1) + "NameText"));
      names.back()->setText("boss" + std::to_string(i + 1));
      roster[i].NameText = names.back().get();
    }
    roster.Create();
  }
  // The order of the members matters: the roster is built with the store and holds raw pointers to
  // the labels. Being declared last, it is destroyed first, while both still exist.
  MemorySaveStore store;
  std::vector<std::unique_ptr<Label>> names;
  BossRoster roster{store, "Void"};
};

TEST_F(Roster, ASaveBringsBackEachStoredBossAndLeavesTheRestFresh) {
  store.writeInt("VoidBOSS01战胜次数", 1);
  store.writeBool("VoidBOSS01Live", false);
  store.writeInt("VoidBOSS02战胜次数", 3);  // a count without its flag: alive
  store.writeBool("VoidBOSS03Live", false);  // a flag without its count: fresh
  store.writeInt("VoidBOSS04战胜次数", -2);  // no count a game writes
  store.writeBool("VoidBOSS04Live", false);
  std::vector<int> loaded;
  roster.Load([&](int i) { loaded.push_back(i); });

  // Load reports the zero-based index of a boss it restores, so BOSS01 and BOSS02 arrive as 0 and
  // 1.
  EXPECT_EQ(loaded, (std::vector<int>{0, 1}));
  EXPECT_FALSE(roster[0].Live);
  EXPECT_EQ(roster[0].Date.战胜次数, 1);
  EXPECT_EQ(roster[0].NameText->text(), std::string("boss1") + BossRoster::KilledMark);
  EXPECT_TRUE(roster[1].Live);
  EXPECT_EQ(roster[1].Date.战胜次数, 3);
  EXPECT_EQ(roster[1].NameText->text(), "boss2");
  // A flag alone, a negative count and no entry at all end the same way: alive, count 0, plain
  // name, although two of these have a stored false.
  for (int i : {2, 3, 4}) {
    EXPECT_TRUE(roster[i].Live) << i;
    EXPECT_EQ(roster[i].Date.战胜次数, 0) << i;
    EXPECT_EQ(roster[i].NameText->text(), "boss" + std::to_string(i + 1));
  }
}

TEST_F(Roster, ADefeatIsMarkedOnceAndTheRevivalClearsItInTheSave) {
  // Index 2 is the third boss. Two calls raise the count to 2, but the mark is added to the name a
  // single time.
  roster.CountDefeat(2);
  roster.CountDefeat(2);  // an instant clear during its own battle
  EXPECT_EQ(roster[2].Date.战胜次数, 2);
  EXPECT_EQ(roster[2].NameText->text(), std::string("boss3") + BossRoster::KilledMark);
  EXPECT_EQ(store.readBool("VoidBOSS03Live"), false);
  EXPECT_FALSE(store.exists("VoidBOSS03战胜次数")) << "the count is stored with its reward, by the controller";

  roster.Revive();
  // The revival writes a flag and a count for all five, including the four that were not defeated
  // here.
  for (int i = 0; i < BossRoster::kBossCount; ++i) {
    EXPECT_TRUE(roster[i].Live);
    EXPECT_EQ(roster[i].Date.战胜次数, 0);
    EXPECT_EQ(roster[i].NameText->text(), "boss" + std::to_string(i + 1));
    EXPECT_EQ(store.readBool(roster.LiveKey(i)), true);
    EXPECT_EQ(store.readInt(roster.CountKey(i), IntRange::nonNegative()), 0);
  }
}

}  // namespace
}  // namespace lunhui
