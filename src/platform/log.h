#pragma once
// The plain-text debug log. Game code logs through these two calls only; the host decides
// where the lines go (stderr by default). Tests capture them with LogCapture.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lunhui::log {

enum class Level { Info, Warning };

void info(std::string_view message);
void warn(std::string_view message);

using Sink = std::function<void(Level, std::string_view)>;
// Replaces the sink; returns the previous one. An empty sink restores the default.
Sink setSink(Sink sink);
// Silences the default sink (the headless host keeps stdout for its JSON lines).
void setQuiet(bool quiet);

// Records every line logged while it lives (and still forwards nothing to the default sink).
class LogCapture {
 public:
  struct Line {
    Level level;
    std::string text;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& lines() const { return lines_; }
  std::vector<std::string> warnings() const;
  std::vector<std::string> infos() const;

 private:
  std::vector<Line> lines_;
  Sink previous_;
};

}  // namespace lunhui::log
