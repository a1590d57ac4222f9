// The void bosses on the BOSS page of the whole main screen, through the headless host: the
// 虚空 tab, a boss's details, the hammer-stone boss lost to and its taunt, and a restart.
#include <gtest/gtest.h>

#include <string>

#include "combat/player.h"
#include "platform/save_store.h"
#include "support/sim_driver.h"
#include "support/temp_dir.h"

namespace lunhui {
namespace {


// Leaves the game on the void panel, the state every VoidBOSSSystem click in these tests starts
// from. A refused click is reported inside SimDriver::act, whose ASSERT returns only from act, so
// the caller's later lines still run.
void openVoidTab(SimDriver& sim) {
  sim.click("BottomBtn[BOSS].button");
  sim.click("Screen.VoidTab");
}

TEST(VoidBossPage, TheTabsShowOnePanelAtATime) {
  TempDir dir;
  SimDriver sim(in(dir));
  sim.click("BottomBtn[BOSS].button");
  EXPECT_TRUE(sim.visible("Screen.LadderPanel"));
  EXPECT_FALSE(sim.visible("Screen.VoidPanel"));
  sim.click("Screen.VoidTab");
  EXPECT_FALSE(sim.visible("Screen.LadderPanel"));
  EXPECT_TRUE(sim.visible("Screen.VoidPanel"));
  // The open tab refuses a press, so going back has to use the other tab.
  EXPECT_FALSE(sim.interactable("Screen.VoidTab")) << "the open tab";
  sim.click("Screen.LadderTab");
  EXPECT_TRUE(sim.visible("Screen.LadderPanel"));
  EXPECT_FALSE(sim.visible("Screen.VoidPanel"));
}

TEST(VoidBossPage, ASelectedBossShowsItsStrengthAndReward) {
  TempDir dir;
  SimDriver sim(in(dir));
  openVoidTab(sim);
  EXPECT_EQ(sim.text("VoidBOSSSystem.BOSS01NameText"), "虚空游魂");
  sim.click("VoidBOSSSystem.BOSS05");
  const std::string details = sim.text("VoidBOSSSystem.DetailText");
  // The newlines on both sides pin a whole line of the details, so a longer number or an added
  // suffix fails too.
  EXPECT_NE(details.find("\n生命值:150.00秭\n"), std::string::npos) << details;
  EXPECT_NE(details.find("\n生命层次:300\n"), std::string::npos) << details;
  EXPECT_NE(details.find("\n寿命上限+20\n凡间第5BOSS击杀生命层次+1\n开启升华"), std::string::npos) << details;
}

TEST(VoidBossPage, LosingToTheHammerStoneTauntsAndTheProtectionSurvivesARestart) {
  TempDir dir;
  {
    // The scope destroys the first game before the second opens the same folder; dir lives outside
    // it, so the save files remain.
    SimDriver sim(in(dir));
    openVoidTab(sim);
    sim.click("VoidBOSSSystem.BOSS03");
    EXPECT_FALSE(sim.visible("VoidBOSSSystem.已开启原型保护"));
    sim.click("VoidBOSSSystem.Check锤石Btn");
    sim.click("VoidBOSSSystem.暴打锤石");
    EXPECT_EQ(sim.text("CombatUISystem.EnemyTypeText"), "锤石");
    // The fight has to be lost within these 5 seconds, since the settlement title is read straight
    // afterwards.
    sim.wait(5);
    EXPECT_EQ(sim.text("BattleSystem.SettleUITitle"), "失败");
    EXPECT_TRUE(sim.visible("VoidBOSSSystem.嘲讽UI"));
    EXPECT_TRUE(sim.visible("VoidBOSSSystem.已开启原型保护"));
    // Saved keys come back as text, hence the string and not a bool.
    EXPECT_EQ(sim.keys().at("已开启原型保护Enabled"), "true");
    sim.click("VoidBOSSSystem.嘲讽UIClose");
    EXPECT_FALSE(sim.visible("VoidBOSSSystem.嘲讽UI"));
    sim.click("VoidBOSSSystem.坚持暴打Close");
    EXPECT_FALSE(sim.visible("VoidBOSSSystem.坚持暴打"));
    // No boss is clicked again after the hammer-stone fight, so the enemy here can only come from
    // the BOSS03 selection made before it.
    sim.click("VoidBOSSSystem.BattleBtn");
    EXPECT_EQ(sim.text("CombatUISystem.EnemyTypeText"), "噬星巨兽") << "the selection came back";
  }
  SimDriver again(in(dir));
  openVoidTab(again);
  EXPECT_TRUE(again.visible("VoidBOSSSystem.已开启原型保护"));
}

}  // namespace
}  // namespace lunhui

