/*
 * Keeps the state of a screen's widgets and turns it into JSON, whole or as the properties that
 * changed. The setters here ignore an equal value; otherwise they store it and set a bit in the
 * widget's changed_ mask. describeSelected() turns such a mask into JSON, and describeOwn() adds
 * what the concrete class has. WidgetTree walks its widgets for the full description or a diff;
 * both collecting methods clear the same bits, so what one has taken the other no longer reports.
 * Played effects are events, not state, and queue in the tree until taken.
 */
#include "platform/widgets.h"

#include <nlohmann/json.hpp>
#include <cmath>
#include <stdexcept>

#include "platform/float_chars.h"

namespace lunhui {

nlohmann::json floatJson(float value) {
  if (!std::isfinite(value)) return nullptr;  // JSON has none; a bar or a colour is never one
  char text[32];
  const auto written = toChars(text, text + sizeof text, value);
  // Going through text drops the digits that widening adds: 0.1f widens to 0.10000000149011612,
  // but its text "0.1" reads back as the double that prints as 0.1.
  double shortest = value;
  fromChars(text, written.ptr, shortest);
  return shortest;
}

namespace {
nlohmann::json toJson(const Colour& c) {
  return nlohmann::json::array({floatJson(c.r), floatJson(c.g), floatJson(c.b), floatJson(c.a)});
}
}  // namespace

std::string_view kindName(WidgetKind kind) {
  switch (kind) {
    case WidgetKind::Panel: return "panel";
    case WidgetKind::Label: return "label";
    case WidgetKind::Button: return "button";
    case WidgetKind::ProgressBar: return "progress";
    case WidgetKind::Image: return "image";
    case WidgetKind::ScreenObject: return "object";
    case WidgetKind::FeedbackEffect: return "effect";
    case WidgetKind::Chart: return "chart";
  }
  // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
  // about a kind without a name.
  return "widget";
}

std::string_view roleName(Role role) {
  switch (role) {
    case Role::None: return "";
    case Role::Page: return "page";
    case Role::Header: return "header";
    case Role::TabBar: return "tab-bar";
    case Role::Tab: return "tab";
    case Role::Card: return "card";
    case Role::Grid: return "grid";
    case Role::ListItem: return "list-item";
    case Role::Modal: return "modal";
    case Role::Popup: return "popup";
    case Role::Heading: return "heading";
    case Role::PrimaryAction: return "primary-action";
    case Role::Switch: return "switch";
    case Role::Figure: return "figure";
    case Role::PasteAction: return "paste-action";
    case Role::Tip: return "tip";
    case Role::Note: return "note";
    case Role::StatNames: return "stat-names";
    case Role::StatValues: return "stat-values";
    case Role::Notice: return "notice";
    case Role::Dismiss: return "dismiss";
    case Role::Info: return "info";
  }
  return "";
}

void Widget::setVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  mark(kVisible);
}

// Climbs the parent links and stops at the first hidden widget, so hiding a page hides what is
// under it without touching the children's own flags or marks.
bool Widget::shownInTree() const {
  for (const Widget* w = this; w != nullptr; w = w->parent_)
    if (!w->visible_) return false;
  return true;
}

void Widget::setHeight(float height) {
  if (height_ == height) return;
  height_ = height;
  mark(kHeight);
}

nlohmann::json Widget::describe(bool onlyChanged) const {
  // Neither form clears changed_; the caller does that once it has the result. The whole form sets
  // every bit, so has() is true for each property.
  return describeSelected(onlyChanged ? Selection{changed_, false} : Selection{~0u, true});
}

nlohmann::json Widget::takeDueChanges() {
  // A widget hidden with a new text has kVisible and kText set (1 + 4 = 5): 1 is due now and 4
  // stays. Showing it again marks kVisible, so the next call sends both.
  const std::uint32_t due = visible_ ? changed_ : changed_ & kVisible;
  if (due == 0) return nullptr;
  changed_ &= ~due;
  return describeSelected({due, false});
}

