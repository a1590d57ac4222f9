#include "autoplay/autoplay_schedule.h"

#include <charconv>
#include <cmath>

#include "autoplay/autoplay_rules.h"

namespace lunhui {

namespace {

using screen_ids::kBattleTab;
constexpr const char* kOfflineButton = "BattleSystem.OfflineBtn";
constexpr const char* kOfflineCount = "BattleSystem.OfflineCombatCountText";
constexpr const char* kConfirmOffline = "BattleSystem.ConfiremOfflineBtn";
constexpr const char* kCancelOffline = "BattleSystem.CancelOfflineBtn";
constexpr const char* kOfflineReward = "BattleSystem.OfflineRewardCanvas";
constexpr const char* kOfflineRewardText = "BattleSystem.OfflineRewardText";
constexpr const char* kOfflineRewardClose = "Screen.OfflineRewardClose";
using screen_ids::kBattleCount;

// How long a leaving player keeps the offline panel open for a battle to measure the rate: a
// battle of a life's first ranks takes seconds, a stalled one is reset after a minute.
constexpr double kMeasureAtMost = 120;
// Real seconds from the confirmation to the quit are 0.05; a frame or two more is plenty.
constexpr double kQuitWait = 0.2;

double unitSeconds(char unit) {
  switch (unit) {
    case 'd': return 86400;
    case 'h': return 3600;
    case 'm': return 60;
    case 's': return 1;
    default: return 0;
  }
}

DateTime later(DateTime start, double seconds) {
  return DateTime{start.millisecondsSinceEpoch + static_cast<std::int64_t>(std::llround(seconds * 1000))};
}

}  // namespace

std::optional<double> parseDuration(std::string_view text) {
  if (text.empty()) return std::nullopt;
  double total = 0;
  const char* at = text.data();
  const char* const end = text.data() + text.size();
  while (at != end) {
    double amount = 0;
    auto [next, ec] = std::from_chars(at, end, amount, std::chars_format::fixed);
    if (ec != std::errc() || next == end || !(amount >= 0)) return std::nullopt;
    const double unit = unitSeconds(*next);
    if (unit == 0) return std::nullopt;
    total += amount * unit;
    at = next + 1;
  }
  if (!std::isfinite(total) || total <= 0) return std::nullopt;
  return total;
}

std::string durationText(double seconds) {
  const auto whole = static_cast<long long>(std::llround(seconds));
  std::string text;
  if (whole >= 3600) text += std::to_string(whole / 3600) + "h";
  if (whole % 3600 >= 60) text += std::to_string(whole % 3600 / 60) + "m";
  if (whole % 60 != 0 || text.empty()) text += std::to_string(whole % 60) + "s";
  return text;
}

std::optional<PlaySchedule> PlaySchedule::parse(std::string_view text) {
  const auto slash = text.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const auto play = parseDuration(text.substr(0, slash));
  const auto away = parseDuration(text.substr(slash + 1));
  if (!play || !away) return std::nullopt;
  return PlaySchedule{*play, *away};
}

SessionRunner::SessionRunner(HeadlessHost& host, AutoPlayer& player, PlaySchedule schedule, DateTime firstStart)
    : host_(host), player_(player), schedule_(schedule), firstStart_(firstStart), startedAt_(player.now()) {}

bool SessionRunner::run(double worldSeconds, const std::function<bool()>& done) {
  while (this->worldSeconds() < worldSeconds) {
    if (totals_.sessions > 0) comeBack();
    ++totals_.sessions;
    player_.enterSession(totals_.sessions, totals_.awaySeconds);
    const double before = player_.now();
    const bool reached = playSession(std::min(schedule_.playSeconds, worldSeconds - this->worldSeconds()), done);
    if (!reached) leave();
    totals_.playedSeconds += player_.now() - before;
    if (reached) return true;
    totals_.awaySeconds += schedule_.awaySeconds;
  }
  return false;
}

void SessionRunner::comeBack() {
  setDeviceClock();
  host_.restartApp();  // its start settles the time away
  lastBattleCount_ = player_.screen().number(kBattleCount);
  noteOfflineReward();
}

void SessionRunner::noteOfflineReward() {
  TouchScreen& s = player_.screen();
  if (!s.visible(kOfflineReward)) return;
  ++totals_.settlements;
  totals_.offlineBattles += s.numberAfter(kOfflineRewardText, "经历了");
  totals_.offlineStones += s.numberAfter(kOfflineRewardText, "三色属性石各+");
  s.tap(kOfflineRewardClose);
}

bool SessionRunner::playSession(double seconds, const std::function<bool()>& done) {
  return player_.playUntil(seconds, [&] {
    setDeviceClock();
    countBattles();
    return done();
  });
}

// The player opens 离线挂机 and keeps the battle going until a battle has measured the rate, then
// confirms (the game stores the rate and quits); with no rate in time it cancels and simply
// closes the app.
void SessionRunner::leave() {
  TouchScreen& s = player_.screen();
  s.open(kBattleTab);
  s.tap(kOfflineButton);
  const bool measured = player_.playUntil(kMeasureAtMost, [&] {
    setDeviceClock();
    countBattles();
    return s.numberAfter(kOfflineCount, "战斗次数:") > 0;
  });
  s.open(kBattleTab);
  if (measured && s.tap(kConfirmOffline)) {
    ++totals_.offlineLeaves;
    host_.wait(kQuitWait);
  } else {
    s.tap(kCancelOffline);
  }
}

void SessionRunner::setDeviceClock() { host_.app().setNow(later(firstStart_, worldSeconds())); }

// The battles of a life count up on the battle page and start again at a new life.
void SessionRunner::countBattles() {
  const double count = player_.screen().number(kBattleCount);
  totals_.sessionBattles += count >= lastBattleCount_ ? count - lastBattleCount_ : count;
  lastBattleCount_ = count;
}

}  // namespace lunhui
