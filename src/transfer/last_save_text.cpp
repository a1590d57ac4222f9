#include "transfer/last_save_text.h"

#include <string>

namespace lunhui {

void LastSaveText::create() {
  SaveStore& store = platform_.store;
  subscriptions_.push_back(store.onSaved().subscribe([this] { OnSaved(); }));
  subscriptions_.push_back(store.onStatusChange().subscribe([this] { Show(); }));
  Show();
}

void LastSaveText::destroy() { subscriptions_.clear(); }

// A late game lands a frame's writes many times a second: the line changes once a second.
void LastSaveText::OnSaved() {
  const std::int64_t second = platform_.app.now().millisecondsSinceEpoch / 1000;
  if (savedSecond_ == second) return;
  savedSecond_ = second;
  Show();
}

void LastSaveText::Show() {
  if (Text == nullptr) return;
  const SaveStatus& status = platform_.store.status();
  if (!status.ok()) {
    Text->setText(status.notice());
  } else if (savedSecond_) {
    Text->setText("上次存档 " + DateTime{*savedSecond_ * 1000}.localText("%H:%M:%S"));
  } else {
    Text->setText("上次存档 —");
  }
}

}  // namespace lunhui
