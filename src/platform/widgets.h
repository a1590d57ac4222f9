#pragma once
// The widgets the game writes into and the hosts draw. Every widget has a stable id made of its
// owner's class and field name ("BattleSystem.Battle", "Player.RankShow"); the screen owns them
// in a WidgetTree. Every setter records which property changed since the last collection, which
// the web host turns into a diff per frame. The builder of a widget also says what it is for (its
// role: a page, a modal, a switch...), so that a client draws every widget of a role alike
// without knowing ids.
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/notification.h"

namespace lunhui {

struct Colour {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Colour&, const Colour&) = default;
};

// The colours a button shows in its states, as an engine's colour block has them.
struct ColourBlock {
  Colour normal{1, 1, 1, 1};
  Colour highlighted{0.96f, 0.96f, 0.96f, 1};
  Colour pressed{0.78f, 0.78f, 0.78f, 1};
  Colour selected{0.96f, 0.96f, 0.96f, 1};
  Colour disabled{0.78f, 0.78f, 0.78f, 0.5f};
  float colourMultiplier = 1;
  float fadeDuration = 0.1f;
  friend bool operator==(const ColourBlock&, const ColourBlock&) = default;
};

// A float as JSON with the digits the float has (0.8, not 0.800000011920929): the value as a
// double would print all the digits of its binary widening.
nlohmann::json floatJson(float value);

enum class WidgetKind { Panel, Label, Button, ProgressBar, Image, ScreenObject, FeedbackEffect, Chart };
std::string_view kindName(WidgetKind kind);

// What a widget is for on screen. The kind says what a widget can do; the role says how the
// client draws it. None leaves the look to the widget's kind.
enum class Role {
  None,
  Page,           // a page of the screen (shown by a tab); a page on a page is a sub-page
  Header,         // the bar that stays on top of every page
  TabBar,         // a row of tabs that switches pages
  Tab,            // one tab of a tab bar; a tab tinted away from white is not the selected one
  Card,           // a framed group of widgets that belong together
  Grid,           // a panel whose children sit in equal cells
  ListItem,       // one entry of a list of like entries
  Modal,          // a panel over the page that holds the player's attention until it closes
  Popup,          // a panel shown next to what it explains while that is held
  Heading,        // the title of a page or of a modal
  PrimaryAction,  // the main button of its page
  Switch,         // an on/off setting: its text ends in "开" (on) or "关" (off)
  Figure,         // the picture of a combatant
  PasteAction,    // a button whose press reads the clipboard: the client hands it over first
  Tip,            // a short explanation on its page, in a quiet box
  Note,           // a short line that says why a press did nothing
  StatNames,      // a label of stat names, one a line; its values stand beside it
  StatValues,     // the values of the stat names beside it, line for line
  Notice,         // a panel that tells an outcome for a moment over the page: it dims nothing and takes no taps
  Dismiss,        // the button that closes its modal without acting: the back key of the page presses it
  Info,           // a small ⓘ button beside a number that opens where the number comes from
};
std::string_view roleName(Role role);

class Widget {
 public:
  Widget(std::string id, WidgetKind kind) : id_(std::move(id)), kind_(kind) {}
  virtual ~Widget() = default;
  Widget(const Widget&) = delete;
  Widget& operator=(const Widget&) = delete;

  const std::string& id() const { return id_; }
  WidgetKind kind() const { return kind_; }
  Widget* parent() const { return parent_; }
  void setParent(Widget* parent) { parent_ = parent; }

  // Shown (a screen object's active flag). A widget is on screen when it and all its parents are.
  bool visible() const { return visible_; }
  void setVisible(bool visible);
  bool shownInTree() const;

  // Layout height in screen units; 0 leaves it to the client.
  float height() const { return height_; }
  void setHeight(float height);

  // Set by the builder before the screen is shown: the client reads it with the whole tree.
  Role role() const { return role_; }
  Widget& setRole(Role role) {
    role_ = role;
    return *this;
  }

  bool changed() const { return changed_ != 0; }
  void clearChanged() { changed_ = 0; }

  // The widget as JSON: every property, or only those changed since clearChanged().
  nlohmann::json describe(bool onlyChanged) const;
  // For a widget whose parents are shown: the changes a client needs now, which are then no
  // longer pending. All of them while the widget is shown; while it is hidden only its
  // visibility, and what it shows waits until it is shown again. Empty when nothing is due.
  nlohmann::json takeDueChanges();

 protected:
  enum Property : std::uint32_t {
    kVisible = 1u << 0, kHeight = 1u << 1, kText = 1u << 2, kColour = 1u << 3,
    kInteractable = 1u << 4, kColours = 1u << 5, kValue = 1u << 6, kVolume = 1u << 7,
    kCaption = 1u << 8, kChart = 1u << 9, kRange = 1u << 10,
  };
  // What describe() writes: the properties in `properties`; `whole` for a whole widget, which
  // leaves out what is at its default.
  struct Selection {
    std::uint32_t properties;
    bool whole;
    bool has(Property p) const { return (properties & p) != 0; }
  };
  void mark(Property p) { changed_ |= p; }
  virtual void describeOwn(nlohmann::json& out, Selection selection) const = 0;

