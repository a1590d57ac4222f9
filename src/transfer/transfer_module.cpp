#include "transfer/transfer_module.h"

#include <string>

namespace lunhui {

StartTransfer::StartTransfer(Platform& platform, const GameData& data)
    : saveLoad(platform, data.transfer.sourceTreeIndex) {}

namespace {

// The transfer's two buttons and its message in `row`, and the warning of its import on `page`:
// the same on the start screen and the settings page.
void buildTransferWidgets(WidgetBuilder& b, SaveLoadWithOneTxt& s, Panel& row, Panel& page) {
  s.获取存档 = &b.button("SaveLoadWithOneTxt.获取存档", &row, "导出存档");
  // Its press reads the clipboard: the page hands over the clipboard (or a paste box) first.
  s.加载存档 = &b.button("SaveLoadWithOneTxt.加载存档", &row, "导入存档", Role::PasteAction);
  s.Tips = &b.label("SaveLoadWithOneTxt.Tips", &row);
  s.警告 = &b.modal("SaveLoadWithOneTxt.警告", &page);
  b.heading("SaveLoadWithOneTxt.警告Title", s.警告, "覆盖存档？");
  b.label("SaveLoadWithOneTxt.警告Text", s.警告,
          "这台设备导出过存档。再按一次「导入存档」，剪贴板里的存档会替换现在的存档（现在的存档会先备份）。");
  s.警告Close = &b.button("SaveLoadWithOneTxt.警告Close", s.警告, "知道了", Role::Dismiss);
}

}  // namespace

void StartTransfer::build(WidgetBuilder& b, Panel& page, Button& startGame) {
  saveLoad.开始游戏 = &startGame;
  buildTransferWidgets(b, saveLoad, b.panel("SaveLoadWithOneTxt.Row", &page, Role::Card), page);
}

TransferModule::TransferModule(Platform& platform, const GameData& data)
    : saveLoad(platform, data.transfer.sourceTreeIndex, SaveLoadWithOneTxt::Landing::AfterGameEnds),
      lastSave(platform),
      backups(platform) {}

void TransferModule::buildSettingsPage(WidgetBuilder& b, const Pages& pages) {
  buildSaveSection(b, pages.settings);
  testSystem.canvas = &b.panel("TestSystem.canvas", &pages.settings);  // hidden by its activation
}

// 存档: the transfer as on the start screen, when the save last landed, and the backups.
void TransferModule::buildSaveSection(WidgetBuilder& b, Panel& page) {
  Panel& section = b.panel("Screen.SaveSection", &page, Role::Card);
  b.heading("Screen.SaveSectionTitle", &section, "存档");
  buildTransferWidgets(b, saveLoad, b.panel("SaveLoadWithOneTxt.Row", &section, Role::Grid), page);
  lastSave.Text = &b.label("LastSaveText.Text", &section);
  buildBackupList(b, section, page);
}

void TransferModule::buildBackupList(WidgetBuilder& b, Panel& section, Panel& page) {
  SaveBackupSystem& s = backups;
  Panel& card = b.panel("SaveBackupSystem.Card", &section);
  s.ListTitle = &b.label("SaveBackupSystem.ListTitle", &card, "存档备份");
  for (std::size_t row = 0; row < SaveBackupSystem::kShown; ++row)
    s.EntryBtns.push_back(
        &b.button("SaveBackupSystem.Entry[" + std::to_string(row) + "]", &card, "", Role::ListItem));
  s.Tips = &b.label("SaveBackupSystem.Tips", &card);
  s.ConfirmPanel = &b.modal("SaveBackupSystem.ConfirmPanel", &page);
  b.heading("SaveBackupSystem.ConfirmTitle", s.ConfirmPanel, "恢复存档备份");
  s.ConfirmText = &b.label("SaveBackupSystem.ConfirmText", s.ConfirmPanel);
  s.ConfirmBtn = &b.button("SaveBackupSystem.ConfirmBtn", s.ConfirmPanel, "恢复", Role::PrimaryAction);
  s.CancelBtn = &b.button("SaveBackupSystem.CancelBtn", s.ConfirmPanel, "取消", Role::Dismiss);
}

}  // namespace lunhui
