// The real `lunhui sim` in automatic play, killed at random moments, many times in a row on the
// same save folder: it starts every time, and every key it left is a whole value.
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/file_io.h"
#include "platform/save_journal.h"
#include "platform/save_store.h"
#include "shell/stats_series.h"
#include "support/sim_process.h"
#include "support/temp_dir.h"

namespace lunhui {
namespace {

namespace fs = std::filesystem;

bool isWholeValue(const std::string& text) {
  return text == "true" || text == "false" || SaveStore::parseDouble(text).has_value() ||
         DateTime::fromText(text).has_value() || StatsSeries::fromText(text).has_value();
}

// The save as the killed process left it, read past the store so that the next start of the
// game is the one that finishes a frame cut short: the key files, with the journal over them.
std::map<std::string, std::string> leftBehind(const fs::path& folder, int& journals) {
  std::map<std::string, std::string> save;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::optional<std::string> text = readWholeFile(entry.path());
    save[entry.path().filename().string()] = text.value_or("(unreadable)");
  }
  const fs::path journalFile = folder / FileSaveStore::kJournalFolder / FileSaveStore::kJournalFile;
  if (!fs::exists(journalFile)) return save;
  ++journals;
  std::optional<SaveJournal> journal = parseJournal(readWholeFile(journalFile).value_or(""));
  EXPECT_TRUE(journal.has_value()) << "a journal is written whole or not at all";
  if (!journal) return save;
  for (const auto& [key, text] : *journal) {
    if (text) {
      save[key] = *text;
    } else {
      save.erase(key);
    }
  }
  return save;
}

TEST(KillLoop, TheGameKilledAtRandomMomentsOfAutomaticPlayStartsEveryTimeWithEveryKeyWhole) {
  TempDir dir;
  std::mt19937 random(20261223);
  std::uniform_int_distribution<int> lifeMs(30, 250);
  constexpr int kRounds = 40;
  int journals = 0;
  std::map<std::string, std::string> save;
  for (int round = 0; round < kRounds; ++round) {
    SimProcess sim(LUNHUI_BIN, {"sim", "--data-dir", dir.path().string(), "--seed", "7"});
    EXPECT_TRUE(sim.send("text BattleSystem.BattleStateText\n"));
    const nlohmann::json first = nlohmann::json::parse(sim.answer(), nullptr, false);
    ASSERT_TRUE(first.is_object() && first.contains("text")) << "round " << round << ": the game did not start";
    // Started: the frame a kill cut short is landed and the temporary files are gone.
    EXPECT_FALSE(fs::exists(dir.path() / FileSaveStore::kJournalFolder / FileSaveStore::kJournalFile)) << round;
    EXPECT_TRUE(fs::is_empty(dir.path() / FileSaveStore::kTempFolder)) << round;
    // The automations are stored: switch on only those that are off.
    std::string play;
    for (auto [key, toggle] : {std::pair{"IsAutoCombating", "AutoCombat"}, std::pair{"IsAutoRecurrent", "AutoRecurrent"}})
      if (!save.contains(key) || save.at(key) != "true") play += std::string("click BattleSystem.") + toggle + "\n";
    play += "click BattleSystem.Battle\n";
    for (int i = 0; i < 200; ++i) play += "wait 60\n";
    EXPECT_TRUE(sim.send(play));
    ::usleep(static_cast<useconds_t>(lifeMs(random)) * 1000);
    sim.kill();

    save = leftBehind(dir.path(), journals);
    for (const auto& [key, text] : save) EXPECT_TRUE(isWholeValue(text)) << "round " << round << ": " << key << " = " << text;
  }
  // The play went on from round to round: lives were lived and reincarnated.
  ASSERT_TRUE(save.contains("soulRank"));
  EXPECT_GT(*SaveStore::parseDouble(save.at("soulRank")), 1);
  EXPECT_EQ(save.at("IsAutoCombating"), "true");
  RecordProperty("killed_with_a_journal_on_disk", journals);
}

}  // namespace
}  // namespace lunhui
