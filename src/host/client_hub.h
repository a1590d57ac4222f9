#pragma once
// The game side of the web host: it keeps every connected page in step with the shown screen
// and turns the pages' input into game input.
//
// Each page gets the whole widget tree when it connects and when the screen changes, and after
// every frame one message with the properties that changed on screen and the feedback effects
// that played (none for a frame without either). What a hidden widget shows is sent when it is
// shown again, in the message of the frame that shows it. Input is never
// handled where it arrives: it is posted to the frame loop and runs at the start of the next
// frame on the game thread, where the widget it names is looked up (an unknown one is dropped
// and logged). A clipboard text a page sends belongs to that page's next tap, which reads it
// and nothing else. The hub, the network and the game share one thread, so nothing here locks.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "host/client_protocol.h"
#include "host/incoming_clipboard.h"
#include "host/log_throttle.h"
#include "host/web_app.h"
#include "platform/notification.h"
#include "shell/game.h"

namespace lunhui {

// One connected page, as the hub sees it.
class ClientConnection {
 public:
  virtual ~ClientConnection() = default;
  virtual void send(std::shared_ptr<const std::string> message) = 0;
  // Sends what is queued, then closes.
  virtual void closeAfterSending() = 0;
};

class ClientHub {
 public:
  ClientHub(Game& game, WebApp& app, BrowserClipboard& clipboard);
  ~ClientHub();
  ClientHub(const ClientHub&) = delete;
  ClientHub& operator=(const ClientHub&) = delete;

  // A page connected: it gets the tree at once.
  void attach(ClientConnection& client);
  // A page went away: the buttons it held down are released, as a lifted finger would.
  void detach(ClientConnection& client);
  // One message from a page.
  void receive(ClientConnection& client, std::string_view text);
  // Called after every frame.
  void publishFrame();

  // Shows the video overlay on every page (the simulated video service); the first page whose
  // overlay runs to its end raises onVideoDone on the game thread, and a page whose player
  // closes it early raises onVideoClosed.
  void showVideo(double seconds);
  Notification& onVideoDone() { return videoDone_; }
  Notification& onVideoClosed() { return videoClosed_; }

  // The game quits: every page is told and closed.
  void sayGoodbye();

  std::size_t clientCount() const { return clients_.size(); }
  bool focused() const { return focused_; }
  struct Traffic {
    std::uint64_t messages = 0;
    std::uint64_t bytes = 0;
  };
  // What the host sent so far, summed over the pages.
  const Traffic& traffic() const { return traffic_; }

 private:
  struct Client {
    ClientConnection* connection;
    std::set<std::string> heldButtons;
    bool visible = true;
    IncomingClipboard clipboard;  // for its next tap
  };

  Client* find(ClientConnection& connection);
  void broadcast(std::string message);
  void sendTo(ClientConnection& connection, std::string message);
  std::string currentTree();
  void handle(Client& client, ClientMessage message);
  // A tap runs with what its page read from the clipboard for it.
  void pressButton(ClientMessage::Type type, std::string id, ClipboardText clipboard = {});
  // The pages now connected (a send may make one leave).
  std::vector<ClientConnection*> connections() const;
  void recountFocus();

  Game& game_;
  WebApp& app_;
  BrowserClipboard& clipboard_;
  std::vector<Client> clients_;
  bool treeStale_ = false;
  bool focused_ = false;
  Traffic traffic_;
  LogThrottle log_;  // a page can send a flood of bad messages
  Notification videoDone_, videoClosed_;
  Subscription screenChanged_;
};

}  // namespace lunhui
