#include "autoplay/autoplay_rules.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "autoplay/shown_number.h"

namespace lunhui {
namespace {

// --- what the player taps and reads ---------------------------------------------------------

using screen_ids::kBattleTab;
constexpr const char* kSoulTab = "BottomBtn[Soul].button";
constexpr const char* kEquipmentTab = "BottomBtn[Equipment].button";
constexpr const char* kBossTab = "BottomBtn[BOSS].button";
constexpr const char* kRecurrentTab = "SoulUIBottonBtn[Recurrent].button";
constexpr const char* kImmoTab = "SoulUIBottonBtn[Immo].button";
constexpr const char* kSublimationTab = "SoulUIBottonBtn[Sublimation].button";
constexpr const char* kPrayerTab = "SoulUIBottonBtn[Prayer].button";
constexpr const char* kFurnaceTab = "SoulUIBottonBtn[Furnace].button";
constexpr const char* kLadderTab = "Screen.LadderTab";
constexpr const char* kVoidTab = "Screen.VoidTab";
constexpr const char* kSoulLampTab = "Screen.SoulLampBossTab";

constexpr const char* kBattle = "BattleSystem.Battle";
constexpr const char* kState = "BattleSystem.BattleStateText";
using screen_ids::kBattleCount;
constexpr const char* kReincarnate = "BattleSystem.Button轮回";
constexpr const char* kCloseAutoCombat = "BattleSystem.CloseAutoCombat";
constexpr const char* kResetBattle = "BattleSystem.ResetCurCombatBtn";
constexpr const char* kBattleRank = "BattleSystem.BattleRankText";
constexpr const char* kRankShow = "Player.RankShow";
constexpr const char* kLifetime = "Player.LifetimeShow";
constexpr const char* kDetails = "CombatUISystem.PersonalDetailsText";
constexpr const char* kRecurrentTotals = "RecurrentSystem.RecurrentedAdditionText";
constexpr const char* kImmoButton = "ImmoSystem.ImmoBtn";
constexpr const char* kSoulPrototype = "ImmoSystem.SoulPrototypeCountText";
constexpr const char* kOneButtonRank = "ImmoAblity_OnBtnSetRank.OnBtnSetRankBtn";
constexpr const char* kOneButtonRankNeed = "ImmoAblity_OnBtnSetRank.NeedText";
constexpr const char* kAutoSetRankText = "BattleSystem.AutoSetBattleRankBtnText";
constexpr const char* kAutoImmo = "BattleSystem.AutoImmo";
constexpr const char* kAutoImmoText = "BattleSystem.AutoImmoBtnText";
constexpr const char* kAutoSublimationText = "BattleSystem.AutoSublimationBtnText";
constexpr const char* kPlayerPanel = "CombatUISystem.PlayerProperty";
constexpr const char* kSublimationButton = "SublimationSystem.SublimationBtn";
constexpr const char* kCrystals = "SublimationSystem.AdditionDetails";
constexpr const char* kSoulLampName = "SoulLampBOSSSystem.BOSS01NameText";
constexpr const char* kSoulLampBattle = "SoulLampBOSSSystem.BattleBtn";

constexpr const char* kIdle = "开始战斗";
constexpr const char* kLifeSpent = "寿尽请轮回";
constexpr const char* kUnlockedText = "已解锁";
constexpr const char* kKilledMark = "已击杀";

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The text between the brackets of an id such as "Screen.EquipmentRow[桃木剑]".
std::string bracketed(const std::string& id) {
  const auto open = id.find('[');
  const auto close = id.rfind(']');
  if (open == std::string::npos || close == std::string::npos || close < open) return id;
  return id.substr(open + 1, close - open - 1);
}

std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

double crystals(TouchScreen& s) { return s.numberAfter(kCrystals, "灵魂结晶: "); }
double soulPrototype(TouchScreen& s) { return s.numberAfter(kSoulPrototype, "灵魂原型: "); }

// The player's numbers as the battle page shows them.
struct Stats {
  double health = 0, attack = 0, defense = 0, speed = 1;
  double finalDamagePercent = 0;  // the reincarnation totals' final damage
};

Stats readStats(TouchScreen& s) {
  const std::string details = s.text(kDetails);
  Stats st;
  st.health = numberAfter(details, "生命值: ").value_or(0);
  st.attack = numberAfter(details, "攻击: ").value_or(0);
  st.defense = numberAfter(details, "防御: ").value_or(0);
  st.speed = numberAfter(details, "攻速: ").value_or(1);
  st.finalDamagePercent = s.numberAfter(kRecurrentTotals, "最终伤害结算+");
  return st;
}

double currentLevel(TouchScreen& s) { return s.numberAfter(kRankShow, "当前"); }
double soulRank(TouchScreen& s) { return s.numberAfter(kRankShow, "灵魂"); }
bool lifeSpent(TouchScreen& s) { return s.interactable(kReincarnate); }
bool battleRunning(const std::string& state) { return state != kIdle && state != kLifeSpent; }

struct ShopEntry {
  std::string name;
  std::string tab;  // the tab that shows its row
};

std::vector<ShopEntry> shopEntries(TouchScreen& s) {
  std::vector<ShopEntry> entries;
  for (auto [list, tab] : {std::pair{"Screen.WeaponList", "EquipmentUIBottonBtn[Weapon].button"},
                           std::pair{"Screen.ArmorList", "EquipmentUIBottonBtn[Armor].button"}})
    for (const std::string& row : s.children(list)) entries.push_back({bracketed(row), tab});
  return entries;
}

std::string entryId(const ShopEntry& e, const char* field) { return "EquipmentItemUI[" + e.name + "]." + field; }

// What the void boss rule asks of the sacrifice: to wait while a cycle is still growing towards
// a void boss. The one thing two rules share besides the screen.
struct SacrificeHold {
  bool hold = false;
};

// --- milestones ------------------------------------------------------------------------------

void noteSoulRank(AutoPlayer& p) {
  const double soul = soulRank(p.screen());
  for (int decade = 1; decade <= 15 && soul >= std::pow(10.0, decade); ++decade)
    p.soulRanks().reach(milestone::soulRankDecade(decade), p.now());
}

// The furnace's entries open with void bosses: the player looks at the page once one has fallen.
void noteFurnace(AutoPlayer& p) {
  TouchScreen& s = p.screen();
  if (p.pace().reached(milestone::furnaceOpened(s.text("Screen.FurnaceEntryTitle[VoidBOSS04]")))) return;
  s.open(kSoulTab, kFurnaceTab);
  for (const std::string& row : s.children("Screen.FurnacePage")) {
    if (!row.starts_with("Screen.FurnaceRow")) continue;
    const std::string key = row.substr(std::string("Screen.FurnaceRow").size());
    if (!s.visible("SoulStrengtheningItem" + key + ".解锁条件Text"))
      p.pace().reach(milestone::furnaceOpened(s.text("Screen.FurnaceEntryTitle" + key)), p.now());
  }
  s.open(kBattleTab);
}

// What the sublimation layer opens: the void bosses, the sublimation and its abilities, the
// furnace's entries, the soul lamp floors.
void noteSoulLayer(AutoPlayer& p) {
  TouchScreen& s = p.screen();
  const double t = p.now();
  for (const std::string& boss : s.children("Screen.VoidList")) {
    const std::string name = s.text(boss + "NameText");
    if (contains(name, kKilledMark)) p.pace().reach(milestone::bossDefeated(firstLine(name)), t);
  }
  if (crystals(s) > 0) p.pace().reach(milestone::kFirstSublimation, t);
  for (const std::string& cell : s.children("Screen.SublimationAbilityGrid"))
    if (s.text(cell.substr(0, cell.rfind('.')) + ".NeedText") == kUnlockedText) p.pace().reach(milestone::unlocked(s.text(cell)), t);
  if (p.pace().reached(milestone::bossDefeated(firstLine(s.text("VoidBOSSSystem.BOSS03NameText")))))
    noteFurnace(p);
  const double cleared = s.numberAfter(kSoulLampName, "第", 1) - 1;
  for (int floor : {10, 50, 100, 200})
    if (cleared >= floor) p.pace().reach(milestone::soulLampFloor(floor), t);
  if (contains(s.text("SoulLampBOSSSystem.DetailText"), "最终的升华(已解锁)")) p.pace().reach(milestone::kFinalSublimation, t);
}

// Looks for what has opened every ten game seconds: often enough for a table in minutes.
class WatchMilestones : public AutoplayRule {
 public:
  bool act(AutoPlayer& p) override {
    if (p.now() < next_) return false;
    next_ = p.now() + 10;
    TouchScreen& s = p.screen();
    const double t = p.now();
    for (const std::string& cell : s.children("Screen.ImmoAbilityGrid")) {
      if (cell.ends_with(".Icon")) {
        const std::string owner = cell.substr(0, cell.size() - 5);
        if (s.text(owner + ".NeedText") == kUnlockedText) p.pace().reach(milestone::unlocked(s.text(cell)), t);
      } else if (cell.ends_with(".image")) {
        // An equipment's acting ability shows only its colour: grey until it unlocks.
        const auto colour = s.colour(cell);
        auto [seen, fresh] = lockedColours_.emplace(cell, colour);
        if (!fresh && colour != seen->second) p.pace().reach(milestone::unlocked(bracketed(cell) + "持效"), t);
      }
    }
    for (const ShopEntry& e : shopEntries(s))
      if (s.number(entryId(e, "CountText")) > 0) p.pace().reach(milestone::firstBought(e.name), t);
    for (const std::string& boss : s.children("Screen.LadderList")) {
      const std::string name = s.text(boss + "NameText");
      if (contains(name, kKilledMark)) p.pace().reach(milestone::bossDefeated(firstLine(name)), t);
    }
    if (s.numberAfter(kSoulPrototype, "灵魂原型: ") > 0) p.pace().reach(milestone::kFirstSacrifice, t);
    noteSoulLayer(p);
    noteSoulRank(p);
    return false;
  }