namespace lunhui {
namespace {

// Writes the kill into the save instead of fighting for it, so only what the game derives from its
// keys at start is tested.
TEST(VoidBossPage, AfterARestartTheLadderShowsTheDoubledLifeLevelOfAFallenVoidBoss) {
  TempDir dir;
  {
    FileSaveStore store(dir.path());
    store.writeInt("VoidBOSS01战胜次数", 1);
    store.writeBool("VoidBOSS01Live", false);
  }
  SimDriver sim(in(dir));
  sim.click("BottomBtn[BOSS].button");
  // No ladder boss is clicked first: these are the details the page opens with.
  const std::string details = sim.text("BOSSSystem.DetailText");
  EXPECT_NE(details.find("\n生命层次+2(需解锁对应献祭能力)"), std::string::npos) << details;
  EXPECT_EQ(sim.screen().player().Lifetime, 30 + 10) << "the first void boss's battles";
  sim.click("Screen.VoidTab");
  EXPECT_EQ(sim.text("VoidBOSSSystem.BOSS01NameText"), "虚空游魂\n(已击杀)");
}

}  // namespace
}  // namespace lunhui

namespace lunhui {
namespace {

// The two sacrifice abilities that void bosses open, as a restarted game shows them.
TEST(VoidBossPage, TheFallenVoidBossesOpenTheirSacrificeAbilitiesAtStart) {
  struct Case {
    bool firstFallen, secondFallen;
    const char* soulMove;
    const char* seckiller;
  };
  for (Case c : {Case{false, false, "需灵魂原型30\n且击败第1个虚空BOSS", "需灵魂原型50\n且击败第2个虚空BOSS\n(或解锁自动升华)"},
                 Case{true, false, "已解锁", "需灵魂原型50\n且击败第2个虚空BOSS\n(或解锁自动升华)"},
                 Case{true, true, "已解锁", "已解锁"}}) {
    // A new folder for each case keeps one case's keys out of the next.
    TempDir dir;
    {
      FileSaveStore store(dir.path());
      store.writeBool("HasImmo", true);
      // 60 exceeds both the 30 and the 50 named in the locked texts, so only the fallen bosses
      // decide what is open.
      store.writeDouble("SoulPrototype", 60);
      for (int n : {1, 2}) {
        // The two keys must agree: a fallen boss has 1 win and Live false, a standing one 0 wins
        // and Live true.
        const bool fallen = n == 1 ? c.firstFallen : c.secondFallen;
        store.writeInt("VoidBOSS0" + std::to_string(n) + "战胜次数", fallen ? 1 : 0);
        store.writeBool("VoidBOSS0" + std::to_string(n) + "Live", !fallen);
      }
    }
    SimDriver sim(in(dir));
    // Names the case in a failure by its two flags: "10" means only the first boss has fallen.
    SCOPED_TRACE(std::to_string(c.firstFallen) + std::to_string(c.secondFallen));
    EXPECT_EQ(sim.text("ImmoAbility_SoulMove_AttackSpeed.NeedText"), c.soulMove);
    EXPECT_EQ(sim.text("ImmoAbilty_Seckiller.NeedText"), c.seckiller);
  }
}

}  // namespace
}  // namespace lunhui