 private:
  nlohmann::json describeSelected(Selection selection) const;

  std::string id_;
  WidgetKind kind_;
  Widget* parent_ = nullptr;
  bool visible_ = true;
  float height_ = 0;
  Role role_ = Role::None;
  std::uint32_t changed_ = ~0u;  // a new widget is news in full
};

class Panel : public Widget {
 public:
  explicit Panel(std::string id) : Widget(std::move(id), WidgetKind::Panel) {}

 protected:
  void describeOwn(nlohmann::json&, Selection) const override {}
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  friend bool operator==(const Vector3&, const Vector3&) = default;
};

// A rotation as a unit quaternion; the default is no rotation.
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  friend bool operator==(const Quaternion&, const Quaternion&) = default;
};

// An object of the scene with a transform. Objects made at run time (createChild, instantiate)
// are owned by their parent and live as long as it does; destroy() only marks them, so a
// reference held elsewhere (a pool's queue, a singleton's instance) never dangles. Positions are
// world positions: moving a parent does not carry its children along.
class ScreenObject : public Widget {
 public:
  explicit ScreenObject(std::string id) : Widget(std::move(id), WidgetKind::ScreenObject), name_(this->id()) {}
  bool active() const { return visible(); }
  void setActive(bool active) { setVisible(active); }

  // The display name; it starts as the id.
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  const Vector3& position() const { return position_; }
  void setPosition(const Vector3& position) { position_ = position; }
  const Quaternion& rotation() const { return rotation_; }
  void setRotation(const Quaternion& rotation) { rotation_ = rotation; }
  const Vector3& localScale() const { return localScale_; }
  void setLocalScale(const Vector3& localScale) { localScale_ = localScale; }

  // The screen object this one hangs under, if it was made as a child of one.
  ScreenObject* parentObject() const { return parentObject_; }
  std::size_t childCount() const { return children_.size(); }
  ScreenObject& child(std::size_t index) const { return *children_.at(index); }

  // A new, empty, active object named `name` under this one.
  ScreenObject& createChild(std::string name);
  // A copy of `original` (name, active flag, transform, and its children in turn) under `parent`.
  static ScreenObject& instantiate(const ScreenObject& original, ScreenObject& parent);

  // Objects marked so stay when another screen is loaded.
  bool survivesScreenLoad() const { return survivesScreenLoad_; }
  void setSurvivesScreenLoad(bool survives) { survivesScreenLoad_ = survives; }

  // Takes this object and its children off the screen for good (callers that follow the
  // engine's rule defer it to the end of the frame with FrameLoop::atEndOfFrame).
  void destroy();
  bool destroyed() const { return destroyed_; }

 protected:
  void describeOwn(nlohmann::json&, Selection) const override {}

 private:
  static ScreenObject& copyUnder(const ScreenObject& original, ScreenObject& parent, std::string name);
  ScreenObject& adopt(std::unique_ptr<ScreenObject> child);
  std::string childId(const std::string& name) const;

  std::string name_;
  Vector3 position_;
  Quaternion rotation_;
  Vector3 localScale_{1, 1, 1};
  ScreenObject* parentObject_ = nullptr;
  std::vector<std::unique_ptr<ScreenObject>> children_;
  bool survivesScreenLoad_ = false;
  bool destroyed_ = false;
};

class Label : public Widget {
 public:
  explicit Label(std::string id) : Widget(std::move(id), WidgetKind::Label) {}
  const std::string& text() const { return text_; }
  void setText(std::string text);
  const Colour& colour() const { return colour_; }
  void setColour(const Colour& colour);

 protected:
  void describeOwn(nlohmann::json& out, Selection selection) const override;

 private:
  std::string text_;
  Colour colour_;
};

class Image : public Widget {
 public:
  explicit Image(std::string id) : Widget(std::move(id), WidgetKind::Image) {}
  const Colour& colour() const { return colour_; }
  void setColour(const Colour& colour);

 protected:
  void describeOwn(nlohmann::json& out, Selection selection) const override;

 private:
  Colour colour_;
};

class Button : public Widget {
 public:
  explicit Button(std::string id) : Widget(std::move(id), WidgetKind::Button) {}

  bool interactable() const { return interactable_; }
  void setInteractable(bool interactable);
  const ColourBlock& colours() const { return colours_; }
  void setColours(const ColourBlock& colours);
  // The caption drawn on the button when no child label gives one.
  const std::string& caption() const { return caption_; }
  void setCaption(std::string caption);

  Notification& onClick() { return onClick_; }
  Notification& onPointerDown() { return onPointerDown_; }
  Notification& onPointerUp() { return onPointerUp_; }

  // A player's tap: runs the click listeners if the button is on screen and clickable.
  // Returns whether it did.
  bool click();
  // Programmatic submit, as by keyboard or controller: the same rule as a tap.
  bool submit() { return click(); }
  // Pointer down and up on the button (press-and-hold); ignored while it is off screen.
  bool pointerDown();
  bool pointerUp();

