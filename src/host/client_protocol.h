#pragma once
// The messages between the web host and its browser client, JSON text over the WebSocket at /ws.
//
// Host → client:
//   {"type":"tree","screen":S,"screenNeverSleeps":B,"widgets":[...]}  the whole shown screen
//       each widget: {"id","kind","parent","role"?,"visible",...its kind's properties}; "role"
//       (page, header, tab-bar, tab, card, grid, list-item, modal, popup, heading,
//       primary-action, switch, figure) is there when the builder gave one, in the tree only;
//       a chart's properties are "title" and "chart": {"x":[seconds...],"lines":[{"name",
//       "values":[number|null...]}...],"marks":[{"x","label"}...],"scale":"log"|"linear"},
//       sent whole in a diff when its data changes
//   {"type":"diff","widgets":{ID:{changed properties},...},"effects":[...]}
//       what changed this frame, in one message: the changed properties of the widgets on screen
//       (a hidden widget's own texts follow when it is shown again), and, when some played, the
//       feedback effects {"id":ID,"target":ID,"volume":V} in the order they played
//   {"type":"clipboard","text":T}                                     text for the clipboard
//   {"type":"video","seconds":S}                                      show the video overlay
//   {"type":"bye"}                                                    the game quits
// Client → host:
//   {"type":"click"|"down"|"up","id":ID}  a tap, pointer down, pointer up on a button
//   {"type":"key","key":"Escape"}         the back key
//   {"type":"clipboard","text":T[,"part":I,"parts":N]}
//                                         the browser's clipboard text, read for the press of a
//                                         button that reads it and sent just before that click;
//                                         a long one in N parts (I from 0), each a message under
//                                         the limit, their texts joined in order
//   {"type":"focus","focused":B}          the page became visible or hidden
//   {"type":"video-done"}                 the video overlay ran to its end
//   {"type":"video-closed"}               the player closed the video overlay before its end
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace lunhui {

// The largest client message taken in. A clipboard text longer than that comes in parts.
inline constexpr std::size_t kMaxClientMessageBytes = 64 * 1024;

struct ClientMessage {
  enum class Type { Click, Down, Up, Key, Clipboard, Focus, VideoDone, VideoClosed };
  Type type = Type::Click;
  std::string id;    // click, down, up
  std::string key;   // key
  std::string text;  // clipboard
  std::size_t part = 0, parts = 1;  // clipboard: which part of how many
  bool focused = false;
};

struct ParsedClientMessage {
  std::optional<ClientMessage> message;
  std::string error;  // why the message was dropped
};

// Parses one message; a message that is too large, not JSON, or not one of the above is
// refused with the reason. Which ids exist is decided later, on the game thread.
ParsedClientMessage parseClientMessage(std::string_view text);

std::string treeMessage(std::string_view screen, bool screenNeverSleeps, nlohmann::json widgets);
struct PlayedEffectMessage {
  std::string_view id;
  std::string_view target;
  float volume;
};
// `changes` as WidgetTree::collectShownChanges gives them; no effects leaves "effects" out.
std::string diffMessage(nlohmann::json changes, const std::vector<PlayedEffectMessage>& effects = {});
std::string clipboardMessage(std::string_view text);
std::string videoMessage(double seconds);
std::string byeMessage();

}  // namespace lunhui
