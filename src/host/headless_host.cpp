#include "host/headless_host.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fmt/format.h>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <random>
#include <stdexcept>

#include "platform/log.h"
#include "transfer/rank_calculate.h"

namespace lunhui {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Frames of the virtual clock take microseconds: the save lands a few times a second of real
// time during a long wait, and after every command.
constexpr double kLandEverySeconds = 0.1;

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

// One command waits at most this many frames: about 46 hours of game time at the default frame,
// some minutes of the CPU's time. A longer wait is refused rather than hanging the run.
constexpr double kMaxWaitFrames = 1e7;

double parseSeconds(const std::string& text) {
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0)
    throw CommandError{"bad number of seconds: \"" + text + "\""};
  return value;
}

// Seconds of a wait or hold, refused when they would take more frames than one command may.
double parseWaitSeconds(const std::string& text, double frame) {
  const double seconds = parseSeconds(text);
  if (seconds / frame > kMaxWaitFrames)
    throw CommandError{fmt::format("{} seconds is too long for one command: at most {:.0f} frames ({:g} seconds at a "
                                   "frame of {:g} s); split the wait into several",
                                   text, kMaxWaitFrames, kMaxWaitFrames * frame, frame)};
  return seconds;
}

// Whether text is well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool isUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      length = 3;
      if (c == 0xE0) low = 0xA0;
      if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      length = 4;
      if (c == 0xF0) low = 0x90;
      if (c == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (i + length > text.size()) return false;
    if (byte(i + 1) < low || byte(i + 1) > high) return false;
    for (std::size_t k = 2; k < length; ++k)
      if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return false;
    i += length;
  }
  return true;
}

// One answer line. Texts from the save folder or the clipboard may hold any bytes; a byte that
// is not UTF-8 is shown as U+FFFD rather than ending the run.
std::string answerLine(const json& answer) { return answer.dump(-1, ' ', false, json::error_handler_t::replace); }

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

const SimOptions& checkedOptions(const SimOptions& options) {
  if (!(std::isfinite(options.frame) && options.frame > 0))
    throw std::invalid_argument(fmt::format("--frame must be a positive finite number of seconds, not {}", options.frame));
  return options;
}

}  // namespace

HeadlessHost::HeadlessHost(const SimOptions& options)
    : options_(checkedOptions(options)),
      data_(options.dataFile.empty() ? GameData::builtIn() : GameData::fromFile(options.dataFile)) {
  if (options.dataDir.empty()) {
    dataDir_ = freshTemporaryFolder();
    ownsDataDir_ = true;
  } else {
    dataDir_ = options.dataDir;
  }
  lock_.emplace(dataDir_);
  if (options.seed) random_.seed(*options.seed);
  if (options.memorySaves) {
    store_ = std::make_unique<MemorySaveStore>();
  } else {
    auto files = std::make_unique<FileSaveStore>(
        dataDir_, FileSaveStore::Options{.sync = options.syncSaves, .landEverySeconds = kLandEverySeconds});
    files->commitAtEndOfFrames(loop_);
    store_ = std::move(files);
  }
  std::optional<DateTime> clock;
  if (!options.clock.empty()) {
    clock = DateTime::fromText(options.clock);
    if (!clock) throw std::invalid_argument("bad --clock: " + options.clock + " (use 2026-12-23T08:00:00.000Z)");
  }
  files_ = std::make_unique<Files>(dataDir_);
  startApp(clock);
}

void HeadlessHost::startApp(std::optional<DateTime> clock) {
  app_ = std::make_unique<HeadlessApp>(dataDir_);
  if (clock) app_->setNow(*clock);
  // No page shows the simulated video here: it ends by itself after its length of virtual time.
  ads_ = std::make_unique<SimulatedAdService>(
      loop_, SimulatedAdService::Settings{.loadSeconds = data_.ads.loadSeconds, .videoSeconds = data_.ads.videoSeconds});
  platform_ = std::make_unique<Platform>(Platform{loop_, *store_, *app_, *files_, clipboard_, random_, ads_.get()});
  game_ = std::make_unique<Game>(*platform_, data_);
  if (options_.screen == "start") {
    game_->openStartScreen();
  } else {
    game_->openMainScreen();
  }
}