 private:
  double next_ = 0;
  std::map<std::string, std::optional<Colour>> lockedColours_;  // as first seen
};

// --- the video boost ------------------------------------------------------------------------

// A video adds an hour of boost (double combat speed, more rank gain and stones, counted down in
// real time) and one view for good (a rank more per victory, a stronger boost). The player keeps
// the boost running: once less than ten minutes of it are left it taps the watch button and sits
// through the video, keeping the turn (a person watching a video does not play), until the boost
// time has grown; it closes the notice a press may bring and, when no video was ready, tries again
// a minute later.
// A player who comes and goes watches at most so many videos a session (at its start, since the
// time away used the boost up).
class WatchVideos : public AutoplayRule {
 public:
  explicit WatchVideos(std::optional<int> perSession) : perSession_(perSession) {}

  bool act(AutoPlayer& p) override {
    TouchScreen& s = p.screen();
    if (p.session() != session_) {
      session_ = p.session();
      watchedThisSession_ = 0;
      watching_ = false;  // a video playing as the app closed ended with it
    }
    if (watching_) return watch(p);
    if (perSession_ && watchedThisSession_ >= *perSession_) return false;
    if (p.now() < next_ || boostSeconds(s) >= kTopUpBelow) return false;
    s.open(kBoostTab);
    before_ = boostSeconds(s);
    s.tap(kWatch);
    next_ = p.now() + closeNotices(s);
    if (next_ > p.now() || boostSeconds(s) > before_) {  // refused, or the reward came without a video
      if (boostSeconds(s) > before_) ++watchedThisSession_;
      s.open(kBattleTab);
      return false;
    }
    ++watchedThisSession_;
    watching_ = true;
    startedAt_ = p.now();
    return true;
  }

