#pragma once
// The main screen's navigation: its pages, the bottom row of tabs that switches them, the soul
// page's own row of sub-tabs, and the settings page with the sound toggle, the notation of
// numbers and the version.
//
// A module puts its widgets on a page by making them children of the page's panel (`Pages`, made
// before every module). A tab shows only once its page holds something: the pages of later
// subsystems join their row when they land, and nobody edits the rows for it.
#include "core/component.h"
#include <memory>
#include <string_view>
#include <vector>

#include "core/tab_row.h"
#include "data/game_data.h"
#include "data/widget_builder.h"
#include "platform/platform.h"
#include "platform/widgets.h"

namespace lunhui {

class BottomBtn;
class SoulUIBottonBtn;
class SFXControlBtn;
class NotationSetting;
class VersionText;

class Navigation : public Component {
 public:
  static constexpr std::string_view kButtonSfxId = "Screen.ButtonSfx";

  Navigation(WidgetTree& widgets, Platform& platform, const GameData& data);
  ~Navigation();
  Navigation(const Navigation&) = delete;
  Navigation& operator=(const Navigation&) = delete;

  // Makes the pages the screen has not made itself, then the rows and the settings page. Call it
  // after every other widget is made; battleSfx is the hit sound the sound toggle sets (absent
  // while combat is not built).
  void makeWidgets(const Pages& pages, FeedbackEffect* battleSfx);

  // Lifecycle steps. The creation step must come after every other object's in the screen
  // order: it hides the pages that are not shown at start, and a component that submits a
  // button on another page in its own creation step needs that page still shown.
  void create() override;
  void activate() override;
  void destroy() override;

  FeedbackEffect& buttonSfx() const { return *buttonSfx_; }
  // The notation row of the settings page: its own object of the screen order (the first one).
  NotationSetting& notationSetting() const { return *notationSetting_; }

 private:
  void takePages(const Pages& pages);
  void makeSoulRow();
  void makeBottomRow();
  void makeSettingsPage(FeedbackEffect* battleSfx);
  void makeNotationRow(Panel& page);
  void showTabsOfPagesThatHoldSomething();
  void playButtonSoundOnEveryPress();
  void showSoulPage(const Panel& shown);
  template <class Tab>
  static void createDefaultLast(std::vector<std::unique_ptr<Tab>>& row);

  WidgetTree& widgets_;
  Platform& platform_;
  const GameData& data_;
  TabRow bottomRow_;  // its channel: 底部按钮按下
  TabRow soulRow_;    // its channel: 灵魂栏底部按键按下
  std::vector<Panel*> pages_;
  std::vector<Panel*> soulPages_;
  Panel* soulPage_ = nullptr;
  Panel* soulTabBar_ = nullptr;
  Panel* settingsPage_ = nullptr;
  std::vector<std::unique_ptr<BottomBtn>> bottomButtons_;
  std::vector<std::unique_ptr<SoulUIBottonBtn>> soulButtons_;
  std::unique_ptr<SFXControlBtn> sfxControl_;
  std::unique_ptr<NotationSetting> notationSetting_;
  std::unique_ptr<VersionText> versionText_;
  FeedbackEffect* buttonSfx_ = nullptr;
};

}  // namespace lunhui