void HeadlessHost::restartApp() {
  const std::optional<DateTime> clock = app_->pinnedNow();
  game_.reset();  // every controller ends, as when the app is closed
  platform_.reset();
  ads_.reset();
  store_->commit();
  quit_ = false;
  quitNotified_ = false;
  startApp(clock);
}

HeadlessHost::~HeadlessHost() {
  game_.reset();
  ads_.reset();
  store_.reset();  // lands what is left before the folder may go
  if (ownsDataDir_) {
    std::error_code ignored;
    fs::remove_all(dataDir_, ignored);
  }
}

// A game that has quit runs no further frame.
void HeadlessHost::wait(double seconds) {
  const Ticks length = toTicks(options_.frame);
  if (length <= Ticks{0}) return;
  const Ticks end = loop_.realTicks() + toTicks(seconds);
  while (loop_.realTicks() + length / 2 < end && !app_->quitRequested()) loop_.tick(options_.frame);
}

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
  if (!isUtf8(text)) return answerLine(json{{"error", "the command is not UTF-8 text"}});
  const auto space = text.find(' ');
  const std::string command = text.substr(0, space);
  std::string argument = space == std::string::npos ? "" : text.substr(space + 1);
  std::string answer;
  try {
    answer = run(command, argument);
  } catch (const CommandError& e) {
    answer = answerLine(json{{"error", e.message}});
  } catch (const std::exception& e) {
    answer = answerLine(json{{"error", command + " failed: " + e.what()}});
  }
  // A quit, the game's own or the script's, runs the quit notifications once, as the web host does.
  if (quitRequested() && !quitNotified_) {
    quitNotified_ = true;
    app_->onQuit().invoke();
  }
  store_->commit();  // what a command did is saved before its answer
  return answer;
}

// The commands of the headless host: the dispatch, the unknown-command error and the command
// list of `sim --help` all come from this one table.
struct HeadlessHost::Command {
  std::string_view name;
  std::string_view argument;  // the argument's form in the help ("" for none)
  std::string (HeadlessHost::*handler)(const std::string& argument);
};

const std::vector<HeadlessHost::Command>& HeadlessHost::commands() {
  static const std::vector<Command> table = {
      {"click", "ID", &HeadlessHost::runClick},
      {"down", "ID", &HeadlessHost::runDown},
      {"up", "ID", &HeadlessHost::runUp},
      {"hold", "ID SECONDS", &HeadlessHost::runHold},
      {"wait", "SECONDS", &HeadlessHost::runWait},
      {"key", "Escape", &HeadlessHost::runKey},
      {"clipboard", "[TEXT]", &HeadlessHost::runClipboard},
      {"calc", "ACTION [INPUT]", &HeadlessHost::calculate},
      {"text", "ID", &HeadlessHost::runText},
      {"dump", "", &HeadlessHost::runDump},
      {"state", "", &HeadlessHost::runState},
      {"clock", "[ISO-TIME]", &HeadlessHost::runClock},
      {"video", "[close]", &HeadlessHost::runVideo},
      {"quit", "", &HeadlessHost::runQuit},
  };
  return table;
}

std::string HeadlessHost::commandsHelp() {
  // Two lines of equal count, the second aligned under the first's list.
  const auto& table = commands();
  const std::size_t firstLine = (table.size() + 1) / 2;
  std::string help = "Commands: ";
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (i == firstLine) help += " |\n          ";
    else if (i > 0) help += " | ";
    help += table[i].name;
    if (!table[i].argument.empty()) help += " " + std::string(table[i].argument);
  }
  return help;
}

