/*
 * Drives a ClientHub built on a real game, frame loop and clipboard, with pages that only keep the
 * JSON they are sent. A test attaches pages, passes messages to the hub as text and calls frame(),
 * since taps and keys take effect in the next frame and not on arrival. Widget changes flow the
 * other way: attaching sends a whole tree, and a later frame sends one message with the
 * differences and effects, if there are some. The order of attaching, changing and framing is
 * therefore what most cases turn on.
 */
#include "host/client_hub.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <map>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/random.h"
#include "support/temp_dir.h"
#include "transfer/save_text.h"

namespace lunhui {
namespace {

// A page as the hub sees it: it keeps what it was sent.
class FakePage : public ClientConnection {
 public:
  // Parsing here makes a message that is not valid JSON throw, so it fails the test that caused
  // it.
  void send(std::shared_ptr<const std::string> message) override { received.push_back(nlohmann::json::parse(*message)); }
  // Only sets a flag, so what was sent before the close can still be read from `received`.
  void closeAfterSending() override { closed = true; }
  // Copies the matching messages in order of arrival, so index 0 is the oldest and back() the
  // newest. Each message needs a "type" key, because operator[] on a const JSON object must not be
  // given a missing key.
  std::vector<nlohmann::json> ofType(const std::string& type) const {
    std::vector<nlohmann::json> out;
    for (const auto& m : received)
      if (m["type"] == type) out.push_back(m);
    return out;
  }
  std::vector<nlohmann::json> received;
  bool closed = false;
};

// googletest builds a new fixture for each test, so no widget change, connected page or clipboard
// text passes from one test to the next.
class ClientHubTest : public ::testing::Test {
 protected:
  // Runs after all members are built, so the hub already exists when the start screen opens.
  ClientHubTest() { game.openStartScreen(); }
  // Advances the game by a sixtieth of a second and then publishes. With the tick first, what the
  // game changes in a frame goes out in that same frame.
  void frame() {
    loop.tick(1.0 / 60);
    hub.publishFrame();
  }
  // Asks for the current screen on each call. A reference kept from an earlier call belongs to the
  // screen of that time, so fetch it again after a screen change.
  WidgetTree& widgets() { return game.current().widgets(); }
  // Searches the tree of the current screen, so it is meant for use while the start screen is up.
  Button& startButton() { return *widgets().findAs<Button>("LoadingText.StartGameBtn"); }
  // Goes through the text form, so the hub's own parsing is part of each test.
  void say(FakePage& page, const nlohmann::json& message) { hub.receive(page, message.dump()); }

