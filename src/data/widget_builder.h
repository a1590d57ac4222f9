#pragma once
// Builds a screen's widgets under their parents in drawing order, with the texts of the game data
// (a text the data gives for an id replaces the built-in one). A module binds each widget to its
// field in the statement that makes it:
//
//   bs.Battle = &b.button("BattleSystem.Battle", actions, "开始战斗");
#include <string>
#include <string_view>

#include "data/game_data.h"
#include "platform/widgets.h"

namespace lunhui {

class WidgetBuilder {
 public:
  WidgetBuilder(WidgetTree& tree, const GameData& data) : tree_(tree), data_(data) {}

  // A panel; its role tells the client how to draw it (a card, a grid of buttons, a list item).
  Panel& panel(const std::string& id, Widget* parent, Role role = Role::None) {
    Panel& p = tree_.add<Panel>(id, parent);
    p.setRole(role);
    return p;
  }
  // A panel that starts hidden (a modal, a details panel).
  Panel& hiddenPanel(const std::string& id, Widget* parent, Role role = Role::None) {
    Panel& p = panel(id, parent, role);
    p.setVisible(false);
    return p;
  }
  Panel& modal(const std::string& id, Widget* parent) { return hiddenPanel(id, parent, Role::Modal); }
  Label& heading(const std::string& id, Widget* parent, std::string_view text = "") {
    Label& l = label(id, parent, text);
    l.setRole(Role::Heading);
    return l;
  }
  Label& label(const std::string& id, Widget* parent, std::string_view text = "", Role role = Role::None) {
    Label& l = tree_.add<Label>(id, parent);
    l.setText(data_.text(id, text));
    l.setRole(role);
    return l;
  }
  Button& button(const std::string& id, Widget* parent, std::string_view caption = "", Role role = Role::None) {
    Button& b = tree_.add<Button>(id, parent);
    b.setCaption(data_.text(id, caption));
    b.setRole(role);
    return b;
  }
  Image& image(const std::string& id, Widget* parent) { return tree_.add<Image>(id, parent); }
  ProgressBar& bar(const std::string& id, Widget* parent) { return tree_.add<ProgressBar>(id, parent); }
  // A chart titled by the game data's text for its id, or by `title`.
  Chart& chart(const std::string& id, Widget* parent, std::string_view title = "") {
    Chart& c = tree_.add<Chart>(id, parent);
    c.setTitle(data_.text(id, title));
    return c;
  }
  FeedbackEffect& effect(const std::string& id) { return tree_.add<FeedbackEffect>(id); }

  WidgetTree& tree() const { return tree_; }
  const GameData& data() const { return data_; }

 private:
  WidgetTree& tree_;
  const GameData& data_;
};

// The main screen's pages, made before any module fills them. A tab of the bottom or the soul row
// shows once its page holds something.
struct Pages {
  Panel& top;  // always on top: level, life, battles of this life
  Panel& battle;
  Panel& soul;
  Panel& soulTabBar;  // the soul page's row of tabs, above the page it shows
  Panel& recurrent, &immo, &sublimation, &prayer, &furnace;  // the soul page's own pages
  Panel& equipment;
  Panel& boss;
  Panel& boost;
  Panel& stats;  // the player's progress over time, as charts
  Panel& settings;

  static Pages build(WidgetBuilder& b);
};


// A tab of the bottom or the soul row: its key, its caption and the page it shows. A new page is
// its member in Pages, its line in Pages::build and its row here.
struct PageInfo {
  std::string_view key;          // the tab's key: "BottomBtn[<key>].button", "SoulUIBottonBtn[<key>].button"
  std::string_view caption;      // the tab's caption
  Panel& (*page)(const Pages&);  // the page the tab shows
};

// The bottom row, left to right. As in every tab row, the first page that holds something is
// the one shown at start: the battle page.
inline constexpr PageInfo kBottomRow[] = {
    {"Battle", "战斗", [](const Pages& p) -> Panel& { return p.battle; }},
    {"Soul", "灵魂", [](const Pages& p) -> Panel& { return p.soul; }},
    {"Equipment", "装备", [](const Pages& p) -> Panel& { return p.equipment; }},
    {"BOSS", "BOSS", [](const Pages& p) -> Panel& { return p.boss; }},
    {"Boost", "增益", [](const Pages& p) -> Panel& { return p.boost; }},
    {"Stats", "统计", [](const Pages& p) -> Panel& { return p.stats; }},
    {"Settings", "设置", [](const Pages& p) -> Panel& { return p.settings; }},
};
// The soul page's row, left to right; the first one that holds something is shown at start.
inline constexpr PageInfo kSoulRow[] = {
    {"Recurrent", "轮回", [](const Pages& p) -> Panel& { return p.recurrent; }},
    {"Immo", "献祭", [](const Pages& p) -> Panel& { return p.immo; }},
    {"Sublimation", "升华", [](const Pages& p) -> Panel& { return p.sublimation; }},
    {"Prayer", "祈求", [](const Pages& p) -> Panel& { return p.prayer; }},
    {"Furnace", "熔炉", [](const Pages& p) -> Panel& { return p.furnace; }},
};

}  // namespace lunhui
