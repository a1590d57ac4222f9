#include "host/headless_host.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <random>
#include <stdexcept>

#include "platform/log.h"

namespace lunhui {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct CommandError {
  std::string message;
};

fs::path freshTemporaryFolder() {
  std::random_device seed;
  for (;;) {
    fs::path candidate = fs::temp_directory_path() / ("lunhui-sim-" + std::to_string(seed()));
    if (fs::create_directory(candidate)) return candidate;
  }
}

double parseSeconds(const std::string& text) {
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0)
    throw CommandError{"bad number of seconds: \"" + text + "\""};
  return value;
}

std::string ok() { return R"({"ok":true})"; }

// What a person reads on a widget: a label's text, a button's caption or its caption label.
std::string shownText(const Widget& w, const WidgetTree& tree) {
  if (auto* label = dynamic_cast<const Label*>(&w)) return label->text();
  if (auto* button = dynamic_cast<const Button*>(&w)) {
    if (!button->caption().empty()) return button->caption();
    for (const auto& other : tree.all())
      if (other->parent() == &w)
        if (auto* label = dynamic_cast<const Label*>(other.get())) return label->text();
  }
  return "";
}

}  // namespace

HeadlessHost::HeadlessHost(const SimOptions& options)
    : options_(options),
      data_(options.dataFile.empty() ? GameData::builtIn() : GameData::fromFile(options.dataFile)) {
  if (options.dataDir.empty()) {
    dataDir_ = freshTemporaryFolder();
    ownsDataDir_ = true;
  } else {
    dataDir_ = options.dataDir;
  }
  if (options.seed) random_.seed(*options.seed);
  if (options.memorySaves) {
    store_ = std::make_unique<MemorySaveStore>();
  } else {
    store_ = std::make_unique<FileSaveStore>(dataDir_);
  }
  app_ = std::make_unique<HeadlessApp>(dataDir_);
  files_ = std::make_unique<Files>(dataDir_);
  platform_ = std::make_unique<Platform>(Platform{loop_, *store_, *app_, *files_, clipboard_, random_});
  game_ = std::make_unique<Game>(*platform_, data_);
  if (options.screen == "start") {
    game_->openStartScreen();
  } else {
    game_->openMainScreen();
  }
}

HeadlessHost::~HeadlessHost() {
  game_.reset();
  if (ownsDataDir_) {
    std::error_code ignored;
    fs::remove_all(dataDir_, ignored);
  }
}

void HeadlessHost::wait(double seconds) { loop_.advance(seconds, options_.frame); }

Widget& HeadlessHost::widget(const std::string& id) {
  if (id.empty()) throw CommandError{"missing widget id"};
  Widget* w = game_->current().widgets().find(id);
  if (w == nullptr) throw CommandError{"unknown widget id: " + id};
  return *w;
}

Button& HeadlessHost::button(const std::string& id) {
  auto* b = dynamic_cast<Button*>(&widget(id));
  if (b == nullptr) throw CommandError{id + " is not a button"};
  return *b;
}

WidgetLook HeadlessHost::look(const std::string& id) {
  try {
    Widget& w = widget(id);
    auto* b = dynamic_cast<Button*>(&w);
    std::optional<Colour> colour;
    if (auto* label = dynamic_cast<const Label*>(&w)) colour = label->colour();
    if (auto* image = dynamic_cast<const Image*>(&w)) colour = image->colour();
    return {shownText(w, game_->current().widgets()), w.shownInTree(), b != nullptr && b->interactable(), colour};
  } catch (const CommandError& e) {
    throw std::invalid_argument(e.message);
  }
}

bool HeadlessHost::tap(const std::string& id) {
  try {
    Button& b = button(id);
    // A tap: the pointer goes down and up on the button, then the button is clicked.
    if (b.pointerDown()) b.pointerUp();
    return b.click();
  } catch (const CommandError& e) {
    throw std::invalid_argument(e.message);
  }
}

std::vector<std::string> HeadlessHost::childrenOf(const std::string& parentId) {
  const WidgetTree& tree = game_->current().widgets();
  const Widget* parent = tree.find(parentId);
  if (parent == nullptr) throw std::invalid_argument("unknown widget id: " + parentId);
  std::vector<std::string> ids;
  for (const auto& w : tree.all())
    if (w->parent() == parent) ids.push_back(w->id());
  return ids;
}

std::optional<std::string> HeadlessHost::execute(std::string_view line) {
  std::string text(line);
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ')) text.pop_back();
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos || text[first] == '#') return std::nullopt;
  text = text.substr(first);
  const auto space = text.find(' ');
  const std::string command = text.substr(0, space);
  std::string argument = space == std::string::npos ? "" : text.substr(space + 1);
  try {
    return run(command, argument);
  } catch (const CommandError& e) {
    return json{{"error", e.message}}.dump();
  } catch (const std::exception& e) {
    return json{{"error", command + " failed: " + e.what()}}.dump();
  }
}

std::string HeadlessHost::run(const std::string& command, const std::string& argument) {
  if (command == "click") {
    button(argument);  // an unknown id or a widget that is no button is an error of the command
    tap(argument);
    return ok();
  }
  if (command == "down") {
    button(argument).pointerDown();
    return ok();
  }
  if (command == "up") {
    button(argument).pointerUp();
    return ok();
  }
  if (command == "hold") {
    const auto space = argument.rfind(' ');
    if (space == std::string::npos) throw CommandError{"usage: hold ID SECONDS"};
    const double seconds = parseSeconds(argument.substr(space + 1));
    Button& b = button(argument.substr(0, space));
    b.pointerDown();
    wait(seconds);
    b.pointerUp();
    return ok();
  }
  if (command == "wait") {
    wait(parseSeconds(argument));
    return ok();
  }
  if (command == "key") {
    if (argument != "Escape") throw CommandError{"unknown key: " + argument + " (only Escape is a key of the game)"};
    app_->onBackKey().invoke();
    return ok();
  }
  if (command == "clipboard") {
    clipboard_.setText(argument);
    return ok();
  }
  if (command == "text") {
    widget(argument);
    const WidgetLook seen = look(argument);
    return json{{"id", argument}, {"text", seen.text}, {"visible", seen.visible}, {"interactable", seen.interactable}}
        .dump();
  }
  if (command == "dump") {
    json widgets = json::object();
    for (const auto& w : game_->current().widgets().all()) widgets[w->id()] = w->describe(false);
    return json{{"widgets", widgets}}.dump();
  }
  if (command == "state") {
    json keys = json::object();
    for (const auto& [key, value] : store_->snapshot()) keys[key] = value;
    return json{{"keys", keys}}.dump();
  }
  if (command == "quit") {
    quit_ = true;
    return ok();
  }
  throw CommandError{"unknown command: " + command +
                     " (commands: click, down, up, hold, wait, key, clipboard, text, dump, state, quit)"};
}

int runSim(const SimOptions& options) {
  log::setQuiet(true);  // stdout carries the JSON lines; the debug log would only get in the way
  std::ifstream file;
  if (!options.script.empty()) {
    file.open(options.script);
    if (!file) {
      std::fprintf(stderr, "lunhui sim: cannot read the script %s\n", options.script.c_str());
      return 2;
    }
  }
  std::istream& in = options.script.empty() ? std::cin : file;
  HeadlessHost host(options);
  std::string line;
  while (!host.quitRequested() && std::getline(in, line)) {
    if (auto answer = host.execute(line)) std::cout << *answer << '\n' << std::flush;
  }
  return 0;
}

}  // namespace lunhui
