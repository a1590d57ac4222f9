#pragma once
// The clipboard text a page sends for its next press, put together from the parts it comes in.
// It serves that one press: the press takes it (or learns that it did not come whole, or was too
// long to keep), and the next press starts from nothing.
#include <cstddef>
#include <string>

#include "platform/clipboard.h"

namespace lunhui {

class IncomingClipboard {
 public:
  // A text of more than `maxBytes` is not kept; its press reads it as too long.
  explicit IncomingClipboard(std::size_t maxBytes) : maxBytes_(maxBytes) {}

  // One clipboard message: part `part` of `parts` (a whole text is part 0 of 1). Part 0 starts a
  // new text; a part that does not follow the one before drops what came so far, and the answer
  // says why (empty when the part fits).
  std::string add(std::string text, std::size_t part, std::size_t parts);

  // What the press being handled reads: the whole text, too long, or not arrived (nothing came,
  // or not all its parts). Nothing is left for a later press.
  ClipboardText takeForPress();

 private:
  void reset();

  std::size_t maxBytes_;
  std::string text_;
  std::size_t next_ = 0;   // the part expected next
  std::size_t parts_ = 0;  // how many the text has; 0 while none is coming
  bool tooLong_ = false;
};

}  // namespace lunhui
