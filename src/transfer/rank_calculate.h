#pragma once
// The developer calculators: one-click actions that print balancing numbers and diagnostics to
// the debug log, and the save clear. No game logic calls them; the headless host offers them as
// its `calc` commands.
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace lunhui {

class RankCalculate {
 public:
  enum class BOSSType { VoidBOSS03 = 0, VoidBOSS04 = 1 };

  explicit RankCalculate(Platform& platform) : platform_(platform) {}

  // Inputs, set by the developer.
  float 当前挑战等级 = 0;
  double double1 = 0;
  double double2 = 0;
  BOSSType bOSSType = BOSSType::VoidBOSS03;

  void 计算下一挑战区域的等级();
  void 计算平均等级();
  void 除法();
  void 当前存档保存路径();
  // Clears every key of the save. The game screen ends first and the start screen opens afresh
  // afterwards, so no running controller writes its state back into the cleared save.
  void 清楚存档();
  void 计算Double位数();
  void 开根运算();
  void Now();
  void ShowEnumName();

  // The actions by name, for a command line.
  static const std::vector<std::string_view>& actionNames();
  // Runs the action `name`; false when there is none of that name.
  bool run(std::string_view name);

 private:
  Platform& platform_;
};

}  // namespace lunhui
