/*
 * Keeps one predicate per tab and runs it afresh on each query, so answers follow the widgets made
 * so far.
 */
#include "core/tab_row.h"

namespace lunhui {

void TabRow::add(const WidgetTree& widgets, const Widget& page) {
  // Captured by reference: both must outlive the row.
  add([&widgets, &page] {
    for (const auto& widget : widgets.all())
      if (widget->parent() == &page) return true;
    return false;
  });
}

void TabRow::add(std::function<bool()> holdsSomething) { tabs_.push_back(std::move(holdsSomething)); }

std::optional<std::size_t> TabRow::openAtStart() const {
  for (std::size_t i = 0; i < tabs_.size(); ++i)
    if (tabs_[i]()) return i;
  return std::nullopt;
}

}  // namespace lunhui
