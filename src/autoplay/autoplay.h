#pragma once
// The automated player: plays the headless host as a sensible person would, through the taps and
// the texts a person has (HeadlessHost::tap and look), and writes down when each milestone came.
//
// Its behaviour is a list of rules (autoplay_rules.h), asked in order at every look at the
// screen. A later layer of the game adds its rules to the list; nothing else changes.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/headless_host.h"

namespace lunhui {

// The screen as the automated player sees and touches it.
class TouchScreen {
 public:
  explicit TouchScreen(HeadlessHost& host) : host_(host) {}

  std::string text(const std::string& id) { return host_.look(id).text; }
  bool visible(const std::string& id) { return host_.look(id).visible; }
  bool interactable(const std::string& id) { return host_.look(id).interactable; }
  std::optional<Colour> colour(const std::string& id) { return host_.look(id).colour; }
  // The number a widget shows (readShownNumber), or `fallback` when it shows none.
  double number(const std::string& id, double fallback = 0);
  // The number after `prefix` in a widget's text.
  double numberAfter(const std::string& id, const std::string& prefix, double fallback = 0);
  bool tap(const std::string& id) { return host_.tap(id); }
  std::vector<std::string> children(const std::string& id) { return host_.childrenOf(id); }
  // Taps the bottom tab of a page (and the tab of a sub-page), as a person opens it.
  void open(const std::string& bottomTab, const std::string& subTab = "");
  // The game clock (a person's watch).
  double now() const { return host_.loop().gameTime(); }

 private:
  HeadlessHost& host_;
};

struct Milestone {
  std::string name;
  double at = 0;     // game seconds played
  double world = 0;  // seconds of the player's own time since the run began: played and away
  int session = 1;   // the session of play it came in (1 for a player who never leaves)
};

// What the automated player has seen come: each milestone once, with its game time.
class PaceLog {
 public:
  // Records `name` at `at` the first time it is reached; answers whether it was new.
  bool reach(const std::string& name, double at);
  bool reached(const std::string& name) const;
  std::optional<double> timeOf(const std::string& name) const;
  const std::vector<Milestone>& milestones() const { return milestones_; }
  // From now on a milestone comes in `session`, after `awaySeconds` away in all.
  void enterSession(int session, double awaySeconds) {
    session_ = session;
    away_ = awaySeconds;
  }

 private:
  std::vector<Milestone> milestones_;
  int session_ = 1;
  double away_ = 0;
};

class AutoPlayer;

// One habit of the player. act() looks at the screen and taps; it answers true to keep the turn
// (the rules after it wait for the next look), for a plan that spans several looks.
class AutoplayRule {
 public:
  virtual ~AutoplayRule() = default;
  virtual bool act(AutoPlayer& player) = 0;
};

class AutoPlayer {
 public:
  // Looks at the screen every `poll` game seconds.
  AutoPlayer(HeadlessHost& host, double poll);

  void add(std::unique_ptr<AutoplayRule> rule) { rules_.push_back(std::move(rule)); }
  // Plays `seconds` of game time; `onLook` runs after each look (for a progress line).
  void play(double seconds, const std::function<void()>& onLook = {});
  // Plays until `done` answers true or `seconds` have passed; answers whether it became true.
  bool playUntil(double seconds, const std::function<bool()>& done);

  TouchScreen& screen() { return screen_; }
  // The milestones: each new thing the game opens.
  PaceLog& pace() { return pace_; }
  const PaceLog& pace() const { return pace_; }
  // The soul rank's powers of ten, kept apart: a larger number is progress, not news.
  PaceLog& soulRanks() { return soulRanks_; }
  const PaceLog& soulRanks() const { return soulRanks_; }
  double now() const { return screen_.now(); }
  // A player who comes and goes plays in sessions; one who never leaves plays session 1 only.
  void enterSession(int session, double awaySeconds);
  int session() const { return session_; }

 private:
  void look();

  HeadlessHost& host_;
  TouchScreen screen_;
  PaceLog pace_;
  PaceLog soulRanks_;
  double poll_;
  int session_ = 1;
  std::vector<std::unique_ptr<AutoplayRule>> rules_;
};

}  // namespace lunhui