  // The order of these members matters: platform is built from the ones above it, game from
  // platform, and hub from game, app and clipboard. Destruction runs the other way, so the hub
  // goes first.
  TempDir dir;
  FrameLoop loop;
  MemorySaveStore store;
  WebApp app{dir.path()};
  Files files{dir.path()};
  BrowserClipboard clipboard;
  Random random;
  Platform platform{loop, store, app, files, clipboard, random, nullptr};
  Game game{platform, GameData::builtIn()};
  ClientHub hub{game, app, clipboard};
};

// Three states are told apart by the number of messages: one after attaching, still one after a
// quiet frame, two after a text change.
TEST_F(ClientHubTest, APageGetsTheTreeWhenItConnectsAndOnlyWhatChangedAfterwards) {
  FakePage page;
  hub.attach(page);
  ASSERT_EQ(page.received.size(), 1u);
  EXPECT_EQ(page.received[0]["type"], "tree");
  EXPECT_EQ(page.received[0]["screen"], "start");
  EXPECT_EQ(page.received[0]["screenNeverSleeps"], true);
  EXPECT_EQ(page.received[0]["widgets"].size(), widgets().all().size());

  frame();
  EXPECT_EQ(page.received.size(), 1u) << "a frame without changes sends nothing";
  widgets().findAs<Label>("Screen.Title")->setText("新的标题");
  frame();
  ASSERT_EQ(page.received.size(), 2u);
  EXPECT_EQ(page.received[1]["type"], "diff");
  // Comparing the whole object also shows that no other widget, and no unchanged field of this
  // one, is sent along.
  EXPECT_EQ(page.received[1]["widgets"], (nlohmann::json{{"Screen.Title", {{"text", "新的标题"}}}}));
}

TEST_F(ClientHubTest, TheTreeSaysWhatEachWidgetOfTheStartScreenIsFor) {
  FakePage page;
  hub.attach(page);
  std::map<std::string, std::string> roles;
  // A widget without a role is entered as "", so an empty string in the expected map covers a
  // missing key. The comparison takes in the full map, so adding a widget to the start screen
  // means adding it here.
  for (const auto& w : page.received.at(0).at("widgets")) roles[w.at("id")] = w.value("role", "");
  EXPECT_EQ(roles, (std::map<std::string, std::string>{{"Screen.StartPage", "page"},
                                                       {"Screen.Title", "heading"},
                                                       {"LoadingText.StartGameBtn", "primary-action"},
                                                       {"SaveLoadWithOneTxt.Row", "card"},
                                                       {"SaveLoadWithOneTxt.获取存档", ""},
                                                       {"SaveLoadWithOneTxt.加载存档", "paste-action"},
                                                       {"SaveLoadWithOneTxt.Tips", ""},
                                                       {"SaveLoadWithOneTxt.警告", "modal"},
                                                       {"SaveLoadWithOneTxt.警告Title", "heading"},
                                                       {"SaveLoadWithOneTxt.警告Text", ""},
                                                       {"SaveLoadWithOneTxt.警告Close", "dismiss"},
                                                       {"VersionText.versiontext", ""}}));
}

// The new text is already in the tree the page gets on attaching. A difference left over from the
// unwatched frame would show up as a diff in the second frame.
TEST_F(ClientHubTest, ChangesMadeWhileNobodyWatchedAreNotSentAgainAfterTheTree) {
  widgets().findAs<Label>("Screen.Title")->setText("changed with nobody watching");
  frame();
  FakePage page;
  hub.attach(page);
  frame();
  EXPECT_EQ(page.ofType("diff").size(), 0u);
  EXPECT_EQ(page.ofType("tree").size(), 1u);
}

TEST_F(ClientHubTest, ATapIsHandledOnTheNextFrameAndTheNewScreenGoesToEveryPage) {
  FakePage first, second;
  hub.attach(first);
  hub.attach(second);
  say(first, {{"type", "click"}, {"id", "LoadingText.StartGameBtn"}});
  EXPECT_TRUE(startButton().interactable()) << "nothing happens where the message arrives";
  // The change of screen may take more than one frame. The bound of five turns a change that never
  // comes into a failed assertion instead of an endless loop.
  for (int i = 0; i < 5 && game.current().name() != "main"; ++i) frame();
  ASSERT_EQ(game.current().name(), "main");
  for (FakePage* page : {&first, &second}) {
    const auto trees = page->ofType("tree");
    // The first tree is the start screen from attaching, the second the main screen. The second
    // page gets it too, though only the first one tapped.
    ASSERT_EQ(trees.size(), 2u);
    EXPECT_EQ(trees[1]["screen"], "main");
  }
}

// The game's own quit ends the game, not the host: the pages show the quit screen, and its
// button opens a fresh start screen, from which the game starts again.
TEST_F(ClientHubTest, AfterTheGameQuitsThePagesShowTheQuitScreenAndItsButtonStartsTheGameAgain) {
  FakePage page;
  hub.attach(page);
  say(page, {{"type", "click"}, {"id", "LoadingText.StartGameBtn"}});
  for (int i = 0; i < 5 && game.current().name() != "main"; ++i) frame();
  ASSERT_EQ(game.current().name(), "main");

  // Calls the game directly, without a message from the page, so one frame is enough to publish
  // the new screen.
  game.showQuitScreen();
  frame();
  EXPECT_EQ(game.mainScreen(), nullptr) << "no controller of the quit game runs on";
  ASSERT_EQ(page.ofType("tree").back()["screen"], "quit");
  EXPECT_FALSE(page.closed) << "the page stays connected";

  say(page, {{"type", "click"}, {"id", "Screen.RestartGameBtn"}});
  frame();
  ASSERT_EQ(game.current().name(), "start");
  EXPECT_EQ(page.ofType("tree").back()["screen"], "start");
  // The same tap as at the beginning has to work again, which shows that the reopened start screen
  // has a live button and not just the right name.
  say(page, {{"type", "click"}, {"id", "LoadingText.StartGameBtn"}});
  for (int i = 0; i < 5 && game.current().name() != "main"; ++i) frame();
  EXPECT_EQ(game.current().name(), "main");
}

TEST_F(ClientHubTest, InputThatNamesNoButtonIsDroppedAndLogged) {
  FakePage page;
  hub.attach(page);
  // Capturing starts after the attach, so the exact count below covers the three bad messages and
  // the frame that handles them.
  log::LogCapture log;
  say(page, {{"type", "click"}, {"id", "No.Such"}});
  // Screen.Title does exist, but it is a label, so finding a widget of that name is not enough for
  // a press.
  say(page, {{"type", "down"}, {"id", "Screen.Title"}});
  hub.receive(page, "{broken");
  frame();
  const auto warnings = log.warnings();
  ASSERT_EQ(warnings.size(), 3u);
  // The broken text was sent last but is logged first: it is refused on arrival, while the two
  // widget names are looked up only when the frame handles the queued input.
  EXPECT_NE(warnings[0].find("not JSON"), std::string::npos);
  EXPECT_NE(warnings[1].find("No.Such"), std::string::npos);
  EXPECT_NE(warnings[2].find("Screen.Title"), std::string::npos);
}

TEST_F(ClientHubTest, ButtonsHeldByAPageThatLeavesAreReleased) {
  int downs = 0, ups = 0;
  startButton().onPointerDown().add([&] { ++downs; });
  startButton().onPointerUp().add([&] { ++ups; });
  FakePage page;
  hub.attach(page);
  say(page, {{"type", "down"}, {"id", "LoadingText.StartGameBtn"}});
  frame();
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 0);
  // The page leaves without sending an "up", so the hub has to supply the release itself or the
  // button would stay pressed.
  hub.detach(page);
  frame();
  EXPECT_EQ(ups, 1);
  FakePage other;
  hub.attach(other);
  // Press, release and departure all fall before one frame. The total goes from 1 to 2; a second
  // release on leaving would make it 3.
  say(other, {{"type", "down"}, {"id", "LoadingText.StartGameBtn"}});
  say(other, {{"type", "up"}, {"id", "LoadingText.StartGameBtn"}});
  hub.detach(other);
  frame();
  EXPECT_EQ(ups, 2) << "a released button is not released again";
}

TEST_F(ClientHubTest, TheAppHasFocusWhileAnyPageIsVisible) {
  int gained = 0, lost = 0;
  app.onFocusGained().add([&] { ++gained; });
  app.onFocusLost().add([&] { ++lost; });
  FakePage phone, desktop;
  hub.attach(phone);
  hub.attach(desktop);
  frame();
  // Neither page has sent a focus message, so a newly attached page counts as visible. Two of them
  // still give a single gain, as only the step from none to one counts.
  EXPECT_EQ(gained, 1);
  say(phone, {{"type", "focus"}, {"focused", false}});
  frame();
  EXPECT_EQ(lost, 0);
  say(desktop, {{"type", "focus"}, {"focused", false}});
  frame();
  EXPECT_EQ(lost, 1);
  // Both steps happen before one frame, yet the gain and the loss are each reported. Comparing
  // only the state at the frame's start and end would miss both, since the desktop page is hidden
  // throughout.
  say(phone, {{"type", "focus"}, {"focused", true}});
  hub.detach(phone);
  frame();
  EXPECT_EQ(gained, 2);
  EXPECT_EQ(lost, 2);
  EXPECT_FALSE(hub.focused());
  EXPECT_FALSE(game.platform().loop.gamePaused()) << "a hidden page does not pause the game";
}

TEST_F(ClientHubTest, EscapeIsTheBackKeyAndOtherKeysAreDropped) {
  int backs = 0;
  app.onBackKey().add([&] { ++backs; });
  FakePage page;
  hub.attach(page);
  log::LogCapture log;
  say(page, {{"type", "key"}, {"key", "Escape"}});
  say(page, {{"type", "key"}, {"key", "Enter"}});
  EXPECT_EQ(backs, 0);
  frame();
  EXPECT_EQ(backs, 1);
  // The single warning belongs to Enter; Escape has to pass without one.
  EXPECT_EQ(log.warnings().size(), 1u);
}

TEST_F(ClientHubTest, TheGamesClipboardTextGoesToEveryPage) {
  FakePage first, second;
  hub.attach(first);
  hub.attach(second);
  // No frame() follows, so the text has to reach the pages within this call.
  clipboard.setText("导出的存档");
  for (FakePage* page : {&first, &second}) {
    ASSERT_EQ(page->ofType("clipboard").size(), 1u);
    EXPECT_EQ(page->ofType("clipboard")[0]["text"], "导出的存档");
  }
}

// A page's clipboard text, whole or in parts.
nlohmann::json clipboardPart(const std::string& text, std::size_t part, std::size_t parts) {
  // Parts count from 0, so the last of three is part 2 with parts 3.
  return {{"type", "clipboard"}, {"text", text}, {"part", part}, {"parts", parts}};
}

// The messages of a text cut into parts of `partBytes` (ASCII, so any cut is between characters).
std::vector<nlohmann::json> inParts(const std::string& text, std::size_t partBytes) {
  std::vector<nlohmann::json> out;
  // Rounds up: with 60000-byte parts, 60000 bytes make one part and 60001 make two. An empty text
  // makes none, so it yields no message at all.
  const std::size_t parts = (text.size() + partBytes - 1) / partBytes;
  // substr stops at the end of the text, which makes the last part shorter where the size does not
  // divide evenly.
  for (std::size_t i = 0; i < parts; ++i) out.push_back(clipboardPart(text.substr(i * partBytes, partBytes), i, parts));
  return out;
}

// Each tap of a page reads the clipboard text that page sent for it, and nothing else: not a text
// sent for an earlier tap, not another page's, not the game's own export, not a text that did not
// come whole.
TEST_F(ClientHubTest, ATapReadsOnlyTheClipboardTextItsPageSentForIt) {
  using Status = ClipboardText::Status;
  Button& paste = widgets().add<Button>("Test.Paste");
  std::vector<ClipboardText> reads;
  // Reads inside the click handler, because the page's text can be read only while its tap is
  // being handled.
  paste.onClick().add([&] { reads.push_back(clipboard.read()); });
  const nlohmann::json tap = {{"type", "click"}, {"id", "Test.Paste"}};
  const auto text = [](const std::string& t) { return nlohmann::json{{"type", "clipboard"}, {"text", t}}; };
  const std::string limit(save_text::kMaxClipboardBytes, 'x');
  const std::string over = limit + "x";
  const ClipboardText notArrived{Status::NotArrived, ""};

  struct Step {
    int page;  // 0 or 1
    nlohmann::json message;
  };
  struct Case {
    std::string name;
    std::vector<Step> steps;
    // An entry is needed even for a tap that finds no text, since the handler records whatever
    // read() returns.
    std::vector<ClipboardText> reads;  // one per tap
    // False is a check too: it demands that the steps log no warning.
    bool warned = false;
  };
  // Numbers in the steps pick the page. In "a tap before the last part", the first tap ends the
  // unfinished text, so the late part finds no beginning and the second tap reads nothing either.
  // In the last case the text alone fills kMaxClientMessageBytes, and the JSON around it takes the
  // message over the limit.
  std::vector<Case> cases = {
      {"a text, then the tap", {{0, text("存档")}, {0, tap}}, {ClipboardText::read("存档")}},
      {"an empty text is a text", {{0, text("")}, {0, tap}}, {ClipboardText::read("")}},
      {"a tap without a text", {{0, tap}}, {notArrived}},
      {"a second tap does not read the first one's text", {{0, text("存档")}, {0, tap}, {0, tap}},
       {ClipboardText::read("存档"), notArrived}},
      {"the later of two texts", {{0, text("旧")}, {0, text("新")}, {0, tap}}, {ClipboardText::read("新")}},
      {"parts in order", {{0, clipboardPart("存", 0, 3)}, {0, clipboardPart("档文", 1, 3)}, {0, clipboardPart("本", 2, 3)}, {0, tap}},
       {ClipboardText::read("存档文本")}},
      {"a tap before the last part", {{0, clipboardPart("存", 0, 2)}, {0, tap}, {0, clipboardPart("档", 1, 2)}, {0, tap}},
       {notArrived, notArrived}, true},
      {"a part missing", {{0, clipboardPart("存", 0, 3)}, {0, clipboardPart("本", 2, 3)}, {0, tap}}, {notArrived}, true},
      {"parts without a first", {{0, clipboardPart("档", 1, 2)}, {0, tap}}, {notArrived}, true},
      {"another page's text", {{1, text("别的页面")}, {0, tap}, {1, tap}}, {notArrived, ClipboardText::read("别的页面")}},
      {"a message over the limit is dropped, and the tap reads nothing",
       {{0, text(std::string(kMaxClientMessageBytes, 'x'))}, {0, tap}}, {notArrived}, true},
  };
  std::vector<Step> atLimit, overLimit;
  // A part together with its JSON wrapping has to stay within kMaxClientMessageBytes, or it would
  // be dropped before the text's total size comes into play.
  for (auto& m : inParts(limit, 60000)) atLimit.push_back({0, m});
  for (auto& m : inParts(over, 60000)) overLimit.push_back({0, m});
  atLimit.push_back({0, tap});
  overLimit.push_back({0, tap});
  cases.push_back({"a text of the largest size, in parts", atLimit, {ClipboardText::read(limit)}});
  // One byte too many gives TooLong, not NotArrived, so the game can tell the two apart. No
  // warning is expected here.
  cases.push_back({"a text over the largest size", overLimit, {{Status::TooLong, ""}}});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakePage pages[2];
    hub.attach(pages[0]);
    hub.attach(pages[1]);
    log::LogCapture log;
    // Empties the vector in place, because the click handler added above holds a reference to it
    // for all cases.
    reads.clear();
    for (const Step& step : c.steps) {
      say(pages[step.page], step.message);
      // A frame after each step lets a tap be handled before the next message arrives, which the
      // cases with an early or a second tap depend on.
      frame();
    }
    EXPECT_EQ(reads, c.reads);
    EXPECT_EQ(!log.warnings().empty(), c.warned);
    // The pages end with this round of the loop, so they have to leave the hub before the next
    // round publishes.
    hub.detach(pages[0]);
    hub.detach(pages[1]);
  }
}