std::string HeadlessHost::run(const std::string& command, const std::string& argument) {
  for (const Command& c : commands())
    if (c.name == command) return (this->*c.handler)(argument);
  std::string names;
  for (const Command& c : commands()) names += (names.empty() ? "" : ", ") + std::string(c.name);
  throw CommandError{"unknown command: " + command + " (commands: " + names + ")"};
}

std::string HeadlessHost::runClick(const std::string& argument) {
  button(argument);  // an unknown id or a widget that is no button is an error of the command
  tap(argument);
  return ok();
}

std::string HeadlessHost::runDown(const std::string& argument) {
  button(argument).pointerDown();
  return ok();
}

std::string HeadlessHost::runUp(const std::string& argument) {
  button(argument).pointerUp();
  return ok();
}

std::string HeadlessHost::runHold(const std::string& argument) {
  const auto space = argument.rfind(' ');
  if (space == std::string::npos) throw CommandError{"usage: hold ID SECONDS"};
  const double seconds = parseWaitSeconds(argument.substr(space + 1), options_.frame);
  Button& b = button(argument.substr(0, space));
  b.pointerDown();
  wait(seconds);
  b.pointerUp();
  return ok();
}

std::string HeadlessHost::runWait(const std::string& argument) {
  wait(parseWaitSeconds(argument, options_.frame));
  return ok();
}

std::string HeadlessHost::runKey(const std::string& argument) {
  if (argument != "Escape") throw CommandError{"unknown key: " + argument + " (only Escape is a key of the game)"};
  app_->onBackKey().invoke();
  return ok();
}

std::string HeadlessHost::runClipboard(const std::string& argument) {
  // Without a text it prints the clipboard, so that a script can carry a save text elsewhere.
  if (argument.empty()) return json{{"clipboard", clipboard_.read().text}}.dump();
  clipboard_.setText(argument);
  return ok();
}

std::string HeadlessHost::runText(const std::string& argument) {
  widget(argument);
  const WidgetLook seen = look(argument);
  return answerLine(
      json{{"id", argument}, {"text", seen.text}, {"visible", seen.visible}, {"interactable", seen.interactable}});
}

std::string HeadlessHost::runDump(const std::string&) {
  json widgets = json::object();
  for (const auto& w : game_->current().widgets().all()) widgets[w->id()] = w->describe(false);
  return answerLine(json{{"widgets", widgets}});
}

std::string HeadlessHost::runState(const std::string&) {
  json keys = json::object();
  for (const auto& [key, value] : store_->snapshot()) keys[key] = value;
  return answerLine(json{{"keys", keys}});
}

std::string HeadlessHost::runClock(const std::string& argument) {
  // Sets the device's local clock (ISO 8601, e.g. 2026-12-23T08:00:00.000Z); without an argument
  // prints it.
  if (argument.empty()) return json{{"clock", app_->now().toText()}}.dump();
  const std::optional<DateTime> when = DateTime::fromText(argument);
  if (!when) throw CommandError{"bad date-time: \"" + argument + "\" (use 2026-12-23T08:00:00.000Z)"};
  app_->setNow(*when);
  return ok();
}

std::string HeadlessHost::runVideo(const std::string& argument) {
  // Prints the simulated video's state; "video close" closes a playing video early.
  if (argument == "close") {
    ads_->close();
    return ok();
  }
  if (!argument.empty()) throw CommandError{"usage: video [close]"};
  return json{{"video", {{"ready", ads_->isReady(data_.ads.placementId)},
                         {"playing", ads_->playing()},
                         {"secondsLeft", ads_->secondsLeft()}}}}
      .dump();
}

std::string HeadlessHost::runQuit(const std::string&) {
  quit_ = true;
  return ok();
}

