/*
 * Refresh() polls each cue's affordable() and repaints only when the answer differs from the one
 * stored in its entry, while a click handler shows or hides the note at once.
 */
#include "core/cost_cues.h"

namespace lunhui {

void CostCues::add(Cue cue) {
  cue.note->setVisible(false);
  // Starts as affordable, so the first refresh repaints only the cues that cannot be paid.
  entries_.push_back(Entry{cue, true});
  cue.button->onClick().add([cue] {
    if (cue.affordable()) {
      cue.note->setVisible(false);
      return;
    }
    cue.note->setText(cue.whyNot());
    cue.note->setVisible(true);
  });
}

void CostCues::start() {
  refresh_.start([this] { Refresh(); });
}

void CostCues::destroy() { refresh_.stop(); }

void CostCues::Refresh() {
  for (Entry& entry : entries_) {
    const bool affordable = entry.cue.affordable();
    if (affordable == entry.affordable) continue;
    entry.affordable = affordable;
    if (entry.cue.price != nullptr) entry.cue.price->setColour(affordable ? Colour{} : kUnaffordable);
    ColourBlock colours = entry.cue.button->colours();
    colours.normal = affordable ? Colour{} : kDimmed;
    entry.cue.button->setColours(colours);
    if (affordable) entry.cue.note->setVisible(false);
  }
}

}  // namespace lunhui
