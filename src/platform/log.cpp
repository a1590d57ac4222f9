/*
 * Sends each message to one process-wide sink, by default a stderr logger. LogCapture swaps in its
 * own sink and puts the previous one back when destroyed, so nested captures must end in reverse
 * order.
 */
#include "platform/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace lunhui::log {
namespace {

bool quiet = false;

void defaultSink(Level level, std::string_view message) {
  if (quiet) return;
  // Created on the first message let through, and only once: spdlog refuses a second logger of the
  // same name.
  static auto logger = spdlog::stderr_color_mt("lunhui");
  if (level == Level::Warning) {
    // Passed as an argument, so braces in the message are not read as a format.
    logger->warn("{}", message);
  } else {
    logger->info("{}", message);
  }
}

// Built on first use, so logging during static initialization finds it ready.
Sink& currentSink() {
  static Sink sink = defaultSink;
  return sink;
}

}  // namespace

void info(std::string_view message) { currentSink()(Level::Info, message); }
void warn(std::string_view message) { currentSink()(Level::Warning, message); }

Sink setSink(Sink sink) {
  Sink previous = currentSink();
  currentSink() = sink ? std::move(sink) : Sink(defaultSink);
  return previous;
}

void setQuiet(bool q) { quiet = q; }

LogCapture::LogCapture() {
  previous_ = setSink([this](Level level, std::string_view text) {
    lines_.push_back(Line{level, std::string(text)});
  });
}

LogCapture::~LogCapture() { setSink(previous_); }

std::vector<std::string> LogCapture::warnings() const {
  std::vector<std::string> out;
  for (const auto& line : lines_)
    if (line.level == Level::Warning) out.push_back(line.text);
  return out;
}

std::vector<std::string> LogCapture::infos() const {
  std::vector<std::string> out;
  for (const auto& line : lines_)
    if (line.level == Level::Info) out.push_back(line.text);
  return out;
}

}  // namespace lunhui::log
