#include "transfer/save_backup_system.h"

#include <fmt/format.h>

#include "platform/log.h"
#include "prestige/recurrent_system.h"

namespace lunhui {

bool backUpSave(SaveStore& store, SaveBackups& backups, std::string_view reason, DateTime when,
                std::vector<SaveBackups::Entry>* left) {
  try {
    backups.take(store.landed(), reason, when, left);
    return true;
  } catch (const SaveBackupError& e) {
    log::warn(std::string("no backup of the save was taken: ") + e.what());
    return false;
  }
}

void restoreSave(SaveStore& store, SaveBackups& backups, int number, DateTime when) {
  store.commit();
  const std::map<std::string, std::string> values = backups.read(number);  // throws before any change
  const std::map<std::string, std::string> current = store.landed();
  backups.take(current, "restore", when);
  SaveJournal changes;
  for (const auto& entry : current)
    if (!values.contains(entry.first)) changes[entry.first] = std::nullopt;
  for (const auto& [key, text] : values) changes[key] = text;
  store.writeTexts(changes);
  store.commit();
  log::info(fmt::format("the save was restored from backup {} ({} keys)", number, values.size()));
}

std::string_view reasonText(std::string_view reason) {
  if (reason == "reincarnation") return "轮回前";
  if (reason == "sacrifice") return "献祭前";
  if (reason == "sublimation") return "升华前";
  if (reason == "hourly") return "每小时";
  if (reason == "import") return "加载存档前";
  if (reason == "restore") return "恢复备份前";
  if (reason == "clear") return "清除存档前";
  return reason;
}

namespace {

std::string entryText(const SaveBackups::Entry& e) {
  return fmt::format("#{} {} {}", e.number, reasonText(e.reason), e.when.localText("%m-%d %H:%M"));
}

}  // namespace

SaveBackupSystem::SaveBackupSystem(Platform& platform)
    : Behaviour(platform.loop), platform_(platform), backups_(platform.app.dataFolder()) {}

void SaveBackupSystem::create() {
  subscriptions_.push_back(links_.recurrent->BeforeRecurrent.subscribe([this] { BackUpUnlessRepeated("reincarnation"); }));
  subscriptions_.push_back(links_.immo->OnImmo.subscribe([this] { BackUpUnlessRepeated("sacrifice"); }));
  // Taken as the sublimation begins, so that its own sacrifice, in the same frame, is backed up
  // under the sublimation's name.
  subscriptions_.push_back(
      links_.sublimation->BeforeSublimation.subscribe([this] { BackUpUnlessRepeated("sublimation"); }));
  for (std::size_t row = 0; row < EntryBtns.size(); ++row)
    subscriptions_.push_back(EntryBtns[row]->onClick().subscribe([this, row] { AskRestore(row); }));
  if (ConfirmBtn != nullptr) subscriptions_.push_back(ConfirmBtn->onClick().subscribe([this] { ConfirmRestore(); }));
  if (CancelBtn != nullptr) subscriptions_.push_back(CancelBtn->onClick().subscribe([this] { CancelRestore(); }));
  if (ConfirmPanel != nullptr) ConfirmPanel->setVisible(false);
}

void SaveBackupSystem::start() {
  UpdateList();
  after(kHourSeconds, Clock::Real, [this] { everyHour(); });
}

void SaveBackupSystem::destroy() {
  subscriptions_.clear();
  stopAllRoutines();
  loop().cancelAll(this);
}

void SaveBackupSystem::everyHour() {
  BackUp("hourly");
  after(kHourSeconds, Clock::Real, [this] { everyHour(); });
}

void SaveBackupSystem::BackUpUnlessRepeated(std::string_view reason) {
  // A change in the frame of another shares its backup and starts no spacing of its own.
  if (backedUpFrame_ == platform_.loop.frameCount()) return;
  const double now = platform_.loop.realTime();
  const auto last = takenAt_.find(reason);
  if (last != takenAt_.end() && now - last->second < kRepeatSeconds) return;
  if (BackUp(reason)) takenAt_.insert_or_assign(std::string(reason), now);
}

bool SaveBackupSystem::BackUp(std::string_view reason) {
  // A backup holds the save as it last landed, which the changes of one frame share: a
  // sublimation and its own sacrifice, a reincarnation and the automatic sacrifice after it. The
  // first change of the frame names the one backup.
  const std::uint64_t frame = platform_.loop.frameCount();
  if (backedUpFrame_ == frame) return true;
  // The backup answers the backups it left: an automatic sublimation every second would
  // otherwise list the folder twice a second.
  std::vector<SaveBackups::Entry> left;
  if (!backUpSave(platform_.store, backups_, reason, platform_.app.now(), &left)) {
    UpdateList();
    return false;
  }
  backedUpFrame_ = frame;
  ShowList(std::move(left));
  return true;
}

void SaveBackupSystem::UpdateList() {
  try {
    ShowList(backups_.list(false));
  } catch (const SaveBackupError& e) {
    log::warn(e.what());
    ShowList({});
  }
}

void SaveBackupSystem::ShowList(std::vector<SaveBackups::Entry> entries) {
  shown_ = std::move(entries);
  if (shown_.size() > EntryBtns.size()) shown_.resize(EntryBtns.size());
  if (ListTitle != nullptr) ListTitle->setText(shown_.empty() ? "存档备份：还没有备份" : "存档备份（点击恢复）");
  for (std::size_t row = 0; row < EntryBtns.size(); ++row) {
    EntryBtns[row]->setVisible(row < shown_.size());
    if (row < shown_.size()) EntryBtns[row]->setCaption(entryText(shown_[row]));
  }
}

void SaveBackupSystem::AskRestore(std::size_t row) {
  if (row >= shown_.size() || ConfirmPanel == nullptr) return;
  asked_ = shown_[row].number;
  if (ConfirmText != nullptr)
    ConfirmText->setText(fmt::format("恢复到备份 {}？\n当前存档会先备份，之后回到开始界面。", entryText(shown_[row])));
  ConfirmPanel->setVisible(true);
}

void SaveBackupSystem::CancelRestore() {
  asked_ = 0;
  if (ConfirmPanel != nullptr) ConfirmPanel->setVisible(false);
}

void SaveBackupSystem::ConfirmRestore() {
  if (asked_ == 0) return;
  const int number = asked_;
  CancelRestore();
  if (!platform_.restartGame) {
    if (Tips != nullptr) Tips->setText("此处无法恢复备份");
    return;
  }
  // `this` ends with the game screen: the change captures what it needs by value.
  SaveStore& store = platform_.store;
  const std::filesystem::path folder = platform_.app.dataFolder();
  const DateTime when = platform_.app.now();
  platform_.restartGame([&store, folder, number, when]() -> std::string {
    SaveBackups backups(folder);
    try {
      restoreSave(store, backups, number, when);
      return fmt::format("已恢复存档备份 #{}", number);
    } catch (const SaveBackupError& e) {
      log::warn(std::string("the backup was not restored: ") + e.what());
      return fmt::format("存档备份 #{} 无法恢复，存档未改动", number);
    }
  });
}

}  // namespace lunhui
