// The soul crystals of a sublimation, written once for the number and for the breakdown panel.
#include "prestige/sublimation_system.h"

namespace lunhui {

template <class V>
V SublimationSystem::SublimationGainOf() const {
  return group<V>("升华获得灵魂结晶",
                  group<V>("魂灯倍率", named<V>("魂灯效果", links_.soulLamp->CurEffect()) + named<V>("本身", 1)) *
                      group<V>("祈求倍率", named<V>("灵魂祈求效果", links_.soulPrayer->CurEffect()) + named<V>("本身", 1)));
}

template double SublimationSystem::SublimationGainOf<double>() const;

Term SublimationSystem::SublimationGainBreakdown() const { return SublimationGainOf<Term>(); }

}  // namespace lunhui