 private:
  static constexpr const char* kBoostTab = "BottomBtn[Boost].button";
  static constexpr const char* kWatch = "AdsSystem.ViewBtn";
  static constexpr const char* kBoostLeft = "AdsSystem.AddDurationText";
  static constexpr double kTopUpBelow = 600;
  static constexpr double kRetry = 60;
  static constexpr double kGiveUp = 300;  // a video that has not paid by then never will

  static double boostSeconds(TouchScreen& s) { return s.numberAfter(kBoostLeft, "( "); }

  // Closes the notice the press brought; answers how long to wait before the next press.
  static double closeNotices(TouchScreen& s) {
    double wait = 0;
    for (auto [notice, retry] : {std::pair{"跳过广告", 0.0}, std::pair{"无广告重试提醒", kRetry},
                                 std::pair{"联网警告", kRetry}, std::pair{"增益时长超过警告", kTopUpBelow}}) {
      if (!s.visible(std::string("AdsSystem.") + notice)) continue;
      s.tap(std::string("Screen.") + notice + "Close");
      wait = std::max(wait, retry);
    }
    return wait;
  }

  bool watch(AutoPlayer& p) {
    TouchScreen& s = p.screen();
    if (boostSeconds(s) <= before_ && p.now() - startedAt_ < kGiveUp) return true;
    watching_ = false;
    s.open(kBattleTab);
    return false;
  }

  std::optional<int> perSession_;
  int session_ = 0;
  int watchedThisSession_ = 0;
  bool watching_ = false;
  double before_ = 0, startedAt_ = 0, next_ = 0;
};

// --- a battle that no longer ends -------------------------------------------------------------

// The 重置战斗 button appears when a battle outlasts its time; a person taps it once the same
// battle has plainly stalled (both sides barely scratch each other) for a minute.
class UnstickBattle : public AutoplayRule {
 public:
  bool act(AutoPlayer& p) override {
    TouchScreen& s = p.screen();
    const std::string battle = s.text(kBattleCount) + "/" + s.text(kState);
    if (!s.visible(kResetBattle) || battle != battle_) {
      battle_ = battle;
      since_ = p.now();
      return false;
    }
    if (p.now() - since_ >= kPatience) {
      s.open(kBattleTab);
      s.tap(kResetBattle);
      since_ = p.now();
    }
    return false;
  }

 private:
  static constexpr double kPatience = 60;
  std::string battle_;  // the battle count and state when the button was first seen
  double since_ = 0;
};

// --- the end of a life -----------------------------------------------------------------------

// Reincarnates by hand when the life is spent, after spending its level in the shop if the
// life will not set a new soul rank by much (its level is worth nothing then), and buys the
// reincarnation upgrades the points pay for. 自动轮回 stays off: it would reincarnate before
// the shop.
class EndOfLife : public AutoplayRule {
 public:
  bool act(AutoPlayer& p) override {
    TouchScreen& s = p.screen();
    if (!lifeSpent(s)) return false;
    if (currentLevel(s) < kSpendBelow * soulRank(s)) shop(s);
    s.open(kBattleTab);
    if (s.tap(kReincarnate)) p.pace().reach(milestone::kFirstReincarnation, p.now());
    buyUpgrades(s);
    s.open(kBattleTab);
    return false;
  }

 private:
  static constexpr double kSpendBelow = 1.2;

  // The dearest affordable entry first, until nothing is affordable; then the strongest of each
  // kind equipped (each piece owned counts the percentage of the equipped entry).
  static void shop(TouchScreen& s) {
    s.open(kEquipmentTab);
    const std::vector<ShopEntry> entries = shopEntries(s);
    for (int purchase = 0; purchase < 50; ++purchase) {
      const double level = currentLevel(s);
      const ShopEntry* best = nullptr;
      double bestPrice = 0;
      for (const ShopEntry& e : entries) {
        const double price = s.number(entryId(e, "PriceText"), INFINITY);
        if (price < level && price > bestPrice) {
          best = &e;
          bestPrice = price;
        }
      }
      if (best == nullptr) break;
      s.tap(best->tab);
      if (!s.tap(entryId(*best, "BugBtn"))) break;
    }
    std::map<std::string, std::pair<double, const ShopEntry*>> strongest;  // per tab
    for (const ShopEntry& e : entries) {
      const double own = s.number(entryId(e, "CountText"));
      const double percent = s.numberAfter(entryId(e, "AdditionText"), "X");
      auto& [strength, entry] = strongest[e.tab];
      if (own > 0 && own * percent > strength) {
        strength = own * percent;
        entry = &e;
      }
    }
    for (auto& [tab, best] : strongest) {
      if (best.second == nullptr) continue;
      s.tap(tab);
      s.tap(entryId(*best.second, "EquipBtn"));
    }
  }