nlohmann::json Widget::describeSelected(Selection selection) const {
  nlohmann::json out = nlohmann::json::object();
  if (selection.whole) {
    out["id"] = id_;
    out["kind"] = kindName(kind_);
    out["parent"] = parent_ != nullptr ? nlohmann::json(parent_->id()) : nlohmann::json(nullptr);
    if (role_ != Role::None) out["role"] = roleName(role_);
  }
  if (selection.has(kVisible)) out["visible"] = visible_;
  // A whole description leaves out a height of 0, but a change back to 0 must be written, or the
  // client would keep the old height.
  if (selection.has(kHeight) && (!selection.whole || height_ != 0)) out["height"] = floatJson(height_);
  describeOwn(out, selection);
  return out;
}

ScreenObject& ScreenObject::createChild(std::string name) {
  // The id is built from the name before the name is moved away, and before adopt() changes the
  // child count that the id uses.
  auto child = std::make_unique<ScreenObject>(childId(name));
  child->setName(std::move(name));
  return adopt(std::move(child));
}

ScreenObject& ScreenObject::instantiate(const ScreenObject& original, ScreenObject& parent) {
  return copyUnder(original, parent, original.name() + "(Clone)");
}

// Only the top of a copied tree is named as a clone; its children keep their names.
ScreenObject& ScreenObject::copyUnder(const ScreenObject& original, ScreenObject& parent, std::string name) {
  // The transform and active flag are carried over below, but the destroyed and survives-load
  // flags start at their defaults. A copy of a destroyed object is therefore inactive yet not
  // marked destroyed.
  auto copy = std::make_unique<ScreenObject>(parent.childId(name));
  copy->setName(std::move(name));
  copy->setActive(original.active());
  copy->position_ = original.position_;
  copy->rotation_ = original.rotation_;
  copy->localScale_ = original.localScale_;
  // Counted before the copy is placed: an object copied under itself must not copy the copy.
  const std::size_t childrenToCopy = original.children_.size();
  ScreenObject& placed = parent.adopt(std::move(copy));
  for (std::size_t i = 0; i < childrenToCopy; ++i)
    copyUnder(*original.children_[i], placed, original.children_[i]->name());
  return placed;
}

ScreenObject& ScreenObject::adopt(std::unique_ptr<ScreenObject> child) {
  // Both links are needed: the Widget parent serves shownInTree(), while parentObject_ gives the
  // parent as a ScreenObject without a cast. The child is owned here and not entered in a
  // WidgetTree, so the tree's find() and collecting methods do not reach it.
  child->setParent(this);
  child->parentObject_ = this;
  children_.push_back(std::move(child));
  // The reference outlives growth of the vector, which moves the owning pointers and not the
  // objects.
  return *children_.back();
}

// Children's ids stay unique among siblings even when names repeat (every copy of a template
// has the same name).
std::string ScreenObject::childId(const std::string& name) const {
  // The number is the count before the child is added. Since children_ only grows (destroy()
  // removes nothing), it does not repeat: two "Hit" objects under "Pool" become "Pool/Hit#0" and
  // "Pool/Hit#1".
  return id() + "/" + name + "#" + std::to_string(children_.size());
}

void ScreenObject::destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  setActive(false);
  for (auto& child : children_) child->destroy();
}

void Chart::setTitle(std::string title) {
  if (title_ == title) return;
  title_ = std::move(title);
  // The title shares the text bit with Label; no widget has both.
  mark(kText);
}

namespace {
// Like ==, but a gap (nan) equals a gap: the same data with a gap in it is no news.
bool sameValues(const std::vector<double>& a, const std::vector<double>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!(a[i] == b[i] || (std::isnan(a[i]) && std::isnan(b[i])))) return false;
  return true;
}

bool sameData(const ChartData& a, const ChartData& b) {
  // The line counts must match before the loop below indexes both lists. Marks use plain ==, so
  // the rule that a gap equals a gap covers x and the line values only.
  if (a.logScale != b.logScale || a.notation != b.notation || a.marks != b.marks || a.lines.size() != b.lines.size() || !sameValues(a.x, b.x))
    return false;
  for (std::size_t i = 0; i < a.lines.size(); ++i)
    if (a.lines[i].name != b.lines[i].name || !sameValues(a.lines[i].values, b.lines[i].values)) return false;
  return true;
}
}  // namespace

