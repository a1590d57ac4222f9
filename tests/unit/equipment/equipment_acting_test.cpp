// Equipment acting: the slot contributions, and the owned pieces that count unequipped exactly
// while the acting ability is unlocked.
#include <gtest/gtest.h>

#include <memory>

#include "combat/player.h"
#include "equipment/immo_ability_equip_acting.h"
#include "support/test_platform.h"
#include "unit/equipment/shop_fixture.h"

namespace lunhui::testing {
namespace {

// One weapon and one armour of 50 flat and 20 % each, both in the given acting slot (1 to 5;
// another number is outside the slot table).
GameData slotData(int slot) {
  GameData data;
  auto make = [slot](const char* name) {
    EquipmentData e;
    e.name = name;
    e.slot = slot;
    e.value = 50;
    e.percentage = 20;
    return e;
  };
  data.equipment.weapons = {make("试剑")};
  data.equipment.armors = {make("试甲")};
  return data;
}

class EquipActingSlots : public ::testing::Test, protected TestPlatform {
 protected:
  FakeImmo immo;
};

TEST_F(EquipActingSlots, ContributionsAreWrittenAndClearedInTheEquipmentsSlot) {
  struct Case {
    EquipmentType type;
    int slot;
    double strengthening;
    int ind;
    double flat, fraction;
  };
  for (Case c : {Case{EquipmentType::Weapon, 3, 0, 1, 200, 0.8},
                 Case{EquipmentType::Weapon, 3, 9, 1, 2000, 8},
                 Case{EquipmentType::Weapon, 3, 9, 0, 0, 0},
                 Case{EquipmentType::Armor, 5, 0, 1, 200, 0.8},
                 Case{EquipmentType::Armor, 1, 1, 1, 400, 1.6}}) {
    ShopPage page(platform, immo, slotData(c.slot));
    page.build();
    Player& player = page.player;
    player.AttackElement = player.DefenseElement = CombatElement{};
    const char* name = c.type == EquipmentType::Weapon ? "试剑" : "试甲";
    Equipment& piece = page.piece(name);
    piece.强化幅度 = c.strengthening;
    piece.Own = 4;
    ImmoAbility_EquipActing& acting = page.acting(name);

    acting.ResetEquipmentProperty(1);
    acting.ResetEquipmentProperty(c.ind);  // overwritten, never added to
    const CombatElement& record = c.type == EquipmentType::Weapon ? player.AttackElement : player.DefenseElement;
    const CombatElement& other = c.type == EquipmentType::Weapon ? player.DefenseElement : player.AttackElement;
    const int k = c.slot - 1;
    const double flats[] = {record.a2持效装备1额外属性值, record.a3持效装备2额外属性值, record.a4持效装备3额外属性值,
                            record.a5持效装备4额外属性值, record.a6持效装备5额外属性值};
    const double fractions[] = {record.c2持效装备1基础属性百分比, record.c3持效装备2基础属性百分比,
                                record.c4持效装备3基础属性百分比, record.c5持效装备4基础属性百分比,
                                record.c6持效装备5基础属性百分比};
    for (int i = 0; i < 5; ++i) {
      EXPECT_DOUBLE_EQ(flats[i], i == k ? c.flat : 0) << k << " " << i;
      EXPECT_DOUBLE_EQ(fractions[i], i == k ? c.fraction : 0) << k << " " << i;
    }
    EXPECT_DOUBLE_EQ(record.a1装备额外属性值, 0);  // the equipped piece's slot is not touched
    EXPECT_DOUBLE_EQ(other.Return最终属性(1), 1);  // nor the other stat
  }
}

TEST_F(EquipActingSlots, ASlotNumberOutsideTheTableContributesNothing) {
  ShopPage page(platform, immo, slotData(8));
  page.build();
  page.player.AttackElement = CombatElement{};
  page.piece("试剑").Own = 4;
  page.acting("试剑").ResetEquipmentProperty(1);
  EXPECT_DOUBLE_EQ(page.player.AttackElement.Return最终属性(10), 10);
}

class EquipActing : public ::testing::Test, protected TestPlatform {
 protected:
  void SetUp() override { page->build(); }
  void reload() {
    page.reset();
    page = std::make_unique<ShopPage>(platform, immo);
    page->build();
  }
  Player& player() { return page->player; }
  const Colour& titleColour(const char* name) { return page->label(name, "EquipTitle").colour(); }