  static void buyUpgrades(TouchScreen& s) {
    s.open(kSoulTab, kRecurrentTab);
    for (int i = 0; i < 1000; ++i) {
      const double points = s.numberAfter("RecurrentSystem.RecurrentNumberText", "轮回点: ");
      const double price = s.number("RecurrentSystem.CurPriceText", INFINITY);
      if (!(points > price) || !s.tap("RecurrentSystem.UpgradeBtn")) break;
    }
  }
};

// --- sacrifice -------------------------------------------------------------------------------

// A sacrifice grants at least one soul prototype, and every unit speeds the next climb: the
// player sacrifices as soon as the button takes a tap.
class Sacrifice : public AutoplayRule {
 public:
  explicit Sacrifice(std::shared_ptr<const SacrificeHold> hold) : hold_(std::move(hold)) {}

  bool act(AutoPlayer& p) override {
    TouchScreen& s = p.screen();
    if (hold_->hold || !s.interactable(kImmoButton)) return false;
    noteSoulRank(p);  // the soul rank that opened the sacrifice, before the sacrifice resets it
    s.open(kSoulTab, kImmoTab);
    if (s.tap(kImmoButton)) p.pace().reach(milestone::kFirstSacrifice, p.now());
    s.open(kBattleTab);
    return false;
  }

 private:
  std::shared_ptr<const SacrificeHold> hold_;
};

// --- ladder bosses ---------------------------------------------------------------------------

// What the BOSS page says of a boss.
struct BossCard {
  double rank = 0;  // its soul rank requirement, which is also its rank
  double health = 1, attack = 1, defense = 1, speed = 1, leech = 0;
};

BossCard readBossCard(const std::string& detail) {
  BossCard c;
  c.rank = numberAfter(detail, "灵魂等级要求:").value_or(0);
  c.health = numberAfter(detail, "生命值强度:").value_or(100) / 100;
  c.attack = numberAfter(detail, "攻击强度:").value_or(100) / 100;
  c.defense = numberAfter(detail, "防御强度:").value_or(100) / 100;
  c.speed = numberAfter(detail, "攻速:").value_or(1);
  c.leech = numberAfter(detail, "吸血率:").value_or(0) / 100;
  return c;
}

// A foe as the fight reckoning sees it: its health, hit and defence in absolute numbers.
struct Foe {
  double health = 1, attack = 1, defense = 1, speed = 1, leech = 0;
};

// An enemy of rank R has 5R health, 2R attack and R defence times the boss's strengths, half as
// much again below its soul rank requirement.
Foe ladderFoe(const BossCard& boss, double mySoulRank) {
  const double suppression = mySoulRank < boss.rank ? 1.5 : 1;
  return {5 * boss.rank * boss.health * suppression, 2 * boss.rank * boss.attack * suppression,
          boss.rank * boss.defense * suppression, boss.speed, boss.leech};
}

// Plays the fight blow by blow the way a careful player reckons it: the player's blows (times
// `damageFactor`, what the boss's life level takes off) are counted at 80 % and the foe's at 120 %.
bool looksWinnable(const Stats& me, const Foe& foe, double damageFactor = 1) {
  const double myBlow = 0.8 * (me.attack > foe.defense
                                   ? (me.attack - foe.defense) * (1 + me.finalDamagePercent / 100) * damageFactor
                                   : 1);
  const double itsBlow = 1.2 * std::max(1.0, foe.attack - me.defense);
  double myHealth = me.health, itsHealth = foe.health;
  double myNext = 1 / std::max(me.speed, 0.01), itsNext = 1 / std::max(foe.speed, 0.01) + 0.04;
  for (int blow = 0; blow < 20000; ++blow) {
    if (myNext <= itsNext) {
      itsHealth -= myBlow;
      if (itsHealth <= 0) return true;
      myNext += 1 / me.speed;
    } else {
      myHealth -= itsBlow;
      itsHealth = std::min(foe.health, itsHealth + itsBlow * foe.leech);
      if (myHealth <= 0) return false;
      itsNext += 1 / foe.speed;
    }
  }
  return false;
}

// The fight of a boss chosen on the BOSS page. A fight needs the battle stopped: automatic
// combat goes off, the running battle ends, the boss is fought, and the automations rule
// switches automatic combat on again. A subclass chooses the boss, starts its battle and reads
// the outcome.
class BossFight : public AutoplayRule {
 public:
  bool act(AutoPlayer& p) override {
    switch (phase_) {
      case Phase::Idle:
        if (!consider(p)) return false;
        p.screen().tap(kCloseAutoCombat);
        phase_ = Phase::Stopping;
        return true;
      case Phase::Stopping: return startFight(p);
      case Phase::Fighting: return watchFight(p);
    }
    return false;
  }

 protected:
  // Whether to fight now (and whom: the subclass remembers).
  virtual bool consider(AutoPlayer& p) = 0;
  // Opens the boss's tab, selects it and taps its battle button; answers whether it started.
  virtual bool start(TouchScreen& s) = 0;
  virtual void finished(AutoPlayer& p) = 0;
  // The life ran out before the battle could start.
  virtual void lifeRanOut() {}

  // A life about to end has no room for a boss battle.
  static bool roomForAFight(TouchScreen& s) {
    return !lifeSpent(s) && s.number(kBattleCount) + 2 <= s.numberAfter(kLifetime, "寿命:");
  }

 private:
  enum class Phase { Idle, Stopping, Fighting };

  bool startFight(AutoPlayer& p) {
    TouchScreen& s = p.screen();
    const std::string state = s.text(kState);
    if (state == kLifeSpent) {
      phase_ = Phase::Idle;  // the life ran out meanwhile: the next life tries again
      lifeRanOut();
      return false;
    }
    if (state != kIdle) return true;  // the running battle has not ended yet
    const bool started = start(s);
    s.open(kBattleTab);
    phase_ = started ? Phase::Fighting : Phase::Idle;
    return started;
  }

