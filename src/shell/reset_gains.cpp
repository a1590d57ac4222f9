/*
 * Formats a reset's live gain as player text, so the result depends on when it is called:
 * ResetNote takes the reincarnation and sublimation texts before those resets run and keeps the
 * string.
 */
#include "shell/reset_gains.h"

#include "core/digital_conversion_tool.h"
#include "prestige/immo_system.h"
#include "prestige/recurrent_system.h"
#include "prestige/sublimation_system.h"

namespace lunhui {

std::string RecurrentGainText(const RecurrentSystem& recurrent) {
  auto format = DigitalConversionTool::FormatNumber;
  std::string text = "轮回点 +" + format(recurrent.RecurrentGain());
  const double level = recurrent.UpgradeCount();
  // At level 0 the bonuses are left out; at level 3, a per-count value of 1 gives 1 * 3 = 3
  // percent.
  if (level > 0)
    text += "，灵魂等级成长性+" + format(recurrent.SoulRankGrouthPerCount * level) + "%，最终伤害结算+" +
            format(recurrent.FinalDamageAdditionPerCount * level) + "%";
  return text;
}

std::string SacrificeGainText(const ImmoSystem& immo) {
  return "灵魂原型 +" + DigitalConversionTool::FormatNumberWithEquip(immo.SacrificeGain());
}

std::string SublimationGainText(const SublimationSystem& sublimation) {
  return "灵魂结晶 +" + DigitalConversionTool::FormatNumberWithCombatRank(sublimation.SublimationGain());
}

}  // namespace lunhui
