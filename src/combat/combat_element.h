#pragma once
// The per-stat aggregation of the player's combatant: flat and percentage bonuses of the
// equipped piece and of the acting pieces, and the attribute-stone bonus.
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
  double Return最终属性(double 等级三维) const {
    const double c = (((((c1装备基础属性百分比 + 1) + c2持效装备1基础属性百分比) + c3持效装备2基础属性百分比) +
                       c4持效装备3基础属性百分比) +
                      c5持效装备4基础属性百分比) +
                     c6持效装备5基础属性百分比;
    double value = c * (等级三维 + b属性石基础属性加成);
    value += a1装备额外属性值;
    value += a2持效装备1额外属性值;
    value += a3持效装备2额外属性值;
    value += a4持效装备3额外属性值;
    value += a5持效装备4额外属性值;
    value += a6持效装备5额外属性值;
    return (1 + d总属性百分比) * value;
  }
};

// The player's attack and defence, frozen when a battle starts.
struct BattlePlayerData {
  double Attack = 0;
  double Defense = 0;
};

}  // namespace lunhui
