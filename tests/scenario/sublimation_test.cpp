// A sublimation through the headless host, from a save folder where the fifth void boss has
// fallen: what it grants, what it resets and what survives.
#include <gtest/gtest.h>

#include <string>

#include "platform/save_store.h"
#include "support/sim_driver.h"
#include "support/temp_dir.h"

namespace lunhui {
namespace {


// A player after many sacrifices whose fifth void boss has just fallen.
void writeFifthVoidBossDown(const TempDir& dir) {
  FileSaveStore store(dir.path());
  store.writeBool("HasImmo", true);
  store.writeDouble("SoulPrototype", 30);
  store.writeDouble("soulRank", 5e20);
  store.writeDouble("battleRank", 900);
  store.writeDouble("HealthStoneEffect", 7);
  store.writeInt("UpgradeCount", 4);
  store.writeInt("VoidBOSS05战胜次数", 1);
  store.writeBool("VoidBOSS05Live", false);
  store.writeInt("VoidBOSS01战胜次数", 1);
  store.writeBool("VoidBOSS01Live", false);
}

std::string keyText(SimDriver& sim, const char* key) { return sim.keys().at(key).get<std::string>(); }

TEST(Sublimation, TheFifthVoidBossOpensItAndOneSublimationGrantsACrystalAndResetsTheLayersBelow) {
  TempDir dir;
  writeFifthVoidBossDown(dir);
  SimDriver sim(in(dir));
  sim.click("BottomBtn[Soul].button");
  sim.click("SoulUIBottonBtn[Sublimation].button");
  sim.wait(0.5);
  ASSERT_TRUE(sim.interactable("SublimationSystem.SublimationBtn")) << "opened again at the restart";
  EXPECT_EQ(sim.text("SublimationSystem.AdditionDetails").rfind("灵魂结晶: 0\n", 0), 0u);

  sim.click("SublimationSystem.SublimationBtn");
  sim.wait(0.5);
  // Granted: (soul lamp effect + 1) × (soul prayer effect + 1) = 1 crystal, which doubles health.
  EXPECT_EQ(keyText(sim, "SoulSPAR"), "1");
  EXPECT_EQ(keyText(sim, "HasSublimation"), "true");
  EXPECT_EQ(sim.text("SublimationSystem.AdditionDetails").rfind("灵魂结晶: 1\n当前血量增益:200%", 0), 0u);
  EXPECT_FALSE(sim.interactable("SublimationSystem.SublimationBtn"));
  // Reset: the soul prototype (back to 0; 原型自生, which the first crystal unlocks, adds one a
  // second from there, so within the half second at most 1 of the 30 is there), the stone
  // effects, the void bosses, the reincarnation shop, and everything a sacrifice resets.
  EXPECT_LE(std::stod(keyText(sim, "SoulPrototype")), 1);
  EXPECT_EQ(keyText(sim, "HealthStoneEffect"), "1");
  EXPECT_EQ(keyText(sim, "VoidBOSS05Live"), "true");
  EXPECT_EQ(keyText(sim, "VoidBOSS01Live"), "true");
  EXPECT_EQ(keyText(sim, "UpgradeCount"), "0");
  EXPECT_EQ(keyText(sim, "battleRank"), "1");
  EXPECT_EQ(keyText(sim, "soulRank"), "1");
  // Survives: the sacrifice flag.
  EXPECT_EQ(keyText(sim, "HasImmo"), "true");
}

TEST(Sublimation, WithoutTheFifthVoidBossTheButtonStaysShut) {
  TempDir dir;
  FileSaveStore(dir.path()).writeDouble("SoulPrototype", 30);
  SimDriver sim(in(dir));
  sim.click("BottomBtn[Soul].button");
  sim.click("SoulUIBottonBtn[Sublimation].button");
  sim.wait(0.5);
  EXPECT_FALSE(sim.interactable("SublimationSystem.SublimationBtn"));
  sim.click("SublimationSystem.SublimationBtn");
  sim.wait(0.2);
  EXPECT_FALSE(sim.keys().contains("SoulSPAR"));
}

}  // namespace
}  // namespace lunhui
