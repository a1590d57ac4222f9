#pragma once
// Cues of the buttons that cost something, beside the texts the controllers write: while the
// price cannot be paid the button is tinted dim and the price (where it stands apart) turns red, and a press that cannot pay says why in a short note, which goes
// once the price can be paid. The owner of each mechanic says what "can pay" means; nothing here
// changes what a press does.
#include <functional>
#include <string>
#include <vector>

#include "core/component.h"
#include "core/cue_refresh.h"
#include "platform/frame_loop.h"
#include "platform/widgets.h"

namespace lunhui {

class CostCues : public Component {
 public:
  explicit CostCues(FrameLoop& loop) : refresh_(loop) {}

  struct Cue {
    Label* price = nullptr;  // red while the price cannot be paid; absent where it is on the button
    Button* button = nullptr;
    Label* note = nullptr;   // the why of a press that could not pay
    std::function<bool()> affordable;
    std::function<std::string()> whyNot;
  };
  // Call while building, before the button's owner binds its press: the note is written from
  // what the press found, before the purchase runs.
  void add(Cue cue);

  void start() override;
  void destroy() override;

  static constexpr Colour kUnaffordable{1.0f, 0.55f, 0.55f, 1};
  static constexpr Colour kDimmed{0.62f, 0.62f, 0.66f, 1};

 private:
  struct Entry {
    Cue cue;
    bool affordable = true;
  };
  void Refresh();

  std::vector<Entry> entries_;
  CueRefresh refresh_;
};

}  // namespace lunhui
