#pragma once
// One main screen of the game over a test's platform: its widget tree and the game's own
// assembly (MainAssembly: every module, linked and ordered as the player runs it), with the
// fakes a test gives. A fixture holds one; a restart on the same save is a second one made
// after the first has ended (or beside it, on the same platform).
#include <limits>
#include <stdexcept>
#include <string>

#include "ads/rewarded_ad_tool.h"
#include "data/game_data.h"
#include "platform/platform.h"
#include "platform/widgets.h"
#include "shell/main_assembly.h"

namespace lunhui::testing {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kNever = std::numeric_limits<double>::max();  // a requirement no currency meets

class GameScreen {
 public:
  GameScreen(Platform& platform, const GameData& data, RewardedAdTool& videos, MainAssembly::Fakes fakes = {})
      : assembly(platform, data, widgets, &videos, fakes) {}
  GameScreen(const GameScreen&) = delete;
  GameScreen& operator=(const GameScreen&) = delete;

  // Creation and activation of every object in screen order, then every start step.
  void build() { assembly.build(); }

  // Puts the abilities of a kind out of reach (their requirement), until a test unlocks one: the
  // sacrifice abilities of the soul page, the equipment's acting abilities, the sublimation
  // abilities; or all three kinds.
  void lockSacrificeAbilities();
  void lockActingAbilities();
  void lockSublimationAbilities();
  void lockEveryAbility() {
    lockSacrificeAbilities();
    lockActingAbilities();
    lockSublimationAbilities();
  }

  // Opens a page through the bottom row and, where given, a tab of its own row, as the player
  // does before pressing anything there (the navigation shows only the battle page at the
  // start). A tab that is open already cannot be pressed and is left as it is.
  void openPage(const char* bottomTab, const char* subTab = nullptr);

  // The widget the game made under this id (the test fails if there is none).
  template <class W>
  W& widget(const std::string& id) {
    W* w = widgets.findAs<W>(id);
    if (w == nullptr) throw std::logic_error("no widget " + id);
    return *w;
  }

  WidgetTree widgets;  // before the assembly, which builds into it
  MainAssembly assembly;
};

}  // namespace lunhui::testing
