#pragma once
// Rolling backups while the game runs: one before each reincarnation, sacrifice and sublimation
// (of the save as the last frame left it, so the change itself is not in it; changes of one
// frame, such as a sublimation and its own sacrifice, share one; the same change repeated within
// five minutes of real time, as the automations do, keeps the backup from before the first of
// them) and one every hour of real time;
// listed on the settings page, where one can be restored after a confirmation.
// A restore is itself backed up first, and runs with the game screen ended, so that no running
// controller writes its old state over the restored save; the start screen opens afterwards.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "combat/controller_links.h"
#include "core/component.h"
#include "core/peer.h"
#include "platform/platform.h"
#include "platform/save_backups.h"
#include "platform/widgets.h"

namespace lunhui {

class RecurrentSystem;

// Backs up the save as it last landed; false (and a warning in the log) when it cannot be.
// With `left`, it is given the backups left after it (SaveBackups::take).
bool backUpSave(SaveStore& store, SaveBackups& backups, std::string_view reason, DateTime when,
                std::vector<SaveBackups::Entry>* left = nullptr);
// Replaces the whole save with backup `number`, after backing up the current one ("restore").
// Throws SaveBackupError, changing nothing, when the backup is missing or damaged or the
// current save cannot be backed up. The store must be at rest (no game screen running).
void restoreSave(SaveStore& store, SaveBackups& backups, int number, DateTime when);

class SaveBackupSystem : public Behaviour, public Component {
 public:
  static constexpr double kHourSeconds = 3600;
  // Real seconds within which a change of the same kind takes no new backup: automatic
  // sublimation runs once a second in the last game, and ten kept backups of one second's
  // difference would leave nothing older to go back to.
  static constexpr double kRepeatSeconds = 300;
  // Entries the settings page lists (the newest ones).
  static constexpr std::size_t kShown = 5;

  explicit SaveBackupSystem(Platform& platform);

  struct Links {
    Peer<RecurrentSystem> recurrent;
    Peer<ImmoLink> immo;
    Peer<SublimationLink> sublimation;
  };
  void link(const Links& l) { links_ = l; }

  // Widgets (the settings page).
  Label* ListTitle = nullptr;
  std::vector<Button*> EntryBtns;  // kShown of them, newest first
  Panel* ConfirmPanel = nullptr;
  Label* ConfirmText = nullptr;
  Button* ConfirmBtn = nullptr;
  Button* CancelBtn = nullptr;
  Label* Tips = nullptr;

  void create() override;
  void start() override;
  void destroy() override;

  // Takes a backup now (false when it cannot be taken); the settings list follows.
  bool BackUp(std::string_view reason);
  // The backup before a change of the game: none when the same change was backed up within
  // kRepeatSeconds.
  void BackUpUnlessRepeated(std::string_view reason);
  void UpdateList();
  // Shows `entries` (newest first) in the list.
  void ShowList(std::vector<SaveBackups::Entry> entries);
  // The confirmation of restoring the entry shown at `row`.
  void AskRestore(std::size_t row);
  void ConfirmRestore();
  void CancelRestore();

  SaveBackups& backups() { return backups_; }

 private:
  Links links_;
  void everyHour();

  Platform& platform_;
  SaveBackups backups_;
  std::vector<SaveBackups::Entry> shown_;
  int asked_ = 0;  // the backup the confirmation names
  std::optional<std::uint64_t> backedUpFrame_;  // the frame of the last backup taken
  std::map<std::string, double, std::less<>> takenAt_;  // real time of the last backup, by reason
  std::vector<Subscription> subscriptions_;
};

// The reason of a backup as the settings page names it.
std::string_view reasonText(std::string_view reason);

}  // namespace lunhui
