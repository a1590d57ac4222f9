#pragma once
// A screen the host shows: its widgets, drawn by the client and addressed by id.
#include <string_view>

#include "platform/widgets.h"

namespace lunhui {

class Screen {
 public:
  virtual ~Screen() = default;
  virtual std::string_view name() const = 0;  // "start" or "main"
  virtual WidgetTree& widgets() = 0;
};

}  // namespace lunhui
