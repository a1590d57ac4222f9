#pragma once
// The page's side of the client hub for tests: what a page would show of the hub's messages, and
// the messages a page sends for the press of a button that reads the clipboard (the text first,
// in parts when long, as web/app.js sends it, then the tap).
#include <nlohmann/json.hpp>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace lunhui {

class PageView {
 public:
  // One message from the hub.
  void take(const std::string& message) {
    const nlohmann::json m = nlohmann::json::parse(message);
    if (m["type"] == "tree") {
      screen = m["screen"];
      texts_.clear();
      for (const auto& w : m["widgets"])
        if (w.contains("text")) texts_[w["id"]] = w["text"];
    } else if (m["type"] == "diff") {
      for (const auto& [id, changes] : m["widgets"].items())
        if (changes.contains("text")) texts_[id] = changes["text"];
    } else if (m["type"] == "clipboard") {
      clipboard = m["text"];
    }
  }
  std::string text(const std::string& id) const {
    auto it = texts_.find(id);
    return it == texts_.end() ? "" : it->second;
  }

  std::string screen;
  std::string clipboard;  // the last text the game put on the clipboard

 private:
  std::map<std::string, std::string> texts_;
};

// The messages of a press of `button` with `text` read from the clipboard, the text cut into
// parts of at most `partBytes` (between characters).
inline std::vector<std::string> pastePress(const std::string& text, const std::string& button,
                                           std::size_t partBytes = 3 * 8192) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  do {
    std::size_t end = std::min(start + partBytes, text.size());
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    parts.push_back(text.substr(start, end - start));
    start = end;
  } while (start < text.size());
  std::vector<std::string> messages;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    nlohmann::json m = {{"type", "clipboard"}, {"text", parts[i]}};
    if (parts.size() > 1) {
      m["part"] = i;
      m["parts"] = parts.size();
    }
    messages.push_back(m.dump());
  }
  messages.push_back(nlohmann::json{{"type", "click"}, {"id", button}}.dump());
  return messages;
}

}  // namespace lunhui
