#include "prestige/ability.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/frame_loop.h"
#include "prestige/immo_ability_seckiller.h"
#include "prestige/immo_ablity_on_btn_set_rank.h"
#include "unit/combat/combat_fixture.h"

namespace lunhui {
namespace {

using testing::kFrame;

// The instant-kill ability of the game's screen: an ability first, a Behaviour second.
// Automatic sublimation unlocks it; a change of the soul prototype makes it check. The ladder
// is the fixture's fake, which logs its instant clears.
struct Seckiller : testing::CombatFixture {
  Seckiller() { testing::unlock(autoSublimationForSeckill); }
  // The screen built, with nothing logged by its start.
  void buildQuiet() {
    build();
    bossLog.clear();
  }
  void changeSoulPrototype() { immo.SetSoulPrototype(0); }
};

TEST_F(Seckiller, TheLadderCheckFollowsTheUnlockAfterATenthOfASecond) {
  buildQuiet();
  changeSoulPrototype();
  for (int frame = 1; frame < 6; ++frame) loop.tick(kFrame);
  EXPECT_TRUE(bossLog.empty()) << "not before 0.1 s";
  loop.tick(kFrame);
  EXPECT_EQ(bossLog, std::vector<std::string>{"BOSS.checkAll"});
}

// A second screen on the fixture's fakes, ended with a check pending: the check ends with it.
TEST_F(Seckiller, APendingLadderCheckEndsWithTheScreen) {
  std::unique_ptr<testing::GameScreen> other = secondScreen();
  testing::unlock(other->assembly.prestige().sublimationAbilities.autoSublimation);
  other->build();
  bossLog.clear();
  changeSoulPrototype();
  other.reset();
  loop.advance(0.5);
  EXPECT_TRUE(bossLog.empty());
  changeSoulPrototype();  // reaches no ended ability
  EXPECT_TRUE(immo.OnSoulPrototypeChange.empty());
}

TEST_F(Seckiller, TheDestructionStepStopsTheUnlockChecks) {
  buildQuiet();
  const std::size_t listeners = immo.OnSoulPrototypeChange.size();
  seckiller.destroy();
  EXPECT_EQ(immo.OnSoulPrototypeChange.size(), listeners - 1);
  changeSoulPrototype();
  loop.advance(0.5);
  EXPECT_TRUE(bossLog.empty());
}

// The one-button rank of the game's screen, locked: an accepted press shows the not-unlocked
// reminder.
using OneButtonRankGuard = testing::CombatFixture;

TEST_F(OneButtonRankGuard, APressWithinThreeTenthsOfASecondOfTheLastIsIgnoredToTheFrame) {
  build();
  Panel& reminder = *oneButton.未解锁提醒;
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