// The text set here is sent out to the page. The page sends none back for its tap, so the read
// gives NotArrived and not the text set just before.
TEST_F(ClientHubTest, TheGamesOwnExportIsNeverReadAsThePagesClipboard) {
  Button& paste = widgets().add<Button>("Test.Paste");
  std::vector<ClipboardText> reads;
  paste.onClick().add([&] { reads.push_back(clipboard.read()); });
  FakePage page;
  hub.attach(page);
  clipboard.setText("导出的存档");
  say(page, {{"type", "click"}, {"id", "Test.Paste"}});
  frame();
  ASSERT_EQ(reads.size(), 1u);
  EXPECT_EQ(reads[0].status, ClipboardText::Status::NotArrived);
  EXPECT_EQ(clipboard.read().status, ClipboardText::Status::NotArrived) << "outside a tap nothing is read";
}

TEST_F(ClientHubTest, AFramesChangesAndEffectsGoOutInOneMessage) {
  FeedbackEffect& effect = widgets().add<FeedbackEffect>("Test.HitEffect");
  // With both arguments equal, 0.25 is the only volume to expect. It is exact in float and in
  // double, so it can be compared with the JSON number.
  effect.setVolume(0.25f, 0.25f);
  FakePage page;
  hub.attach(page);
  effect.play("Enemy.Figure");
  widgets().findAs<Label>("Screen.Title")->setText("新的标题");
  effect.play();
  frame();
  ASSERT_EQ(page.received.size(), 2u) << "the tree, then one message for the frame";
  // This reference is good only until the page gets its next message, since `received` may then
  // move its elements.
  const nlohmann::json& sent = page.received[1];
  EXPECT_EQ(sent["type"], "diff");
  EXPECT_EQ(sent["widgets"], (nlohmann::json{{"Screen.Title", {{"text", "新的标题"}}}}));
  ASSERT_EQ(sent["effects"].size(), 2u);
  // Effects keep the order they were played in, and the same effect played twice is listed twice.
  // A play without a target is sent with an empty one.
  EXPECT_EQ(sent["effects"][0], (nlohmann::json{{"id", "Test.HitEffect"}, {"target", "Enemy.Figure"}, {"volume", 0.25}}));
  EXPECT_EQ(sent["effects"][1]["target"], "");

  effect.play();
  frame();
  ASSERT_EQ(page.received.size(), 3u);
  EXPECT_EQ(page.received[2]["widgets"], nlohmann::json::object()) << "an effect alone still goes out";
  frame();
  EXPECT_EQ(page.received.size(), 3u);
}

