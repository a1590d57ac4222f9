#pragma once
// The system clipboard. In the web host the browser supplies the text: the client reads the
// browser's clipboard (or takes its paste box) for the press of a button that reads it, sends
// that text just before the press, and receives what the game puts there.
#include <functional>
#include <string>

namespace lunhui {

// What a read of the clipboard found: its text, or why there is none.
struct ClipboardText {
  enum class Status {
    Read,        // `text` is what the clipboard holds (perhaps nothing)
    NotArrived,  // no text reached the game for this press (the page's read failed or was lost)
    TooLong,     // a text came, longer than any the game takes in; it was not kept
  };
  Status status = Status::NotArrived;
  std::string text;

  static ClipboardText read(std::string text) { return {Status::Read, std::move(text)}; }
  bool operator==(const ClipboardText&) const = default;
};

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual ClipboardText read() const = 0;
  virtual void setText(std::string text) = 0;
};

// A clipboard of the process's own, which always reads what was last put there.
class MemoryClipboard : public Clipboard {
 public:
  ClipboardText read() const override { return ClipboardText::read(text_); }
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
