#pragma once
// The save transfer subsystem. On the start screen: the save text transfer (获取存档 / 加载存档)
// beside the start-game button. On the main screen: the settings page's 存档 section, with the
// same transfer (whose import ends the running game first), the time of the last save and the
// rolling backups; and the developer panel holder, whose panel on that page stays hidden. The
// developer calculators are not on any screen (the headless host runs them).
#include <memory>

#include "data/game_data.h"
#include "data/widget_builder.h"
#include "platform/platform.h"
#include "transfer/last_save_text.h"
#include "transfer/save_backup_system.h"
#include "transfer/save_load_with_one_txt.h"
#include "transfer/test_system.h"

namespace lunhui {

// The start screen's part.
class StartTransfer {
 public:
  StartTransfer(Platform& platform, const GameData& data);
  // The transfer's widgets on the start page, after the start-game button (which it disables
  // while a transfer runs).
  void build(WidgetBuilder& b, Panel& page, Button& startGame);

  SaveLoadWithOneTxt saveLoad;
};

// The main screen's part.
class TransferModule {
 public:
  TransferModule(Platform& platform, const GameData& data);

  // The 存档 section at the end of the settings page, then the developer panel.
  void buildSettingsPage(WidgetBuilder& b, const Pages& pages);

  SaveLoadWithOneTxt saveLoad;
  LastSaveText lastSave;
  SaveBackupSystem backups;
  TestSystem testSystem;

 private:
  void buildSaveSection(WidgetBuilder& b, Panel& page);
  void buildBackupList(WidgetBuilder& b, Panel& section, Panel& page);
};

}  // namespace lunhui