// What a hidden widget shows waits until it is shown; the frame that shows it sends it all.
TEST_F(ClientHubTest, TextsOfHiddenWidgetsGoOutWhenTheyAreShown) {
  // Two ways of being hidden are set up: Test.Inside through its parent panel, Test.Hidden through
  // its own flag.
  Panel& page = widgets().add<Panel>("Test.Page");
  Label& inside = widgets().add<Label>("Test.Inside", &page);
  Label& hidden = widgets().add<Label>("Test.Hidden");
  FakePage client;
  hub.attach(client);
  page.setVisible(false);
  hidden.setVisible(false);
  frame();
  ASSERT_EQ(client.received.size(), 2u);
  EXPECT_EQ(client.received[1]["widgets"],
            (nlohmann::json{{"Test.Page", {{"visible", false}}}, {"Test.Hidden", {{"visible", false}}}}))
      << "a widget's own hiding goes out";

  // The two texts set in a row merge while held: only the later one is sent when the panel is
  // shown.
  inside.setText("一");
  inside.setText("二");
  hidden.setText("三");
  hidden.setColour({1, 0, 0, 1});
  frame();
  EXPECT_EQ(client.received.size(), 2u) << "nothing on screen changed";

  page.setVisible(true);
  hidden.setVisible(true);
  frame();
  ASSERT_EQ(client.received.size(), 3u);
  // Test.Inside comes back with its text but no "visible", because its own flag never changed;
  // only its parent's did.
  EXPECT_EQ(client.received[2]["widgets"],
            (nlohmann::json{{"Test.Page", {{"visible", true}}},
                            {"Test.Inside", {{"text", "二"}}},
                            {"Test.Hidden", {{"visible", true}, {"text", "三"}, {"colour", {1, 0, 0, 1}}}}}));
  frame();
  EXPECT_EQ(client.received.size(), 3u) << "held changes go once";
}