  bool watchFight(AutoPlayer& p) {
    if (battleRunning(p.screen().text(kState))) return true;
    phase_ = Phase::Idle;
    finished(p);
    return false;
  }

  Phase phase_ = Phase::Idle;
};

// Fights the first ladder boss still alive once the fight looks won. A boss it lost to waits
// until attack or defence has grown by half.
class LadderBoss : public BossFight {
 protected:
  bool consider(AutoPlayer& p) override {
    TouchScreen& s = p.screen();
    forgetOnSacrifice(s);
    const Stats me = readStats(s);
    // Nothing to reconsider until the player has grown a little.
    if (me.attack < lastAttack_ * 1.05 && me.defense < lastDefense_ * 1.05) return false;
    if (!roomForAFight(s)) return false;
    lastAttack_ = me.attack;
    lastDefense_ = me.defense;
    Record* boss = nextAlive(s);
    if (boss == nullptr) return false;
    if (boss->lostWithAttack > 0 && me.attack < 1.5 * boss->lostWithAttack && me.defense < 1.5 * boss->lostWithDefense)
      return false;
    if (!boss->card) {
      s.open(kBossTab, kLadderTab);
      s.tap(boss->select);
      boss->card = readBossCard(s.text("BOSSSystem.DetailText"));
      s.open(kBattleTab);
    }
    if (!looksWinnable(me, ladderFoe(*boss->card, soulRank(s)))) return false;
    current_ = boss;
    return true;
  }

  bool start(TouchScreen& s) override {
    s.open(kBossTab, kLadderTab);
    s.tap(current_->select);
    return s.tap("BOSSSystem.BattleBtn");
  }

  void finished(AutoPlayer& p) override {
    TouchScreen& s = p.screen();
    if (contains(s.text(current_->select + "NameText"), kKilledMark)) {
      p.pace().reach(milestone::bossDefeated(current_->name), p.now());
    } else {
      const Stats me = readStats(s);
      current_->lostWithAttack = me.attack;
      current_->lostWithDefense = me.defense;
    }
  }

  void lifeRanOut() override { lastAttack_ = lastDefense_ = 0; }

 private:
  struct Record {
    std::string select;  // the boss's button on the ladder
    std::string name;
    std::optional<BossCard> card;
    double lostWithAttack = 0, lostWithDefense = 0;
  };

  // A sacrifice revives the ladder and takes the player's power back to the start: what was
  // learnt against the bosses no longer applies.
  void forgetOnSacrifice(TouchScreen& s) {
    const std::string prototype = s.text(kSoulPrototype);
    if (prototype == prototypeSeen_) return;
    prototypeSeen_ = prototype;
    lastAttack_ = lastDefense_ = 0;
    for (Record& r : ladder_) r.lostWithAttack = r.lostWithDefense = 0;
  }

  Record* nextAlive(TouchScreen& s) {
    if (ladder_.empty()) {
      for (const std::string& select : s.children("Screen.LadderList"))
        ladder_.push_back({select, firstLine(s.text(select + "NameText")), std::nullopt, 0, 0});
    }
    for (Record& r : ladder_) {
      if (!contains(s.text(r.select + "NameText"), kKilledMark)) return &r;
    }
    return nullptr;
  }

  std::vector<Record> ladder_;
  Record* current_ = nullptr;
  double lastAttack_ = 0, lastDefense_ = 0;
  std::string prototypeSeen_;  // the soul prototype label at the last look
};

// --- void bosses -----------------------------------------------------------------------------

// The player's life level: the last line of the player's panel.
double lifeLevel(TouchScreen& s) {
  const std::string panel = s.text(kPlayerPanel);
  return readShownNumber(panel.substr(panel.rfind('\n') + 1)).value_or(1);
}

// What a manual blow keeps against a foe of a higher life level: 1/1.01 per level above.
double lifeLevelFactor(double foeLevel, double myLevel) {
  return foeLevel > myLevel ? std::pow(1 / 1.01, std::min(foeLevel - myLevel, 1300.0)) : 1;
}

// A void boss as its details show it: absolute health, attack and defence, and its life level.
// The details leave out its attack speed; a careful player counts on the fastest of them (3).
struct VoidCard {
  Foe foe;
  double lifeLevel = 1;
};

VoidCard readVoidCard(const std::string& detail) {
  VoidCard c;
  c.foe.health = numberAfter(detail, "生命值:").value_or(INFINITY);
  c.foe.attack = numberAfter(detail, "攻击:").value_or(INFINITY);
  c.foe.defense = numberAfter(detail, "防御:").value_or(INFINITY);
  c.foe.speed = 3;
  c.lifeLevel = numberAfter(detail, "生命层次:").value_or(INFINITY);
  return c;
}

// Fights the first void boss still alive once the fight looks won, counting the blows its life
// level takes off. The hammer-stone boss (锤石) is left alone: it cannot be beaten, and its
// only gift is the protection a loss switches on. Once 自动升华 is on the game fights them itself.
class VoidBoss : public BossFight {
 public:
  explicit VoidBoss(std::shared_ptr<SacrificeHold> hold) : hold_(std::move(hold)) {}

