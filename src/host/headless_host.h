#pragma once
// The headless host: the very same game on a virtual clock, driven by text commands, as fast as
// the CPU allows. `lunhui sim` reads the commands from a file or standard input; the scenario
// tests call execute() directly.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/game_data.h"
#include "host/options.h"
#include "platform/data_folder_lock.h"
#include "platform/platform.h"
#include "platform/simulated_ad_service.h"
#include "shell/game.h"

namespace lunhui {

// What a person sees of one widget: the text on it, whether it is on screen, whether it takes a
// tap. The `text` command answers with it; the automated player reads the screen through it.
struct WidgetLook {
  std::string text;
  bool visible = false;
  bool interactable = false;
  std::optional<Colour> colour;  // of a label or an image
};

class HeadlessHost {
 public:
  explicit HeadlessHost(const SimOptions& options);
  ~HeadlessHost();
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;

  // Runs one command line and returns its JSON answer, or nothing for a blank or comment line.
  std::optional<std::string> execute(std::string_view line);
  // The script said quit, or the game quit (the quit panel, a confirmed offline period).
  bool quitRequested() const { return quit_ || app_->quitRequested(); }

  // The `text` and `click` commands for an in-process player; both throw std::invalid_argument
  // for an unknown id. tap() answers whether the button took the click (shown and interactable).
  WidgetLook look(const std::string& id);
  bool tap(const std::string& id);
  // The ids of the widgets directly inside `parentId`, in drawing order (the rows of a list).
  std::vector<std::string> childrenOf(const std::string& parentId);

  Game& game() { return *game_; }
  FrameLoop& loop() { return loop_; }
  Random& random() { return random_; }
  SaveStore& store() { return *store_; }
  HeadlessApp& app() { return *app_; }
  SimulatedAdService& adService() { return *ads_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }
  // Advances the virtual clock by `seconds` in frames of the configured length.
  void wait(double seconds);
  // Closes the app (whether or not it quit by itself) and starts it again on the same save, as a
  // player who comes back opens it: the main screen is built anew and its start settles the time
  // away. The frame loop's clocks go on; the device's clock stays as it was pinned.
  void restartApp();

  // The list of commands for `sim --help` ("Commands: click ID | down ID | ...", two lines).
  static std::string commandsHelp();

 private:
  struct Command;
  static const std::vector<Command>& commands();
  void startApp(std::optional<DateTime> clock);
  std::string run(const std::string& command, const std::string& argument);
  std::string runClick(const std::string& argument);
  std::string runDown(const std::string& argument);
  std::string runUp(const std::string& argument);
  std::string runHold(const std::string& argument);
  std::string runWait(const std::string& argument);
  std::string runKey(const std::string& argument);
  std::string runClipboard(const std::string& argument);
  std::string calculate(const std::string& argument);
  std::string runText(const std::string& argument);
  std::string runDump(const std::string& argument);
  std::string runState(const std::string& argument);
  std::string runClock(const std::string& argument);
  std::string runVideo(const std::string& argument);
  std::string runQuit(const std::string& argument);
  Widget& widget(const std::string& id);
  Button& button(const std::string& id);

  SimOptions options_;
  std::filesystem::path dataDir_;
  bool ownsDataDir_ = false;
  // Held for the host's life, before anything writes in the folder.
  std::optional<DataFolderLock> lock_;
  GameData data_;
  FrameLoop loop_;
  Random random_;
  std::unique_ptr<SaveStore> store_;
  std::unique_ptr<HeadlessApp> app_;
  std::unique_ptr<Files> files_;
  MemoryClipboard clipboard_;
  std::unique_ptr<SimulatedAdService> ads_;
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<Game> game_;
  bool quit_ = false;
  bool quitNotified_ = false;
};

}  // namespace lunhui
