#pragma once
// A player who checks in: sessions of play with time away in between. Before each absence the
// player leaves as a person would (离线挂机 with its measurement and confirmation when a battle
// gives a rate, otherwise simply closing the app); the device's clock moves on by the time away,
// and the next start settles it by the game's own rules.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "autoplay/autoplay.h"
#include "host/headless_host.h"
#include "platform/date_time.h"

namespace lunhui {

// "30m", "4h", "1h30m", "90s", "2d" in seconds; nothing for a text that is no such length.
std::optional<double> parseDuration(std::string_view text);
// "30m" or "1h30m" back from seconds (whole minutes; seconds where there are some).
std::string durationText(double seconds);

struct PlaySchedule {
  double playSeconds = 0;  // one session of play
  double awaySeconds = 0;  // the time away after it
  // "PLAY/AWAY", e.g. "30m/4h"; nothing when either part is no positive length.
  static std::optional<PlaySchedule> parse(std::string_view text);
  std::string text() const { return durationText(playSeconds) + "/" + durationText(awaySeconds); }
};

// What the sessions did, and what the starts after an absence settled.
struct SessionTotals {
  int sessions = 0;
  double playedSeconds = 0;
  double awaySeconds = 0;
  double sessionBattles = 0;  // battles fought while the player was there
  int offlineLeaves = 0;      // absences begun with a confirmed 离线挂机
  int settlements = 0;        // starts that showed an offline reward
  double offlineBattles = 0;  // the battles those settlements counted
  double offlineStones = 0;   // the stones of each colour they added
};

// Plays the schedule on one headless host (its save goes on from session to session).
class SessionRunner {
 public:
  // The device's clock shows `firstStart` when the run begins; the host must have been made with
  // its clock pinned there.
  SessionRunner(HeadlessHost& host, AutoPlayer& player, PlaySchedule schedule, DateTime firstStart);

  // Plays sessions until `worldSeconds` of the player's own time have passed or `done` answers
  // true after a look; answers whether `done` did. `onLook` runs after every look.
  bool run(double worldSeconds, const std::function<bool()>& done);

  const SessionTotals& totals() const { return totals_; }
  // The player's own time since the run began: played and away.
  double worldSeconds() const { return player_.now() - startedAt_ + totals_.awaySeconds; }

 private:
  void comeBack();
  // Plays up to `seconds`; answers whether `done` became true.
  bool playSession(double seconds, const std::function<bool()>& done);
  void leave();
  void setDeviceClock();
  void countBattles();
  void noteOfflineReward();

  HeadlessHost& host_;
  AutoPlayer& player_;
  PlaySchedule schedule_;
  DateTime firstStart_;
  double startedAt_ = 0;
  double lastBattleCount_ = 0;
  SessionTotals totals_;
};

}  // namespace lunhui
