#pragma once
// A row of tabs of which one is open at a time. Every tab row of the screen keeps one (the
// bottom row, the soul page's sub-tabs, the equipment page's 武器 / 防具, the BOSS page's tabs):
// it holds the row's channel, which the row's tab buttons broadcast and hear as radio buttons,
// and the one rule for the tab open at start: the first tab of the row, left to right, whose
// page holds something once every widget of the screen is made. A row none of whose pages holds
// anything opens none.
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "core/event_channel.h"
#include "platform/widgets.h"

namespace lunhui {

class TabRow {
 public:
  TabRow() = default;
  TabRow(const TabRow&) = delete;
  TabRow& operator=(const TabRow&) = delete;

  // Adds the next tab, left to right; `page`, a widget of `widgets`, holds what it shows.
  void add(const WidgetTree& widgets, const Widget& page);
  // The same for a tab whose page holds something when `holdsSomething` says so (a page of pages).
  void add(std::function<bool()> holdsSomething);

  std::size_t size() const { return tabs_.size(); }
  bool holdsSomething(std::size_t tab) const { return tabs_.at(tab)(); }
  std::optional<std::size_t> openAtStart() const;
  bool opensAtStart(std::size_t tab) const { return openAtStart() == tab; }

  // The row's radio channel (底部按钮按下, 灵魂栏底部按键按下, 装备栏底部按键按下).
  VoidEventChannel& channel() { return channel_; }

 private:
  std::vector<std::function<bool()>> tabs_;
  VoidEventChannel channel_;
};

}  // namespace lunhui