 protected:
  bool consider(AutoPlayer& p) override {
    TouchScreen& s = p.screen();
    if (s.text(kAutoSublimationText).ends_with("开")) {
      hold_->hold = false;  // the game fights them itself from here
      return false;
    }
    const Stats me = readStats(s);
    const double level = lifeLevel(s);
    planTheCycle(p, me);
    if (me.attack < lastAttack_ * 1.05 && me.defense < lastDefense_ * 1.05 && level == lastLevel_) return false;
    if (!roomForAFight(s)) return false;
    lastAttack_ = me.attack;
    lastDefense_ = me.defense;
    lastLevel_ = level;
    current_ = nextAlive(s);
    if (current_.empty()) return false;
    auto& card = cards_[current_];
    if (!card) {
      s.open(kBossTab, kVoidTab);
      s.tap(current_);
      card = readVoidCard(s.text("VoidBOSSSystem.DetailText"));
      s.open(kBattleTab);
    }
    return looksWinnable(me, card->foe, lifeLevelFactor(card->lifeLevel, level));
  }

  bool start(TouchScreen& s) override {
    s.open(kBossTab, kVoidTab);
    s.tap(current_);
    return s.tap("VoidBOSSSystem.BattleBtn");
  }

  void finished(AutoPlayer& p) override {
    const std::string name = p.screen().text(current_ + "NameText");
    if (contains(name, kKilledMark)) p.pace().reach(milestone::bossDefeated(firstLine(name)), p.now());
  }

 private:
  // A sublimation revives them all; the first without the defeated mark is the next.
  static std::string nextAlive(TouchScreen& s) {
    for (const std::string& select : s.children("Screen.VoidList"))
      if (!contains(s.text(select + "NameText"), kKilledMark)) return select;
    return {};
  }

  // Sacrificing at once keeps every cycle short, and its power stays far below a void boss. Once
  // 灵魂攻速 asks for the first void boss (30 soul prototype), the player lets a cycle grow on
  // (automatic sacrifice off) until the boss falls or the power stops growing for half an hour;
  // then it sacrifices, and waits for half as much soul prototype again before the next try.
  void planTheCycle(AutoPlayer& p, const Stats& me) {
    TouchScreen& s = p.screen();
    const double prototype = soulPrototype(s);
    if (crystals(s) != crystalsSeen_) {
      crystalsSeen_ = crystals(s);  // a sublimation: the soul prototype starts again from 0
      heldAt_ = 0;
    }
    if (!hold_->hold) {
      if (nextAlive(s).empty() || prototype < std::max(kHoldFrom, 1.5 * heldAt_)) return;
      hold_->hold = true;
      heldAt_ = prototype;
      grewAt_ = p.now();
      bestAttack_ = me.attack;
      if (s.text(kAutoImmoText).ends_with("开")) s.tap(kAutoImmo);
      return;
    }
    if (me.attack > 1.05 * bestAttack_) {
      bestAttack_ = me.attack;
      grewAt_ = p.now();
    }
    if (nextAlive(s).empty() || p.now() - grewAt_ > kStall || prototype > heldAt_) hold_->hold = false;
  }

  static constexpr double kHoldFrom = 30;
  static constexpr double kStall = 1800;
  std::shared_ptr<SacrificeHold> hold_;
  double heldAt_ = 0, grewAt_ = 0, bestAttack_ = 0, crystalsSeen_ = 0;
  std::map<std::string, std::optional<VoidCard>> cards_;
  std::string current_;
  double lastAttack_ = 0, lastDefense_ = 0, lastLevel_ = 0;
};

// --- the soul lamp boss ----------------------------------------------------------------------

// Climbs the soul lamp floors. Below the wandering soul's life level every blow does 1 and its
// blows take two thirds of the player's health whatever the defence, so the floor falls only to
// a higher life level: a blow does at most health × (mine − its) / (3 × its), the player has two
// blows before the third kills, and counts its blows at 80 %.
class SoulLamp : public BossFight {
 protected:
  bool consider(AutoPlayer& p) override {
    TouchScreen& s = p.screen();
    const double level = lifeLevel(s);
    const double attack = readStats(s).attack;
    // The life level grows early in a cycle, the attack late: either may open the next floor.
    if ((level <= lastLevel_ && attack < 1.5 * lastAttack_) || !roomForAFight(s)) return false;
    s.open(kBossTab, kSoulLampTab);
    // The battle button is shut while another battle runs; the fight stops that battle first.
    const std::string detail = s.text("SoulLampBOSSSystem.DetailText");
    s.open(kBattleTab);
    const double its = numberAfter(detail, "生命层次:").value_or(INFINITY);
    if (!(level > its)) return false;
    const Stats me = readStats(s);
    const double health = numberAfter(detail, "生命值:").value_or(INFINITY);
    const double defense = numberAfter(detail, "防御:").value_or(INFINITY);
    const double cap = health * (level - its) / (3 * its);
    const double blow = 0.8 * std::min(cap, (me.attack - defense) * (1 + me.finalDamagePercent / 100));
    const double blows = std::max(1.0, std::floor(2 * me.speed) - 1);  // before its second blow lands
    if (!(blow * blows >= health)) {
      lastLevel_ = level;  // wait for the life level or the attack to grow
      lastAttack_ = attack;
      return false;
    }
    return true;
  }

  bool start(TouchScreen& s) override {
    s.open(kBossTab, kSoulLampTab);
    return s.tap(kSoulLampBattle);
  }

  void finished(AutoPlayer& p) override {
    TouchScreen& s = p.screen();
    if (s.visible("SoulLampBOSSSystem.Tip")) s.tap("SoulLampBOSSSystem.TipClose");
    lastLevel_ = lastAttack_ = 0;  // the next floor: look again
  }

