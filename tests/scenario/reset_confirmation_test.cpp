// The confirmations of 轮回, 献祭 and 升华 and the note after each reset, through the headless
// host: a press with the switch on asks and changes nothing, 取消 keeps everything, 确认 resets
// exactly as the press does with the switch off, the automations never wait, and the switches
// survive a restart.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "combat/player.h"
#include "core/digital_conversion_tool.h"
#include "platform/save_store.h"
#include "prestige/prestige_module.h"
#include "support/sim_driver.h"
#include "support/temp_dir.h"

namespace lunhui {
namespace {

constexpr const char* kSoulTab = "BottomBtn[Soul].button";

// A life of one battle, so that it is spent within seconds.
std::string oneBattleLife(const TempDir& dir) {
  const auto path = dir.path() / "data.json";
  std::ofstream(path) << R"({"player": {"lifetime": 1}})";
  return path.string();
}

void writeReincarnationSave(FileSaveStore& store) {
  store.writeDouble("soulRank", 2);
  store.writeInt("UpgradeCount", 3);
}

// At the sacrifice threshold, with a reincarnation level and points a sacrifice keeps.
void writeSacrificeSave(FileSaveStore& store) {
  store.writeDouble("soulRank", 1e12);
  store.writeDouble("battleRank", 5000);
  store.writeDouble("HealthStone", 40);
  store.writeLong("桃木剑Own", 7);
  store.writeInt("UpgradeCount", 6);
  store.writeDouble("RecurrentNumber", 45);
}

// After many sacrifices, the fifth void boss just fallen.
void writeSublimationSave(FileSaveStore& store) {
  store.writeBool("HasImmo", true);
  store.writeDouble("SoulPrototype", 30);
  store.writeDouble("soulRank", 5e20);
  store.writeDouble("HealthStoneEffect", 7);
  store.writeInt("UpgradeCount", 4);
  store.writeInt("VoidBOSS05战胜次数", 1);
  store.writeBool("VoidBOSS05Live", false);
}

struct Reset {
  const char* name;       // its id's index: "ResetConfirmation[Immo]"
  const char* switchKey;  // the stored switch
  const char* button;     // the reset's button
  const char* subTab;     // the soul page's tab of the button, or nullptr for the battle page
  const char* switchText;  // the switch's text before 开 or 关
  std::function<void(FileSaveStore&)> writeSave;
  const char* notePrefix;  // the note after the reset: the prefix, then what it gave
  // What the reset gives, read before the press (a reincarnation's points depend on the life
  // played); the question says it and the note repeats it.
  std::function<std::string(SimDriver&)> gain;
};

std::string recurrentGain(SimDriver& sim) {
  const Player& player = sim.screen().player();
  return "轮回点 +" + DigitalConversionTool::FormatNumber(player.Rank() - player.SoulRank()) +
         "，灵魂等级成长性+3.0%，最终伤害结算+3.0%";
}

const std::vector<Reset>& resets() {
  static const std::vector<Reset> all = {
      {"Recurrent", "IsConfirmRecurrent", "BattleSystem.Button轮回", nullptr, "轮回前确认:", writeReincarnationSave,
       "轮回完成：", recurrentGain},
      {"Immo", "IsConfirmImmo", "ImmoSystem.ImmoBtn", "SoulUIBottonBtn[Immo].button", "献祭前确认:", writeSacrificeSave,
       "献祭完成：", [](SimDriver&) { return std::string("灵魂原型 +1"); }},
      {"Sublimation", "IsConfirmSublimation", "SublimationSystem.SublimationBtn", "SoulUIBottonBtn[Sublimation].button",
       "升华前确认:", writeSublimationSave, "升华完成：", [](SimDriver&) { return std::string("灵魂结晶 +1"); }},
  };
  return all;
}

std::string id(const Reset& r, const char* field) { return std::string("ResetConfirmation[") + r.name + "]." + field; }

// A game on a fresh copy of the reset's save, the switch as given, standing at the reset's
// button with the button open.
class AtTheButton {
 public:
  AtTheButton(const Reset& r, bool confirmOn) {
    {
      FileSaveStore store(dir_.path());
      r.writeSave(store);
      if (confirmOn) store.writeBool(r.switchKey, true);
    }
    SimOptions options = in(dir_);
    options.dataFile = oneBattleLife(dataDir_);
    sim_ = std::make_unique<SimDriver>(options);
    if (r.subTab == nullptr) {
      sim_->click("BattleSystem.Battle");
      sim_->wait(20);
    } else {
      sim_->click(kSoulTab);
      sim_->click(r.subTab);
      sim_->wait(0.5);
    }
  }
  SimDriver& sim() { return *sim_; }

