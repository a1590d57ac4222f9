#include "bosses/void_boss_system.h"

#include <cmath>

#include "combat/battle_system.h"
#include "combat/enemy.h"
#include "combat/player.h"
#include "core/digital_conversion_tool.h"
#include "core/plain_number.h"
#include "prestige/ability.h"

namespace lunhui {

namespace {

VoidBOSSSystem::BOSSType TypeAt(int index) { return static_cast<VoidBOSSSystem::BOSSType>(index); }

}  // namespace

VoidBOSSSystem::VoidBOSSSystem(SaveStore& store) : BossController(store), Bosses(store, kKeyPrefix) {}

// --- keys and lookups -----------------------------------------------------------------------

bool VoidBOSSSystem::IsVoidBoss(BOSSType type) { return BossRoster::Contains(static_cast<int>(type)); }

double VoidBOSSSystem::RankOf(const BOSSDate& d) { return d.SoulRank * std::pow(10.0, d.BOSSSoul增幅位数); }
double VoidBOSSSystem::LifeLevelOf(const BOSSDate& d) { return d.LifeLevel * std::pow(10.0, d.BOSSLevellife增幅位数); }

BOSSDate* VoidBOSSSystem::GetCurDate() {
  if (IsVoidBoss(CurSelectBOSS)) return &Boss(CurSelectBOSS).Date;
  return CurSelectBOSS == BOSSType::P6 ? &锤石Date : nullptr;
}

bool VoidBOSSSystem::BOSSSelectedIsLive() const {
  if (IsVoidBoss(CurSelectBOSS)) return Boss(CurSelectBOSS).Live;
  return CurSelectBOSS == BOSSType::P6;  // the hammer-stone boss never dies
}

bool VoidBOSSSystem::BOSSLive(int number) const {
  if (number < 1 || number > kBossCount) return true;
  return Bosses[static_cast<std::size_t>(number - 1)].Live;
}

bool VoidBOSSSystem::PrototypeProtectionEnabled() const { return 已开启原型保护 != nullptr && 已开启原型保护->visible(); }

bool VoidBOSSSystem::AutoSublimationActive() const {
  return links_.fight.battleSystem->IsAutoSublimation && links_.autoSublimation->IsUnlock();
}

// --- lifecycle ------------------------------------------------------------------------------

void VoidBOSSSystem::create() {
  Bosses.Create();
  CurSelectBOSS = combatingBOSS = BOSSType::P1;
  缓存Select = m缓存Select = 缓存Select1 = m缓存Select1 = BOSSType::P1;
  ExpAddition = 0;
  OnClick(battleBtn, [this] { BattleStartEvent(); });
  OnClick(Check锤石Btn, [this] { Check锤石(); });
  OnClick(暴打锤石, [this] { Battle锤石(); });
  Bosses.BindSelects(subscriptions_, [this](int i) { SelectBOSS(TypeAt(i)); });
  BindClose(Tip已死亡Close, Tip已死亡);
  BindClose(坚持暴打Close, 坚持暴打);
  BindClose(嘲讽UIClose, 嘲讽UI);
  subscriptions_.push_back(links_.sublimation->OnSublimation.subscribe(SublimationPhase::Reset, [this] { OnSublimation(); }));
}

void VoidBOSSSystem::activate() {
  LocalLoad战胜次数();
  ChangeDetailText();
  if (auto enabled = store_.readBool(已开启原型保护Save); enabled && 已开启原型保护 != nullptr)
    已开启原型保护->setVisible(*enabled);
}

void VoidBOSSSystem::start() {
  links_.fight.player->UpdatePlayerProperty();
  RecheckAbilities();
}

// --- battle ---------------------------------------------------------------------------------

void VoidBOSSSystem::SelectBOSS(BOSSType type) {
  CurSelectBOSS = type;
  ChangeDetailText();
}

void VoidBOSSSystem::Check锤石() {
  if (坚持暴打 != nullptr) 坚持暴打->setVisible(true);
}

void VoidBOSSSystem::BattleStartEvent() { TryStartBattle(); }

bool VoidBOSSSystem::TryStartBattle() {
  if (AutoSublimationActive()) return false;
  if (!BOSSSelectedIsLive()) {
    if (Tip已死亡 != nullptr) Tip已死亡->setVisible(true);
    return false;
  }
  if (links_.fight.battleSystem->SystemState != BattleStates::StopState) return false;
  return StartFight(BattleStates::VoidBOSSState);
}

void VoidBOSSSystem::Battle锤石() {
  缓存Select = CurSelectBOSS;
  m缓存Select = combatingBOSS;
  CurSelectBOSS = BOSSType::P6;
  const bool started = TryStartBattle();
  // The battle goes on against combatingBOSS; the selection is the player's again at once. Left
  // on P6 after a refused start (automatic sublimation, a battle running, a spent life) or a
  // reset battle, a second press would save P6 as the selection to come back to, and the void
  // battle button would start the hammer-stone fight.
  CurSelectBOSS = 缓存Select;
  if (!started) combatingBOSS = m缓存Select;
}

void VoidBOSSSystem::RestoreHammerStoneSelection() {
  CurSelectBOSS = 缓存Select;
  combatingBOSS = m缓存Select;
}

void VoidBOSSSystem::SetBattleBtnInteractable(bool interactable) {
  if (battleBtn != nullptr) battleBtn->setInteractable(interactable);
  if (暴打锤石 != nullptr) 暴打锤石->setInteractable(interactable);
}

void VoidBOSSSystem::SetUpFight() {
  const BOSSDate& d = *GetCurDate();
  combatingBOSS = CurSelectBOSS;
  // No soul suppression in the void.
  SetUpBossEnemy(d, {.rank = RankOf(d),
                      .combatEffRange = d.CombatEffRange,
                      .strengthFactor = std::pow(10.0, d.BOSSAllProperty增幅位数),
                      .lifeLevel = LifeLevelOf(d)});
}

void VoidBOSSSystem::CountDamage() {
  auto [playerDamage, enemyDamage] = LadderHitDamage();
  if (combatingBOSS == BOSSType::P6) {
    // The hammer-stone boss takes 1 per hit and takes the whole health with each of its own.
    playerDamage = 1;
    enemyDamage = links_.fight.player->Health();
  }
  links_.fight.battleSystem->PlayerDamage = playerDamage;
  links_.fight.battleSystem->EnemyDamage = enemyDamage;
}

// --- hooks of the combat controller ---------------------------------------------------------

void VoidBOSSSystem::BattleVictory() {
  SetCurDate战胜次数();
  // A won hammer-stone battle gives the fought boss back as a lost one does; left on P6, the
  // next ordinary defeat would show the taunt and switch the protection on.
  if (combatingBOSS == BOSSType::P6) RestoreHammerStoneSelection();
  ChangeDetailText();
  RecheckAbilities();
  OnAfterVictory.invoke();
}

void VoidBOSSSystem::BattleFail() {
  // Only the loss of a hammer-stone battle: one that was reset leaves combatingBOSS on P6, and
  // a later ordinary loss must not taunt or switch the protection on.
  if (links_.fight.battleSystem->SystemState != BattleStates::VoidBOSSState || combatingBOSS != BOSSType::P6) return;
  if (嘲讽UI != nullptr) 嘲讽UI->setVisible(true);
  RestoreHammerStoneSelection();
  if (已开启原型保护 != nullptr) 已开启原型保护->setVisible(true);
  store_.writeBool(已开启原型保护Save, true);
}

// --- defeats and rewards --------------------------------------------------------------------

void VoidBOSSSystem::SetCurDate战胜次数() {
  if (!IsVoidBoss(combatingBOSS)) return;  // the hammer-stone boss is not counted
  const VoidBoss& b = Bosses.CountDefeat(static_cast<int>(combatingBOSS));
  const bool fifth = combatingBOSS == BOSSType::P5;
  if (fifth) OpenSublimation();
  Execute奖励(CountKey(combatingBOSS), b.Date);
  if (fifth && AutoSublimationActive()) links_.sublimation->ExecuteSublimation();
}

void VoidBOSSSystem::OpenSublimation() {
  if (Button* button = links_.sublimation->SublimationButton()) button->setInteractable(true);
}

void VoidBOSSSystem::Execute奖励(const std::string& saveName, const BOSSDate& bOSSDate) {
  store_.writeInt(saveName, bOSSDate.战胜次数);
  links_.fight.player->Lifetime += bOSSDate.Award1_寿命;
  // An automatic defeat has no settlement after it to refresh the life length shown.
  links_.fight.player->UpdatePlayerProperty();
  RefreshCombatDisplay();
}

void VoidBOSSSystem::Execute本地加成(const BOSSDate& bOSSDate) {
  if (bOSSDate.战胜次数 > 0) links_.fight.player->Lifetime += bOSSDate.Award1_寿命;
}

void VoidBOSSSystem::LocalLoad战胜次数() {
  Bosses.Load([this](int i) {
    const VoidBoss& b = Bosses[i];
    if (!b.Live && TypeAt(i) == BOSSType::P5) OpenSublimation();
    Execute本地加成(b.Date);
  });
}

void VoidBOSSSystem::CheckAllBOSS(double 非随机因素等级) {
  // A sublimation that the fifth boss's fall sets off recounts the rank limits again from the
  // sacrifice inside it; that inner call would overwrite the selection saved here.
  if (checkingAll_) return;
  checkingAll_ = true;
  缓存Select1 = CurSelectBOSS;
  m缓存Select1 = combatingBOSS;
  const double L = links_.fight.player->LifeLevel();
  for (int i = kBossCount - 1; i >= 0; --i) {
    const VoidBoss& b = Bosses[i];
    if (!b.Live || 非随机因素等级 < RankOf(b.Date) || L < LifeLevelOf(b.Date)) continue;
    CurSelectBOSS = combatingBOSS = TypeAt(i);
    BattleVictory();
    break;  // one per recount, the strongest that qualifies
  }
  CurSelectBOSS = 缓存Select1;
  combatingBOSS = m缓存Select1;
  checkingAll_ = false;
}

// --- resets ---------------------------------------------------------------------------------

void VoidBOSSSystem::OnImmo() {
  for (const VoidBoss& b : Bosses)
    if (!b.Live) links_.fight.player->Lifetime += 1;
}

void VoidBOSSSystem::OnSublimation() {
  Bosses.Revive();
  links_.fight.player->Lifetime = BaseLifetime;
  OnAfterVictory.invoke();
  ChangeDetailText();
  links_.fight.player->UpdatePlayerProperty();
  RefreshCombatDisplay();
}

void VoidBOSSSystem::RecheckAbilities() {
  links_.soulMove->CheckUnlock();
  links_.seckiller->CheckUnlock();
}

// --- texts ----------------------------------------------------------------------------------

void VoidBOSSSystem::ChangeDetailText() {
  const BOSSDate* d = GetCurDate();
  if (d == nullptr || DetailText == nullptr) return;
  const double R = RankOf(*d);
  auto F = [](double v) { return DigitalConversionTool::FormatNumberWithCombatRank(v); };
  std::string text = "\nBOSS属性:" + std::string("\n生命值:") + F(R * 5) + "\n攻击:" + F(R * 2) + "\n防御:" + F(R) +
                     "\n生命层次:" + PlainNumber(d->LifeLevel) + "\n(BOSS不受生命层次减伤效果影响)" +
                     "\n挑战极限建议:" + "\n" + d->挑战极限建议 + "\n" + "\n奖励:" + "\n寿命上限+" +
                     PlainNumber(d->Award1_寿命) + "\n凡间第" + PlainNumber(d->序号) + "BOSS击杀生命层次+1" + "\n" +
                     d->个体奖励文本;
  DetailText->setText(std::move(text));
}

}  // namespace lunhui
