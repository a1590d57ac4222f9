#include "data/game_data.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include "platform/embedded.h"
#include "platform/file_io.h"
#include "platform/save_store.h"

namespace lunhui {

namespace {

using nlohmann::json;

[[noreturn]] void fail(const std::string& path, const std::string& what) {
  throw GameDataError("game data: " + path + " " + what);
}

// The number of single-character edits that turn a into b.
std::size_t editDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// Every object the readers opened, with the field names they asked of it. A section's known
// fields are exactly what its reader asks for, so a new section needs no list of its own.
class FieldRegistry {
 public:
  void opened(const json& object, std::string path) {
    for (const Opened& o : objects_)
      if (o.object == &object) return;
    objects_.push_back(Opened{&object, std::move(path), {}});
  }
  void asked(const json& object, std::string_view name) { find(object).names.insert(std::string(name)); }
  // The reader took the object as a map of free names (abilities, texts).
  void takenWhole(const json& object) { find(object).whole = true; }

  // Refuses the first field that no reader asked for, naming the nearest known one.
  void refuseUnknownFields() const {
    for (const Opened& o : objects_) {
      if (o.whole) continue;
      for (const auto& [name, value] : o.object->items()) {
        if (o.names.count(name) != 0) continue;
        const std::string path = o.path.empty() ? name : o.path + "." + name;
        fail(path, "is not a known field" + suggestionFor(name, o.names));
      }
    }
  }

 private:
  struct Opened {
    const json* object;
    std::string path;
    std::set<std::string> names;
    bool whole = false;
  };

  Opened& find(const json& object) {
    for (Opened& o : objects_)
      if (o.object == &object) return o;
    throw std::logic_error("game data: a field was read of an object that was never opened");
  }

  static std::string suggestionFor(const std::string& name, const std::set<std::string>& known) {
    const std::string* nearest = nullptr;
    std::size_t best = std::numeric_limits<std::size_t>::max();
    for (const std::string& candidate : known) {
      const std::size_t d = editDistance(name, candidate);
      if (d < best) {
        best = d;
        nearest = &candidate;
      }
    }
    // A name that far from every known one is no misspelling; the list helps more.
    if (nearest != nullptr && best <= std::max<std::size_t>(2, nearest->size() / 3))
      return " (did you mean \"" + *nearest + "\"?)";
    std::string list;
    for (const std::string& candidate : known) list += (list.empty() ? "" : ", ") + candidate;
    return known.empty() ? std::string() : " (known fields: " + list + ")";
  }

