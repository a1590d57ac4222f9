// The breakdown panels of one automated game, at five moments (fresh, after the first
// reincarnation, the first sacrifice, the first sublimation and the last one): the factors they
// list make the numbers the game uses, to the bit, and the panel shows those numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "combat/battle_system.h"
#include "combat/player.h"
#include "core/breakdown.h"
#include "autoplay/autoplay.h"
#include "autoplay/autoplay_options.h"
#include "autoplay/autoplay_rules.h"
#include "host/headless_host.h"
#include "prestige/immo_system.h"
#include "prestige/prestige_module.h"
#include "prestige/sublimation_system.h"
#include "shell/main_screen.h"
#include "shell/shell_module.h"
#include "support/sim_driver.h"

namespace lunhui {
namespace {

bool sameBits(double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; }

// The text the panel gives a value.
std::string textOf(double value) { return linesOf(Term("", value)).values; }

// The first line of each breakdown of a panel's values (the breakdowns are apart by an empty line).
std::vector<std::string> resultsShown(const std::string& values) {
  std::vector<std::string> results;
  bool first = true;
  std::size_t start = 0;
  while (start <= values.size()) {
    const std::size_t end = std::min(values.find('\n', start), values.size());
    const std::string line = values.substr(start, end - start);
    if (first) results.push_back(line);
    first = line.empty();
    start = end + 1;
  }
  return results;
}

// The result the panel shows first for `kind`, opened and closed again.
std::vector<std::string> panelResults(BreakdownPanel& panel, BreakdownPanel::Kind kind) {
  panel.Show(kind);
  EXPECT_TRUE(panel.PanelUI->visible());
  std::vector<std::string> results = resultsShown(panel.Values->text());
  const std::size_t lines = std::count(panel.Values->text().begin(), panel.Values->text().end(), '\n');
  EXPECT_EQ(std::count(panel.Names->text().begin(), panel.Names->text().end(), '\n'), lines);
  panel.Hide();
  return results;
}

void expectMakesTheNumber(const Term& term, double number, const std::string& what) {
  EXPECT_TRUE(sameBits(term.value(), number)) << what << ": " << term.value() << " vs " << number;
  EXPECT_TRUE(sameBits(recombine(term), number)) << what;
}

// Follows every sacrifice and sublimation: the breakdown counted as it begins is what it grants.
class GainWatch {
 public:
  explicit GainWatch(MainScreen& screen)
      : immo_(screen.prestige().immoSystem), sublimation_(screen.prestige().sublimationSystem) {
    subscriptions_.push_back(sublimation_.BeforeSublimation.subscribe([this] {
      inSublimation_ = true;
      crystalsBefore_ = sublimation_.SoulSPAR();
      crystalGain_ = sublimation_.SublimationGainBreakdown().value();
    }));
    subscriptions_.push_back(sublimation_.OnSublimation.subscribe([this] {
      EXPECT_TRUE(sameBits(sublimation_.SoulSPAR(), crystalsBefore_ + crystalGain_))
          << sublimation_.SoulSPAR() << " after " << crystalsBefore_ << " + " << crystalGain_;
      inSublimation_ = false;
      ++sublimations;
    }));
    // Every subscriber before this one has reset its layer; the gain is counted after them.
    subscriptions_.push_back(immo_.OnImmo.subscribe([this] {
      if (inSublimation_) return;  // its own sacrifice grants nothing
      prototypeBefore_ = immo_.SoulPrototype();
      prototypeGain_ = immo_.SacrificeGainBreakdown().value();
      sacrificePending_ = true;
    }));
    subscriptions_.push_back(immo_.OnSoulPrototypeChange.subscribe([this] {
      if (!sacrificePending_) return;
      sacrificePending_ = false;
      EXPECT_TRUE(sameBits(immo_.SoulPrototype(), prototypeBefore_ + prototypeGain_))
          << immo_.SoulPrototype() << " after " << prototypeBefore_ << " + " << prototypeGain_;
      ++sacrifices;
    }));
  }

  int sacrifices = 0;
  int sublimations = 0;

