/*
 * Plays the game by alternating a look at the screen, in which rules act, with a wait on the host
 * of at most poll_ seconds. TouchScreen turns shown text into numbers for the rules, and PaceLog
 * keeps the first time each milestone was reached.
 */
#include "autoplay/autoplay.h"

#include <algorithm>

#include "autoplay/shown_number.h"

namespace lunhui {

double TouchScreen::number(const std::string& id, double fallback) {
  return readShownNumber(text(id)).value_or(fallback);
}

double TouchScreen::numberAfter(const std::string& id, const std::string& prefix, double fallback) {
  return lunhui::numberAfter(text(id), prefix).value_or(fallback);
}

void TouchScreen::open(const std::string& bottomTab, const std::string& subTab) {
  tap(bottomTab);
  if (!subTab.empty()) tap(subTab);
}

bool PaceLog::reach(const std::string& name, double at) {
  if (reached(name)) return false;
  milestones_.push_back({name, at, at + away_, session_});
  return true;
}

bool PaceLog::reached(const std::string& name) const { return timeOf(name).has_value(); }

std::optional<double> PaceLog::timeOf(const std::string& name) const {
  auto it = std::find_if(milestones_.begin(), milestones_.end(), [&](const Milestone& m) { return m.name == name; });
  if (it == milestones_.end()) return std::nullopt;
  return it->at;
}

AutoPlayer::AutoPlayer(HeadlessHost& host, double poll) : host_(host), screen_(host), poll_(poll) {}

void AutoPlayer::enterSession(int session, double awaySeconds) {
  session_ = session;
  pace_.enterSession(session, awaySeconds);
  soulRanks_.enterSession(session, awaySeconds);
}

void AutoPlayer::look() {
  // Rules run in order and the first that returns true ends the look, so earlier rules take
  // precedence.
  for (auto& rule : rules_)
    if (rule->act(*this)) break;
}

void AutoPlayer::play(double seconds, const std::function<void()>& onLook) {
  const double end = now() + seconds;
  // The half poll keeps rounding from adding a look: with poll 1 and 10 seconds, a clock at 9.999
  // ends the loop. A remainder of up to half a poll stays unplayed.
  while (now() + poll_ / 2 < end) {
    look();
    if (onLook) onLook();
    host_.wait(std::min(poll_, end - now()));
  }
}

bool AutoPlayer::playUntil(double seconds, const std::function<bool()>& done) {
  const double end = now() + seconds;
  while (now() + poll_ / 2 < end) {
    look();
    if (done()) return true;
    host_.wait(std::min(poll_, end - now()));
  }
  // The last wait may have met the condition, and nothing has checked it since.
  return done();
}

}  // namespace lunhui
