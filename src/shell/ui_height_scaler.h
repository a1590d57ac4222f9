#pragma once
// Sizes a panel's height so that its top edge comes to just below a reference element, on any
// screen size: height = (y(match) − y(this)) / (2 × y(parent)) × h(parent) × 0.995, in single
// precision, the width kept. With a full-screen parent centred at half the screen height,
// 2 × y(parent) is the screen height. The height is recomputed only in the activation and start
// steps and on ResetUIHeight(), never every frame.
namespace lunhui {

// A rectangle of the layout: its vertical world position and its size in layout units.
struct LayoutRect {
  float y = 0;
  float width = 0;
  float height = 0;
};

class UIHeightScaler {
 public:
  UIHeightScaler(const LayoutRect& MatchRect, const LayoutRect& parentRect, LayoutRect& thisRect)
      : MatchRect(MatchRect), parentRect(parentRect), thisRect(thisRect) {}

  void activate() { ResetUIHeight(); }
  void start() { ResetUIHeight(); }
  // A reference element below the panel gives a negative height, applied as computed.
  void ResetUIHeight() {
    thisRect.height = (MatchRect.y - thisRect.y) / (2.0f * parentRect.y) * parentRect.height * 0.995f;
  }

 private:
  const LayoutRect& MatchRect;
  const LayoutRect& parentRect;
  LayoutRect& thisRect;
};

}  // namespace lunhui