 private:
  ImmoSystem& immo_;
  SublimationSystem& sublimation_;
  std::vector<Subscription> subscriptions_;
  bool inSublimation_ = false, sacrificePending_ = false;
  double crystalsBefore_ = 0, crystalGain_ = 0, prototypeBefore_ = 0, prototypeGain_ = 0;
};

// The next victory's level gain is the one its breakdown gave while the battle ran: frames are
// played one by one until the level climbs in one (a soul prototype income in the same frame
// changes the factor, so such a victory is passed over). A battle is started, or a new life, as
// the player would whenever the game waits for one.
void expectNextVictoryGainsItsBreakdown(HeadlessHost& host, double frame, const std::string& stage) {
  MainScreen& screen = *host.game().mainScreen();
  Player& player = screen.player();
  BattleSystem& battle = screen.battleSystem();
  ImmoSystem& immo = screen.prestige().immoSystem;
  for (int i = 0; i < 3000; ++i) {
    const double before = player.RawRank();
    const double prototype = immo.SoulPrototype();
    const Term gain = battle.LevelGainBreakdown();
    const Term stones = battle.StoneDropBreakdown();
    if (!host.tap("BattleSystem.Battle")) host.tap("BattleSystem.Button轮回");
    host.wait(frame);
    if (player.RawRank() <= before || immo.SoulPrototype() != prototype) continue;
    EXPECT_TRUE(sameBits(player.RawRank(), before + gain.value()))
        << stage << ": " << player.RawRank() << " after " << before << " + " << gain.value();
    EXPECT_TRUE(sameBits(recombine(gain), gain.value())) << stage;
    EXPECT_TRUE(sameBits(recombine(stones), stones.value())) << stage;
    return;
  }
  ADD_FAILURE() << stage << ": no victory in 300 s";
}

void expectPanelsShowTheGamesNumbers(HeadlessHost& host, double frame, const std::string& stage) {
  MainScreen& screen = *host.game().mainScreen();
  Player& player = screen.player();
  BattleSystem& battle = screen.battleSystem();
  ImmoSystem& immo = screen.prestige().immoSystem;
  SublimationSystem& sublimation = screen.prestige().sublimationSystem;
  BreakdownPanel& panel = screen.shell().breakdownPanel;

  expectMakesTheNumber(player.HealthOf<Term>(), player.Health(), stage + " 生命");
  expectMakesTheNumber(player.AttackOf<Term>(), player.Attack(), stage + " 攻击");
  expectMakesTheNumber(player.DefenseOf<Term>(), player.Defense(), stage + " 防御");
  EXPECT_EQ(panelResults(panel, BreakdownPanel::Kind::Stats),
            (std::vector<std::string>{textOf(player.Health()), textOf(player.Attack()), textOf(player.Defense())}))
      << stage;

  const Term gain = battle.LevelGainBreakdown(), stones = battle.StoneDropBreakdown();
  EXPECT_EQ(panelResults(panel, BreakdownPanel::Kind::Victory),
            (std::vector<std::string>{textOf(gain.value()), textOf(stones.value())}))
      << stage;
  const Term prototype = immo.SacrificeGainBreakdown();
  EXPECT_TRUE(sameBits(recombine(prototype), prototype.value())) << stage;
  EXPECT_EQ(panelResults(panel, BreakdownPanel::Kind::Sacrifice), std::vector<std::string>{textOf(prototype.value())})
      << stage;
  const Term crystals = sublimation.SublimationGainBreakdown();
  EXPECT_TRUE(sameBits(recombine(crystals), crystals.value())) << stage;
  EXPECT_EQ(panelResults(panel, BreakdownPanel::Kind::Sublimation), std::vector<std::string>{textOf(crystals.value())})
      << stage;
  EXPECT_FALSE(panel.PanelUI->visible());

  expectNextVictoryGainsItsBreakdown(host, frame, stage);
}

TEST(Breakdowns, TheFactorsShownMakeTheGamesNumbersFromAFreshGameToTheLastSublimation) {
  AutoplayOptions options;
  options.seed = 20261223;
  options.frame = 0.1;
  options.memorySaves = true;
  options.progress = false;
  HeadlessHost host(options);
  AutoPlayer player(host, options.poll);
  addSensibleRules(player);
  GainWatch watch(*host.game().mainScreen());

  expectPanelsShowTheGamesNumbers(host, options.frame, "新开局");
  for (const char* stage : {milestone::kFirstReincarnation, milestone::kFirstSacrifice, milestone::kFirstSublimation,
                            milestone::kFinalSublimation}) {
    ASSERT_TRUE(player.playUntil(16 * 3600, [&] { return player.pace().reached(stage); })) << stage;
    expectPanelsShowTheGamesNumbers(host, options.frame, stage);
  }
  // The watch saw the gains it checks.
  EXPECT_GE(watch.sacrifices, 1);
  EXPECT_GE(watch.sublimations, 2);
}

// Open, the panel follows the numbers; closed, it counts nothing.
TEST(Breakdowns, AnOpenPanelFollowsTheNumbersAndAClosedOneIsLeftAsItWas) {
  TempDir dir;
  SimDriver sim(in(dir));
  sim.click("BreakdownPanel.StatsBtn");
  EXPECT_TRUE(sim.visible("BreakdownPanel.PanelUI"));
  EXPECT_EQ(sim.text("BreakdownPanel.Title"), "属性来源");
  const std::string fresh = sim.text("BreakdownPanel.Values");
  EXPECT_EQ(resultsShown(fresh).front(), textOf(sim.screen().player().Health()));
  // A victory while it shows: the health it lists grows with the level.
  sim.click("BattleSystem.Battle");
  sim.wait(15);
  ASSERT_GT(sim.screen().player().RawRank(), 1);
  EXPECT_EQ(resultsShown(sim.text("BreakdownPanel.Values")).front(), textOf(sim.screen().player().Health()));
  EXPECT_NE(sim.text("BreakdownPanel.Values"), fresh);
  sim.click("BreakdownPanel.Close");
  EXPECT_FALSE(sim.visible("BreakdownPanel.PanelUI"));
  const std::string closed = sim.text("BreakdownPanel.Values");
  sim.click("BattleSystem.Battle");
  sim.wait(15);
  EXPECT_EQ(sim.text("BreakdownPanel.Values"), closed);
  // The other ⓘ of the battle page opens the same panel with its own title and breakdowns.
  sim.click("BreakdownPanel.VictoryBtn");
  EXPECT_EQ(sim.text("BreakdownPanel.Title"), "胜利收益");
  EXPECT_EQ(resultsShown(sim.text("BreakdownPanel.Values")).size(), 2u);
}

}  // namespace
}  // namespace lunhui
