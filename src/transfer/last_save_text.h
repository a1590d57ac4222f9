#pragma once
// The settings page's line about saving: when the save last landed (上次存档 14:03:27, the
// device's local time), or, while saving fails, the store's notice of why.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/component.h"
#include "platform/platform.h"
#include "platform/widgets.h"

namespace lunhui {

class LastSaveText : public Component {
 public:
  explicit LastSaveText(Platform& platform) : platform_(platform) {}

  Label* Text = nullptr;

  void create() override;
  void destroy() override;

 private:
  void OnSaved();
  void Show();

  Platform& platform_;
  // The second of the last landing this screen saw; nothing before the first.
  std::optional<std::int64_t> savedSecond_;
  std::vector<Subscription> subscriptions_;
};

}  // namespace lunhui
