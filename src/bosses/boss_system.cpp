/*
 * Runs the ladder's fights and pays their rewards. A battle goes from BattleStartEvent through
 * StartFight to SetUpFight and CountDamage; its victory comes back through BattleVictory, which
 * counts the defeat of combatingBOSS and rewards the first one. The lasting rewards are rebuilt at
 * start from the stored defeat counts, on top of the combatant's starting values. A sacrifice
 * takes them back in OnImmo, and a sublimation raises the factor on later life-level rewards.
 */
#include "bosses/boss_system.h"

#include <cmath>

#include "combat/battle_system.h"
#include "combat/combat_ui_system.h"
#include "combat/enemy.h"
#include "combat/player.h"
#include "core/digital_conversion_tool.h"
#include "core/plain_number.h"
#include "platform/finite_number.h"
#include "prestige/ability.h"

namespace lunhui {

namespace {

constexpr double kSoulSuppression = 1.5;  // a player below the requirement fights a stronger boss

BOSSSystem::BOSSType TypeAt(int index) { return static_cast<BOSSSystem::BOSSType>(index); }

}  // namespace

BOSSSystem::BOSSSystem(SaveStore& store) : BossController(store), Bosses(store, kKeyPrefix) {}

// --- keys and lookups -----------------------------------------------------------------------

bool BOSSSystem::IsLadderBoss(BOSSType type) { return BossRoster::Contains(static_cast<int>(type)); }


BOSSDate* BOSSSystem::GetCurDate() { return IsLadderBoss(CurSelectBOSS) ? &Boss(CurSelectBOSS).Date : nullptr; }

// The range check comes first because Boss() indexes the roster unchecked.
bool BOSSSystem::BOSSSelectedIsLive() const { return IsLadderBoss(CurSelectBOSS) && Boss(CurSelectBOSS).Live; }

bool BOSSSystem::IsVoidBOSSDead(int bOSSDate序号) const {
  // The number counts from 1, unlike the roster's index; one outside 1 to 5 reads as not dead and
  // is never passed to the link.
  return bOSSDate序号 >= 1 && bOSSDate序号 <= kBossCount && !links_.voidBoss->BOSSLive(bOSSDate序号);
}

void BOSSSystem::SetLifeLevelAddition(double value) {
  // The stored value is the result of finiteStep, not the raw argument.
  lifeLevelAddition = finiteStep(lifeLevelAddition, value);
  store_.writeDouble(LifeLevelAdditionSave, lifeLevelAddition);
}

// --- lifecycle ------------------------------------------------------------------------------

void BOSSSystem::create() {
  Bosses.Create();
  CurSelectBOSS = combatingBOSS = BOSSType::P1;
  // Starts from nothing because activate() adds the share of each defeated boss again.
  expAddition = 0;
  subscriptions_.push_back(links_.immo->OnImmo.subscribe(ImmoPhase::Reset, [this] { OnImmo(); }));
  subscriptions_.push_back(links_.sublimation->OnSublimation.subscribe(SublimationPhase::Grow, [this] { OnSublimation(); }));
  OnClick(battleBtn, [this] { BattleStartEvent(); });
  Bosses.BindSelects(subscriptions_, [this](int i) { SelectBOSS(TypeAt(i)); });
  BindClose(Tip已死亡Close, Tip已死亡);
}

void BOSSSystem::activate() {
  // Adds the rewards to whatever the combatant holds, so a second call without a reset would count
  // them twice.
  LocalLoad战胜次数();
  ChangeDetailText();
  // It starts at 0 and every sublimation adds at least 1.
  if (auto stored = store_.readDouble(LifeLevelAdditionSave, DoubleRange::nonNegative())) lifeLevelAddition = *stored;
}

// --- battle ---------------------------------------------------------------------------------

void BOSSSystem::SelectBOSS(BOSSType type) {
  CurSelectBOSS = type;
  ChangeDetailText();
}

void BOSSSystem::BattleStartEvent() {
  // Checked before the battle state, so the notice for a fallen boss shows even while another
  // battle runs.
  if (!BOSSSelectedIsLive()) {
    if (Tip已死亡 != nullptr) Tip已死亡->setVisible(true);
    return;
  }
  if (links_.fight.battleSystem->SystemState != BattleStates::StopState) return;
  StartFight(BattleStates::BOSSBattleState);
}

void BOSSSystem::SetUpFight() {
  // Remembered apart from the selection, so that picking another boss during the fight does not
  // change which one is counted as defeated.
  combatingBOSS = CurSelectBOSS;
  const BOSSDate& d = Boss(combatingBOSS).Date;
  // With a required rank of 20, a player at 15 meets a factor of 2 raised to 3; a player at
  // exactly 20 is not suppressed.
  const double suppression = links_.fight.player->RawSoulRank() < d.SoulRank ? kSoulSuppression : 1;
  SetUpBossEnemy(d, {.rank = d.SoulRank, .combatEffRange = d.CombatEffRange * suppression, .lifeLevel = d.LifeLevel});
}

void BOSSSystem::CountDamage() {
  const HitDamage hit = LadderHitDamage();
  links_.fight.battleSystem->PlayerDamage = hit.player;
  links_.fight.battleSystem->EnemyDamage = hit.enemy;
}

// --- hooks of the combat controller ---------------------------------------------------------

void BOSSSystem::BattleVictory() {
  SetCurDate战胜次数();
  ChangeDetailText();
}

// --- defeats and rewards --------------------------------------------------------------------

void BOSSSystem::SetCurDate战胜次数() {
  if (!IsLadderBoss(combatingBOSS)) return;
  const LadderBoss& b = Bosses.CountDefeat(static_cast<int>(combatingBOSS));
  // Pays once per cycle: a battle that settles after an instant clear brings the count to 2, which
  // gives nothing and leaves the stored count at 1. Revive sets it back to 0, so the next defeat
  // pays again.
  if (b.Date.战胜次数 == 1) Execute奖励(CountKey(combatingBOSS), b.Date);
}

void BOSSSystem::Execute奖励(const std::string& saveName, const BOSSDate& bOSSDate) {
  // This count is what lets the next start add the lasting rewards again.
  store_.writeInt(saveName, bOSSDate.战胜次数);
  AddLastingRewards(bOSSDate);
  // Added to the life level as it counts: 0 before the first sacrifice, so a defeat then stores
  // the reward alone in place of the starting level.
  links_.fight.player->SetLifeLevel(links_.fight.player->LifeLevel() + LifeLevelReward(bOSSDate));
  // An instant clear has no settlement after it to refresh the life length shown.
  links_.fight.player->UpdatePlayerProperty();
  RefreshCombatDisplay();
}

void BOSSSystem::Execute本地加成(const BOSSDate& bOSSDate) {
  // The life level is left out here, and the rewards are added once however high the count.
  if (bOSSDate.战胜次数 > 0) AddLastingRewards(bOSSDate);
}

// A sum added here must also be set back in OnImmo, or it would pile up from one sacrifice to the
// next.
void BOSSSystem::AddLastingRewards(const BOSSDate& d) {
  links_.fight.player->Lifetime += d.Award1_寿命;
  links_.fight.player->BOSSGetAttackSpeed += d.Award2_攻速;
  links_.fight.player->GrowthUpPercentage += d.Award2_每级成长增幅;
  expAddition += d.Award2_等级获取效率;
}

double BOSSSystem::LifeLevelReward(const BOSSDate& d) const {
  if (!links_.bossGetLifeLevel->IsUnlock()) return 0;
  const double factor = IsVoidBOSSDead(d.序号) ? 2 : 1;
  // With an addition of 3 and the void boss of the same number dead, a defeat gives 2 * (3 + 1) =
  // 8.
  return factor * (lifeLevelAddition + 1);
}

void BOSSSystem::LocalLoad战胜次数() {
  // Runs after the roster has read the count, which Execute本地加成 tests.
  Bosses.Load([this](int i) { Execute本地加成(Bosses[i].Date); });
}

// The detail text shows the selected boss, which the defeats leave as it is: it is written
// once, for the selection at the end.
void BOSSSystem::CheckAllBOSS() {
  if (!links_.secKillBOSS->IsUnlock()) return;
  // Held over the whole loop, since each rewarded defeat refreshes the combat display.
  const CombatDisplayBatch batch(*links_.fight.combatUI);
  for (int i = 0; i < kBossCount; ++i) {
    // SetCurDate战胜次数 works on combatingBOSS, so it has to point at each boss in turn.
    combatingBOSS = TypeAt(i);
    if (!Bosses[i].Live) continue;
    SetCurDate战胜次数();
  }
  CurSelectBOSS = combatingBOSS = BOSSType::P1;
  ChangeDetailText();
}

// --- resets ---------------------------------------------------------------------------------

void BOSSSystem::OnImmo() {
  // The bosses must live again before CheckAllBOSS at the end, which passes over the fallen.
  Bosses.Revive();
  links_.fight.player->Lifetime = BaseLifetime;
  // Comes after Lifetime is set back, so a change it made there would not be overwritten.
  links_.voidBoss->OnImmo();
  links_.fight.player->BOSSGetAttackSpeed = BaseBOSSGetAttackSpeed;
  links_.fight.player->GrowthUpPercentage = BaseGrowthUpPercentage;
  expAddition = 0;
  links_.fight.player->UpdatePlayerProperty();
  RefreshCombatDisplay();
  // Last of all, because the rewards it grants are added to the base values set above; run
  // earlier, they would be wiped.
  CheckAllBOSS();
}

void BOSSSystem::OnSublimation() {
  if (!links_.lifeLevelAddition->IsUnlock()) return;
  // A SoulSPAR of 37 adds 3 + 1 = 4, so an addition of 2 becomes 6; below 10 it still adds 1.
  SetLifeLevelAddition(lifeLevelAddition + std::trunc(links_.sublimation->SoulSPAR() / 10) + 1);
}

// --- texts ----------------------------------------------------------------------------------

void BOSSSystem::ChangeDetailText() {
  const BOSSDate* d = GetCurDate();
  // Without a valid selection or a label, the text stays as it was.
  if (d == nullptr || DetailText == nullptr) return;
  const float efficiencyPercent = d->Award2_等级获取效率 * 100.0f;  // in single precision, as stored
  // Strengths are stored as fractions, so 1.5 reads 150%; the leech rate is printed as it stands.
  DetailText->setText(
      "灵魂等级要求:" + DigitalConversionTool::FormatNumberWithCombatRank(d->SoulRank) + "\n(低于该等级将受到灵魂压制)" +
      "\nBOSS强度:" + "\n生命值强度:" + PlainNumber(d->BOSSHealthEffRange * 100) + "%" +
      "\n攻击强度:" + PlainNumber(d->BOSSAttackEffRange * 100) + "%" +
      "\n防御强度:" + PlainNumber(d->BOSSDefenseEffRange * 100) + "%" + "\n攻速:" + PlainNumber(d->AttackSpeed) +
      "\n吸血率:" + PlainNumber(d->LeechRate) + "%" + "\n" + "\n奖励:" + "\n寿命上限+" + PlainNumber(d->Award1_寿命) +
      "\n攻速+" + PlainNumber(d->Award2_攻速) + "\n每级属性成长+" + PlainNumber(d->Award2_每级成长增幅) + "%" +
      "\n等级获取效率+" + PlainNumber(efficiencyPercent) + "%" + "\n生命层次+" + (IsVoidBOSSDead(d->序号) ? "2" : "1") +
      "(需解锁对应献祭能力)");
}

}  // namespace lunhui
