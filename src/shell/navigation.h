#pragma once
// The main screen's navigation: its pages, the bottom row of tabs that switches them, the soul
// page's own row of sub-tabs, and the settings page with the sound toggle and the version.
//
// A subsystem puts its widgets on a page by making them children of the page's panel (ids in
// kPages and kSoulPages); the screen makes the panel, or the navigation does when nobody did. A
// tab shows only once its page holds something: the pages of later subsystems join their row
// when they land, and nobody edits the rows for it.
#include <memory>
#include <string_view>
#include <vector>

#include "core/event_channel.h"
#include "data/game_data.h"
#include "platform/platform.h"
#include "platform/widgets.h"

namespace lunhui {

class BottomBtn;
class SoulUIBottonBtn;
class SFXControlBtn;
class VersionText;

struct PageInfo {
  std::string_view key;      // the tab's key: "BottomBtn[<key>].button"
  std::string_view caption;  // the tab's caption
  std::string_view pageId;   // the page's panel
};

class Navigation {
 public:
  // The bottom row, left to right. The battle page is the one shown at start.
  static constexpr PageInfo kPages[] = {
      {"Battle", "战斗", "Screen.BattlePage"},     {"Soul", "灵魂", "Screen.SoulPage"},
      {"Equipment", "装备", "Screen.EquipmentPage"}, {"BOSS", "BOSS", "Screen.BOSSPage"},
      {"Boost", "增益", "Screen.BoostPage"},        {"Settings", "设置", "Screen.SettingsPage"},
  };
  // The soul page's row, left to right; the first one that holds something is shown at start.
  static constexpr PageInfo kSoulPages[] = {
      {"Recurrent", "轮回", "Screen.RecurrentPage"},     {"Immo", "献祭", "Screen.ImmoPage"},
      {"Sublimation", "升华", "Screen.SublimationPage"}, {"Prayer", "祈求", "Screen.PrayerPage"},
      {"Furnace", "熔炉", "Screen.FurnacePage"},
  };
  static constexpr std::string_view kButtonSfxId = "Screen.ButtonSfx";

  Navigation(WidgetTree& widgets, Platform& platform, const GameData& data);
  ~Navigation();
  Navigation(const Navigation&) = delete;
  Navigation& operator=(const Navigation&) = delete;

  // Makes the pages the screen has not made itself, then the rows and the settings page. Call it
  // after every other widget is made; battleSfx is the hit sound the sound toggle sets (absent
  // while combat is not built).
  void makeWidgets(FeedbackEffect* battleSfx);

  // Lifecycle steps. The creation step must come after every other object's in the screen
  // order: it hides the pages that are not shown at start, and a component that submits a
  // button on another page in its own creation step needs that page still shown.
  void create();
  void activate();
  void destroy();

  FeedbackEffect& buttonSfx() const { return *buttonSfx_; }

 private:
  Panel& pageOrMake(std::string_view id, Widget* parent);
  void makePages();
  bool holdsSomething(const Panel& page) const;
  bool soulPageHoldsSomething() const;
  void makeSoulRow();
  void makeBottomRow();
  void makeSettingsPage(FeedbackEffect* battleSfx);
  void showTabsOfPagesThatHoldSomething();
  void playButtonSoundOnEveryPress();
  void showSoulPage(const Panel& shown);
  template <class Tab>
  static void createDefaultLast(std::vector<std::unique_ptr<Tab>>& row);

  WidgetTree& widgets_;
  Platform& platform_;
  const GameData& data_;
  VoidEventChannel bottomChannel_;  // 底部按钮按下
  VoidEventChannel soulChannel_;    // 灵魂栏底部按键按下
  std::vector<Panel*> pages_;
  std::vector<Panel*> soulPages_;
  std::vector<std::unique_ptr<BottomBtn>> bottomButtons_;
  std::vector<std::unique_ptr<SoulUIBottonBtn>> soulButtons_;
  std::unique_ptr<SFXControlBtn> sfxControl_;
  std::unique_ptr<VersionText> versionText_;
  FeedbackEffect* buttonSfx_ = nullptr;
};

}  // namespace lunhui
