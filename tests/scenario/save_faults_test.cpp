// The whole game on a save folder whose writes fail: at any step of a frame, for a while, or
// because a key's name is taken by a folder. The game goes on, and the save is always the state
// at the end of some frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "combat/battle_system.h"
#include "combat/player.h"
#include "platform/save_store.h"
#include "shell/game.h"
#include "shell/main_screen.h"
#include "support/faulty_file_ops.h"
#include "support/sim_driver.h"
#include "support/temp_dir.h"

namespace lunhui {
namespace {

namespace fs = std::filesystem;
using State = std::map<std::string, std::string>;

constexpr double kFrame = 1.0 / 60.0;

// The save as the folder holds it, read past the store.
State onDisk(const fs::path& folder) {
  State state;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    state[entry.path().filename().string()] = std::string((std::istreambuf_iterator<char>(in)), {});
  }
  return state;
}

// The save as the next start sees it (a journal left behind is landed first).
State reopened(const fs::path& folder) { return FileSaveStore(folder, FileSaveStore::Options{.sync = false}).snapshot(); }

// A life well under way, with reincarnation upgrades bought: its reincarnation writes many keys.
void writeLifeUnderWay(const fs::path& folder) {
  FileSaveStore store(folder, FileSaveStore::Options{.sync = false});
  store.writeDouble("curRank", 50);
  store.writeDouble("soulRank", 10);
  store.writeInt("battleCount", 30);
  store.writeInt("UpgradeCount", 2);
  store.writeDouble("RecurrentNumber", 5);
  store.writeDouble("TotalFinalDamageAddition", 1);
  store.writeDouble("TotalSoulRankGrouth", 1);
}

// The main screen on a file store that goes through `ops`, grouping the writes of each frame as
// the hosts do, with the durable writes of the web host.
struct GameOnFaultyFiles {
  GameOnFaultyFiles(const fs::path& folder, FaultyFileOps& ops)
      : store(folder, FileSaveStore::Options{.sync = true, .ops = &ops}),
        app(folder),
        files(folder),
        platform{loop, store, app, files, clipboard, random, nullptr},
        game(platform, GameData::builtIn()) {
    store.commitAtEndOfFrames(loop);
    game.openMainScreen();
    loop.tick(kFrame);  // lands what the building of the screen wrote back
  }
  MainScreen& screen() { return *game.mainScreen(); }
  // One frame whose input is `fn`.
  template <class Fn>
  void frame(Fn fn) {
    loop.post(fn);
    loop.tick(kFrame);
  }

