#pragma once
// The game's data: every tunable of the main screen, read from one JSON file. A default file is
// embedded in the binary (src/data/default_game_data.json, documented in docs/game-data.md);
// `--data FILE` loads another. A bad file is refused with a GameDataError naming the field.
#include <array>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "data/boss_date.h"
#include "platform/widgets.h"

namespace lunhui {

class GameDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct AbilityData {
  double need = 1.0;  // currency required to unlock
  std::string info;   // the description shown when the icon is pressed
  Colour lockColour{0.35f, 0.35f, 0.4f, 1};
  Colour unlockColour{0.95f, 0.75f, 0.3f, 1};
};

// One weapon or armour of the shop, with the acting ability that belongs to it.
struct EquipmentData {
  std::string name;  // the entry's title; prefixes its save keys (name + "Own", name + "IsEquiping")
  int slot = 1;      // acting slot number, 1 to 5, one per equipment of a type
  double basicPrice = 100;
  double value = 0;       // flat attack of a weapon, flat defence of an armour, per piece
  double percentage = 0;  // percent of the basic attack or defence per piece
  float priceUpRate = 1.2f;
  AbilityData acting;  // its ImmoAbility_EquipActing
};

// The equipment shop. The weapons share one colour channel and the armours the other, so that
// equipping a weapon never clears the stored equip mark of the armour, and both come back at
// the next load.
struct EquipmentShopData {
  std::vector<EquipmentData> weapons;  // the 武器 tab, in list order
  std::vector<EquipmentData> armors;   // the 防具 tab
  Colour white{1, 1, 1, 1};            // title: not equipped
  Colour green{0, 0.99f, 0.4f, 1};     // title: equipped
  Colour yellow{1, 0.84f, 0.2f, 1};    // title: acting ability unlocked
};

// One entry of the furnace (soul strengthening): the weapon and the armour it strengthens
// together (names of the shop's equipment; empty: none), its level cap and price.
struct SoulStrengtheningData {
  std::string weapon, armor;
  double cap = 100;                      // base level cap (强化上限)
  double cost = 1;                       // soul prototype per level (费用)
  bool capCountsSoulLampFloors = false;  // +100 levels of cap per soul lamp floor above the first
  std::string unlockText;                // shown while the entry is locked
};

// The furnace's two entries, by the void boss that opens them.
struct FurnaceData {
  SoulStrengtheningData VoidBOSS03, VoidBOSS04;
};

struct PressAndHoldData {
  float keyDurationThreshold = 0.5f;
  float continuousOneSwitchTwoThreshold = 3.5f;
  float continuousInterval = 0.1f;
  float continuousInterval2 = 0.01f;
};

struct GameData {
  struct Player {
    int lifetime = 30;
    float bossGetAttackSpeed = 0;
    double growthUpPercentage = 0;
  } player;

  struct Battle {
    double j = 50000;    // battle rank from which the rank step grows
    float showTime = 3;  // seconds before the reset-combat button appears
  } battle;

  struct Recurrent {
    double finalDamageAdditionPerCount = 1.0;
    double soulRankGrouthPerCount = 1.0;
    double upgradeBasicPrice = 30.0;
    float priceGrouthRate = 1.5f;
  } recurrent;

  struct Immo {
    double soulPrototypeExpBonus = 20.0;  // rank-gain factor per unit of soul prototype
    double fixedExpBonus = 30.0;          // fixed part of the rank-gain factor after a sacrifice
    float getEffectRate = 5;              // chance in percent that a victory grows the stone effects
  } immo;

  struct Sound {
    float buttonSfxMaxVolume = 0.6f;
    float battleSfxMaxVolume = 0.8f;
  } sound;

  PressAndHoldData pressAndHold;

  // The ad boost and the rewarded-video service it asks for videos.
  struct Ads {
    bool 免广告 = false;  // no video is ever shown: a press that would show one grants the reward
    // The service's settings: application id, application key (a credential, never logged) and
    // the one rewarded placement.
    std::string appId = "a65f2c7e0b9d14";
    std::string appKey = "k3f9a1c7e5b2d8046a9c1e7f3b5d2a8c0";
    std::string placementId = "b65f2c7e1d08a3";
    double loadSeconds = 2;    // the simulated service: from a load request to a ready video
    double videoSeconds = 15;  // the simulated service: the length of one video
  } ads;

  EquipmentShopData equipment;
  FurnaceData furnace;
  // The five bosses of the ladder (凡间), in ladder order; a file that lists them lists all five.
  std::array<BOSSDate, 5> ladderBosses = DefaultLadderBosses();
  // The five void bosses (虚空), in order, and the hammer-stone boss beside them.
  std::array<BOSSDate, 5> voidBosses = DefaultVoidBosses();
  BOSSDate hammerStoneBoss = DefaultHammerStoneBoss();

  // The soul lamp boss (魂灯): the wandering soul's base record and the floor above which the
  // final sublimation is unlocked.
  struct SoulLampBoss {
    BOSSDate boss = DefaultSoulLampBoss();
    double lastGameLevel = 200;
  } soulLampBoss;

  // The soul prayer: a stored level above its limit is cut back on load only above this level.
  struct SoulPrayer {
    double correctionToleranceLevel = 10000;
  } soulPrayer;

  // Abilities by class name ("ImmoAblity_OnBtnSetRank", ...). An ability that is not listed
  // keeps its defaults.
  std::map<std::string, AbilityData> abilities;

  // The save text transfer: the save files that take part, in the order of the text's lines.
  // Entry 8 is "AplicationDate" (never a file: its line is the check mark) and the last entry is
  // never restored by an import. Every equipment's two keys are in it.
  struct Transfer {
    std::vector<std::string> sourceTreeIndex;
  } transfer;

  // Texts the screen shows before any game logic writes them, by widget id.
  std::map<std::string, std::string> texts;

  const AbilityData& ability(const std::string& name) const;
  // The text of a widget id, or the fallback when the data gives none.
  std::string text(const std::string& id, std::string_view fallback = "") const;

  // The largest game data file read: the whole game's tunables take some tens of KB.
  static constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;

  // Parses a game data file. Fields that are absent keep their defaults; a field of the wrong
  // type or out of range, a number too large for a double, and a field no reader knows (with
  // the nearest known name) are refused with the field's path ("player.lifetime ...").
  static GameData fromJson(std::string_view json);
  static GameData fromFile(const std::string& path);
  // The embedded default.
  static const GameData& builtIn();
  // The shipped ladder, also written out in the default file.
  static std::array<BOSSDate, 5> DefaultLadderBosses();
  // The shipped void bosses and hammer-stone boss, also written out in the default file.
  static std::array<BOSSDate, 5> DefaultVoidBosses();
  static BOSSDate DefaultHammerStoneBoss();
  // The shipped wandering soul, also written out in the default file.
  static BOSSDate DefaultSoulLampBoss();
};

}  // namespace lunhui