  FakeImmo immo;
  std::unique_ptr<ShopPage> page = std::make_unique<ShopPage>(platform, immo);
  const EquipmentShopData data = TestShopData();
};

TEST_F(EquipActing, OwnedPiecesCountUnequippedExactlyWhileUnlocked) {
  store.writeLong("铁剑Own", 4);
  reload();
  const double bare = player().Attack();
  struct Step {
    double soulPrototype;
    bool acting;
  };
  // 铁剑 acts from 2: exactly at the requirement it acts, one below it does not.
  for (Step s : {Step{1, false}, Step{2, true}, Step{5, true}, Step{1, false}, Step{2, true}, Step{0, false}}) {
    page->setSoulPrototype(s.soulPrototype);
    EXPECT_EQ(page->acting("铁剑").IsUnlock(), s.acting) << s.soulPrototype;
    EXPECT_DOUBLE_EQ(player().AttackElement.a4持效装备3额外属性值, s.acting ? 200 : 0) << s.soulPrototype;
    EXPECT_DOUBLE_EQ(player().AttackElement.c4持效装备3基础属性百分比, s.acting ? 2 : 0) << s.soulPrototype;
    EXPECT_EQ(titleColour("铁剑"), s.acting ? data.yellow : data.white) << s.soulPrototype;
    EXPECT_EQ(player().CurWeapon(), nullptr);
  }
  page->setSoulPrototype(2);
  // 4 pieces of 50 % each: the basic attack counts three times more, plus 200 flat.
  EXPECT_DOUBLE_EQ(player().Attack(), 3 * bare + 200);
}

TEST_F(EquipActing, UnlockingWithNoPieceGivesTheFirstAndStoresIt) {
  page->setSoulPrototype(2);
  EXPECT_EQ(page->piece("铁剑").Own, 1);
  EXPECT_EQ(store.readLong("铁剑Own"), 1);
  EXPECT_EQ(page->label("铁剑", "CountText").text(), "x1");
  EXPECT_DOUBLE_EQ(page->entry("铁剑").CurPrice(), 120);
  EXPECT_DOUBLE_EQ(player().AttackElement.a4持效装备3额外属性值, 50);
  // Locked entries keep what they own.
  EXPECT_EQ(page->piece("木剑").Own, 0);
}

// The entry hears the unlock at every change of soul prototype: it writes its count and its
// labels when something changed (the first unlock, a count raised to one after a sacrifice), not
// at every hearing.
TEST_F(EquipActing, AChangeOfSoulPrototypeThatChangesNothingWritesNothingAndASacrificeCountsOneAgain) {
  store.writeLong("铁剑Own", 3);
  reload();
  page->setSoulPrototype(2);
  const double acting = player().Attack();
  store.remove("铁剑Own");
  page->label("铁剑", "CountText").setText("untouched");
  page->setSoulPrototype(2.5);  // the other pieces act from 3
  EXPECT_FALSE(store.exists("铁剑Own"));
  EXPECT_EQ(page->label("铁剑", "CountText").text(), "untouched");
  EXPECT_DOUBLE_EQ(player().Attack(), acting);

  page->entry("铁剑").OnImmo();
  EXPECT_EQ(store.readLong("铁剑Own"), 0);
  page->setSoulPrototype(6);
  EXPECT_EQ(page->piece("铁剑").Own, 1);
  EXPECT_EQ(store.readLong("铁剑Own"), 1);
  EXPECT_EQ(page->label("铁剑", "CountText").text(), "x1");
  EXPECT_DOUBLE_EQ(player().AttackElement.a4持效装备3额外属性值, 50);
}

TEST_F(EquipActing, AnEquippedPieceThatStartsActingIsCountedOnce) {
  store.writeLong("铁剑Own", 2);
  reload();
  page->press("铁剑", "EquipBtn");
  ASSERT_EQ(player().CurWeapon(), &page->piece("铁剑"));

  page->setSoulPrototype(2);
  EXPECT_EQ(player().CurWeapon(), nullptr);
  EXPECT_DOUBLE_EQ(player().AttackElement.a1装备额外属性值, 0);
  EXPECT_DOUBLE_EQ(player().AttackElement.a4持效装备3额外属性值, 100);
  EXPECT_FALSE(page->entry("铁剑").IsEquiping);
  EXPECT_EQ(store.readBool("铁剑IsEquiping"), false);
  EXPECT_EQ(titleColour("铁剑"), data.yellow);

  // The same after a load with the soul prototype already there.
  immo.soulPrototype = 2;
  reload();
  loop.advance(0.2);
  EXPECT_EQ(player().CurWeapon(), nullptr);
  EXPECT_DOUBLE_EQ(player().AttackElement.a4持效装备3额外属性值, 100);
}

TEST_F(EquipActing, TheStartStepAppliesTheStoredCountsAndAPurchaseFollowsAtOnce) {
  store.writeLong("木剑Own", 3);
  immo.soulPrototype = 3;
  reload();  // no soul prototype notification: the entries' start steps check their abilities
  EXPECT_DOUBLE_EQ(player().AttackElement.a2持效装备1额外属性值, 30);
  EXPECT_EQ(titleColour("木剑"), data.yellow);
  page->setLevel(200);
  page->entry("木剑").BugMax();  // 172.8
  EXPECT_DOUBLE_EQ(player().AttackElement.a2持效装备1额外属性值, 40);
  EXPECT_DOUBLE_EQ(player().AttackElement.c2持效装备1基础属性百分比, 0.8);
}

TEST_F(EquipActing, AnEquippedPieceKeepsItsGreenTitleWhileItsAbilityStaysLocked) {
  store.writeLong("木剑Own", 1);
  reload();
  page->press("木剑", "EquipBtn");
  page->setSoulPrototype(1);  // every locked ability re-checks itself
  EXPECT_EQ(titleColour("木剑"), data.green);
  EXPECT_EQ(titleColour("铁剑"), data.white);
}

TEST_F(EquipActing, ARefreshAfterStrengtheningActsOnlyWhileUnlocked) {
  store.writeLong("铁剑Own", 2);
  reload();
  page->piece("铁剑").强化幅度 = 1;
  page->acting("铁剑").RefreshEquipmentProperty();  // locked: nothing acts
  EXPECT_DOUBLE_EQ(player().AttackElement.a4持效装备3额外属性值, 0);
  page->setSoulPrototype(2);
  page->acting("铁剑").RefreshEquipmentProperty();
  EXPECT_DOUBLE_EQ(player().AttackElement.a4持效装备3额外属性值, 200);  // 50 × 2 × (1 + 1)
}

}  // namespace
}  // namespace lunhui::testing
