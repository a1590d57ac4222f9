// An absent contract peer is a do-nothing controller with the neutral answers; a concrete peer
// cannot be absent; a Links must name every peer.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <type_traits>

#include "combat/controller_links.h"
#include "combat/player.h"
#include "core/peer.h"
#include "prestige/ability.h"

namespace lunhui {
namespace {

// A Links of one contract peer and one concrete peer, as the controllers write theirs.
struct TwoLinks {
  // The contract peer comes first and the concrete one second, so designated initialisers must
  // name them in this order.
  Peer<ImmoLink> immo;
  Peer<Player> player;
};
// L is a template parameter so that braces that fail to compile make the concept false. Written
// with TwoLinks directly, the same failure could stop the build. An omitted member is initialised
// from empty braces, so the check holds only while those cannot build a Peer implicitly, although
// `unlinked` below is default-constructed.
template <class L>
concept BuildsWithoutImmo = requires(Player* p) { L{.player = p}; };
// Here immo is given, so the null player is the one thing left that can make the braces fail.
template <class L>
concept BuildsWithNullPlayer = requires(ImmoLink* i) { L{.immo = i, .player = nullptr}; };

// Checked as the tests build: only a contract peer may be absent, and a Links must name each peer.
static_assert(MayBeAbsent<ImmoLink> && MayBeAbsent<SublimationLink> && MayBeAbsent<AdsLink> && MayBeAbsent<LadderBossLink> &&
              MayBeAbsent<VoidBossLink> && MayBeAbsent<SoulLampBossLink> && MayBeAbsent<SoulStrengtheningLink> &&
              MayBeAbsent<EquipmentShopLink> && MayBeAbsent<SoulTrackLink> && MayBeAbsent<Ability>);
static_assert(std::is_constructible_v<Peer<ImmoLink>, std::nullptr_t>);
// The constant form needs its own check, because the list above asks only about the plain Ability.
static_assert(std::is_constructible_v<Peer<const Ability>, std::nullptr_t>);
static_assert(!std::is_constructible_v<Peer<Player>, std::nullptr_t>, "the player is always there");
// Implicit conversion is what `.player = nullptr` in a Links would need.
static_assert(!std::is_convertible_v<std::nullptr_t, Peer<Player>>);
static_assert(!BuildsWithoutImmo<TwoLinks>, "a forgotten link does not compile");
static_assert(!BuildsWithNullPlayer<TwoLinks>);

// The hooks run before the values are read, with arguments that differ from the neutral answers. A
// peer that stored SetSoulPrototype(5) would then answer 5 instead of 0.
TEST(AbsentPeers, AnAbsentPeerGivesTheNeutralValueAndItsHooksDoNothing) {
  struct Case {
    std::string what;
    double value, neutral;
  };
  Peer<ImmoLink> immo = nullptr;
  Peer<SublimationLink> sublimation = nullptr;
  Peer<AdsLink> ads = nullptr;
  Peer<LadderBossLink> ladder = nullptr;
  Peer<SoulLampBossLink> lamp = nullptr;
  Peer<SoulStrengtheningLink> strengthening = nullptr;
  Peer<SoulTrackLink> track = nullptr;
  immo->ExecuteImmo();
  immo->ExecuteRetroImmo();
  immo->SetSoulPrototype(5);
  sublimation->ExecuteSublimation();
  sublimation->SetSoulSPAR(5);
  ads->SetAdditionDuration(600);
  ladder->SetLifeLevelAddition(3);
  // Neutral is 1 for a factor and 0 for an amount that is added. The two experience additions
  // differ for that reason: the boost gives 1 and the ladder 0, and their sum leaves experience
  // unchanged. The casts are needed because braces refuse an integer variable where a double is
  // expected.
  for (const Case& c : {Case{"soul prototype", immo->SoulPrototype(), 0},
                        Case{"experience factor of the sacrifice", immo->TotalExpBonus(), 1},
                        Case{"soul crystals", sublimation->SoulSPAR(), 0},
                        Case{"ranks per victory of the boost", static_cast<double>(ads->ExtraRankPerVictory()), 0},
                        Case{"experience factor of the boost", ads->ExpAddition(), 1},
                        Case{"stone factor of the boost", ads->StoneDropRate(), 1},
                        Case{"combat speed of the boost", ads->CombatSpeed(), 1},
                        Case{"boost time", static_cast<double>(ads->AdditionDuration()), 0},
                        Case{"experience addition of the ladder", ladder->ExpAddition(), 0},
                        Case{"life-level addition of the ladder", ladder->LifeLevelAddition(), 0},
                        Case{"floor of the soul lamp boss", lamp->CurLevel(), 1},
                        Case{"soul prototype spent on strengthening", strengthening->P花费灵魂数(), 0},
                        Case{"effect of a soul track", track->CurEffect(), 0}})
    EXPECT_EQ(c.value, c.neutral) << c.what << ", after every hook was called";
  EXPECT_FALSE(immo->HasImmo());
  EXPECT_FALSE(sublimation->HasSublimation());
  EXPECT_FALSE(lamp->IsLastGame());
  EXPECT_EQ(immo->SacrificeButton(), nullptr);
  EXPECT_EQ(sublimation->SublimationButton(), nullptr);
  EXPECT_EQ(ladder->BattleBtn(), nullptr);
}

// Life is asked for before the hooks and protection after them, so neither BattleFail, OnImmo nor
// the button switch may turn protection on.
TEST(AbsentPeers, AbsentVoidBossesAllLiveAndProtectNothing) {
  Peer<VoidBossLink> voids = nullptr;
  for (int number = 1; number <= 5; ++number) EXPECT_TRUE(voids->BOSSLive(number)) << number;
  voids->BattleFail();
  voids->OnImmo();
  voids->SetBattleBtnInteractable(true);
  EXPECT_FALSE(voids->PrototypeProtectionEnabled());
}

TEST(AbsentPeers, AnAbsentAbilityIsLocked) {
  Peer<const Ability> ability = nullptr;
  Peer<Ability> checked = nullptr;
  // The check goes through the non-const peer. With no ability behind it, it must leave the answer
  // locked.
  checked->CheckUnlock();
  EXPECT_FALSE(ability->IsUnlock());
  EXPECT_FALSE(checked->IsUnlock());
}

// A real peer for the last test. Its effect of 4 differs from the neutral 0, so a call that
// reached the absent peer would show.
class SoulTrack : public SoulTrackLink {
 public:
  double CurEffect() const override { return 4; }
};

TEST(AbsentPeers, ANullPointerIsAbsentLikeNullptrAndARealPeerIsItself) {
  SoulTrack real;
  // A typed null variable takes the path of a pointer that turns out null at run time, unlike the
  // nullptr literal below.
  SoulTrackLink* none = nullptr;
  const Peer<SoulTrackLink> fromNull = none;
  const Peer<SoulTrackLink> fromNullptr = nullptr;
  const Peer<SoulTrackLink> unlinked;
  // The pointers are compared with each other and not with null: what counts is that every way of
  // being absent leads to the same object.
  EXPECT_EQ(fromNull.get(), fromNullptr.get());
  EXPECT_EQ(unlinked.get(), fromNullptr.get()) << "a controller before its link() call reads as unwired";
  EXPECT_EQ(Peer<SoulTrackLink>(&real).get(), &real);
  EXPECT_EQ(Peer<SoulTrackLink>(&real)->CurEffect(), 4);
  EXPECT_EQ(Peer<Player>().get(), nullptr) << "an unlinked concrete peer";
}

}  // namespace
}  // namespace lunhui
