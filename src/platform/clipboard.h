#pragma once
// The system clipboard. In the web host the browser supplies the text: the client sends what it
// read from the clipboard (or from its paste box) and receives what the game puts there.
#include <functional>
#include <string>

namespace lunhui {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual std::string text() const = 0;
  virtual void setText(std::string text) = 0;
};

class MemoryClipboard : public Clipboard {
 public:
  std::string text() const override { return text_; }
  void setText(std::string text) override {
    text_ = std::move(text);
    if (onSet) onSet(text_);
  }
  // The host's hook: called whenever the game sets the clipboard.
  std::function<void(const std::string&)> onSet;

 private:
  std::string text_;
};

}  // namespace lunhui