void Chart::setData(ChartData data) {
  if (sameData(data_, data)) return;
  data_ = std::move(data);
  mark(kChart);
}

namespace {
// JSON has no infinities or nan: such a value is a gap in its line.
nlohmann::json chartValue(double v) { return std::isfinite(v) ? nlohmann::json(v) : nlohmann::json(nullptr); }
}  // namespace

void Chart::describeOwn(nlohmann::json& out, Selection selection) const {
  if (selection.has(kText)) out["title"] = title_;
  // A new title alone stops here, so the points are not sent again with it.
  if (!selection.has(kChart)) return;
  nlohmann::json x = nlohmann::json::array();
  for (double v : data_.x) x.push_back(chartValue(v));
  nlohmann::json lines = nlohmann::json::array();
  for (const ChartLine& line : data_.lines) {
    nlohmann::json values = nlohmann::json::array();
    // A gap is written as null and not skipped, so that values stay in step with x: 1, nan, 3
    // becomes [1, null, 3].
    for (double v : line.values) values.push_back(chartValue(v));
    lines.push_back({{"name", line.name}, {"values", std::move(values)}});
  }
  nlohmann::json marks = nlohmann::json::array();
  for (const ChartMark& m : data_.marks) marks.push_back({{"x", chartValue(m.x)}, {"label", m.label}});
  out["chart"] = {{"x", std::move(x)}, {"lines", std::move(lines)}, {"marks", std::move(marks)},
                  {"scale", data_.logScale ? "log" : "linear"}};
  // The chart object is always sent whole, so a missing notation means none, not an unchanged one.
  if (!data_.notation.empty()) out["chart"]["notation"] = data_.notation;
}

void Label::setText(std::string text) {
  if (text_ == text) return;
  text_ = std::move(text);
  mark(kText);
}

void Label::setColour(const Colour& colour) {
  if (colour_ == colour) return;
  colour_ = colour;
  mark(kColour);
}

void Label::describeOwn(nlohmann::json& out, Selection selection) const {
  if (selection.has(kText)) out["text"] = text_;
  if (selection.has(kColour)) out["colour"] = toJson(colour_);
}

void Image::setColour(const Colour& colour) {
  if (colour_ == colour) return;
  colour_ = colour;
  mark(kColour);
}

void Image::describeOwn(nlohmann::json& out, Selection selection) const {
  if (selection.has(kColour)) out["colour"] = toJson(colour_);
}

void Button::setInteractable(bool interactable) {
  if (interactable_ == interactable) return;
  interactable_ = interactable;
  mark(kInteractable);
}

void Button::setColours(const ColourBlock& colours) {
  if (colours_ == colours) return;
  colours_ = colours;
  mark(kColours);
}

void Button::setCaption(std::string caption) {
  if (caption_ == caption) return;
  caption_ = std::move(caption);
  mark(kCaption);
}

bool Button::click() {
  // A disabled button, or one under a hidden parent, runs no listeners, and the caller learns it
  // from the false.
  if (!interactable_ || !shownInTree()) return false;
  onClick_.invoke();
  return true;
}

bool Button::pointerDown() {
  // Unlike click(), this does not look at interactable_: a disabled button that is on screen still
  // reports the press.
  if (!shownInTree()) return false;
  onPointerDown_.invoke();
  return true;
}

bool Button::pointerUp() {
  onPointerUp_.invoke();  // a release always arrives, even if the button was hidden meanwhile
  return true;
}

void Button::describeOwn(nlohmann::json& out, Selection selection) const {
  if (selection.has(kInteractable)) out["interactable"] = interactable_;
  // Only the normal colour is sent. A change to another colour or to the fade still marks kColours
  // and sends the same normal colour again.
  if (selection.has(kColours)) out["colour"] = toJson(colours_.normal);
  // As with the height, an empty caption is left out of a whole description but written as a
  // change, so that a client can clear the old one.
  if (selection.has(kCaption) && (!selection.whole || !caption_.empty())) out["caption"] = caption_;
}

