// Offline combat: while the offline panel is open every battle measures the rate of battles and
// the stones a battle drops; a confirmation stores them with the time and quits, and the next
// start settles the time away.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "combat/battle_system.h"
#include "combat/enemy.h"
#include "combat/player.h"
#include "core/digital_conversion_tool.h"
#include "platform/finite_number.h"
#include "platform/log.h"

namespace lunhui {

namespace {

// Must equal the constant of the same name in the breakdown formulas, or the offline stones would
// follow another curve than the drops in battle.
constexpr double kFiveSeventhsAsFloat = 0.7142857313156128;  // 5/7 in single precision
constexpr double kQuitDelay = 0.05;                         // real seconds from confirmation to quit

const char* const kOfferHead = "离线挂机收益\n(需要保持该画面等待战斗次数):\n";
const char* const kOfferNotes =
    "4.属性石使用效果按照平均概率计算加成\n"
    "注:\n"
    "1.离线挂机不会增加灵魂等级\n"
    "2.离线挂机必须要联网状态按\"确定\"\n"
    "3.下次启动需要联网,否则无收益,但不扣除增益时间";

// A product of counts, held in 32 bits without wrapping: never negative, at most the largest int.
std::int32_t CountProduct(std::int64_t a, std::int64_t b) {
  // The factors are widened before multiplying: 100,000 * 100,000 is 10,000,000,000, which wraps
  // in 32 bits but here becomes 2,147,483,647.
  const std::int64_t p = std::max<std::int64_t>(a, 0) * std::max<std::int64_t>(b, 0);
  return static_cast<std::int32_t>(std::min<std::int64_t>(p, std::numeric_limits<std::int32_t>::max()));
}

// The offer before any measurement.
std::string ClearedOfferText() {
  return std::string(kOfferHead) + "1.灵魂等级属性成长(+0%/每轮回)\n" + "2.最终伤害结算(+0%/每轮回)\n" +
         "3.属性石(三色各+" + "0" + "/每战斗)\n" + kOfferNotes;
}

}  // namespace

void BattleSystem::BindOffline() {
  OfflineCombatRewardText->setText(ClearedOfferText());
  OfflineBtn->onClick().add([this] { OfflineCombat(); });
  ConfiremOfflineBtn->onClick().add([this] { ConfirmOfflineCombat(); });
  CancelOfflineBtn->onClick().add([this] { CancelOfflineCombat(); });
}

void BattleSystem::OfflineCombat() { OfflineInfCanvas->setVisible(true); }

std::string BattleSystem::OfflineOfferText(double perLifeGrowth, double perLifeDamage, const std::string& stones) const {
  return std::string(kOfferHead) + "1.灵魂等级属性成长(+" + DigitalConversionTool::FormatNumber(perLifeGrowth) +
         "%/每轮回)\n" + "2.最终伤害结算(+" + DigitalConversionTool::FormatNumber(perLifeDamage) + "%/每轮回)\n" +
         "3.属性石(三色各+" + stones + "/每战斗,如果无增益时间实际获得会少于这个值)\n" + kOfferNotes;
}

void BattleSystem::SetMinCombatTime(float v) {
  // Only a new shortest time counts, and only while the panel is open. The negated comparisons
  // also turn away a NaN, which would pass a plain v >= minCombatTime test.
  if (!OfflineInfCanvas->visible() || !(v < minCombatTime) || !(v > 0)) return;
  minCombatTime = v;
  // Rounds down: 0.7 seconds gives 85 battles a minute. A battle longer than a minute gives 0,
  // which ConfirmOfflineCombat refuses.
  offlineCombatCount = static_cast<std::int32_t>(60.0f / v);
  OfflineCombatCountText->setText("战斗次数:" + std::to_string(offlineCombatCount) + "次/分钟");

  // The same curve as StoneDrawTop, whose top is s + 1; half of that stands for the average draw.
  // At raw rank 50,000 s is about 26.8, so base is 14, and with a drop rate of 2 pro is 28. The
  // rate is applied before rounding, so pro need not be an exact multiple of base.
  const double s = std::pow(links_.enemy->RawRank() / 500, kFiveSeventhsAsFloat);
  const double base = std::nearbyint((s + 1) * 0.5);
  const double pro = std::nearbyint((s + 1) * 0.5 * links_.others.ads->StoneDropRate());
  // Both rates are stored because the settlement pays pro for the boosted minutes and base for the
  // rest.
  store_.writeDouble(OfflineStonePerCb, base);
  store_.writeDouble(OfflineStonePerCbPro, pro);

  const double upgrades = links_.others.recurrent->UpgradeCount();
  const double growth = links_.others.recurrent->SoulRankGrouthPerCount * upgrades;
  const double damage = links_.others.recurrent->FinalDamageAdditionPerCount * upgrades;
  OfflineCombatRewardText->setText(OfflineOfferText(growth, damage, DigitalConversionTool::FormatNumberWithEquip(pro)));
}

void BattleSystem::ConfirmOfflineCombat() {
  // Without a measured battle there is no rate to settle by, so the game neither stores anything
  // nor quits.
  if (offlineCombatCount == 0) return;
  IsOffline = true;
  // Only the flag, the battle rate and the time are written here; SetMinCombatTime has already
  // stored the stone rates. All of it must be in the store before the quit below.
  store_.writeBool(IsOfflineKey, true);
  store_.writeInt(CombatCountPerMin, offlineCombatCount);
  store_.writeDateTime(OfflineTime, app_.now());
  after(kQuitDelay, Clock::Real, [this] { app_.quit(); });
}

void BattleSystem::CancelOfflineCombat() {
  OfflineInfCanvas->setVisible(false);
  offlineCombatCount = 0;
  // Back to a high ceiling, so that the first battle measured after reopening the panel counts as
  // the shortest again.
  minCombatTime = 999;
  OfflineCombatCountText->setText("战斗次数: 0 次/分钟");
  store_.writeDouble(OfflineStonePerCb, 0);
  store_.writeDouble(OfflineStonePerCbPro, 0);
  OfflineCombatRewardText->setText(ClearedOfferText());
}

// The start step's settlement of a confirmed offline period. A stored time later than now (the
// device's clock was set back) settles nothing and keeps the boost time: the minutes away would
// be negative, and so would every battle, stone and growth computed from them.
void BattleSystem::SettleOffline() {
  IsOffline = store_.readBool(IsOfflineKey).value_or(false);
  if (IsOffline) {
    const DateTime now = app_.now();
    const std::optional<DateTime> since = store_.readDateTime(OfflineTime);
    if (!since || *since > now) {
      log::warn("offline combat: the stored offline time is missing or later than now; nothing is settled");
      OfflineRewardCanvas->setVisible(true);
      OfflineRewardText->setText(since ? "离线时间晚于当前时间(设备时间被调回),本次离线挂机没有收益,增益时间未扣除"
                                       : "没有找到离线时间的记录,本次离线挂机没有收益,增益时间未扣除");
    } else {
      const std::int32_t c = store_.readInt(CombatCountPerMin, IntRange::nonNegative()).value_or(0);
      const double base = store_.readDouble(OfflineStonePerCb, DoubleRange::nonNegative()).value_or(0);
      const double pro = store_.readDouble(OfflineStonePerCbPro, DoubleRange::nonNegative()).value_or(0);
      // The cap is applied in double, before the cast to 32 bits, so a very long absence cannot
      // overflow the minutes.
      const double minutesAway = std::min(now.secondsSince(*since) / 60, static_cast<double>(MaxOfflineMinutes));
      const auto M = static_cast<std::int32_t>(minutesAway);
      const std::int32_t N = CountProduct(M, c);
      // Only whole lives count: 605 battles at a life length of 50 give 12. A life length of zero
      // gives none instead of dividing by zero.
      const std::int32_t L = links_.player->Lifetime > 0 ? N / links_.player->Lifetime : 0;

      // The boosted minutes earn the boosted rate; the boost is spent by the time away.
      std::int32_t duration = links_.others.ads->AdditionDuration();
      // Whole boosted minutes. With M = 100, c = 10 and 1,800 seconds of boost, B is 30: 300
      // battles earn pro, the other 700 earn base, and the boost is used up. With 7,200 seconds B
      // is 120, all 1,000 battles earn pro, and 1,200 seconds remain.
      const std::int32_t B = duration / 60;
      double S = 0;
      if (B < M) {
        const std::int32_t boosted = CountProduct(B, c);
        S = pro * boosted + base * (N - boosted);
        duration = 0;
      } else {
        S = pro * N;
        duration = std::min(duration - 60 * M, 86400);
      }
      S = saturated(S);  // the reward shown is the one the stones keep

      std::int32_t o = 0;
      if (links_.others.abilities.stoneEffectPlus1->IsUnlock()) {
        // Takes the expected number of growths instead of rolling for each battle: at 5 percent,
        // 1,000 battles give 50 steps, and every effect rises by 50 * t.
        o = static_cast<std::int32_t>(links_.others.abilities.stoneEffectPlus1->GetEffectRate / 100 * static_cast<float>(N));
        const double t = links_.others.abilities.stoneEffectMult->StoneEffect();
        for (const StoneEffect& e : StoneEffects()) SetStoneEffect(e, e.value + t * o);
      }
      links_.others.ads->SetAdditionDuration(duration);
      // Reads the duration back from the ads system, so the store matches what that system holds
      // after the set.
      store_.writeInt("AdditionDuration", links_.others.ads->AdditionDuration());

      double r = 0, d = 0;
      // Every completed life earns the growth and the damage once per upgrade: 12 lives at 3
      // upgrades count 36 times. The product stops at the 32-bit limit instead of wrapping to a
      // negative reward.
      const std::int32_t lives = CountProduct(L, links_.others.recurrent->UpgradeCount());
      r = links_.others.recurrent->SoulRankGrouthPerCount * lives;
      links_.others.recurrent->SetTotalSoulRankGrouth(links_.others.recurrent->TotalSoulRankGrouth() + r);
      d = links_.others.recurrent->FinalDamageAdditionPerCount * lives;
      links_.others.recurrent->SetTotalFinalDamageAddition(links_.others.recurrent->TotalFinalDamageAddition() + d);
      SetHealthStone(healthStone + S);
      SetAttackStone(attackStone + S);
      SetDefenseStone(defenseStone + S);
      ShowOfflineReward(N, r, d, S, o);
    }
    links_.others.recurrent->UpdateRecurrentUI();
    // Runs whether or not anything was settled. With the time moved to now and the rates at zero,
    // the same period cannot be paid again at the next start.
    store_.writeDateTime(OfflineTime, now);
    store_.writeInt(CombatCountPerMin, 0);
    store_.writeDouble(OfflineStonePerCb, 0);
    store_.writeDouble(OfflineStonePerCbPro, 0);
  }
  IsOffline = false;
  // Written at every start, so the next one settles only after a new confirmation.
  store_.writeBool(IsOfflineKey, false);
}

// Display only: the caller has already applied these amounts, so calling this again grants
// nothing.
void BattleSystem::ShowOfflineReward(std::int32_t battles, double growth, double damage, double stones,
                                     std::int32_t effectSteps) {
  OfflineRewardCanvas->setVisible(true);
  OfflineRewardText->setText("经历了" + std::to_string(battles) + "场战斗\n" + "灵魂等级属性成长+" +
                             DigitalConversionTool::FormatNumberWithCombatRank(growth) + "%\n" + "最终伤害结算+" +
                             DigitalConversionTool::FormatNumberWithCombatRank(damage) + "%\n" + "三色属性石各+" +
                             DigitalConversionTool::FormatNumberWithEquip(stones) + "\n" + "三色属性石使用效果+" +
                             std::to_string(effectSteps) + "(需要开启对应献祭能力)");
}

}  // namespace lunhui
