/*
 * Checks the JSON messages between page and host in both directions. Incoming text goes through
 * parseClientMessage, which yields either a message or an error, and the tables pair each input
 * with the one expected. Outgoing messages are built by one function per type and parsed back
 * before comparing, so key order and spacing do not matter.
 */
#include "host/client_protocol.h"

#include <gtest/gtest.h>

namespace lunhui {
namespace {

using Type = ClientMessage::Type;

TEST(ClientProtocol, ParsesEveryMessageOfTheClient) {
  // A field that the message type does not carry is listed as empty or false, so the test also
  // pins the defaults that parsing leaves in place.
  struct Case {
    const char* text;
    Type type;
    const char* id;
    const char* key;
    const char* clip;
    bool focused;
  };
  // The "extra" key shows that unknown keys are ignored. In the clipboard case the raw literal
  // holds a backslash and an n, which JSON decoding turns into the real line break of the expected
  // text.
  const Case cases[] = {
      {R"({"type":"click","id":"BattleSystem.Battle"})", Type::Click, "BattleSystem.Battle", "", "", false},
      {R"({"type":"down","id":"BattleSystem.PlusOneButton"})", Type::Down, "BattleSystem.PlusOneButton", "", "", false},
      {R"({"type":"up","id":"BattleSystem.PlusOneButton","extra":1})", Type::Up, "BattleSystem.PlusOneButton", "", "", false},
      {R"({"type":"key","key":"Escape"})", Type::Key, "", "Escape", "", false},
      {R"({"type":"clipboard","text":"存档\n文本"})", Type::Clipboard, "", "", "存档\n文本", false},
      {R"({"type":"focus","focused":true})", Type::Focus, "", "", "", true},
      {R"({"type":"focus","focused":false})", Type::Focus, "", "", "", false},
      {R"({"type":"video-done"})", Type::VideoDone, "", "", "", false},
      {R"({"type":"video-closed"})", Type::VideoClosed, "", "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ParsedClientMessage parsed = parseClientMessage(c.text);
    // Stops here on a refusal, because the lines below read through the optional.
    ASSERT_TRUE(parsed.message.has_value()) << parsed.error;
    EXPECT_EQ(parsed.message->type, c.type);
    EXPECT_EQ(parsed.message->id, c.id);
    EXPECT_EQ(parsed.message->key, c.key);
    EXPECT_EQ(parsed.message->text, c.clip);
    EXPECT_EQ(parsed.message->focused, c.focused);
  }
}

TEST(ClientProtocol, RefusesWhatIsNoMessageOfTheClientWithTheReason) {
  struct Case {
    // A std::string and not a char pointer, since the oversized case is put together at run time.
    std::string text;
    const char* reason;
  };
  // A value of the wrong kind is refused like a missing one: type 7 counts as no type, id 3 as no
  // id, and so does an empty id. The last text alone is kMaxClientMessageBytes long, so its
  // wrapping takes the message over the limit.
  const Case cases[] = {
      {"", "not JSON"},
      {"{\"type\":", "not JSON"},
      {"[\"click\"]", "not a JSON object"},
      {"42", "not a JSON object"},
      {"{}", "no type"},
      {R"({"type":7})", "no type"},
      {R"({"type":"teleport"})", "unknown message type"},
      {R"({"type":"click"})", "without a widget id"},
      {R"({"type":"click","id":""})", "without a widget id"},
      {R"({"type":"down","id":3})", "without a widget id"},
      {R"({"type":"key"})", "without a key"},
      {R"({"type":"clipboard","text":null})", "without a text"},
      {R"({"type":"focus","focused":"yes"})", "without a focused flag"},
      {R"({"type":"clipboard","text":")" + std::string(kMaxClientMessageBytes, 'x') + "\"}", "over the limit"},
  };
  for (const Case& c : cases) {
    // Shortened so that the oversized case does not flood the output.
    SCOPED_TRACE(c.text.substr(0, 60));
    const ParsedClientMessage parsed = parseClientMessage(c.text);
    EXPECT_FALSE(parsed.message.has_value());
    // The reason only has to occur within the error, so the wording around it may change.
    EXPECT_NE(parsed.error.find(c.reason), std::string::npos) << parsed.error;
  }
}

TEST(ClientProtocol, AClipboardTextComesWholeOrAsOneOfItsParts) {
  struct Case {
    const char* text;
    bool taken;
    std::size_t part, parts;
  };
  // A text without both numbers is part 0 of 1. Otherwise both must be given, as whole numbers,
  // with part from 0 to parts - 1: 1 of 2 is taken, 2 of 2 is not. That rule also excludes parts
  // 0, which has no valid part.
  const Case cases[] = {
      {R"({"type":"clipboard","text":"存档"})", true, 0, 1},
      {R"({"type":"clipboard","text":"存","part":0,"parts":2})", true, 0, 2},
      {R"({"type":"clipboard","text":"档","part":1,"parts":2})", true, 1, 2},
      {R"({"type":"clipboard","text":"档","part":2,"parts":2})", false, 0, 0},
      {R"({"type":"clipboard","text":"档","part":0,"parts":0})", false, 0, 0},
      {R"({"type":"clipboard","text":"档","part":-1,"parts":2})", false, 0, 0},
      {R"({"type":"clipboard","text":"档","part":0.5,"parts":2})", false, 0, 0},
      {R"({"type":"clipboard","text":"档","part":"0","parts":2})", false, 0, 0},
      {R"({"type":"clipboard","text":"档","part":0})", false, 0, 0},
      {R"({"type":"clipboard","text":"档","parts":2})", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ParsedClientMessage parsed = parseClientMessage(c.text);
    ASSERT_EQ(parsed.message.has_value(), c.taken) << parsed.error;
    // A refused case has no message to read, so it ends after its error is checked; its two zeros
    // in the table are unused.
    if (!c.taken) {
      EXPECT_NE(parsed.error.find("part"), std::string::npos) << parsed.error;
      continue;
    }
    EXPECT_EQ(parsed.message->part, c.part);
    EXPECT_EQ(parsed.message->parts, c.parts);
  }
}

TEST(ClientProtocol, HostMessagesAreJsonWithTheirType) {
  const auto tree = nlohmann::json::parse(treeMessage("main", true, nlohmann::json::array({{{"id", "A"}}})));
  EXPECT_EQ(tree["type"], "tree");
  EXPECT_EQ(tree["screen"], "main");
  EXPECT_EQ(tree["screenNeverSleeps"], true);
  EXPECT_EQ(tree["widgets"][0]["id"], "A");
  const auto diff = nlohmann::json::parse(diffMessage({{"A", {{"text", "胜利"}}}}));
  EXPECT_EQ(diff["type"], "diff");
  EXPECT_EQ(diff["widgets"]["A"]["text"], "胜利");
  EXPECT_FALSE(diff.contains("effects")) << "a frame without effects sends no list of them";
  const auto played = nlohmann::json::parse(
      diffMessage(nlohmann::json::object(), {{"BattleSystem.HitEffect", "Enemy.Figure", 0.5f}, {"Screen.ButtonSfx", "", 1}}));
  // The "widgets" key is there even when no widget changed, so a reader need not test for it,
  // whereas "effects" is left out when empty.
  EXPECT_EQ(played["widgets"], nlohmann::json::object());
  EXPECT_EQ(played["effects"], (nlohmann::json::array({{{"id", "BattleSystem.HitEffect"}, {"target", "Enemy.Figure"}, {"volume", 0.5}},
                                                        {{"id", "Screen.ButtonSfx"}, {"target", ""}, {"volume", 1}}})));
  EXPECT_EQ(nlohmann::json::parse(clipboardMessage("abc"))["text"], "abc");
  EXPECT_EQ(nlohmann::json::parse(videoMessage(5))["seconds"], 5);
  EXPECT_EQ(nlohmann::json::parse(byeMessage())["type"], "bye");
}

TEST(ClientProtocol, ATextCutInsideACharacterIsSentWithAReplacementInstead) {
  // Both characters take three bytes in UTF-8, so four bytes are the first one and the opening
  // byte of the second.
  const std::string cut = std::string("胜利").substr(0, 4);  // one whole character and a piece
  const auto diff = nlohmann::json::parse(diffMessage({{"A", {{"text", cut}}}}));
  // The stray byte becomes U+FFFD, the three bytes EF BF BD. By default nlohmann's dump() throws
  // on invalid UTF-8, so without the replacement one badly cut text would stop the whole message.
  EXPECT_EQ(diff["widgets"]["A"]["text"], "胜\xEF\xBF\xBD");
}

}  // namespace
}  // namespace lunhui
