/*
 * Turns text from the browser into checked ClientMessage values and builds the JSON text that goes
 * back. Incoming text passes a size check, a parse that does not throw, an object check and a type
 * lookup before the fields of its type are read; the first check that fails ends the parse with a
 * reason and no message. Outgoing messages that carry data go through one dump helper, so broken
 * UTF-8 is handled in one place. No state is kept between calls, so joining clipboard parts is
 * left to the caller.
 */
#include "host/client_protocol.h"

#include <fmt/format.h>

#include "platform/widgets.h"

namespace lunhui {

namespace {

using Type = ClientMessage::Type;

// Matches the whole name, case included. A new client type needs a row here as well as a case in
// the switch of parseClientMessage; without the row its messages are refused as unknown.
std::optional<Type> typeNamed(std::string_view name) {
  struct Entry {
    std::string_view name;
    Type type;
  };
  static constexpr Entry kTypes[] = {
      {"click", Type::Click}, {"down", Type::Down},   {"up", Type::Up},
      {"key", Type::Key},     {"clipboard", Type::Clipboard}, {"focus", Type::Focus},
      {"video-done", Type::VideoDone}, {"video-closed", Type::VideoClosed},
  };
  for (const Entry& e : kTypes)
    if (e.name == name) return e.type;
  return std::nullopt;
}

// The string field `name`, or nothing when absent or not a string.
std::optional<std::string> stringField(const nlohmann::json& object, const char* name) {
  auto it = object.find(name);
  if (it == object.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

ParsedClientMessage refused(std::string reason) { return {std::nullopt, std::move(reason)}; }

// The count field `name`, or nothing when absent or not a whole number of at least 0.
std::optional<std::size_t> countField(const nlohmann::json& object, const char* name) {
  auto it = object.find(name);
  // The parser stores 3 as unsigned, -1 as signed and 3.0 as a float, so only the first passes.
  if (it == object.end() || !it->is_number_unsigned()) return std::nullopt;
  return it->get<std::size_t>();
}

// A text cut in the middle of a character must not stop the frame: bad bytes become U+FFFD.
std::string dumped(const nlohmann::json& json) {
  return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

ParsedClientMessage parseClientMessage(std::string_view text) {
  // Tested before the parse, so an oversized text costs no parsing; exactly 65536 bytes still
  // passes.
  if (text.size() > kMaxClientMessageBytes)
    return refused(fmt::format("message of {} bytes is over the limit of {}", text.size(), kMaxClientMessageBytes));
  // With exceptions off, a syntax error comes back as a discarded value, which must be tested
  // before any field is looked up.
  nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) return refused("message is not JSON");
  if (!json.is_object()) return refused("message is not a JSON object");
  const std::optional<std::string> typeName = stringField(json, "type");
  if (!typeName) return refused("message has no type");
  const std::optional<Type> type = typeNamed(*typeName);
  // The name comes from the client, so at most its first 40 bytes are quoted to keep the reason
  // short.
  if (!type) return refused(fmt::format("unknown message type \"{}\"", typeName->substr(0, 40)));

  ClientMessage message;
  message.type = *type;
  switch (*type) {
    case Type::Click:
    case Type::Down:
    case Type::Up: {
      std::optional<std::string> id = stringField(json, "id");
      if (!id || id->empty()) return refused(fmt::format("{} message without a widget id", *typeName));
      message.id = std::move(*id);
      break;
    }
    case Type::Key: {
      std::optional<std::string> key = stringField(json, "key");
      if (!key) return refused("key message without a key");
      message.key = std::move(*key);
      break;
    }
    case Type::Clipboard: {
      std::optional<std::string> clip = stringField(json, "text");
      if (!clip) return refused("clipboard message without a text");
      message.text = std::move(*clip);
      // One of the two fields alone is refused. Part 2 of 3 passes, part 3 of 3 does not, and 0
      // parts fails for any part. With neither field the defaults stand: part 0 of 1, a whole
      // text.
      if (json.contains("part") || json.contains("parts")) {
        const std::optional<std::size_t> part = countField(json, "part");
        const std::optional<std::size_t> parts = countField(json, "parts");
        if (!part || !parts || *part >= *parts)
          return refused("clipboard message whose part is not one of its parts (part 0 to parts - 1)");
        message.part = *part;
        message.parts = *parts;
      }
      break;
    }
    case Type::Focus: {
      auto it = json.find("focused");
      if (it == json.end() || !it->is_boolean()) return refused("focus message without a focused flag");
      message.focused = it->get<bool>();
      break;
    }
    case Type::VideoDone:
    case Type::VideoClosed: break;
  }
  return {std::move(message), ""};
}

std::string treeMessage(std::string_view screen, bool screenNeverSleeps, nlohmann::json widgets) {
  return dumped(nlohmann::json{{"type", "tree"},
                        {"screen", screen},
                        {"screenNeverSleeps", screenNeverSleeps},
                        {"widgets", std::move(widgets)}});
}

std::string diffMessage(nlohmann::json changes, const std::vector<PlayedEffectMessage>& effects) {
  nlohmann::json message{{"type", "diff"}, {"widgets", std::move(changes)}};
  if (!effects.empty()) {
    // The reference points at the array inside message, so the pushes below fill it in place.
    nlohmann::json& played = message["effects"] = nlohmann::json::array();
    for (const PlayedEffectMessage& e : effects)
      played.push_back({{"id", e.id}, {"target", e.target}, {"volume", floatJson(e.volume)}});
  }
  return dumped(message);
}

std::string clipboardMessage(std::string_view text) {
  return dumped(nlohmann::json{{"type", "clipboard"}, {"text", text}});
}

std::string videoMessage(double seconds) { return dumped(nlohmann::json{{"type", "video"}, {"seconds", seconds}}); }

std::string byeMessage() { return R"({"type":"bye"})"; }

}  // namespace lunhui
