// Every value the game changes is saved by the change itself: at random moments of a whole
// automated game, a new game started on a copy of the save shows what the running game shows.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "combat/battle_system.h"
#include "combat/combat_module.h"
#include "autoplay/autoplay.h"
#include "prestige/recurrent_system.h"
#include "autoplay/autoplay_rules.h"
#include "host/headless_host.h"
#include "platform/log.h"
#include "platform/save_store.h"
#include "shell/main_screen.h"
#include "support/temp_dir.h"

namespace lunhui {
namespace {

// The device's clock, the same in both games, so that a date the game keeps reads the same.
constexpr const char* kClock = "2026-12-24T08:00:00.000Z";
// After the final sublimation the game goes on at its last layer; some of it is looked at too.
constexpr double kHoursAfterTheEnd = 1.5;
constexpr double kLongestGameHours = 20;
// Game minutes between two looks at the save, drawn at random.
constexpr double kFewestMinutes = 1, kMostMinutes = 20;

// Texts that legitimately differ between the running game and a new one on its save:
// - the battle under way (its state, the enemy, the settlement of the last victory, the instant
//   kill's pop): a new game
//   begins with no battle (and gives back a battle cut short, see runningAsRestarted);
// - the boost's countdowns, which tick every second and are stored every fifth and when the
//   game stops;
// - the page's own choices, which are no save values: which ladder or void boss's details are
//   open, and the furnace's step size (the automatic strengthening sets it again as it runs);
// - the backup list: the backups are copies kept beside the save, not save keys, and the copy
//   the new game starts on carries the keys only; and when the save last landed, a moment of
//   each run, not a save value;
// - the notes that say why the last press did nothing (a press, not a value), and the BOSS
//   page's line about the battle under way.
const std::set<std::string> kTransient = {
    "BattleSystem.BattleStateText", "BattleSystem.SettleUITitle",   "BattleSystem.SettleUIInf",
    "CombatUISystem.EnemyProperty", "CombatUISystem.EnemyTypeText", "AdsSystem.TopDurationText",
    "AdsSystem.AddDurationText",    "BOSSSystem.DetailText",        "VoidBOSSSystem.DetailText",
    "SoulStrengtheningRate.RateBtnText", "Screen.BossFightText", "BattleSystem.秒杀文本",
    "LastSaveText.Text",
};
bool transient(const Widget& w) {
  return kTransient.contains(w.id()) || w.id().starts_with("SaveBackupSystem.") || w.role() == Role::Note;
}

// What a start step does on its own, which the running game does at a later notification: a new
// game's start (re)unlocks every ability, so with the instant ladder defeat unlocked the ladder
// falls 0.1 s in, where the running game waits for its next sacrifice; and with the automatic
// sublimation on, the start's soul prototype notice sets off an automatic strengthening that
// the running game makes at its next change of soul prototype (after a new floor raised the
// cap). A moment where the new game's start changed the save is not compared, but what it
// changed must be one of these.
bool changedByAStartReaction(const std::string& key) {
  static const std::set<std::string> kKeys = {"SoulPrototype", "VoidBOSS03熔炉强化幅度", "VoidBOSS04熔炉强化幅度",
                                              "LifeLevel"};
  return kKeys.contains(key) || (key.starts_with("BOSS0") && (key.ends_with("Live") || key.ends_with("战胜次数")));
}

struct Look {
  std::map<std::string, std::string> texts;
  bool aVoidBossIsDown = false;
};

Look look(HeadlessHost& host) {
  Look seen;
  for (const auto& w : host.game().current().widgets().all()) {
    if (transient(*w)) continue;
    // A label hidden by its owner shows nothing: what it held when it was hidden is no one's to see.
    const bool hiddenLabel = dynamic_cast<const Label*>(w.get()) != nullptr && !w->visible();
    seen.texts[w->id()] = hiddenLabel ? "(hidden)" : host.look(w->id()).text;
    if (w->id().starts_with("VoidBOSSSystem.BOSS0") && seen.texts[w->id()].ends_with("(已击杀)")) seen.aVoidBossIsDown = true;
  }
  // The time played is sampled once a game minute; the milestones below it are compared.
  std::string& stats = seen.texts["StatsRecorder.MilestoneText"];
  stats.erase(0, stats.find('\n'));
  return seen;
}

// The running game's texts as a new game on its save shows them.
// - A battle counts in the save once its outcome is decided: a restart gives back one undecided.
// - The stat panels are drawn again at the end of a settlement and at changes of equipment,
//   stones and bosses, not at the victory's level gain itself, so the running game's can lag
//   behind its level for a moment: they are redrawn. So is the reincarnation totals' label, drawn
//   at a reincarnation and a sacrifice, not when the upgrades bought after a reincarnation
//   change the factor it shows them with.
// - The life length is no save value but a count of the bosses: a sacrifice sets it to its start
//   plus 1 per defeated void boss, while a start adds each defeated void boss's full reward. Once
//   a void boss is down the two differ by rule.
Look runningAsRestarted(HeadlessHost& running) {
  MainScreen& screen = *running.game().mainScreen();
  screen.combat().combatUI.UpdatePersonalDetails();
  screen.combat().combatUI.UpdatePlayerProperty();
  screen.recurrentSystem().UpdateRecurrentUI();
  Look seen = look(running);
  const BattleSystem& battle = screen.battleSystem();
  if (battle.SystemState != BattleStates::StopState && !battle.正在结算中) {
    std::string& count = seen.texts["BattleSystem.BattleCountText"];
    count = std::to_string(std::stoi(count) - 1);
  }
  if (seen.aVoidBossIsDown) seen.texts.erase("Player.LifetimeShow");
  return seen;
}

SimOptions options(const std::string& dataDir) {
  SimOptions o;
  o.dataDir = dataDir;
  o.seed = 20261224;
  o.frame = 0.1;
  o.clock = kClock;
  return o;
}

struct Restart {
  Look seen;
  std::string changedByTheStart;  // keys the new game's start step changed
  std::string unexpectedChanges;  // of those, the keys no start reaction changes
};

// A new game on a copy of `running`'s save, once its start (the stored equipment is put on again
// 0.1 s in) has settled.
Restart restartOnACopy(HeadlessHost& running) {
  TempDir copy;
  SaveJournal save;
  for (const auto& [key, text] : running.store().snapshot()) save[key] = text;
  FileSaveStore(copy.path()).writeTexts(save);
  HeadlessHost restarted(options(copy.path().string()));
  restarted.wait(0.2);
  Restart r{look(restarted), "", ""};
  for (const auto& [key, text] : restarted.store().snapshot()) {
    const auto before = save.find(key);
    if (before != save.end() && before->second == text) continue;
    r.changedByTheStart += " " + key;
    if (!changedByAStartReaction(key))
      r.unexpectedChanges += " " + key + " (" + (before == save.end() ? "absent" : *before->second) + " -> " + text + ")";
  }
  return r;
}

std::string differences(const Look& running, const Look& restarted) {
  std::ostringstream out;
  for (const auto& [id, text] : running.texts) {
    const auto other = restarted.texts.find(id);
    const std::string again = other == restarted.texts.end() ? "(no such widget)" : other->second;
    if (again != text) out << "  " << id << ": running \"" << text << "\", restarted \"" << again << "\"\n";
  }
  return out.str();
}

TEST(SaveReload, AtRandomMomentsOfAWholeGameANewGameOnTheSaveShowsWhatTheRunningGameShows) {
  log::setQuiet(true);
  SimOptions o = options("");
  o.memorySaves = true;
  HeadlessHost host(o);
  AutoPlayer player(host, 1);
  addSensibleRules(player);
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> minutes(kFewestMinutes, kMostMinutes);
  double endAt = kLongestGameHours * 3600;
  double next = minutes(random) * 60;
  int compared = 0;
  std::string found;
  auto moment = [&] {
    return "at " + std::to_string(player.now() / 3600) + " h (after " +
           (player.pace().milestones().empty() ? std::string("the start") : player.pace().milestones().back().name) + ")";
  };
  // Right after the player's taps (one frame later, so that the labels a press refreshes on the
  // next frame are drawn): a value a press changes is saved by the press, not by a later victory.
  player.playUntil(kLongestGameHours * 3600, [&] {
    if (player.pace().reached(milestone::kFinalSublimation))
      endAt = std::min(endAt, *player.pace().timeOf(milestone::kFinalSublimation) + kHoursAfterTheEnd * 3600);
    if (player.now() >= endAt) return true;
    if (player.now() < next) return false;
    next = player.now() + minutes(random) * 60;
    host.wait(0.1);
    const Look running = runningAsRestarted(host);
    const Restart restart = restartOnACopy(host);
    if (!restart.unexpectedChanges.empty())
      found += moment() + ": the new game's start changed" + restart.unexpectedChanges + "\n";
    if (!restart.changedByTheStart.empty()) return false;
    ++compared;
    if (const std::string d = differences(running, restart.seen); !d.empty()) found += moment() + ":\n" + d;
    return false;
  });
  EXPECT_TRUE(found.empty()) << compared << " moments compared\n" << found;
  EXPECT_GT(compared, 60);
  ASSERT_TRUE(player.pace().reached(milestone::kFinalSublimation)) << compared << " moments compared";
}

}  // namespace
}  // namespace lunhui