  std::vector<Opened> objects_;
};

// Reads one object of the file; every error names the path of the field.
class Fields {
 public:
  Fields(const json& object, std::string path, FieldRegistry& registry)
      : object_(object), path_(std::move(path)), registry_(registry) {
    if (!object_.is_object()) fail(path_.empty() ? "the file" : path_, "must be an object");
    registry_.opened(object_, path_);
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

  // A list field, or nothing when absent; anything but a list is refused.
  const json* list(const char* name) const {
    const json* value = find(name);
    if (value != nullptr && !value->is_array()) fail(at(name), "must be a list");
    return value;
  }

  // An object that is an element of a list of this one, read with the same checks.
  Fields element(const json& value, std::string path) const { return Fields(value, std::move(path), registry_); }

  // A nested object, or nothing when absent.
  std::optional<Fields> object(const char* name) const {
    const json* value = find(name);
    if (value == nullptr) return std::nullopt;
    return Fields(*value, at(name), registry_);
  }

  // Calls fn(name, fields) for each entry of a map of objects whose names are free.
  template <class Fn>
  void eachObject(Fn fn) const {
    registry_.takenWhole(object_);
    for (const auto& [name, value] : object_.items()) fn(name, Fields(value, at(name), registry_));
  }

  // The object as it is, for a map of free names whose entries are not objects.
  const json& raw() const {
    registry_.takenWhole(object_);
    return object_;
  }
  std::string at(std::string_view name) const { return path_.empty() ? std::string(name) : path_ + "." + std::string(name); }

  [[noreturn]] static void fail(const std::string& path, const std::string& what) { lunhui::fail(path, what); }

 private:
  const json* find(const char* name) const {
    registry_.asked(object_, name);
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
  FieldRegistry& registry_;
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

// Builds the document and keeps the path of the value being read, so that a number too large
// for a double ("1e999") is refused with the field it stands in.
class PathTrackingParser : public nlohmann::json_sax<json> {
 public:
  explicit PathTrackingParser(json& root) : builder_(root, false) {}

  bool null() override { return value() && builder_.null(); }
  bool boolean(bool v) override { return value() && builder_.boolean(v); }
  bool number_integer(number_integer_t v) override { return value() && builder_.number_integer(v); }
  bool number_unsigned(number_unsigned_t v) override { return value() && builder_.number_unsigned(v); }
  bool number_float(number_float_t v, const string_t& s) override { return value() && builder_.number_float(v, s); }
  bool string(string_t& v) override { return value() && builder_.string(v); }
  bool binary(binary_t& v) override { return value() && builder_.binary(v); }
  bool start_object(std::size_t n) override {
    value();
    path_.push_back(Step{false, 0, {}, {}});
    return builder_.start_object(n);
  }
  // A field given twice would leave one of its values unused, silently: refused.
  bool key(string_t& k) override {
    path_.back().key = k;
    if (!path_.back().keys.insert(k).second) {
      error_ = "game data: " + where() + " is given twice (each field once)";
      return false;
    }
    return builder_.key(k);
  }
  bool end_object() override {
    path_.pop_back();
    return builder_.end_object();
  }
  bool start_array(std::size_t n) override {
    value();
    path_.push_back(Step{true, 0, {}, {}});
    return builder_.start_array(n);
  }
  bool end_array() override {
    path_.pop_back();
    return builder_.end_array();
  }
  bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) override {
    if (e.id == 406) {
      error_ = "game data: " + where() + " must be a number a double can hold (" + token.substr(0, 40) + " is too large)";
    } else {
      error_ = std::string("game data: not valid JSON (") + e.what() + ")";
    }
    (void)position;
    return false;
  }

  const std::string& error() const { return error_; }

 private:
  struct Step {
    bool array;
    std::size_t index;
    std::string key;
    std::set<std::string> keys;  // an object's fields so far
  };

  // Counts the entries of the array the value is in.
  bool value() {
    if (!path_.empty() && path_.back().array) ++path_.back().index;
    return true;
  }

  std::string where() const {
    std::string out;
    for (std::size_t i = 0; i < path_.size(); ++i) {
      const Step& s = path_[i];
      if (s.array) {
        // The innermost array has not counted the value being read yet; the outer ones have.
        const bool innermost = i + 1 == path_.size();
        out += "[" + std::to_string(innermost ? s.index : s.index - 1) + "]";
      } else {
        out += (out.empty() ? "" : ".") + s.key;
      }
    }
    return out.empty() ? "the file" : out;
  }

  nlohmann::detail::json_sax_dom_parser<json> builder_;
  std::vector<Step> path_;
  std::string error_;
};

json parseDocument(std::string_view text) {
  json root;
  PathTrackingParser parser(root);
  if (!json::sax_parse(text, &parser)) throw GameDataError(parser.error().empty() ? "game data: not valid JSON" : parser.error());
  return root;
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
  const nlohmann::json* raw = shop.list(name);
  if (raw == nullptr) return list;  // a file without the list sells none of its kind
  bool slotTaken[kSlots + 1] = {};
  for (std::size_t i = 0; i < raw->size(); ++i) {
    const std::string path = shop.at(name) + "[" + std::to_string(i) + "]";
    EquipmentData e = readEquipment(shop.element((*raw)[i], path));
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

bool sells(const std::vector<EquipmentData>& list, const std::string& name) {
  return std::any_of(list.begin(), list.end(), [&](const EquipmentData& e) { return e.name == name; });
}

// A furnace entry strengthens equipment the shop sells; two entries on one piece would write
// its strengthening in turn and each undo the other's.
void readFurnaceEntry(const Fields& f, const EquipmentShopData& shop, SoulStrengtheningData& e) {
  f.text("weapon", e.weapon);
  f.text("armor", e.armor);
  // A whole number: the levels bought are whole, so a fractional cap could never be reached.
  f.number("cap", e.cap, 0, 1e15);
  if (e.cap != std::trunc(e.cap)) Fields::fail(f.at("cap"), "must be a whole number");
  f.number("cost", e.cost, 1e-6, kHuge);  // free levels would have no cap but the cap
  f.flag("capCountsSoulLampFloors", e.capCountsSoulLampFloors);
  f.text("unlockText", e.unlockText);
  if (!e.weapon.empty() && !sells(shop.weapons, e.weapon))
    Fields::fail(f.at("weapon"), "\"" + e.weapon + "\" is not a weapon of equipment.weapons");
  if (!e.armor.empty() && !sells(shop.armors, e.armor))
    Fields::fail(f.at("armor"), "\"" + e.armor + "\" is not an armour of equipment.armors");
}

void readFurnace(const Fields& f, const EquipmentShopData& shop, FurnaceData& furnace) {
  if (auto e = f.object("VoidBOSS03")) readFurnaceEntry(*e, shop, furnace.VoidBOSS03);
  if (auto e = f.object("VoidBOSS04")) readFurnaceEntry(*e, shop, furnace.VoidBOSS04);
  const SoulStrengtheningData &a = furnace.VoidBOSS03, &b = furnace.VoidBOSS04;
  if (!a.weapon.empty() && a.weapon == b.weapon) Fields::fail(f.at("VoidBOSS04.weapon"), "is strengthened by both entries");
  if (!a.armor.empty() && a.armor == b.armor) Fields::fail(f.at("VoidBOSS04.armor"), "is strengthened by both entries");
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

// A boss that applies its powers of ten (the void bosses) must keep its health, attack, defence
// and life level finite: an infinite boss could neither be beaten nor hit for a finite amount.
void checkPowersOfTen(const std::string& path, const BOSSDate& d) {
  const double rank = d.SoulRank * std::pow(10.0, d.BOSSSoul增幅位数);
  const double strongest = std::max({d.BOSSHealthEffRange, d.BOSSAttackEffRange, d.BOSSDefenseEffRange});
  const double health = 5 * rank * d.CombatEffRange * strongest * std::pow(10.0, d.BOSSAllProperty增幅位数);
  if (!std::isfinite(health))
    Fields::fail(path, "is too strong: 5 × SoulRank × 10^BOSSSoul增幅位数 × its strengths × 10^BOSSAllProperty增幅位数 must be finite");
  if (!std::isfinite(d.LifeLevel * std::pow(10.0, d.BOSSLevellife增幅位数)))
    Fields::fail(path, "has a life level LifeLevel × 10^BOSSLevellife增幅位数 that is not finite");
}

// "ladderBosses" or "voidBosses": the five records in order; each one's 序号 is its place.
void readFiveBosses(const Fields& top, const char* name, const char* which, std::array<BOSSDate, 5>& bosses) {
  const json* it = top.list(name);
  if (it == nullptr) return;
  if (it->size() != bosses.size()) Fields::fail(name, std::string("must list the five bosses of ") + which);
  for (std::size_t i = 0; i < bosses.size(); ++i) {
    const Fields f = top.element((*it)[i], std::string(name) + "[" + std::to_string(i) + "]");
    readBossDate(f, bosses[i]);
    const auto place = static_cast<std::int32_t>(i + 1);
    f.number("序号", bosses[i].序号, place, place);
  }
}

void readVoidBosses(const Fields& top, GameData& d) {
  readFiveBosses(top, "voidBosses", "the void", d.voidBosses);
  for (std::size_t i = 0; i < d.voidBosses.size(); ++i)
    checkPowersOfTen("voidBosses[" + std::to_string(i) + "]", d.voidBosses[i]);
  // The hammer-stone boss has no place among the five (序号 0 links it with no ladder boss).
  if (auto f = top.object("hammerStoneBoss")) readBossDate(*f, d.hammerStoneBoss);
  checkPowersOfTen("hammerStoneBoss", d.hammerStoneBoss);
}

// "soulLampBoss": the wandering soul's record, whose life level divides every hit's cap (it must
// not be 0), and the floor of the final sublimation.
void readSoulLampBoss(const Fields& f, GameData::SoulLampBoss& s) {
  readBossDate(f, s.boss);
  f.number("LifeLevel", s.boss.LifeLevel, 1e-6, kHuge);
  f.number("LastGameLevel", s.lastGameLevel, 1, 1e6);
}

constexpr std::size_t kCheckEntry = 7;  // "AplicationDate", the eighth line
constexpr const char* kCheckName = "AplicationDate";

std::vector<std::string> equipmentKeys(const EquipmentShopData& shop) {
  std::vector<std::string> keys;
  for (const auto* list : {&shop.weapons, &shop.armors})
    for (const EquipmentData& e : *list) {
      keys.push_back(e.name + "Own");
      keys.push_back(e.name + "IsEquiping");
    }
  return keys;
}

bool listed(const std::vector<std::string>& index, const std::string& name) {
  return std::find(index.begin(), index.end(), name) != index.end();
}

// Each earlier length holds the check entry and the last entry, and is shorter than the index.
void readEarlierIndexLengths(const Fields& f, GameData::Transfer& transfer) {
  const json* it = f.list("earlierIndexLengths");
  if (it == nullptr) return;
  const std::string path = f.at("earlierIndexLengths");
  std::vector<std::size_t> lengths;
  for (std::size_t i = 0; i < it->size(); ++i) {
    const json& length = (*it)[i];
    const bool fits = length.is_number_integer() && length.get<std::int64_t>() > static_cast<std::int64_t>(kCheckEntry) + 1 &&
                      length.get<std::int64_t>() < static_cast<std::int64_t>(transfer.sourceTreeIndex.size());
    if (!fits)
      Fields::fail(path + "[" + std::to_string(i) + "]",
                   "must be a whole number between " + std::to_string(kCheckEntry + 2) + " and " +
                       std::to_string(transfer.sourceTreeIndex.size() - 1));
    lengths.push_back(length.get<std::size_t>());
  }
  transfer.earlierIndexLengths = std::move(lengths);
}

void readTransfer(const Fields& f, GameData::Transfer& transfer, const EquipmentShopData& shop) {
  const std::string path = f.at("sourceTreeIndex");
  const json* it = f.list("sourceTreeIndex");
  if (it == nullptr) Fields::fail(path, "must be given");
  std::vector<std::string> index;
  for (std::size_t i = 0; i < it->size(); ++i) {
    const std::string at = path + "[" + std::to_string(i) + "]";
    const json& name = (*it)[i];
    if (!name.is_string() || !isSaveKey(name.get<std::string>())) Fields::fail(at, "must be a save file name");
    if (listed(index, name.get<std::string>())) Fields::fail(at, "\"" + name.get<std::string>() + "\" is listed twice");
    index.push_back(name.get<std::string>());
  }
  if (index.size() <= kCheckEntry || index[kCheckEntry] != kCheckName)
    Fields::fail(path, "must hold \"AplicationDate\" as its eighth entry");
  for (const std::string& key : equipmentKeys(shop))
    if (!listed(index, key)) Fields::fail(path, "lacks the equipment key \"" + key + "\"");
  transfer.sourceTreeIndex = std::move(index);
  readEarlierIndexLengths(f, transfer);
}

// A file without its own index moves the keys of the built-in one, and its own equipment's,
// which go before the last entry (the one an import never restores).
std::vector<std::string> defaultIndex(const EquipmentShopData& shop) {
  std::vector<std::string> index = GameData::builtIn().transfer.sourceTreeIndex;
  for (const std::string& key : equipmentKeys(shop))
    if (!listed(index, key)) index.insert(index.end() - 1, key);
  return index;
}

}  // namespace

BOSSDate GameData::DefaultSoulLampBoss() {
  // docs/game-data.md says why these values.
  BOSSDate d;
  d.NameOrType = "游荡灵魂";
  d.SoulRank = 1;
  d.BOSSSoul增幅位数 = 12;
  d.LifeLevel = 0.00015;
  return d;
}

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
      {"噬魂妖狼", 1e5, 100, 2.5, 50, 1.5f, 5, 2, 5, 0.3f, 10, 0.3f},
      {"赤焰魔将", 1e7, 1500, 30, 600, 1.5f, 10, 3, 10, 0.5f, 15, 0.5f},
      {"幽冥鬼王", 1e9, 6e4, 1500, 3e4, 2, 15, 5, 10, 0.5f, 20, 0.5f},
      {"轮回守门人", 1e11, 1e6, 1e5, 5e5, 2, 20, 8, 20, 0.5f, 30, 1},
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

std::array<BOSSDate, 5> GameData::DefaultVoidBosses() {
  // Name, rank (SoulRank × 10^BOSSSoul增幅位数), life level, speed, battles per life, texts:
  // docs/game-data.md says why these values. The strength multipliers stay 1 and the life level
  // has no power of ten, so that the detail text, which leaves both out, shows the whole truth.
  struct Row {
    const char* name;
    double soulRank, power, lifeLevel;
    float speed;
    std::int32_t life;
    const char* limit;
    const char* reward;
  };
  constexpr Row rows[] = {
      {"虚空游魂", 5, 22, 50, 1.5f, 10, "攻击≥1500.00垓 防御≥1000.00垓 生命层次≥50", "解锁献祭能力「灵魂攻速」的击杀条件"},
      {"裂隙魔君", 2, 23, 100, 2, 10, "攻击≥6000.00垓 防御≥4000.00垓 生命层次≥100", "解锁献祭能力「秒杀」的击杀条件"},
      {"噬星巨兽", 1, 24, 150, 2, 15, "攻击≥3.00秭 防御≥2.00秭 生命层次≥150", "开启熔炉:第一件装备的灵魂强化"},
      {"永夜神王", 5, 24, 220, 2.5f, 15, "攻击≥15.00秭 防御≥10.00秭 生命层次≥220", "开启熔炉:第二件装备的灵魂强化"},
      {"混沌始祖", 3, 25, 300, 3, 20, "攻击≥90.00秭 防御≥60.00秭 生命层次≥300", "开启升华"},
  };
  std::array<BOSSDate, 5> bosses;
  for (std::size_t i = 0; i < bosses.size(); ++i) {
    const Row& r = rows[i];
    BOSSDate& d = bosses[i];
    d.序号 = static_cast<std::int32_t>(i + 1);
    d.NameOrType = r.name;
    d.SoulRank = r.soulRank;
    d.BOSSSoul增幅位数 = r.power;
    d.LifeLevel = r.lifeLevel;
    d.AttackSpeed = r.speed;
    d.Award1_寿命 = r.life;
    d.挑战极限建议 = r.limit;
    d.个体奖励文本 = r.reward;
  }
  return bosses;
}

BOSSDate GameData::DefaultHammerStoneBoss() {
  // Every hit on it does 1 against a health of 5 × 10^30, and its own first hit takes the whole
  // health: a fight that is lost, and whose loss switches the soul-prototype protection on.
  BOSSDate d;
  d.NameOrType = "锤石";
  d.SoulRank = 1;
  d.BOSSSoul增幅位数 = 30;
  d.Award1_寿命 = 0;
  d.挑战极限建议 = "无法战胜:每次攻击只造成1点伤害,它一击必杀";
  d.个体奖励文本 = "被锤石击败后开启原型保护:灵魂强化始终保留250灵魂原型";
  return d;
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
  const json root = parseDocument(text);
  GameData d;
  FieldRegistry registry;
  const Fields top(root, "", registry);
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
  if (auto f = top.object("furnace")) readFurnace(*f, d.equipment, d.furnace);
  readFiveBosses(top, "ladderBosses", "the ladder", d.ladderBosses);
  readVoidBosses(top, d);
  if (auto f = top.object("soulLampBoss")) readSoulLampBoss(*f, d.soulLampBoss);
  if (auto f = top.object("soulPrayer")) f->number("correctionToleranceLevel", d.soulPrayer.correctionToleranceLevel, 0, 1e15);
  if (auto f = top.object("abilities")) {
    f->eachObject([&](const std::string& name, const Fields& entry) { readAbility(entry, d.abilities[name]); });
  }
  if (auto f = top.object("transfer")) {
    readTransfer(*f, d.transfer, d.equipment);
  } else {
    d.transfer.sourceTreeIndex = defaultIndex(d.equipment);
  }
  if (auto f = top.object("texts")) {
    for (const auto& [id, value] : f->raw().items()) {
      if (!value.is_string()) Fields::fail(f->at(id), "must be a text");
      d.texts[id] = value.get<std::string>();
    }
  }
  registry.refuseUnknownFields();
  return d;
}

GameData GameData::fromFile(const std::string& path) {
  std::optional<std::string> text;
  try {
    // The user names the file, so a link to it is fine; /dev/zero or a huge file is not.
    text = readRegularFile(path, kMaxFileBytes, Links::Follow);
  } catch (const FileAccessError& e) {
    throw GameDataError(std::string("game data: ") + e.what());
  }
  if (!text) throw GameDataError("game data: cannot read " + path + ": no such file");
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
