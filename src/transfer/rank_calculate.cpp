/*
 * Runs one-click calculations that write their results to the log, and one action that clears the
 * save. run() finds a name in the table of actions() and calls that member on this object;
 * actionNames() reads the same table, so the names offered and the names accepted agree.
 * Calculations that take input read the public fields when called, so set those first.
 */
#include "transfer/rank_calculate.h"

#include <cmath>
#include <fmt/format.h>
#include <functional>
#include <utility>

#include "core/view_count_cap.h"
#include "platform/log.h"
#include "transfer/save_backup_system.h"

namespace lunhui {

namespace {

using Action = void (RankCalculate::*)();

// An action can be run by name only if it has a row here. The row order is the order actionNames()
// gives.
const std::vector<std::pair<std::string_view, Action>>& actions() {
  static const std::vector<std::pair<std::string_view, Action>> table = {
      {"计算下一挑战区域的等级", &RankCalculate::计算下一挑战区域的等级},
      {"计算平均等级", &RankCalculate::计算平均等级},
      {"除法", &RankCalculate::除法},
      {"当前存档保存路径", &RankCalculate::当前存档保存路径},
      {"清楚存档", &RankCalculate::清楚存档},
      {"计算Double位数", &RankCalculate::计算Double位数},
      {"开根运算", &RankCalculate::开根运算},
      {"Now", &RankCalculate::Now},
      {"ShowEnumName", &RankCalculate::ShowEnumName},
  };
  return table;
}

}  // namespace

void RankCalculate::计算下一挑战区域的等级() {
  // For level 32, x is about 4, and the rank is 4 × 8 + 4 × 5.375 = 53.5.
  const float x = std::pow(当前挑战等级, 0.4f);
  const double rank = static_cast<double>(x * 8.0f) + static_cast<double>(x) * 5.375;
  log::info(fmt::format("标准等级经验={0}, 等级: {1} 的挑战等级为 {2}", x, 当前挑战等级, rank));
}

void RankCalculate::计算平均等级() {
  const double average = static_cast<double>(std::pow(当前挑战等级, 0.4f)) * 9.549999999999999;
  log::info(fmt::format("等级: {0} 在5场战斗结束的平均等级为 {1}", 当前挑战等级, average));
}

void RankCalculate::除法() { log::info(fmt::format("{0}", 1)); }

void RankCalculate::当前存档保存路径() {
  // The store keeps plain text (no encoding) in the data folder.
  log::info(fmt::format("{0}", false));
  log::info(fmt::format("{0}", platform_.app.dataFolder().string()));
}

void RankCalculate::清楚存档() {
  // With no restart function set, the store is cleared on the spot and no backup is made here.
  if (!platform_.restartGame) {
    platform_.store.clear();
    return;
  }
  SaveStore& store = platform_.store;
  const std::filesystem::path folder = platform_.app.dataFolder();
  const DateTime when = platform_.app.now();
  // The change captures the folder and time by value and does not touch `this`. The backup copies
  // what has landed in the store, so it must come before clear().
  platform_.restartGame([&store, folder, when]() -> std::string {
    SaveBackups backups(folder);
    backUpSave(store, backups, "clear", when);
    store.clear();
    store.commit();
    return "存档已清除";
  });
}

void RankCalculate::计算Double位数() {
  const double truncated = std::trunc(double1);
  const std::string text = fmt::format("{}", truncated);
  log::info(text);
  // Counts the characters of the printed text: 1234.9 is cut to 1234 and gives 4.
  log::info(fmt::format("{0}", text.size()));
}

void RankCalculate::开根运算() { log::info(fmt::format("{}", std::trunc(double2))); }

void RankCalculate::Now() {
  const DateTime now = platform_.app.now();
  const DateTime reference = ViewCountReference();
  log::info("当前时区的时间: " + now.localText("%Y-%m-%d %H:%M:%S"));
  // Dividing by 60.0 keeps part minutes: 90 seconds apart shows as 1.5.
  log::info(fmt::format("当前与 {0} 相差 {1} 分钟", reference.localText("%Y-%m-%d %H:%M:%S"),
                        now.secondsSince(reference) / 60.0));
  log::info(fmt::format("总差{0}", static_cast<long long>(ViewCountCap(now))));
}

void RankCalculate::ShowEnumName() {
  log::info(bOSSType == BOSSType::VoidBOSS03 ? "VoidBOSS03" : "VoidBOSS04");
}

const std::vector<std::string_view>& RankCalculate::actionNames() {
  // Built once, on the first call; the views point at string literals, so they stay valid.
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> out;
    for (const auto& entry : actions()) out.push_back(entry.first);
    return out;
  }();
  return names;
}

bool RankCalculate::run(std::string_view name) {
  for (const auto& [actionName, action] : actions()) {
    // The match is exact, case included: "Now" runs, "now" does not.
    if (actionName != name) continue;
    std::invoke(action, *this);
    return true;
  }
  return false;
}

}  // namespace lunhui
