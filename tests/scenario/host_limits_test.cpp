// The real `lunhui sim` on a machine that limits it: a save folder it cannot write, a limit on
// the size of its files, a script that is no file or has no end. The game plays on (or is
// refused with the reason), and nothing is lost once the limit is gone.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/file_io.h"
#include "support/sim_process.h"
#include "support/temp_dir.h"

namespace lunhui {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json parsed(const std::string& line) { return json::parse(line, nullptr, false); }

// The top bar's save notice as the game shows it: {"text":..,"visible":..}.
json saveNotice(SimProcess& sim) {
  EXPECT_TRUE(sim.send("text Screen.SaveNotice\n"));
  return parsed(sim.answer());
}

// The keys the running game holds, written or not.
std::map<std::string, std::string> heldKeys(SimProcess& sim) {
  EXPECT_TRUE(sim.send("state\n"));
  const json answer = parsed(sim.answer());
  if (!answer.is_object() || !answer.contains("keys")) return {};
  return answer.at("keys").get<std::map<std::string, std::string>>();
}

// The key files of the folder, read past the store (which would make its hidden folders as the
// test's user).
std::map<std::string, std::string> onDisk(const fs::path& folder) {
  std::map<std::string, std::string> save;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file()) save[entry.path().filename().string()] = readWholeFile(entry.path()).value_or("");
  return save;
}

std::string play(int seconds) {
  return "click BattleSystem.AutoCombat\nclick BattleSystem.Battle\nwait " + std::to_string(seconds) + "\n";
}

bool exitedWith(int status, int code) { return WIFEXITED(status) && WEXITSTATUS(status) == code; }

// A folder that cannot be written from the start plays as one that becomes read-only during
// play: saves held in memory, 存档失败… on the top bar, and all of it saved once it can be written.
TEST(HostLimits, AFolderThatCannotBeWrittenFromTheStartPlaysAndIsSavedOnceItCanBe) {
  TempDir dir;
  const fs::path folder = dir.path() / "saves";
  fs::create_directory(folder);
  const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                        fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
  // The other user may not reach the build's folder (a clone under root's home): it runs a copy.
  const fs::path binary = dir.path() / "lunhui";
  fs::copy_file(LUNHUI_BIN, binary);
  fs::permissions(binary, readOnly);
  fs::permissions(dir.path(), readOnly | fs::perms::owner_write);
  fs::permissions(folder, readOnly);
  SimProcess sim(binary.c_str(), {"sim", "--data-dir", folder.string(), "--seed", "7"}, {.asOtherUser = true});
  ASSERT_TRUE(sim.send(play(30)));
  ASSERT_EQ(sim.answer(), R"({"ok":true})") << "the game did not start";
  sim.answer();
  sim.answer();
  const json failing = saveNotice(sim);
  EXPECT_EQ(failing.value("visible", false), true) << failing;
  EXPECT_TRUE(failing.value("text", "").starts_with("存档失败：存档文件夹不可写")) << failing;
  EXPECT_TRUE(onDisk(folder).empty());

  fs::permissions(folder, fs::perms::all);  // writable by the game's user now
  ASSERT_TRUE(sim.send("wait 2\n"));
  sim.answer();
  const json saved = saveNotice(sim);
  EXPECT_EQ(saved.value("visible", true), false) << saved;
  const std::map<std::string, std::string> held = heldKeys(sim);
  ASSERT_TRUE(held.contains("battleCount"));
  EXPECT_NE(held.at("battleCount"), "0");
  ASSERT_TRUE(sim.send("quit\n"));
  EXPECT_TRUE(exitedWith(sim.wait(), 0));
  const std::map<std::string, std::string> landed = onDisk(folder);
  for (const auto& [key, text] : held) EXPECT_EQ(landed.contains(key) ? landed.at(key) : "(missing)", text) << key;
}

