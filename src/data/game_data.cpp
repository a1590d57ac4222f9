#include "data/game_data.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "platform/embedded.h"
#include "platform/file_io.h"
#include "platform/save_store.h"

namespace lunhui {

namespace {

using nlohmann::json;

// Reads one object of the file; every error names the path of the field.
class Fields {
 public:
  Fields(const json& object, std::string path) : object_(object), path_(std::move(path)) {
    if (!object_.is_object()) fail(path_.empty() ? "the file" : path_, "must be an object");
  }

  template <class T>
  void number(const char* name, T& target, double min, double max) const {
    const json* value = find(name);
    if (value == nullptr) return;
    if (!value->is_number()) fail(at(name), "must be a number");
    const double v = value->get<double>();
    if (!(v >= min && v <= max)) fail(at(name), "must be between " + shown(min) + " and " + shown(max));
    if constexpr (std::is_integral_v<T>) {
      if (!value->is_number_integer()) fail(at(name), "must be a whole number");
    }
    target = static_cast<T>(v);
  }

  void text(const char* name, std::string& target) const {
    const json* value = find(name);
    if (value == nullptr) return;
    if (!value->is_string()) fail(at(name), "must be a text");
    target = value->get<std::string>();
  }

  void flag(const char* name, bool& target) const {
    const json* value = find(name);
    if (value == nullptr) return;
    if (!value->is_boolean()) fail(at(name), "must be true or false");
    target = value->get<bool>();
  }

  void colour(const char* name, Colour& target) const {
    const json* value = find(name);
    if (value == nullptr) return;
    if (!value->is_array() || value->size() != 4) fail(at(name), "must be [r, g, b, a] with values from 0 to 1");
    float parts[4];
    for (std::size_t i = 0; i < 4; ++i) {
      const json& p = (*value)[i];
      if (!p.is_number() || p.get<double>() < 0 || p.get<double>() > 1)
        fail(at(name), "must be [r, g, b, a] with values from 0 to 1");
      parts[i] = p.get<float>();
    }
    target = Colour{parts[0], parts[1], parts[2], parts[3]};
  }

  // A nested object, or nullptr when absent.
  std::optional<Fields> object(const char* name) const {
    const json* value = find(name);
    if (value == nullptr) return std::nullopt;
    return Fields(*value, at(name));
  }

  const json& raw() const { return object_; }
  std::string at(std::string_view name) const { return path_.empty() ? std::string(name) : path_ + "." + std::string(name); }

  [[noreturn]] static void fail(const std::string& path, const std::string& what) {
    throw GameDataError("game data: " + path + " " + what);
  }

