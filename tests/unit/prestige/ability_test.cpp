#include "prestige/ability.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/frame_loop.h"
#include "prestige/immo_ability_seckiller.h"
#include "prestige/immo_ablity_on_btn_set_rank.h"
#include "unit/combat/combat_fixture.h"
#include "unit/combat/lone_combat.h"

namespace lunhui {
namespace {

using testing::FakeImmo;
using testing::FakeLadderBoss;
using testing::kFrame;

struct AlwaysUnlocked : Ability {
  bool IsUnlock() const override { return true; }
  void create() override {}
};

// The instant-kill ability: an ability first, a Behaviour second. Automatic sublimation
// unlocks it; a change of the soul prototype makes it check.
struct Seckiller : ::testing::Test {
  Seckiller() {
    ability->link({.immo = &immo,
                   .player = &lone.player,
                   .ladderBoss = &ladder,
                   .voidBoss = nullptr,
                   .autoSublimation = &autoSublimation});
    ability->create();
  }
  void unlock() { immo.OnSoulPrototypeChange.invoke(); }

  AlwaysUnlocked autoSublimation;
  FrameLoop loop;
  FakeImmo immo;
  std::vector<std::string> log;
  FakeLadderBoss ladder{"BOSSSystem", log};
  MemorySaveStore store;
  testing::LoneCombat lone{loop, store, &immo};
  std::unique_ptr<ImmoAbilty_Seckiller> ability = std::make_unique<ImmoAbilty_Seckiller>(loop);
};

TEST_F(Seckiller, TheLadderCheckFollowsTheUnlockAfterATenthOfASecond) {
  unlock();
  for (int frame = 1; frame < 6; ++frame) loop.tick(kFrame);
  EXPECT_TRUE(log.empty()) << "not before 0.1 s";
  loop.tick(kFrame);
  EXPECT_EQ(log, std::vector<std::string>{"BOSSSystem.checkAll"});
}

TEST_F(Seckiller, APendingLadderCheckEndsWithTheAbility) {
  unlock();
  ability.reset();  // without its destruction step: the handle and the Behaviour still clean up
  loop.advance(0.5);
  EXPECT_TRUE(log.empty());
  immo.OnSoulPrototypeChange.invoke();  // reaches no destroyed ability
  EXPECT_TRUE(immo.OnSoulPrototypeChange.empty());
}

TEST_F(Seckiller, TheDestructionStepStopsTheUnlockChecks) {
  ability->destroy();
  EXPECT_TRUE(immo.OnSoulPrototypeChange.empty());
  unlock();
  loop.advance(0.5);
  EXPECT_TRUE(log.empty());
}

TEST(OneButtonRankGuard, APressWithinThreeTenthsOfASecondOfTheLastIsIgnoredToTheFrame) {
  // Locked (no sacrifice controller): an accepted press shows the not-unlocked reminder.
  FrameLoop loop;
  WidgetTree tree;
  Panel& reminder = tree.add<Panel>("Screen.未解锁提醒");
  ImmoAblity_OnBtnSetRank oneButton(loop);
  oneButton.未解锁提醒 = &reminder;
  auto pressAfter = [&](int frames) {
    for (int i = 0; i < frames; ++i) loop.tick(kFrame);
    reminder.setVisible(false);
    oneButton.SetBattleRank();
    return reminder.visible();
  };
  EXPECT_TRUE(pressAfter(18)) << "0.3 s after the start of the clock";
  EXPECT_FALSE(pressAfter(17)) << "0.283 s after the last press";
  EXPECT_TRUE(pressAfter(1)) << "0.3 s after the last accepted press";
  EXPECT_TRUE(pressAfter(18));
}

}  // namespace
}  // namespace lunhui