 private:
  double lastLevel_ = 0, lastAttack_ = 0;
};

// --- sublimation ---------------------------------------------------------------------------

// A sublimation grants soul crystals, which multiply health and unlock the last automations:
// the player sublimates as soon as the button takes a tap (the fifth void boss has fallen).
class Sublimate : public AutoplayRule {
 public:
  bool act(AutoPlayer& p) override {
    TouchScreen& s = p.screen();
    if (!s.interactable(kSublimationButton)) return false;
    noteSoulLayer(p);  // the fifth void boss, before the sublimation revives it
    s.open(kSoulTab, kSublimationTab);
    if (s.tap(kSublimationButton)) p.pace().reach(milestone::kFirstSublimation, p.now());
    s.open(kBattleTab);
    return false;
  }
};

// Soul crystals buy prayer levels and the soul lamp's steps, both of which multiply every later
// sublimation's crystals: bought whenever the crystals pay for them. The player remembers the
// prices of its last visit: below the cheaper one it does not open the page (the crystals change
// every second late in the game), and a track that stood at its limit is tried again after
// ten seconds.
class BuyCrystalTracks : public AutoplayRule {
 public:
  bool act(AutoPlayer& p) override {
    TouchScreen& s = p.screen();
    const double have = crystals(s);
    if (have == seen_) return false;
    seen_ = have;
    if (have < cheapest_ && p.now() < lookAgainAt_) return false;
    s.open(kSoulTab, kPrayerTab);
    const double prayer = buy(s, kPrayerButton, kPrayerCost, "消耗:", kPrayerLevel, 100);
    const double lamp = buy(s, kLampButton, kLampCost, "需消耗灵魂结晶数:", kLampCost, 10);  // each step costs 10 more
    if (s.visible(kLampNotice)) s.tap(kLampNoticeClose);
    cheapest_ = std::min(prayer, lamp);
    lookAgainAt_ = p.now() + 10;
    seen_ = crystals(s);
    s.open(kBattleTab);
    return false;
  }

 private:
  // Taps while the crystals pay the price shown, until a tap buys nothing: the track's level
  // (`level`, the label that shows it) stays, at its limit. Answers the price of the next level,
  // infinite at the limit.
  static double buy(TouchScreen& s, const char* button, const char* cost, const char* prefix, const char* level,
                    int taps) {
    for (int i = 0; i < taps; ++i) {
      const double price = s.numberAfter(cost, prefix, INFINITY);
      if (crystals(s) < price) return price;
      const std::string before = s.text(level);
      if (!s.tap(button) || s.text(level) == before) return INFINITY;
    }
    return s.numberAfter(cost, prefix, INFINITY);
  }

  static constexpr const char* kPrayerButton = "SublimationAbility_SoulPrayer.UpgradeBtn";
  static constexpr const char* kPrayerCost = "SublimationAbility_SoulPrayer.ConsumeText";
  static constexpr const char* kPrayerLevel = "SublimationAbility_SoulPrayer.AbiliatyLvText";
  static constexpr const char* kLampButton = "SoulLampAbility.UpgradeBtn";
  static constexpr const char* kLampCost = "SoulLampAbility.ConsumeText";
  static constexpr const char* kLampNotice = "SoulLampAbility.consumeCanvas";
  static constexpr const char* kLampNoticeClose = "SoulLampAbility.consumeCanvasClose";
  double seen_ = -1;
  double cheapest_ = 0;
  double lookAgainAt_ = 0;
};

// The furnace turns soul prototype into strengthening levels. The player keeps enough soul
// prototype for every sacrifice ability (the dearest asks 50) and strengthens with the rest, the
// first entry first, each tap at the largest number of levels (X1000 down to X1) the rest pays,
// until a tap buys nothing.
class Strengthen : public AutoplayRule {
 public:
  bool act(AutoPlayer& p) override {
    TouchScreen& s = p.screen();
    if (p.now() < next_) return false;
    next_ = p.now() + 60;
    if (soulPrototype(s) < kReserve + 1) return false;
    s.open(kSoulTab, kFurnaceTab);
    for (const char* key : {"[VoidBOSS03]", "[VoidBOSS04]"}) {
      const std::string button = std::string("SoulStrengtheningItem") + key + ".强化Btn";
      const double price = s.numberAfter(std::string("Screen.FurnacePrice") + key, "每级消耗灵魂原型", INFINITY);
      for (const int levels : {1000, 100, 10, 1}) {
        if (soulPrototype(s) < kReserve + levels * price) continue;
        if (!selectLevelsPerTap(s, levels)) continue;
        // A tap that buys nothing (the level at its cap, or the game's own reserve kept) ends it.
        for (double before = soulPrototype(s); before >= kReserve + levels * price;) {
          if (!s.tap(button)) break;
          const double after = soulPrototype(s);
          if (!(after < before)) break;
          before = after;
        }
      }
    }
    s.open(kBattleTab);
    return false;
  }

 private:
  static constexpr double kReserve = 50;
  static constexpr const char* kRateButton = "SoulStrengtheningRate.RateBtn";
  static constexpr const char* kRateText = "SoulStrengtheningRate.RateBtnText";

  // The rate button steps X1 → X10 → X100 → X1000 → X1.
  static bool selectLevelsPerTap(TouchScreen& s, int levels) {
    const std::string wanted = "X" + std::to_string(levels);
    for (int i = 0; i < 4 && s.text(kRateText) != wanted; ++i)
      if (!s.tap(kRateButton)) return false;
    return s.text(kRateText) == wanted;
  }

