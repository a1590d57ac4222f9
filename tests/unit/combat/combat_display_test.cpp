// The combat display's texts, the stat panels shown on press and the rank tip.
#include <gtest/gtest.h>

#include "combat_fixture.h"

namespace lunhui::testing {
namespace {

class Display : public CombatFixture {
 protected:
  // These tests need no prepared save, so the screen can be built at once.
  Display() { build(); }
};

TEST_F(Display, EnemyColumnShowsItsStatsAndItsLifeLevelAfterASacrifice) {
  struct Case {
    bool hasImmo;
    double rank, combatEff, bossHealth;
    const char* text;
  };
  // At rank 10 the base is 5, 2 and 1 times the rank: 50, 20 and 10. A combat factor of 0.5 halves
  // all three, and the boss factor of 4 then raises health alone: 50 × 0.5 × 4 = 100. Rank 2.25
  // counts as 2.2, hence 11.0 and not 11.25.
  for (Case c : {Case{true, 10, 1, 1, "50.0\n20.0\n10.0\n1.0"}, Case{false, 10, 1, 1, "50.0\n20.0\n10.0\n0.0"},
                 Case{true, 10, 0.5, 4, "100.0\n10.0\n5.0\n1.0"}, Case{true, 2.25, 1, 1, "11.0\n4.4\n2.2\n1.0"}}) {
    immo.hasImmo = c.hasImmo;
    enemy.SetCharacterRank(c.rank);
    enemy.CombatEffRange = c.combatEff;
    enemy.BOSSHealthEffRange = c.bossHealth;
    combatUI.UpdateEnemyProperty();
    EXPECT_EQ(combatUI.EnemyProperty->text(), c.text) << c.rank << " " << c.hasImmo;
  }
}

TEST_F(Display, PlayerColumnShowsLifeLevelZeroBeforeTheFirstSacrifice) {
  // The level is really 12 from here on. The first text hides it as 0, and the second shows it
  // once the flag is set, with no change to the level in between.
  player.SetLifeLevel(12);
  combatUI.UpdatePlayerProperty();
  EXPECT_EQ(combatUI.PlayerProperty->text(), "5.0\n2.0\n1.0\n0.0");
  immo.hasImmo = true;
  // The given 700 and 80 replace attack and defence in the text, while health and life level still
  // come from the player.
  combatUI.UpdatePlayerProperty指定攻击和防御(700, 80);
  EXPECT_EQ(combatUI.PlayerProperty->text(), "5.0\n700.0\n80.0\n12.0");
}

TEST_F(Display, PersonalDetailsShowTheAttackSpeedInItsShortestForm) {
  struct Case {
    float fromBosses;
    const char* speed;
    const char* overflow;
  };
  // The speed is 1 plus the part from bosses, held at 8. With 9 from bosses it would be 10, and
  // the 2 above the limit appear as 25%. The case of 0.1f guards against float noise, such as
  // 1.10000002, in the text.
  for (Case c : {Case{0, "1", "(上限8,溢出攻速对伤害x0%)"}, Case{0.5f, "1.5", "(上限8,溢出攻速对伤害x0%)"},
                 Case{9, "8", "(上限8,溢出攻速对伤害x25%)"}, Case{0.1f, "1.1", "(上限8,溢出攻速对伤害x0%)"}}) {
    player.BOSSGetAttackSpeed = c.fromBosses;
    // Emptied first, so that a text left by the previous case cannot satisfy the check.
    player.ExtraAttackSpeedAddText->setText("");
    combatUI.UpdatePersonalDetails();
    EXPECT_EQ(combatUI.PersonalDetailsText->text(),
              std::string("生命值: 5.0\n攻击: 2.0\n防御: 1.0\n攻速: ") + c.speed);
    EXPECT_EQ(player.ExtraAttackSpeedAddText->text(), c.overflow) << "reading the speed refreshes the overflow label";
  }
}

// Inside a batch the player's stat texts wait for its end and are then refreshed once, from the
// stats as the batch leaves them; a shown attack and defence given by the latest refresh stay.
TEST_F(Display, ABatchRefreshesThePlayersStatTextsOnceAtItsEnd) {
  // The texts expected at the end are produced first, outside any batch, at the rank the batch
  // will finish with. The player then goes back to rank 1, and the plain refresh also takes 700
  // and 80 off the column.
  player.SetCharacterRank(30);
  combatUI.UpdatePersonalDetails();
  combatUI.UpdatePlayerProperty指定攻击和防御(700, 80);
  const std::string details = combatUI.PersonalDetailsText->text(), property = combatUI.PlayerProperty->text();
  player.SetCharacterRank(1);
  combatUI.UpdatePersonalDetails();
  combatUI.UpdatePlayerProperty();
  const std::string before = combatUI.PersonalDetailsText->text();
  // If both ranks gave the same text, the checks below would pass without any refresh.
  ASSERT_NE(before, details);
  {
    // The batch lasts as long as this object, so it needs a name: an unnamed temporary would end
    // on the same line.
    const CombatDisplayBatch outer(combatUI);
    player.SetCharacterRank(10);
    combatUI.UpdatePersonalDetails();
    combatUI.UpdatePlayerProperty();
    {
      const CombatDisplayBatch inner(combatUI);
      player.SetCharacterRank(20);
      combatUI.UpdatePersonalDetails();
      // This is the latest request for the column, so its 700 and 80 must win over the outer
      // batch's plain refresh and survive the end of the inner one.
      combatUI.UpdatePlayerProperty指定攻击和防御(700, 80);
    }
    EXPECT_EQ(combatUI.PersonalDetailsText->text(), before) << "an inner batch's end writes nothing";
    // No refresh is asked for after this change. The final texts can match rank 30 only if they
    // are worked out when the outer batch ends, not when the last request came at rank 20.
    player.SetCharacterRank(30);
  }
  EXPECT_EQ(combatUI.PersonalDetailsText->text(), details);
  EXPECT_EQ(combatUI.PlayerProperty->text(), property);
}

TEST_F(Display, EnemyKindNames) {
  struct Case {
    int kind;
    const char* name;
  };
  for (Case c : {Case{1, "普通怪"}, Case{2, "多倍福利怪"}}) {
    drawOnly(c.kind);
    setRankUncapped(1);
    // Starting the battle is what draws the enemy and writes its kind, so the weights must be set
    // before it.
    battle.BattleStartEvent();
    EXPECT_EQ(combatUI.EnemyTypeText->text(), c.name);
    battle.ResetCurCombat();
  }
}

TEST_F(Display, EnemyPanelShowsTheValuesOfThePressMoment) {
  enemy.SetCharacterRank(10);
  enemy.AttackSpeed = 1.5f;
  // Attack is 10 × 2 × 3 = 60, and 120 after the rank doubles. Health and defence do not take this
  // factor.
  enemy.BOSSAttackEffRange = 3;
  EXPECT_FALSE(enemyPanel.PropertyUI->visible());
  enemyPanel.PressDown();
  EXPECT_TRUE(enemyPanel.PropertyUI->visible());
  const std::string shown = "生命值: 50.0\n攻击: 60.0\n防御: 10.0\n攻速: 1.5";
  EXPECT_EQ(enemyPanel.DetailText->text(), shown);
  enemy.SetCharacterRank(20);
  EXPECT_EQ(enemyPanel.DetailText->text(), shown) << "not refreshed while shown";
  enemyPanel.PressUp();
  EXPECT_FALSE(enemyPanel.PropertyUI->visible());
  enemyPanel.PressDown();
  EXPECT_EQ(enemyPanel.DetailText->text(), "生命值: 100.0\n攻击: 120.0\n防御: 20.0\n攻速: 1.5");
}

TEST_F(Display, PlayerPanelShowsThreeBareNumbers) {
  sublimation.soulSPAR = 1;  // doubles the health
  // Half of the base attack of 2 is added, which gives 3.0. Health goes from 5 to 10 and defence
  // stays at 1, so each number in the panel has its own cause.
  player.AttackElement.c1装备基础属性百分比 = 0.5;
  playerPanel.PressDown();
  EXPECT_TRUE(playerPanel.PropertyUI->visible());
  EXPECT_EQ(playerPanel.DetailText->text(), "10.0\n3.0\n1.0");
  playerPanel.PressUp();
  EXPECT_FALSE(playerPanel.PropertyUI->visible());
}

TEST_F(Display, RankTipAppearsFromTheFirstSacrifice) {
  EXPECT_FALSE(rankTips.RankTips->visible());
  // The tip must depend on whether a sacrifice has been made, not merely on being notified.
  immo.OnImmo.invoke();  // a notification while no sacrifice has been made leaves it hidden
  EXPECT_FALSE(rankTips.RankTips->visible());
  immo.ExecuteImmo();
  EXPECT_TRUE(rankTips.RankTips->visible());
}

TEST_F(Display, PlayerLevelAndLifeLabels) {
  player.Lifetime = 12;
  // The label shows 2.25 as 2.2, and the soul rank 123456 as 12.35万, in units of ten thousand. The
  // total of about 123458 rounds to the same 12.35万, so the small current rank is visible only
  // inside the brackets.
  player.SetCharacterRank(2.25);
  player.SetSoulRank(123456);
  player.UpdatePlayerProperty();
  EXPECT_EQ(player.LifetimeShow->text(), "寿命:12");
  EXPECT_EQ(player.RankShow->text(), "等级:12.35万(当前2.2+灵魂12.35万)");
}

}  // namespace
}  // namespace lunhui::testing
