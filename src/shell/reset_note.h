#pragma once
// The short note after each reset, pressed or automatic, that says what it gave
// ("献祭完成：灵魂原型 +3"): a notice over every page that goes after a few seconds of real
// time or at the next tap. Like every notice it takes no taps itself, so the controls under it
// stay in use: the tap on any button closes it. One note at a time: the newest replaces the one
// still shown, so the resets of an automation never pile up.
#include <string>
#include <vector>

#include "core/component.h"
#include "core/peer.h"
#include "platform/delayed_call.h"
#include "platform/frame_loop.h"
#include "platform/subscription.h"
#include "platform/widgets.h"

namespace lunhui {

class RecurrentSystem;
class ImmoSystem;
class SublimationSystem;

class ResetNote : public Behaviour, public Component {
 public:
  static constexpr double kShownSeconds = 3;

  explicit ResetNote(FrameLoop& loop) : Behaviour(loop) {}

  struct Links {
    Peer<RecurrentSystem> recurrent;
    Peer<ImmoSystem> immo;
    Peer<SublimationSystem> sublimation;
  };
  void link(const Links& l) { links_ = l; }

  Panel* Notice = nullptr;
  Label* Text = nullptr;
  WidgetTree* Widgets = nullptr;  // the screen's: every button of it closes the note when pressed

  void Show(const std::string& text);
  void Hide();

  void create() override;
  void destroy() override;

 private:
  void ListenToReincarnation();
  void ListenToSacrifice();
  void ListenToSublimation();
  void HideOnEveryPress();

  Links links_;
  std::string gain_;            // what the reset under way gives, counted before its first write
  bool sublimating_ = false;    // a sublimation's own sacrifice grants nothing and gets no note
  DelayedCall hide_;
  std::vector<Subscription> subscriptions_;
};

}  // namespace lunhui