  FrameLoop loop;
  FileSaveStore store;
  HeadlessApp app;
  Files files;
  MemoryClipboard clipboard;
  Random random;
  Platform platform;
  Game game;
};

// The frame of a reincarnation, run once without faults: the state before and after it, and the
// number of file operations it takes.
struct ReferenceFrame {
  State before, after;
  std::uint64_t operations = 0;
};

ReferenceFrame reincarnationWithoutFaults() {
  TempDir dir;
  writeLifeUnderWay(dir.path());
  FaultyFileOps ops;
  GameOnFaultyFiles g(dir.path(), ops);
  ReferenceFrame reference;
  reference.before = onDisk(dir.path());
  ops.resetCount();
  g.frame([&] { g.screen().battleSystem().进行轮回(); });
  reference.operations = ops.count();
  reference.after = onDisk(dir.path());
  return reference;
}

TEST(SaveFrames, AReincarnationKilledAtAnyFileOperationLeavesTheSaveBeforeOrAfterIt) {
  const ReferenceFrame reference = reincarnationWithoutFaults();
  ASSERT_NE(reference.before, reference.after);
  int differing = 0;
  for (const auto& [key, text] : reference.after) differing += reference.before.contains(key) && reference.before.at(key) == text ? 0 : 1;
  ASSERT_GE(differing, 4) << "the frame must write several keys";
  ASSERT_GE(reference.operations, 10u);

  bool sawBefore = false, sawAfter = false;
  for (std::uint64_t k = 1; k <= reference.operations; ++k) {
    TempDir dir;
    writeLifeUnderWay(dir.path());
    {
      FaultyFileOps ops;
      GameOnFaultyFiles g(dir.path(), ops);
      ops.resetCount();
      ops.dieAt(k);
      g.frame([&] { g.screen().battleSystem().进行轮回(); });
    }  // nothing of the dead process reaches the disk any more
    const State next = reopened(dir.path());
    EXPECT_TRUE(next == reference.before || next == reference.after) << "killed at file operation " << k;
    sawBefore |= next == reference.before;
    sawAfter |= next == reference.after;
    EXPECT_TRUE(fs::is_empty(dir.path() / FileSaveStore::kTempFolder)) << k;
  }
  EXPECT_TRUE(sawBefore);
  EXPECT_TRUE(sawAfter);
}

TEST(SaveFrames, AReincarnationWhoseFileOperationFailsOnceIsSavedWholeByTheRetry) {
  const ReferenceFrame reference = reincarnationWithoutFaults();
  for (std::uint64_t k = 1; k <= reference.operations; ++k) {
    TempDir dir;
    writeLifeUnderWay(dir.path());
    FaultyFileOps ops;
    GameOnFaultyFiles g(dir.path(), ops);
    ops.resetCount();
    ops.failOnce(k, std::make_error_code(std::errc::io_error));
    g.frame([&] { g.screen().battleSystem().进行轮回(); });
    EXPECT_FALSE(g.store.status().ok()) << k;
    const State meanwhile = reopened(dir.path());
    EXPECT_TRUE(meanwhile == reference.before || meanwhile == reference.after) << "failed at file operation " << k;
    g.loop.advance(0.5);
    EXPECT_TRUE(g.store.status().ok()) << k;
    EXPECT_EQ(onDisk(dir.path()), reference.after) << "failed at file operation " << k;
  }
}

// --- The game goes on -----------------------------------------------------------------------

void startAutomaticPlay(GameOnFaultyFiles& g) {
  g.frame([&] {
    BattleSystem& battle = g.screen().battleSystem();
    battle.AutoCombatEvent();
    battle.AutoRecurrentEvent();
    battle.BattleStartEvent();
  });
}

TEST(SaveFaults, WithTheFolderReadOnlyOrTheDiskFullTheGamePlaysOnAndSavesItAllOnceTheCauseIsGone) {
  struct Case {
    std::errc error;
    SaveFault fault;
  };
  for (Case c : {Case{std::errc::read_only_file_system, SaveFault::ReadOnly},
                 Case{std::errc::permission_denied, SaveFault::ReadOnly},
                 Case{std::errc::no_space_on_device, SaveFault::DiskFull},
                 Case{std::errc::file_too_large, SaveFault::TooLarge}}) {
    TempDir dir;
    FaultyFileOps ops;
    GameOnFaultyFiles g(dir.path(), ops);
    int notices = 0;
    g.store.onStatusChange().add([&] { ++notices; });
    const State before = onDisk(dir.path());
    ops.failAll(std::make_error_code(c.error));
    startAutomaticPlay(g);
    g.loop.advance(120);
    BattleSystem& battle = g.screen().battleSystem();
    EXPECT_GE(battle.BattleCount(), 10) << "the battles go on";
    EXPECT_GT(g.screen().player().RawRank(), 1);
    EXPECT_EQ(g.store.status().fault, c.fault);
    EXPECT_FALSE(g.store.status().notice().empty());
    EXPECT_EQ(onDisk(dir.path()), before) << "nothing could be written";
    EXPECT_EQ(g.store.readDouble("HealthStone", DoubleRange::nonNegative()), battle.HealthStone());

    ops.heal();
    g.loop.advance(2);
    EXPECT_TRUE(g.store.status().ok());
    EXPECT_EQ(notices, 2);
    EXPECT_EQ(onDisk(dir.path()), g.store.snapshot());
    EXPECT_EQ(reopened(dir.path()).at("HealthStone"), SaveStore::doubleText(battle.HealthStone()));
  }
}

// A fault that began before the main screen was built (on the start screen, or before a restart
// of the game) is on its top bar from the first frame.
TEST(SaveFaults, AFaultFromBeforeTheScreenIsShownOnItsTopBarAtOnce) {
  TempDir dir;
  FaultyFileOps ops;
  GameOnFaultyFiles g(dir.path(), ops);
  ops.failAll(std::make_error_code(std::errc::permission_denied));
  startAutomaticPlay(g);
  g.loop.advance(5);
  ASSERT_EQ(g.store.status().fault, SaveFault::ReadOnly);
  g.game.openMainScreen();
  const Label* notice = g.game.current().widgets().findAs<Label>("Screen.SaveNotice");
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->shownInTree());
  EXPECT_EQ(notice->text(), g.store.status().notice());
}

TEST(SaveFaults, AKeyWhoseNameIsTakenByAFolderStopsNothingAndIsSavedOnceTheFolderIsGone) {
  TempDir dir;
  fs::create_directory(dir.path() / "HealthStone");
  SimDriver sim(in(dir));
  sim.click("BattleSystem.AutoCombat");
  sim.click("BattleSystem.Battle");
  sim.wait(60);
  EXPECT_GE(std::stoi(sim.text("BattleSystem.BattleCountText")), 5) << "the battles go on";
  EXPECT_EQ(sim.host().store().status().fault, SaveFault::NotAFile);
  EXPECT_TRUE(sim.visible("Screen.SaveNotice")) << "the page says the save is not written";
  EXPECT_EQ(sim.text("Screen.SaveNotice"), sim.host().store().status().notice());
  const State onlyInMemory = sim.keys();
  ASSERT_TRUE(onlyInMemory.contains("HealthStone"));
  State others = onlyInMemory;
  others.erase("HealthStone");
  EXPECT_EQ(onDisk(dir.path()), others) << "every other key is saved";

  fs::remove(dir.path() / "HealthStone");
  sim.wait(2);
  EXPECT_TRUE(sim.host().store().status().ok());
  EXPECT_FALSE(sim.visible("Screen.SaveNotice")) << "and stops saying it once it is";
  EXPECT_EQ(onDisk(dir.path()), sim.keys());
  EXPECT_EQ(onDisk(dir.path()).at("HealthStone"),
            SaveStore::doubleText(sim.screen().battleSystem().HealthStone()));
}

}  // namespace
}  // namespace lunhui