TEST_F(ClientHubTest, ANewPageGetsTheTextsOfHiddenWidgetsInItsTree) {
  Panel& page = widgets().add<Panel>("Test.Page");
  Label& inside = widgets().add<Label>("Test.Inside", &page);
  FakePage first;
  hub.attach(first);
  page.setVisible(false);
  // Publishes the hiding first, so that the text set next is held back from the first page.
  frame();
  inside.setText("藏着的");
  frame();
  FakePage second;
  hub.attach(second);
  const nlohmann::json& tree = second.received.at(0);
  // Stays false when the widget is absent from the tree, so leaving out hidden widgets would fail
  // as well.
  bool found = false;
  for (const auto& w : tree["widgets"])
    if (w["id"] == "Test.Inside") found = w["text"] == "藏着的";
  EXPECT_TRUE(found);
  // Putting the held text into the second page's tree must not use it up, as the first page has
  // not had it yet.
  page.setVisible(true);
  frame();
  EXPECT_EQ(first.received.back()["widgets"]["Test.Inside"]["text"], "藏着的")
      << "the page that was there still gets the held text";
}

TEST_F(ClientHubTest, TheVideoOverlayAndItsEnd) {
  int done = 0, closed = 0;
  hub.onVideoDone().add([&] { ++done; });
  hub.onVideoClosed().add([&] { ++closed; });
  FakePage page;
  hub.attach(page);
  // The message goes out at once, without a frame, while the page's replies below wait for the
  // next one.
  hub.showVideo(15);
  ASSERT_EQ(page.ofType("video").size(), 1u);
  EXPECT_EQ(page.ofType("video")[0]["seconds"], 15);
  say(page, {{"type", "video-done"}});
  EXPECT_EQ(done, 0);
  frame();
  EXPECT_EQ(done, 1);
  EXPECT_EQ(closed, 0);
  say(page, {{"type", "video-closed"}});
  frame();
  EXPECT_EQ(closed, 1);
}

TEST_F(ClientHubTest, GoodbyeTellsAndClosesEveryPageAndTheTrafficIsCounted) {
  FakePage first, second;
  hub.attach(first);
  hub.attach(second);
  // Sends and closes without a frame. The bye has to be the last message a page gets.
  hub.sayGoodbye();
  for (FakePage* page : {&first, &second}) {
    EXPECT_EQ(page->received.back()["type"], "bye");
    EXPECT_TRUE(page->closed);
  }
  EXPECT_EQ(hub.traffic().messages, 4u);  // a tree and a bye to each
  EXPECT_GT(hub.traffic().bytes, 0u);
}

}  // namespace
}  // namespace lunhui
