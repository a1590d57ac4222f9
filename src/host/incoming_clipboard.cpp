/*
 * Puts one clipboard text together from numbered parts and hands it over once. add() takes the
 * parts in strict order, with next_ and parts_ recording how far the text has come; takeForPress()
 * turns that state into a text, too long or not arrived, and clears it.
 */
#include "host/incoming_clipboard.h"

#include <fmt/format.h>

namespace lunhui {

std::string IncomingClipboard::add(std::string text, std::size_t part, std::size_t parts) {
  if (part == 0) {
    reset();
    parts_ = parts;
  } else if (parts_ == 0 || part != next_ || parts != parts_) {
    // Worded before reset(), which zeroes the next_ and parts_ it quotes.
    const std::string why = parts_ == 0 ? fmt::format("clipboard part {} of {} without its first part", part, parts)
                                        : fmt::format("clipboard part {} of {} where part {} of {} was due; the "
                                                      "text so far is dropped",
                                                      part, parts, next_, parts_);
    reset();
    return why;
  }
  next_ = part + 1;
  if (tooLong_) return "";
  // Later parts are still counted after this, so the press reads TooLong and not NotArrived.
  if (text_.size() + text.size() > maxBytes_) {
    tooLong_ = true;
    std::string().swap(text_);  // its memory too
  } else {
    text_ += text;
  }
  return "";
}

ClipboardText IncomingClipboard::takeForPress() {
  const bool whole = parts_ > 0 && next_ == parts_;
  ClipboardText read = !whole   ? ClipboardText{ClipboardText::Status::NotArrived, ""}
                       : tooLong_ ? ClipboardText{ClipboardText::Status::TooLong, ""}
                                  : ClipboardText::read(std::move(text_));
  reset();
  return read;
}

void IncomingClipboard::reset() {
  std::string().swap(text_);
  next_ = 0;
  parts_ = 0;
  tooLong_ = false;
}

}  // namespace lunhui