// A limit on the size of the files (ulimit -f) makes a write fail with EFBIG; the system's
// signal for it would end the game. The game plays on, says so, and saves once it is lifted.
TEST(HostLimits, AFileSizeLimitIsAFailedWriteShownOnTheTopBarAndSavedOnceLifted) {
  TempDir dir;
  SimProcess sim(LUNHUI_BIN, {"sim", "--data-dir", dir.path().string(), "--seed", "7"}, {.fileSizeLimit = 64});
  ASSERT_TRUE(sim.send(play(30)));
  ASSERT_EQ(sim.answer(), R"({"ok":true})") << "the game did not start";
  sim.answer();
  ASSERT_EQ(sim.answer(), R"({"ok":true})") << "the game ended while it played";
  const json failing = saveNotice(sim);
  EXPECT_EQ(failing.value("visible", false), true) << failing;
  EXPECT_TRUE(failing.value("text", "").starts_with("存档失败：文件超出了系统允许的大小")) << failing;

  rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
  ASSERT_EQ(::prlimit(sim.pid(), RLIMIT_FSIZE, &unlimited, nullptr), 0);
  ASSERT_TRUE(sim.send("wait 2\n"));
  sim.answer();
  EXPECT_EQ(saveNotice(sim).value("visible", true), false);
  const std::map<std::string, std::string> held = heldKeys(sim);
  ASSERT_TRUE(sim.send("quit\n"));
  EXPECT_TRUE(exitedWith(sim.wait(), 0));
  const std::map<std::string, std::string> landed = onDisk(dir.path());
  ASSERT_FALSE(held.empty());
  for (const auto& [key, text] : held) EXPECT_EQ(landed.contains(key) ? landed.at(key) : "(missing)", text) << key;
}

// Only a regular file is a script, and no line is longer than the limit the refusal names: a
// folder would read as an empty script, a device or an endless line would fill the memory.
TEST(HostLimits, AScriptThatIsNoFileOrHasAnEndlessLineIsRefusedWithTheReason) {
  TempDir dir;
  const fs::path longLine = dir.path() / "long-line.txt";
  {
    std::ofstream out(longLine, std::ios::binary);
    out << "wait 1\n" << std::string(4 * 1024 * 1024 + 1, 'x') << "\nwait 1\n";
  }
  struct Case {
    std::vector<std::string> arguments;
    fs::path input;
    std::string said;
  };
  for (const Case& c : {Case{{"sim", dir.path().string()}, {}, "is not a regular file"},
                        Case{{"sim", "/dev/zero"}, {}, "is not a regular file"},
                        Case{{"sim"}, "/dev/zero", "line 1 is longer than 4194304 bytes"},
                        Case{{"sim", longLine.string()}, {}, "line 2 is longer than 4194304 bytes"}}) {
    const fs::path errors = dir.path() / "errors.txt";
    SimProcess sim(LUNHUI_BIN, c.arguments, {.input = c.input, .errors = errors});
    EXPECT_TRUE(exitedWith(sim.wait(), 2)) << c.arguments.back();
    const std::string said = readWholeFile(errors).value_or("");
    EXPECT_NE(said.find("lunhui sim: "), std::string::npos) << said;
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
  }
}

// The limit leaves room for the clipboard form of the longest save text (three bytes a
// character of 1 MiB of plain text).
TEST(HostLimits, AScriptLineAsLongAsTheLongestClipboardTextIsTaken) {
  TempDir dir;
  const fs::path script = dir.path() / "script.txt";
  { std::ofstream(script, std::ios::binary) << "clipboard " << std::string(3 * 1024 * 1024, 'x') << "\nquit\n"; }
  SimProcess sim(LUNHUI_BIN, {"sim", script.string()});
  EXPECT_EQ(sim.answer(), R"({"ok":true})");
  EXPECT_TRUE(exitedWith(sim.wait(), 0));
}

}  // namespace
}  // namespace lunhui
