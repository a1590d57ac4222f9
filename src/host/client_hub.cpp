/*
 * Connects any number of pages to one game. Incoming text is parsed in receive and sorted by
 * handle, which posts what acts on the game to the frame loop; outgoing state leaves through
 * publishFrame as a whole tree, a difference, or both. These share the widget tree's change marks:
 * collecting them empties the pile, so a tree sent to everyone is preceded by a collection.
 * Connections are borrowed pointers, and each has to be detached before it is destroyed.
 */
#include "host/client_hub.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/log.h"
#include "transfer/save_text.h"

namespace lunhui {

namespace {

// Ids come from the network: a log line shows no more than a short, printable piece of one.
std::string shortened(std::string_view text) {
  std::string out;
  // The cast matters where char is signed: the first byte of 灵 is 0xE7, which would be -25 there,
  // fall below 0x20 and turn into a question mark.
  for (char c : text.substr(0, 80)) out.push_back(static_cast<unsigned char>(c) < 0x20 ? '?' : c);
  return out;
}

std::string_view nameOf(ClientMessage::Type type) {
  switch (type) {
    case ClientMessage::Type::Click: return "click";
    case ClientMessage::Type::Down: return "down";
    case ClientMessage::Type::Up: return "up";
    default: return "message";
  }
}

}  // namespace

ClientHub::ClientHub(Game& game, WebApp& app, BrowserClipboard& clipboard)
    : game_(game), app_(app), clipboard_(clipboard) {
  // The hooks only mark the tree; the next publishFrame sends it, so several changes within a
  // frame cost one tree.
  screenChanged_ = game_.onScreenChanged().subscribe([this] { treeStale_ = true; });
  app_.onScreenSleepChanged = [this] { treeStale_ = true; };
  clipboard_.onSet = [this](const std::string& text) { broadcast(clipboardMessage(text)); };
}

ClientHub::~ClientHub() {
  // The hooks capture this, and the app and the clipboard are only referenced here, so they are
  // unhooked before the hub goes.
  screenChanged_.reset();
  app_.onScreenSleepChanged = nullptr;
  clipboard_.onSet = nullptr;
}

ClientHub::Client* ClientHub::find(ClientConnection& connection) {
  auto it = std::find_if(clients_.begin(), clients_.end(),
                         [&](const Client& c) { return c.connection == &connection; });
  return it == clients_.end() ? nullptr : &*it;
}

std::string ClientHub::currentTree() {
  Screen& screen = game_.current();
  return treeMessage(screen.name(), app_.screenNeverSleeps(), screen.widgets().describeAll());
}

void ClientHub::attach(ClientConnection& connection) {
  if (find(connection) != nullptr) return;
  // With nobody watching, the change marks piled up; the new page gets the whole tree, so the
  // pile is no news to anyone.
  if (clients_.empty()) {
    game_.current().widgets().collectChanges();
    treeStale_ = false;
  }
  // Registered before the tree is sent, because a send may close the page and detach must then
  // find its entry. A new page counts as visible until it reports otherwise.
  clients_.push_back(Client{&connection, {}, true, IncomingClipboard(save_text::kMaxClipboardBytes)});
  sendTo(connection, currentTree());
  recountFocus();
}

void ClientHub::detach(ClientConnection& connection) {
  Client* client = find(connection);
  if (client == nullptr) return;
  // pressButton only posts and takes its own copy of the id, so the releases still run after the
  // entry is erased below.
  for (const std::string& id : client->heldButtons) pressButton(ClientMessage::Type::Up, id);
  std::erase_if(clients_, [&](const Client& c) { return c.connection == &connection; });
  recountFocus();
}

void ClientHub::receive(ClientConnection& connection, std::string_view text) {
  Client* client = find(connection);
  if (client == nullptr) return;
  ParsedClientMessage parsed = parseClientMessage(text);
  if (!parsed.message) {
    log_.warn("message", "web host: dropped a message from a page: " + parsed.error);
    return;
  }
  handle(*client, std::move(*parsed.message));
}

void ClientHub::handle(Client& client, ClientMessage message) {
  FrameLoop& loop = game_.platform().loop;
  switch (message.type) {
    case ClientMessage::Type::Down:
      client.heldButtons.insert(message.id);
      pressButton(message.type, std::move(message.id));
      break;
    case ClientMessage::Type::Up:
      client.heldButtons.erase(message.id);
      pressButton(message.type, std::move(message.id));
      break;
    case ClientMessage::Type::Click:
      // The clipboard is taken when the tap arrives, not when the frame runs it, so a text sent
      // after this tap is left for a later one.
      pressButton(message.type, std::move(message.id), client.clipboard.takeForPress());
      break;
    case ClientMessage::Type::Key:
      if (message.key != "Escape") {
        log_.warn("key", "web host: dropped the key \"" + shortened(message.key) +
                             "\"; only Escape (back) is a key of the game");
        break;
      }
      loop.post([this] { app_.onBackKey().invoke(); });
      break;
    case ClientMessage::Type::Clipboard:
      // add answers with the reason for a refusal; an empty string means there is nothing to
      // report.
      if (std::string why = client.clipboard.add(std::move(message.text), message.part, message.parts); !why.empty())
        log_.warn("clipboard", "web host: " + why);
      break;
    case ClientMessage::Type::Focus:
      client.visible = message.focused;
      recountFocus();
      break;
    case ClientMessage::Type::VideoDone: loop.post([this] { videoDone_.invoke(); }); break;
    case ClientMessage::Type::VideoClosed: loop.post([this] { videoClosed_.invoke(); }); break;
  }
}

// Looked up when the frame runs it: the screen may have changed since the message came.
void ClientHub::pressButton(ClientMessage::Type type, std::string id, ClipboardText clipboard) {
  // The lambda owns the id and the clipboard, since the message they came from is gone when the
  // frame runs; mutable lets it move the clipboard on.
  game_.platform().loop.post([this, type, id = std::move(id), clipboard = std::move(clipboard)]() mutable {
    Button* button = game_.current().widgets().findAs<Button>(id);
    if (button == nullptr) {
      log_.warn("button", fmt::format("web host: dropped a {} on \"{}\", which is no button of the {} screen",
                                      nameOf(type), shortened(id), game_.current().name()));
      return;
    }
    switch (type) {
      case ClientMessage::Type::Click: clipboard_.duringPress(std::move(clipboard), [button] { button->click(); }); break;
      case ClientMessage::Type::Down: button->pointerDown(); break;
      case ClientMessage::Type::Up: button->pointerUp(); break;
      default: break;
    }
  });
}

// The game has focus while at least one page is visible. With two visible pages, hiding one posts
// nothing and hiding the second posts the loss; an empty list counts as no focus.
void ClientHub::recountFocus() {
  const bool focused = std::any_of(clients_.begin(), clients_.end(), [](const Client& c) { return c.visible; });
  if (focused == focused_) return;
  // The flag flips at once while the event waits for the frame. The lambda carries its own value,
  // so a loss followed quickly by a gain still raises both events.
  focused_ = focused;
  game_.platform().loop.post([this, focused] {
    if (focused) {
      app_.onFocusGained().invoke();
    } else {
      app_.onFocusLost().invoke();
    }
  });
}

void ClientHub::publishFrame() {
  WidgetTree& widgets = game_.current().widgets();
  if (clients_.empty()) {
    widgets.takePlayedEffects();  // a sound nobody hears is not kept for later
    return;
  }
  if (treeStale_) {
    treeStale_ = false;
    // The tree sent next already holds these changes; left in the pile, they would go out again in
    // the difference below. Effects that played are still sent after the tree.
    widgets.collectChanges();
    broadcast(currentTree());
  }
  // One message for the frame, or none when nothing changed on screen and nothing played.
  const std::vector<PlayedEffect> played = widgets.takePlayedEffects();
  nlohmann::json changes = widgets.collectShownChanges();
  if (changes.empty() && played.empty()) return;
  std::vector<PlayedEffectMessage> effects;
  effects.reserve(played.size());
  for (const PlayedEffect& p : played) effects.push_back({p.effect->id(), p.target, p.effect->maxVolume()});
  broadcast(diffMessage(std::move(changes), effects));
}

void ClientHub::showVideo(double seconds) { broadcast(videoMessage(seconds)); }

void ClientHub::sayGoodbye() {
  broadcast(byeMessage());
  // Closing may call detach(); walk a copy.
  for (ClientConnection* connection : connections()) connection->closeAfterSending();
}

void ClientHub::sendTo(ClientConnection& connection, std::string message) {
  traffic_.messages += 1;
  traffic_.bytes += message.size();
  connection.send(std::make_shared<const std::string>(std::move(message)));
}

void ClientHub::broadcast(std::string message) {
  if (clients_.empty()) return;
  // The pages share one immutable string, which lives until the last holder lets go of it. Traffic
  // still counts it per page, so 1000 bytes to 3 pages add 3000, and it is counted before the loop
  // because a send may shrink clients_.
  auto shared = std::make_shared<const std::string>(std::move(message));
  traffic_.messages += clients_.size();
  traffic_.bytes += shared->size() * clients_.size();
  // Sending may close a slow page and detach it; walk a copy.
  for (ClientConnection* connection : connections()) connection->send(shared);
}

std::vector<ClientConnection*> ClientHub::connections() const {
  std::vector<ClientConnection*> out;
  out.reserve(clients_.size());
  for (const Client& client : clients_) out.push_back(client.connection);
  return out;
}

}  // namespace lunhui
