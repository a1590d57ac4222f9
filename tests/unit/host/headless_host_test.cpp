/*
 * Runs the headless host through its command lines and checks the JSON it answers with. The cases
 * centre on bad input: a refused command has to give an error object and leave the host able to
 * take the next one. Where files matter, a temporary folder serves as the data folder.
 */
#include "host/headless_host.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace lunhui {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// For commands that answer: value() throws when the host returns nothing, and parse() throws when
// the line is not JSON.
json answer(HeadlessHost& host, std::string_view line) { return json::parse(host.execute(line).value()); }

TEST(HeadlessHost, ACommandThatIsNotUtf8GetsAnErrorLineAndTheRunGoesOn) {
  HeadlessHost host(SimOptions{});
  // Four kinds of bad UTF-8: bytes that never occur in it, a two-byte character cut short, an
  // encoded surrogate, and an overlong form of the slash.
  for (std::string_view bad : {"click \xff\xfe", "text BattleSystem.\xc3", "\xed\xa0\x80", "clipboard \xc0\xaf"}) {
    const json reply = answer(host, bad);
    ASSERT_TRUE(reply.contains("error")) << reply;
    EXPECT_EQ(reply["error"], "the command is not UTF-8 text");
  }
  EXPECT_EQ(answer(host, "text BattleSystem.Battle")["id"], "BattleSystem.Battle");
  EXPECT_EQ(answer(host, "clipboard 轮回"), json({{"ok", true}}));
}

TEST(HeadlessHost, TheHelpAndTheUnknownCommandErrorNameTheSameCommandsAndEachIsKnown) {
  const std::string help = HeadlessHost::commandsHelp();
  ASSERT_EQ(help.rfind("Commands: ", 0), 0u) << help;
  std::vector<std::string> names;
  std::istringstream entries(help.substr(std::string("Commands: ").size()));
  // Entries are divided by '|' and begin with the command's name, so a '|' inside an entry's
  // description would be taken for a new command.
  for (std::string entry; std::getline(entries, entry, '|');) {
    std::istringstream words(entry);
    std::string name;
    words >> name;
    names.push_back(name);
  }
  // Adding or removing a command means changing this count.
  ASSERT_EQ(names.size(), 14u);

  HeadlessHost host(SimOptions{});
  std::string listed;
  for (const std::string& name : names) listed += (listed.empty() ? "" : ", ") + name;
  EXPECT_EQ(answer(host, "fly")["error"], "unknown command: fly (commands: " + listed + ")");
  for (const std::string& name : names) {
    // The names are sent without arguments, so an error about a missing argument is fine; only
    // "unknown command" is not.
    const json reply = answer(host, name);
    const std::string error = reply.value("error", "");
    EXPECT_EQ(error.find("unknown command"), std::string::npos) << name;
  }
}

TEST(HeadlessHost, AnswersStayJsonWhatEverBytesTheSaveFolderHolds) {
  TempDir dir;
  SimOptions options;
  options.dataDir = dir.path().string();
  HeadlessHost host(options);
  // Written after the host was built, so "state" has to look at the folder when asked. Each of the
  // two invalid bytes turns into one replacement character.
  std::ofstream(dir.path() / "damaged") << "\xff\xfe value";
  const json keys = answer(host, "state")["keys"];
  EXPECT_EQ(keys["damaged"], "\xef\xbf\xbd\xef\xbf\xbd value");
}

TEST(HeadlessHost, AWaitTooLongForOneCommandIsRefusedWithItsLimit) {
  HeadlessHost host(SimOptions{});
  for (std::string_view line : {"wait 1e9", "hold BattleSystem.Battle 1e12"}) {
    const json reply = answer(host, line);
    ASSERT_TRUE(reply.contains("error")) << line;
    EXPECT_NE(reply["error"].get<std::string>().find("at most 10000000 frames"), std::string::npos) << reply;
  }
  EXPECT_EQ(answer(host, "wait 2"), json({{"ok", true}}));
}

TEST(HeadlessHost, TheFrameMustBeAPositiveFiniteNumber) {
  // NaN needs its own case because every ordered comparison with it is false, so a plain test for
  // "zero or less" would let it through.
  for (double frame : {std::nan(""), std::numeric_limits<double>::infinity(), 0.0, -0.01}) {
    SimOptions options;
    options.frame = frame;
    EXPECT_THROW(HeadlessHost{options}, std::invalid_argument) << frame;
  }
}

TEST(HeadlessHost, StateShowsNoLinkedFile) {
  TempDir dir;
  const fs::path outside = dir.path() / "outside";
  std::ofstream(outside) << "private text";
  SimOptions options;
  options.dataDir = (dir.path() / "data").string();
  HeadlessHost host(options);
  // The test does not create the "data" folder itself; the host has to have done so by now, or
  // create_symlink throws.
  fs::create_symlink(outside, dir.path() / "data" / "linked");
  EXPECT_FALSE(answer(host, "state")["keys"].contains("linked"));
}

}  // namespace
}  // namespace lunhui