 private:
  TempDir dir_, dataDir_;
  std::unique_ptr<SimDriver> sim_;
};

// The stored state, less the confirmation switches, which are what the two runs differ in.
nlohmann::json storedGame(SimDriver& sim) {
  nlohmann::json keys = sim.keys();
  for (const Reset& r : resets()) keys.erase(r.switchKey);
  return keys;
}

TEST(ResetConfirmation, WithTheSwitchOnThePressAsksWhatItGivesAndCancelChangesNothing) {
  for (const Reset& r : resets()) {
    SCOPED_TRACE(r.name);
    AtTheButton game(r, true);
    SimDriver& sim = game.sim();
    ASSERT_TRUE(sim.interactable(r.button));
    const nlohmann::json before = storedGame(sim);
    const std::string gain = r.gain(sim);
    EXPECT_FALSE(sim.visible(id(r, "ConfirmPanel")));

    sim.click(r.button);
    EXPECT_TRUE(sim.visible(id(r, "ConfirmPanel")));
    EXPECT_EQ(sim.text(id(r, "ConfirmText")).rfind("将获得：" + gain + "\n将重置：", 0), 0u) << sim.text(id(r, "ConfirmText"));
    EXPECT_EQ(storedGame(sim), before) << "the press alone resets nothing";
    EXPECT_FALSE(sim.visible("ResetNote.Notice"));

    sim.click(id(r, "CancelBtn"));
    EXPECT_FALSE(sim.visible(id(r, "ConfirmPanel")));
    EXPECT_EQ(storedGame(sim), before);
    EXPECT_TRUE(sim.interactable(r.button)) << "the reset is still there to be done";
    EXPECT_FALSE(sim.visible("ResetNote.Notice"));
  }
}

// The same game twice: once pressed with the switch off, once pressed and confirmed with it on.
TEST(ResetConfirmation, ConfirmResetsExactlyAsThePressDoesWithTheSwitchOffAndTheNoteTellsTheGain) {
  for (const Reset& r : resets()) {
    SCOPED_TRACE(r.name);
    AtTheButton off(r, false), on(r, true);
    const nlohmann::json before = storedGame(off.sim());
    ASSERT_EQ(storedGame(on.sim()), before);
    const std::string note = r.notePrefix + r.gain(off.sim());

    off.sim().click(r.button);
    EXPECT_FALSE(off.sim().visible(id(r, "ConfirmPanel"))) << "with the switch off nothing asks";
    EXPECT_NE(storedGame(off.sim()), before) << "the press resets at once";
    on.sim().click(r.button);
    on.sim().click(id(r, "ConfirmBtn"));
    EXPECT_FALSE(on.sim().visible(id(r, "ConfirmPanel")));
    EXPECT_EQ(storedGame(on.sim()), storedGame(off.sim()));
    for (AtTheButton* game : {&off, &on}) {
      EXPECT_TRUE(game->sim().visible("ResetNote.Notice"));
      EXPECT_EQ(game->sim().text("ResetNote.Text"), note);
    }

    off.sim().wait(1);
    on.sim().wait(1);
    EXPECT_EQ(storedGame(on.sim()), storedGame(off.sim())) << "and the game goes on alike";
    off.sim().wait(2.5);
    EXPECT_FALSE(off.sim().visible("ResetNote.Notice")) << "the note goes after a few seconds";
  }
}

TEST(ResetConfirmation, AConfirmationWhoseResetHasGoneMeanwhileDoesNothing) {
  const Reset& sacrifice = resets()[1];
  AtTheButton game(sacrifice, true);
  SimDriver& sim = game.sim();
  sim.click(sacrifice.button);
  ASSERT_TRUE(sim.visible(id(sacrifice, "ConfirmPanel")));
  sim.screen().prestige().immoSystem.ExecuteImmo();  // as the automatic sacrifice would
  const nlohmann::json after = storedGame(sim);
  sim.click(id(sacrifice, "ConfirmBtn"));
  EXPECT_FALSE(sim.visible(id(sacrifice, "ConfirmPanel")));
  EXPECT_EQ(storedGame(sim), after) << "no second sacrifice from a closed button";
}

// The note takes no taps of its own; the next press of any button closes it, and the press of
// another reset closes it before that reset tells its own.
TEST(ResetNote, TheNextPressOfAnyButtonClosesIt) {
  const Reset& sacrifice = resets()[1];
  AtTheButton game(sacrifice, false);
  SimDriver& sim = game.sim();
  sim.click(sacrifice.button);
  ASSERT_TRUE(sim.visible("ResetNote.Notice"));
  sim.click("SoulUIBottonBtn[Recurrent].button");
  EXPECT_FALSE(sim.visible("ResetNote.Notice"));
  EXPECT_TRUE(sim.visible("RecurrentSystem.UpgradeBtn")) << "the press did what it does";
}

// Automatic reincarnation at the end of a life, then the automatic sacrifice it starts, with both
// confirmations on: neither waits, and of their two notes the newest, the sacrifice's, shows.
TEST(ResetConfirmation, TheAutomationsNeverWaitForIt) {
  TempDir dir, dataDir;
  {
    FileSaveStore store(dir.path());
    store.writeBool("HasImmo", true);
    store.writeDouble("SoulPrototype", 8);  // 自动献祭 unlocked
    store.writeDouble("soulRank", 1e12);
    store.writeBool("IsAutoRecurrent", true);
    store.writeBool("IsAutoImmo", true);
    store.writeBool("IsConfirmRecurrent", true);
    store.writeBool("IsConfirmImmo", true);
  }
  SimOptions options = in(dir);
  options.dataFile = oneBattleLife(dataDir);
  SimDriver sim(options);
  sim.click("BattleSystem.AutoCombat");
  sim.click("BattleSystem.Battle");
  sim.wait(5);
  EXPECT_EQ(sim.keys().at("SoulPrototype"), "9") << "the end of the life reincarnated and sacrificed";
  EXPECT_EQ(sim.keys().at("soulRank"), SaveStore::doubleText(sim.screen().player().RawSoulRank()));
  EXPECT_LT(sim.screen().player().SoulRank(), 1e12);
  EXPECT_FALSE(sim.visible("ResetConfirmation[Recurrent].ConfirmPanel"));
  sim.click(kSoulTab);
  sim.click("SoulUIBottonBtn[Immo].button");
  EXPECT_FALSE(sim.visible("ResetConfirmation[Immo].ConfirmPanel"));
  EXPECT_EQ(sim.text("ResetNote.Text").rfind("献祭完成：", 0), 0u) << sim.text("ResetNote.Text");
}

// The automatic sublimation: with 自动升华 on and unlocked, the recount of the rank limits at the
// start defeats the fifth void boss, within the player's power, and sublimates at once.
TEST(ResetConfirmation, TheAutomaticSublimationNeverWaitsForIt) {
  TempDir dir;
  {
    FileSaveStore store(dir.path());
    store.writeBool("HasImmo", true);
    store.writeBool("HasSublimation", true);
    store.writeDouble("SoulSPAR", 20);  // 自动升华 unlocked
    store.writeBool("IsAutoSublimation", true);
    store.writeBool("IsConfirmSublimation", true);
    store.writeDouble("LifeLevel", 1e6);
    store.writeDouble("soulRank", 1e60);
    for (const char* stone : {"AttackStone", "DefenseStone", "HealthStone"}) store.writeDouble(stone, 1e30);
    for (int boss = 1; boss <= 4; ++boss) {
      store.writeBool("VoidBOSS0" + std::to_string(boss) + "Live", false);
      store.writeInt("VoidBOSS0" + std::to_string(boss) + "战胜次数", 1);
    }
  }
  SimDriver sim(in(dir));
  sim.wait(0.5);
  EXPECT_EQ(sim.keys().at("SoulSPAR"), "21");
  EXPECT_EQ(sim.keys().at("VoidBOSS05Live"), "true") << "the void bosses start again";
  EXPECT_EQ(sim.text("ResetNote.Text"), "升华完成：灵魂结晶 +1");
  sim.click(kSoulTab);
  sim.click("SoulUIBottonBtn[Sublimation].button");
  EXPECT_FALSE(sim.visible("ResetConfirmation[Sublimation].ConfirmPanel"));
}

TEST(ResetConfirmation, TheSwitchesAreOffAtFirstAndSurviveARestart) {
  TempDir dir;
  {
    FileSaveStore store(dir.path());
    writeSacrificeSave(store);
  }
  {
    SimDriver sim(in(dir));
    sim.click("BottomBtn[Settings].button");
    for (const Reset& r : resets()) EXPECT_EQ(sim.text(id(r, "SwitchBtnText")), std::string(r.switchText) + "关");
    sim.click("ResetConfirmation[Immo].SwitchBtn");
    EXPECT_EQ(sim.text("ResetConfirmation[Immo].SwitchBtnText"), "献祭前确认:开");
    sim.wait(0.1);
  }
  SimDriver sim(in(dir));
  EXPECT_EQ(sim.keys().at("IsConfirmImmo"), "true");
  EXPECT_EQ(sim.text("ResetConfirmation[Immo].SwitchBtnText"), "献祭前确认:开");
  EXPECT_EQ(sim.text("ResetConfirmation[Recurrent].SwitchBtnText"), "轮回前确认:关");
  sim.click(kSoulTab);
  sim.click("SoulUIBottonBtn[Immo].button");
  sim.click("ImmoSystem.ImmoBtn");
  EXPECT_TRUE(sim.visible("ResetConfirmation[Immo].ConfirmPanel"));
}

}  // namespace
}  // namespace lunhui