// The value moves at every hit and the range once a battle: a change of the value alone is sent
// without the range.
void ProgressBar::set(float current, float minimum, float maximum) {
  // After set(80, 0, 100), a call of set(75, 0, 100) marks kValue alone. The value is stored as
  // given, not clamped to the range.
  if (current_ != current) {
    current_ = current;
    mark(kValue);
  }
  if (minimum_ != minimum || maximum_ != maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
    mark(kRange);
  }
}

void ProgressBar::describeOwn(nlohmann::json& out, Selection selection) const {
  if (selection.has(kValue)) out["current"] = floatJson(current_);
  if (selection.has(kRange)) {
    out["min"] = floatJson(minimum_);
    out["max"] = floatJson(maximum_);
  }
}

void FeedbackEffect::setVolume(float minVolume, float maxVolume) {
  if (minVolume_ == minVolume && maxVolume_ == maxVolume) return;
  minVolume_ = minVolume;
  maxVolume_ = maxVolume;
  mark(kVolume);
}

void FeedbackEffect::play(std::string_view target) {
  // Counts the play even when there is no tree to report it to. The target is copied into the
  // queue, since the caller's view may end before the host takes it.
  ++playCount_;
  if (tree_ != nullptr) tree_->keepPlayed(PlayedEffect{this, std::string(target)});
}

void FeedbackEffect::describeOwn(nlohmann::json& out, Selection selection) const {
  // The client gets the maximum only; the minimum stays on this side.
  if (selection.has(kVolume)) out["volume"] = floatJson(maxVolume_);
}

void WidgetTree::insert(std::unique_ptr<Widget> widget) {
  if (widget->id().empty()) throw std::invalid_argument("a widget needs an id");
  // The index is filled first, so a duplicate id throws before widgets_ is touched, and the
  // rejected widget is freed with its pointer. The raw pointer stays valid after the move below,
  // as the widget itself does not move.
  auto [it, inserted] = byId_.emplace(widget->id(), widget.get());
  if (!inserted) throw std::invalid_argument("two widgets share the id " + widget->id());
  widgets_.push_back(std::move(widget));
}

Widget* WidgetTree::find(std::string_view id) const {
  auto it = byId_.find(std::string(id));
  return it == byId_.end() ? nullptr : it->second;
}

nlohmann::json WidgetTree::describeAll() const {
  nlohmann::json out = nlohmann::json::array();
  // Leaves the change marks set, so a diff collected afterwards repeats what was still pending.
  for (const auto& w : widgets_) out.push_back(w->describe(false));
  return out;
}

// Reports hidden widgets too. The result is keyed by id, and a JSON object here sorts its keys, so
// drawing order must come from describeAll().
nlohmann::json WidgetTree::collectChanges() {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& w : widgets_) {
    if (!w->changed()) continue;
    out[w->id()] = w->describe(true);
    w->clearChanged();
  }
  return out;
}

nlohmann::json WidgetTree::collectShownChanges() {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& w : widgets_) {
    // Under a hidden parent all marks wait, visibility included. The test starts at the parent
    // because a widget that was itself just hidden must still report that, which takeDueChanges()
    // handles.
    if (!w->changed() || (w->parent() != nullptr && !w->parent()->shownInTree())) continue;
    if (nlohmann::json due = w->takeDueChanges(); !due.is_null()) out[w->id()] = std::move(due);
  }
  return out;
}

// The oldest go in halves, so that keeping the newest costs nothing per effect.
void WidgetTree::keepPlayed(PlayedEffect played) {
  // At 128 kept effects the oldest 64 go and the new one makes 65, so the list never exceeds 128
  // and the newest 64 are always there.
  if (played_.size() >= 2 * kKeptEffects) played_.erase(played_.begin(), played_.begin() + kKeptEffects);
  played_.push_back(std::move(played));
}

std::vector<PlayedEffect> WidgetTree::takePlayedEffects() {
  // The list may hold more than the promised 64: of 100 effects the oldest 36 are dropped here.
  if (played_.size() > kKeptEffects) played_.erase(played_.begin(), played_.end() - kKeptEffects);
  return std::exchange(played_, {});
}

}  // namespace lunhui