  double next_ = 0;
};

// --- automations -----------------------------------------------------------------------------

// Every automation switch is turned on once it takes a tap (its ability is unlocked), except
// 自动轮回 (see EndOfLife); and a battle is started whenever none runs.
class Automations : public AutoplayRule {
 public:
  explicit Automations(std::shared_ptr<const SacrificeHold> hold) : hold_(std::move(hold)) {}

 private:
  std::shared_ptr<const SacrificeHold> hold_;

  // "BattleSystem.AutoCombat" → "BattleSystem.AutoCombatBtnText"; "…AutoSublimationBtn" → "…AutoSublimationBtnText".
  static std::string textOf(const std::string& id) { return id + (id.ends_with("Btn") ? "Text" : "BtnText"); }

 public:
  bool act(AutoPlayer& p) override {
    TouchScreen& s = p.screen();
    for (const char* toggle : {"BattleSystem.AutoCombat", "BattleSystem.AutoSetBattleRank", "BattleSystem.AutoImmo",
                              "BattleSystem.AutoSublimationBtn"}) {
      const std::string id = toggle;
      if (id == kAutoImmo && hold_->hold) continue;
      if (s.interactable(id) && s.text(textOf(id)).ends_with("关")) s.tap(id);
    }
    if (s.text(kState) == kIdle && s.interactable(kBattle)) s.tap(kBattle);
    return false;
  }
};

// --- stones ----------------------------------------------------------------------------------

// Stones raise the player's attributes for good (until a sacrifice): used as soon as they come.
class UseStones : public AutoplayRule {
 public:
  bool act(AutoPlayer& p) override {
    TouchScreen& s = p.screen();
    for (auto [button, count, prefix] : {std::tuple{"BattleSystem.HealthStoneBtn", "BattleSystem.HealthStoneCountText", "血石:"},
                                          std::tuple{"BattleSystem.AttackStoneBtn", "BattleSystem.AttackStoneCountText", "攻石:"},
                                          std::tuple{"BattleSystem.DefenseStoneBtn", "BattleSystem.DefenseStoneCountText", "防石:"}})
      if (s.numberAfter(count, prefix) > 0) s.tap(button);
    return false;
  }
};

// --- the battle rank -------------------------------------------------------------------------

// Before the game chooses the rank itself, the player aims it at 80 % of the rank its blows
// clear: b blows of F × (A − R) against an enemy of 5R health, b one less than the attack speed
// (at least 1), F the final damage. With 一键选关 unlocked the button does it; with 自动选关
// on nothing is left to do.
class BattleRank : public AutoplayRule {
 public:
  bool act(AutoPlayer& p) override {
    TouchScreen& s = p.screen();
    // A sublimation locks 自动选关 again; its switch may still read 开.
    if (s.text(kAutoSetRankText).ends_with("开") && s.interactable("BattleSystem.AutoSetBattleRank")) return false;
    const Stats me = readStats(s);
    const double b = std::max(1.0, std::floor(me.speed) - 1);
    const double F = 1 + me.finalDamagePercent / 100;
    const double target = std::max(1.0, std::floor(kAim * b * F * me.attack / (5 + b * F)));
    // The button's choice is taken unless it falls far short of what the player clears (after a
    // sublimation it knows only the life level, which starts again at 1).
    if (s.text(kOneButtonRankNeed) == kUnlockedText) {
      s.tap(kOneButtonRank);
      if (s.number(kBattleRank, 1) >= 0.5 * target) return false;
    }
    const double rank = s.number(kBattleRank, 1);
    if (std::abs(rank - target) <= 0.1 * target) return false;
    step(s, target);
    return false;
  }

 private:
  static constexpr double kAim = 0.8;

  // Taps the largest step that does not overshoot, then the smaller ones, as a person does.
  static void step(TouchScreen& s, double target) {
    s.open(kBattleTab);
    const std::pair<const char*, const char*> steps[] = {{"BattleSystem.PlusThreeButton", "BattleSystem.MinusThreeButton"},
                                                         {"BattleSystem.PlusTwoButton", "BattleSystem.MinusTwoButton"},
                                                         {"BattleSystem.PlusOneButton", "BattleSystem.MinusOneButton"}};
    const bool up = s.number(kBattleRank, 1) < target;
    for (auto [plus, minus] : steps) {
      const char* forward = up ? plus : minus;
      const char* back = up ? minus : plus;
      for (int i = 0; i < 2000; ++i) {
        const double before = s.number(kBattleRank, 1);
        if (up ? before >= target : before <= target) break;
        s.tap(forward);
        const double after = s.number(kBattleRank, 1);
        if (after == before) break;
        if (up ? after > target : after < target) {
          if (up) s.tap(back);  // one step too far up: back below the target
          break;
        }
      }
    }
  }
};

}  // namespace

void addSensibleRules(AutoPlayer& player, const Habits& habits) {
  auto hold = std::make_shared<SacrificeHold>();
  player.add(std::make_unique<WatchMilestones>());
  player.add(std::make_unique<WatchVideos>(habits.videosPerSession));
  player.add(std::make_unique<UnstickBattle>());
  player.add(std::make_unique<EndOfLife>());
  player.add(std::make_unique<Sacrifice>(hold));
  player.add(std::make_unique<Sublimate>());
  player.add(std::make_unique<BuyCrystalTracks>());
  player.add(std::make_unique<Strengthen>());
  player.add(std::make_unique<LadderBoss>());
  player.add(std::make_unique<VoidBoss>(hold));
  player.add(std::make_unique<SoulLamp>());
  player.add(std::make_unique<Automations>(hold));
  player.add(std::make_unique<UseStones>());
  player.add(std::make_unique<BattleRank>());
}

}  // namespace lunhui
