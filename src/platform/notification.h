#pragma once
// A parameterless multicast callback list: add, remove, remove all, invoke in order of adding.
// Invoke walks the list as it was when the call began, so a handler may add or remove
// handlers (its own included) safely; the change counts from the next invoke.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace lunhui {

class Notification {
 public:
  using Token = std::uint64_t;

  Token add(std::function<void()> fn) {
    auto next = std::make_shared<List>(*list_);
    next->push_back(Entry{++lastToken_, std::make_shared<std::function<void()>>(std::move(fn))});
    list_ = std::move(next);
    return lastToken_;
  }
  void remove(Token token) {
    auto next = std::make_shared<List>(*list_);
    std::erase_if(*next, [token](const Entry& e) { return e.token == token; });
    list_ = std::move(next);
  }
  void removeAll() { list_ = std::make_shared<List>(); }
  void invoke() const {
    const std::shared_ptr<const List> snapshot = list_;
    for (const Entry& e : *snapshot) (*e.fn)();
  }
  std::size_t size() const { return list_->size(); }
  bool empty() const { return list_->empty(); }

 private:
  struct Entry {
    Token token;
    std::shared_ptr<std::function<void()>> fn;
  };
  using List = std::vector<Entry>;
  std::shared_ptr<List> list_ = std::make_shared<List>();
  Token lastToken_ = 0;
};

}  // namespace lunhui
