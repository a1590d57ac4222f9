#pragma once
// The per-stat aggregation of the player's combatant: flat and percentage bonuses of the
// equipped piece and of the acting pieces, and the attribute-stone bonus.
#include <utility>

#include "core/breakdown.h"

namespace lunhui {

struct CombatElement {
  double a1装备额外属性值 = 0;
  double a2持效装备1额外属性值 = 0;
  double a3持效装备2额外属性值 = 0;
  double a4持效装备3额外属性值 = 0;
  double a5持效装备4额外属性值 = 0;
  double a6持效装备5额外属性值 = 0;
  double b属性石基础属性加成 = 0;
  double c1装备基础属性百分比 = 0;
  double c2持效装备1基础属性百分比 = 0;
  double c3持效装备2基础属性百分比 = 0;
  double c4持效装备3基础属性百分比 = 0;
  double c5持效装备4基础属性百分比 = 0;
  double c6持效装备5基础属性百分比 = 0;
  double d总属性百分比 = 0;

  // The final value for a basic stat x, summed in this exact order.
  double Return最终属性(double 等级三维) const { return FinalValue<double>(等级三维); }

  // The same sum as a number (V = double) or with its named parts (V = Term).
  template <class V>
  V FinalValue(V basic) const {
    const V c = group<V>("百分比倍率",
                         (((((named<V>("装备百分比", c1装备基础属性百分比) + named<V>("本身", 1)) +
                             named<V>("持效一百分比", c2持效装备1基础属性百分比)) +
                            named<V>("持效二百分比", c3持效装备2基础属性百分比)) +
                           named<V>("持效三百分比", c4持效装备3基础属性百分比)) +
                          named<V>("持效四百分比", c5持效装备4基础属性百分比)) +
                             named<V>("持效五百分比", c6持效装备5基础属性百分比));
    V value = group<V>("按百分比", c * group<V>("基础加属性石", basic + named<V>("属性石加成", b属性石基础属性加成)));
    value = value + named<V>("装备固定值", a1装备额外属性值);
    value = value + named<V>("持效一固定值", a2持效装备1额外属性值);
    value = value + named<V>("持效二固定值", a3持效装备2额外属性值);
    value = value + named<V>("持效三固定值", a4持效装备3额外属性值);
    value = value + named<V>("持效四固定值", a5持效装备4额外属性值);
    value = value + named<V>("持效五固定值", a6持效装备5额外属性值);
    return group<V>("总倍率", named<V>("本身", 1) + named<V>("总百分比", d总属性百分比)) *
           group<V>("加固定值", std::move(value));
  }
};

// The player's attack and defence, frozen when a battle starts.
struct BattlePlayerData {
  double Attack = 0;
  double Defense = 0;
};

}  // namespace lunhui
