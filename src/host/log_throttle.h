#pragma once
// Keeps a flood of one kind of warning out of the log: anyone who can reach the web host can
// make it refuse a request a thousand times a second. Of each kind, the first few lines of a
// spell go out; the rest are counted, and the first line of that kind after the spell says how
// many were held back.
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace lunhui {

class LogThrottle {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  // At most `burst` lines of one kind per `window`.
  explicit LogThrottle(std::chrono::steady_clock::duration window = std::chrono::seconds(10), int burst = 5,
                       Clock clock = [] { return std::chrono::steady_clock::now(); });

  // Logs message as a warning unless its kind ran over its share of the window.
  void warn(std::string_view kind, std::string_view message);

 private:
  struct Spell {
    std::chrono::steady_clock::time_point start;
    int lines = 0;
    long long heldBack = 0;
  };

  std::chrono::steady_clock::duration window_;
  int burst_;
  Clock clock_;
  std::map<std::string, Spell, std::less<>> spells_;
};

}  // namespace lunhui
