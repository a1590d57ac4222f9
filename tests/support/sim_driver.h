#pragma once
// Drives the headless host with its own command set, as `lunhui sim` would, and reads the
// answers back as JSON.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "host/headless_host.h"
#include "shell/main_screen.h"
#include "support/temp_dir.h"

namespace lunhui {

// The options of a headless game saving in the test's own folder, on the main screen or "start".
inline SimOptions in(const TempDir& dir, const std::string& screen = "main") {
  SimOptions options;
  options.dataDir = dir.path().string();
  options.screen = screen;
  return options;
}

class SimDriver {
 public:
  explicit SimDriver(SimOptions options) : host_(withSeed(std::move(options))) {}

  nlohmann::json run(const std::string& line) {
    auto answer = host_.execute(line);
    if (!answer) return nullptr;
    return nlohmann::json::parse(*answer);
  }
  // Runs an action command and fails the test unless it answered {"ok":true}.
  void act(const std::string& line) {
    const nlohmann::json answer = run(line);
    ASSERT_EQ(answer, nlohmann::json({{"ok", true}})) << line;
  }
  void click(const std::string& id) { act("click " + id); }
  void wait(double seconds) { act("wait " + std::to_string(seconds)); }
  std::string text(const std::string& id) { return run("text " + id).at("text").get<std::string>(); }
  bool visible(const std::string& id) { return run("text " + id).at("visible").get<bool>(); }
  bool interactable(const std::string& id) { return run("text " + id).at("interactable").get<bool>(); }
  nlohmann::json widget(const std::string& id) { return run("dump").at("widgets").at(id); }
  // A progress bar's current value, read straight from the widget (a dump per frame is slow).
  float barCurrent(const std::string& id) {
    auto* bar = host_.game().current().widgets().findAs<ProgressBar>(id);
    if (bar == nullptr) throw std::invalid_argument("no progress bar " + id);
    return bar->current();
  }
  nlohmann::json keys() { return run("state").at("keys"); }

  HeadlessHost& host() { return host_; }
  MainScreen& screen() { return *host_.game().mainScreen(); }

 private:
  static SimOptions withSeed(SimOptions options) {
    if (!options.seed) options.seed = 20261222;
    return options;
  }
  HeadlessHost host_;
};

}  // namespace lunhui
