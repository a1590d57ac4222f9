// The soul prototype of a sacrifice, written once for the number and for the breakdown panel.
#include "prestige/immo_system.h"

namespace lunhui {

template <class V>
V ImmoSystem::SacrificeGainOf() const {
  const V spent = group<V>("强化花费灵魂", named<V>("灵魂强化一花费", links_.soulStrengthening1->P花费灵魂数()) +
                                               named<V>("灵魂强化二花费", links_.soulStrengthening2->P花费灵魂数()));
  const V steps = group<V>("强化档数", truncated(group<V>("未取整档数", spent / named<V>("每档花费", 100))));
  return group<V>("献祭获得灵魂原型",
                  group<V>("强化倍率", steps + named<V>("保底", 1)) *
                      group<V>("灵魂结晶倍率", named<V>("灵魂结晶", links_.sublimation->SoulSPAR()) + named<V>("本身", 1)));
}

template double ImmoSystem::SacrificeGainOf<double>() const;

Term ImmoSystem::SacrificeGainBreakdown() const { return SacrificeGainOf<Term>(); }

}  // namespace lunhui