// `calc ACTION [INPUT]`: one developer calculator; INPUT sets the action's input field first.
// Prints the lines it logged.
std::string HeadlessHost::calculate(const std::string& argument) {
  const auto space = argument.find(' ');
  const std::string name = argument.substr(0, space);
  const std::string input = space == std::string::npos ? "" : argument.substr(space + 1);
  const auto& names = RankCalculate::actionNames();
  if (std::find(names.begin(), names.end(), name) == names.end()) {
    std::string known;
    for (std::string_view n : names) known += (known.empty() ? "" : ", ") + std::string(n);
    throw CommandError{"unknown calculator: " + name + " (calculators: " + known + ")"};
  }
  RankCalculate calc(*platform_);
  if (!input.empty()) {
    double value = 0;
    auto [end, ec] = std::from_chars(input.data(), input.data() + input.size(), value);
    if (ec != std::errc() || end != input.data() + input.size())
      throw CommandError{"bad input of " + name + ": \"" + input + "\""};
    calc.当前挑战等级 = static_cast<float>(value);
    calc.double1 = value;
    calc.double2 = value;
    if (name == "ShowEnumName") {
      if (value != 0 && value != 1) throw CommandError{"ShowEnumName takes 0 (VoidBOSS03) or 1 (VoidBOSS04)"};
      calc.bOSSType = static_cast<RankCalculate::BOSSType>(static_cast<int>(value));
    }
  }
  json lines = json::array();
  {
    log::LogCapture capture;
    calc.run(name);
    for (const auto& line : capture.lines()) lines.push_back(line.text);
  }
  // The save clear ends the game screen at the end of the frame; the answer comes after it.
  if (name == "清楚存档") wait(options_.frame);
  return json{{"log", lines}}.dump();
}

namespace {

// The longest command line: a clipboard command carrying the clipboard form of the longest save
// text (1 MiB of plain text, three bytes a character once scrambled) fits with room to spare.
constexpr std::size_t kMaxCommandLineBytes = 4 * 1024 * 1024;

enum class LineRead { Line, End, TooLong };

// The next line without its LF, read no further than the limit, so that an endless source
// (/dev/zero) is refused rather than filling the memory.
LineRead readCommandLine(std::istream& in, std::string& line) {
  line.clear();
  std::streambuf& source = *in.rdbuf();
  for (;;) {
    const int c = source.sbumpc();
    if (c == std::char_traits<char>::eof()) return line.empty() ? LineRead::End : LineRead::Line;
    if (c == '\n') return LineRead::Line;
    if (line.size() == kMaxCommandLineBytes) return LineRead::TooLong;
    line.push_back(static_cast<char>(c));
  }
}

// Why the script cannot be read as one, or nothing. A folder reads as an empty script and a
// device or a pipe may never end: only a regular file is a script.
std::optional<std::string> scriptRefusal(const std::string& script) {
  std::error_code ec;
  const fs::file_status status = fs::status(script, ec);
  if (ec) return "cannot read the script " + script + ": " + ec.message();
  if (!fs::is_regular_file(status))
    return "the script " + script + " is not a regular file (give the commands on standard input instead)";
  return std::nullopt;
}

}  // namespace

int runSim(const SimOptions& options) {
  log::setQuiet(true);  // stdout carries the JSON lines; the debug log would only get in the way
  std::ifstream file;
  if (!options.script.empty()) {
    if (std::optional<std::string> refusal = scriptRefusal(options.script)) {
      std::fprintf(stderr, "lunhui sim: %s\n", refusal->c_str());
      return 2;
    }
    file.open(options.script, std::ios::binary);
    if (!file) {
      std::fprintf(stderr, "lunhui sim: cannot read the script %s\n", options.script.c_str());
      return 2;
    }
  }
  std::istream& in = options.script.empty() ? std::cin : file;
  HeadlessHost host(options);
  std::string line;
  for (std::size_t number = 1; !host.quitRequested(); ++number) {
    const LineRead read = readCommandLine(in, line);
    if (read == LineRead::End) break;
    if (read == LineRead::TooLong) {
      std::fprintf(stderr, "lunhui sim: line %zu is longer than %zu bytes, the most one command may hold\n", number,
                   kMaxCommandLineBytes);
      return 2;
    }
    if (auto answer = host.execute(line)) std::cout << *answer << '\n' << std::flush;
  }
  return 0;
}

}  // namespace lunhui