 private:
  const json* find(const char* name) const {
    auto it = object_.find(name);
    return it == object_.end() ? nullptr : &*it;
  }
  static std::string shown(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
  }
  const json& object_;
  std::string path_;
};

// A lowercase letter followed by `hexDigits` lowercase hexadecimal digits: the form of the video
// service's ids and key. The refusal names the field, never the value (the key is a credential).
void serviceId(const Fields& f, const char* name, std::string& target, std::size_t hexDigits) {
  f.text(name, target);
  const bool letter = !target.empty() && target[0] >= 'a' && target[0] <= 'z';
  const bool hex = std::all_of(target.begin() + (target.empty() ? 0 : 1), target.end(),
                               [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
  if (!letter || !hex || target.size() != hexDigits + 1)
    Fields::fail(f.at(name), "must be a lowercase letter followed by " + std::to_string(hexDigits) + " hexadecimal digits");
}

void readAbility(const Fields& f, AbilityData& a) {
  f.number("need", a.need, 0, std::numeric_limits<double>::max());
  f.text("info", a.info);
  f.colour("lockColour", a.lockColour);
  f.colour("unlockColour", a.unlockColour);
}

constexpr double kHuge = 1e300;
constexpr int kSlots = 5;  // acting slots per stat record

EquipmentData readEquipment(const Fields& f) {
  EquipmentData e;
  f.text("name", e.name);
  if (e.name.empty()) Fields::fail(f.at("name"), "must be given");
  try {
    checkSaveKey(e.name + "IsEquiping");
  } catch (const SaveKeyError&) {
    Fields::fail(f.at("name"), "must not contain \"/\", \"\\\" or NUL (it names save files)");
  }
  f.number("slot", e.slot, 1, kSlots);
  // A price that rounds to 0 or never grows would let one purchase loop for ever.
  f.number("basicPrice", e.basicPrice, 0.1, kHuge);
  f.number("value", e.value, 0, kHuge);
  f.number("percentage", e.percentage, 0, kHuge);
  f.number("priceUpRate", e.priceUpRate, 1.01, 1000);
  if (auto acting = f.object("acting")) readAbility(*acting, e.acting);
  return e;
}

// One list of the shop; every equipment of a type has its own acting slot.
std::vector<EquipmentData> readEquipmentList(const Fields& shop, const char* name) {
  std::vector<EquipmentData> list;
  if (!shop.raw().contains(name)) return list;  // a file without the list sells none of its kind
  const nlohmann::json* raw = &shop.raw().at(name);
  if (!raw->is_array()) Fields::fail(shop.at(name), "must be a list");
  bool slotTaken[kSlots + 1] = {};
  for (std::size_t i = 0; i < raw->size(); ++i) {
    const std::string path = shop.at(name) + "[" + std::to_string(i) + "]";
    EquipmentData e = readEquipment(Fields((*raw)[i], path));
    if (slotTaken[e.slot]) Fields::fail(path + ".slot", "is used twice (each equipment of a type acts in its own slot)");
    slotTaken[e.slot] = true;
    list.push_back(std::move(e));
  }
  return list;
}

void readEquipmentShop(const Fields& f, EquipmentShopData& shop) {
  f.colour("white", shop.white);
  f.colour("green", shop.green);
  f.colour("yellow", shop.yellow);
  shop.weapons = readEquipmentList(f, "weapons");
  shop.armors = readEquipmentList(f, "armors");
  // The name prefixes the save keys: two equipments of one name would share their count.
  std::vector<std::string> names;
  for (const char* listName : {"weapons", "armors"}) {
    const auto& list = std::string_view(listName) == "weapons" ? shop.weapons : shop.armors;
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (std::find(names.begin(), names.end(), list[i].name) != names.end())
        Fields::fail(f.at(listName) + "[" + std::to_string(i) + "].name", "\"" + list[i].name + "\" is used twice (names key the save)");
      names.push_back(list[i].name);
    }
  }
}

void readBossDate(const Fields& f, BOSSDate& d) {
  f.number("Award1_寿命", d.Award1_寿命, 0, 1e6);
  f.number("Award1_吸血率", d.Award1_吸血率, 0, 100);
  f.number("Award2_攻速", d.Award2_攻速, 0, 100);
  f.number("Award2_每级成长增幅", d.Award2_每级成长增幅, 0, 1e12);
  f.number("Award2_等级获取效率", d.Award2_等级获取效率, 0, 1e6);
  f.text("个体奖励文本", d.个体奖励文本);
  f.text("挑战极限建议", d.挑战极限建议);
  // A boss of rank 0, or with no health, would fall to the first hit.
  f.number("SoulRank", d.SoulRank, 1, kHuge);
  f.number("BOSSSoul增幅位数", d.BOSSSoul增幅位数, 0, 300);
  f.text("NameOrType", d.NameOrType);
  f.number("CombatEffRange", d.CombatEffRange, 0.01, 1e12);
  f.number("BOSSHealthEffRange", d.BOSSHealthEffRange, 0.01, 1e12);
  f.number("BOSSAttackEffRange", d.BOSSAttackEffRange, 0.01, 1e12);
  f.number("BOSSDefenseEffRange", d.BOSSDefenseEffRange, 0.01, 1e12);
  f.number("BOSSAllProperty增幅位数", d.BOSSAllProperty增幅位数, 0, 300);
  f.number("LifeLevel", d.LifeLevel, 0, kHuge);
  f.number("BOSSLevellife增幅位数", d.BOSSLevellife增幅位数, 0, 300);
  f.number("LeechRate", d.LeechRate, 0, 1000);
  f.number("ExpRange", d.ExpRange, 0, 1e6);
  // An attack speed of 0 would never strike (a wait of 1 / 0 seconds).
  f.number("AttackSpeed", d.AttackSpeed, 0.01, 100);
}

// "ladderBosses": the five records in ladder order; each one's 序号 is its place.
void readLadderBosses(const Fields& top, std::array<BOSSDate, 5>& bosses) {
  auto it = top.raw().find("ladderBosses");
  if (it == top.raw().end()) return;
  if (!it->is_array() || it->size() != bosses.size())
    Fields::fail("ladderBosses", "must list the five bosses of the ladder");
  for (std::size_t i = 0; i < bosses.size(); ++i) {
    const Fields f((*it)[i], "ladderBosses[" + std::to_string(i) + "]");
    readBossDate(f, bosses[i]);
    const auto place = static_cast<std::int32_t>(i + 1);
    f.number("序号", bosses[i].序号, place, place);
  }
}

}  // namespace

std::array<BOSSDate, 5> GameData::DefaultLadderBosses() {
  // Name, requirement, strength (health, attack, defence), speed, leech, life level, rewards
  // (battles per life, attack speed, growth %, rank-gain efficiency): docs/game-data.md says
  // why these values.
  struct Row {
    const char* name;
    double soulRank, health, attack, defense;
    float speed;
    std::int32_t leech;
    double lifeLevel;
    std::int32_t life;
    float attackSpeed;
    double growth;
    float efficiency;
  };
  constexpr Row rows[] = {
      {"山贼头目", 1e3, 3, 1, 1, 1, 0, 1, 5, 0.2f, 5, 0.2f},
      {"噬魂妖狼", 1e5, 5, 2, 1.5, 1.5f, 5, 2, 5, 0.3f, 10, 0.3f},
      {"赤焰魔将", 1e7, 6, 3, 2, 1.5f, 10, 3, 10, 0.5f, 15, 0.5f},
      {"幽冥鬼王", 1e9, 8, 4.5, 3, 2, 15, 5, 10, 0.5f, 20, 0.5f},
      {"轮回守门人", 1e11, 12, 6, 4, 2, 20, 8, 20, 0.5f, 30, 1},
  };
  std::array<BOSSDate, 5> bosses;
  for (std::size_t i = 0; i < bosses.size(); ++i) {
    const Row& r = rows[i];
    BOSSDate& d = bosses[i];
    d.序号 = static_cast<std::int32_t>(i + 1);
    d.NameOrType = r.name;
    d.SoulRank = r.soulRank;
    d.BOSSHealthEffRange = r.health;
    d.BOSSAttackEffRange = r.attack;
    d.BOSSDefenseEffRange = r.defense;
    d.AttackSpeed = r.speed;
    d.LeechRate = r.leech;
    d.LifeLevel = r.lifeLevel;
    d.Award1_寿命 = r.life;
    d.Award2_攻速 = r.attackSpeed;
    d.Award2_每级成长增幅 = r.growth;
    d.Award2_等级获取效率 = r.efficiency;
  }
  return bosses;
}

const AbilityData& GameData::ability(const std::string& name) const {
  static const AbilityData defaults;
  auto it = abilities.find(name);
  return it == abilities.end() ? defaults : it->second;
}

std::string GameData::text(const std::string& id, std::string_view fallback) const {
  auto it = texts.find(id);
  return it == texts.end() ? std::string(fallback) : it->second;
}

GameData GameData::fromJson(std::string_view text) {
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    throw GameDataError(std::string("game data: not valid JSON (") + e.what() + ")");
  }
  GameData d;
  const Fields top(root, "");
  if (auto f = top.object("player")) {
    f->number("lifetime", d.player.lifetime, 1, 1e9);
    f->number("bossGetAttackSpeed", d.player.bossGetAttackSpeed, 0, 1e6);
    f->number("growthUpPercentage", d.player.growthUpPercentage, 0, 1e12);
  }
  if (auto f = top.object("battle")) {
    f->number("j", d.battle.j, 1, 1e300);
    f->number("showTime", d.battle.showTime, 0.1, 3600);
  }
  if (auto f = top.object("recurrent")) {
    f->number("finalDamageAdditionPerCount", d.recurrent.finalDamageAdditionPerCount, 0, 1e12);
    f->number("soulRankGrouthPerCount", d.recurrent.soulRankGrouthPerCount, 0, 1e12);
    f->number("upgradeBasicPrice", d.recurrent.upgradeBasicPrice, 0.1, 1e300);
    f->number("priceGrouthRate", d.recurrent.priceGrouthRate, 1.01, 1000);  // a price that never grows would let one purchase loop for ever
  }
  if (auto f = top.object("immo")) {
    f->number("soulPrototypeExpBonus", d.immo.soulPrototypeExpBonus, 0, 1e12);
    f->number("fixedExpBonus", d.immo.fixedExpBonus, 0, 1e12);
    f->number("getEffectRate", d.immo.getEffectRate, 0, 100);
  }
  if (auto f = top.object("sound")) {
    f->number("buttonSfxMaxVolume", d.sound.buttonSfxMaxVolume, 0, 1);
    f->number("battleSfxMaxVolume", d.sound.battleSfxMaxVolume, 0, 1);
  }
  if (auto f = top.object("pressAndHold")) {
    f->number("keyDurationThreshold", d.pressAndHold.keyDurationThreshold, 0.01, 60);
    f->number("continuousOneSwitchTwoThreshold", d.pressAndHold.continuousOneSwitchTwoThreshold, 0.01, 600);
    f->number("continuousInterval", d.pressAndHold.continuousInterval, 0.001, 60);
    f->number("continuousInterval2", d.pressAndHold.continuousInterval2, 0.001, 60);
  }
  if (auto f = top.object("ads")) {
    f->flag("免广告", d.ads.免广告);
    serviceId(*f, "appId", d.ads.appId, 13);
    serviceId(*f, "appKey", d.ads.appKey, 32);
    serviceId(*f, "placementId", d.ads.placementId, 13);
    f->number("loadSeconds", d.ads.loadSeconds, 0, 3600);
    f->number("videoSeconds", d.ads.videoSeconds, 1, 3600);
  }
  if (auto f = top.object("equipment")) readEquipmentShop(*f, d.equipment);
  readLadderBosses(top, d.ladderBosses);
  if (auto f = top.object("abilities")) {
    for (const auto& [name, value] : f->raw().items()) readAbility(Fields(value, f->at(name)), d.abilities[name]);
  }
  if (auto f = top.object("texts")) {
    for (const auto& [id, value] : f->raw().items()) {
      if (!value.is_string()) Fields::fail(f->at(id), "must be a text");
      d.texts[id] = value.get<std::string>();
    }
  }
  return d;
}

GameData GameData::fromFile(const std::string& path) {
  std::optional<std::string> text = readWholeFile(path);
  if (!text) throw GameDataError("game data: cannot read " + path);
  return fromJson(*text);
}

const GameData& GameData::builtIn() {
  static const GameData data = [] {
    for (const EmbeddedFile& f : lunhui_data_files())
      if (f.name == "default_game_data.json") return fromJson(f.data);
    throw GameDataError("game data: the built-in file is missing");
  }();
  return data;
}

}  // namespace lunhui