 protected:
  void describeOwn(nlohmann::json& out, Selection selection) const override;

 private:
  bool interactable_ = true;
  ColourBlock colours_;
  std::string caption_;
  Notification onClick_, onPointerDown_, onPointerUp_;
};

class ProgressBar : public Widget {
 public:
  explicit ProgressBar(std::string id) : Widget(std::move(id), WidgetKind::ProgressBar) {}
  float current() const { return current_; }
  float minimum() const { return minimum_; }
  float maximum() const { return maximum_; }
  void set(float current, float minimum, float maximum);
  void setCurrent(float current) { set(current, minimum_, maximum_); }

 protected:
  void describeOwn(nlohmann::json& out, Selection selection) const override;

 private:
  float current_ = 0, minimum_ = 0, maximum_ = 1;
};

// One line of a chart: a value for every point of the chart's x axis.
struct ChartLine {
  std::string name;
  std::vector<double> values;
};

// A moment the chart marks with a vertical line and a caption (a milestone).
struct ChartMark {
  double x = 0;
  std::string label;
  friend bool operator==(const ChartMark&, const ChartMark&) = default;
};

// What a chart draws: its x values in seconds, its lines, its marks, whether its y axis is
// logarithmic (a value of 0 or below then has no point), and how its values are written: the
// name of the game's notation ("myriad", "scientific", "engineering"), or empty for the
// client's plain powers of ten.
struct ChartData {
  std::vector<double> x;
  std::vector<ChartLine> lines;
  std::vector<ChartMark> marks;
  bool logScale = true;
  std::string notation;
};

// A chart of lines over time with a title. The client draws it; a new data set is sent whole.
class Chart : public Widget {
 public:
  explicit Chart(std::string id) : Widget(std::move(id), WidgetKind::Chart) {}
  const std::string& title() const { return title_; }
  void setTitle(std::string title);
  const ChartData& data() const { return data_; }
  void setData(ChartData data);

 protected:
  void describeOwn(nlohmann::json& out, Selection selection) const override;

 private:
  std::string title_;
  ChartData data_;
};

class WidgetTree;

// A sound plus a shake. play() reports to the tree, which hands the plays to the host.
class FeedbackEffect : public Widget {
 public:
  FeedbackEffect(std::string id, WidgetTree* tree) : Widget(std::move(id), WidgetKind::FeedbackEffect), tree_(tree) {}
  // Volume of the sound step: the engine's effects take a minimum and a maximum volume.
  float minVolume() const { return minVolume_; }
  float maxVolume() const { return maxVolume_; }
  void setVolume(float minVolume, float maxVolume);
  // Plays the sound and shakes `target` (a widget id, e.g. a combatant's figure; empty for a
  // sound only).
  void play(std::string_view target = {});
  std::uint64_t playCount() const { return playCount_; }

 protected:
  void describeOwn(nlohmann::json& out, Selection selection) const override;

 private:
  WidgetTree* tree_;
  float minVolume_ = 1, maxVolume_ = 1;
  std::uint64_t playCount_ = 0;
};

struct PlayedEffect {
  const FeedbackEffect* effect;
  std::string target;  // the widget to shake, or empty
};

// Owns the widgets of one screen in creation order, which is also the drawing order.
class WidgetTree {
 public:
  WidgetTree() = default;
  WidgetTree(const WidgetTree&) = delete;
  WidgetTree& operator=(const WidgetTree&) = delete;

  template <class W>
  W& add(std::string id, Widget* parent = nullptr) {
    std::unique_ptr<W> widget;
    if constexpr (std::is_same_v<W, FeedbackEffect>) {
      widget = std::make_unique<W>(id, this);
    } else {
      widget = std::make_unique<W>(id);
    }
    widget->setParent(parent);
    W& ref = *widget;
    insert(std::move(widget));
    return ref;
  }

  Widget* find(std::string_view id) const;
  template <class W>
  W* findAs(std::string_view id) const {
    return dynamic_cast<W*>(find(id));
  }
  const std::vector<std::unique_ptr<Widget>>& all() const { return widgets_; }

  // The whole tree as JSON (every property), in drawing order.
  nlohmann::json describeAll() const;
  // The properties changed since the last call, then clears the change marks.
  nlohmann::json collectChanges();
  // The changes of the widgets on screen since they were last taken; what a hidden widget shows
  // stays pending until it is shown (see Widget::takeDueChanges).
  nlohmann::json collectShownChanges();
  // The feedback effects played since the last call, at most the newest kKeptEffects: a host
  // that never asks (the headless one) keeps no more than those.
  std::vector<PlayedEffect> takePlayedEffects();
  static constexpr std::size_t kKeptEffects = 64;

 private:
  friend class FeedbackEffect;
  void insert(std::unique_ptr<Widget> widget);
  void keepPlayed(PlayedEffect played);
  std::vector<std::unique_ptr<Widget>> widgets_;
  std::unordered_map<std::string, Widget*> byId_;
  std::vector<PlayedEffect> played_;
};

}  // namespace lunhui
