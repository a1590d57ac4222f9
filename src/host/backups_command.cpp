// `lunhui backups list|restore N`: the save's rolling backups from the command line. A restore
// holds the data folder's lock while it writes, and is refused while a game holds it: the game
// would write its own state over the restored save.
#include <cstdio>
#include <optional>

#include "host/options.h"
#include "host/web_host.h"
#include "platform/data_folder_lock.h"
#include "platform/frame_loop.h"
#include "platform/save_backups.h"
#include "platform/save_store.h"
#include "transfer/save_backup_system.h"

namespace lunhui {

namespace {

int listBackups(const SaveBackups& backups) {
  const std::vector<SaveBackups::Entry> entries = backups.list();
  if (entries.empty()) std::printf("no backups yet\n");
  for (const SaveBackups::Entry& e : entries)
    std::printf("%d\t%s\t%s\t%zu keys\n", e.number, e.when.toText().c_str(), e.reason.c_str(), e.keys);
  return 0;
}

int restoreBackup(const std::filesystem::path& folder, SaveBackups& backups, int number) {
  std::optional<DataFolderLock> lock;
  try {
    lock.emplace(folder);
  } catch (const DataFolderBusy& e) {
    std::fprintf(stderr, "lunhui backups: %s; nothing was restored: stop that game first, or it writes its own state "
                 "over the restored save\n", e.what());
    return 1;
  }
  // One landing for the whole restore, with the durable writes of the web host.
  FrameLoop loop;
  FileSaveStore store(folder, FileSaveStore::Options{.sync = true});
  store.commitAtEndOfFrames(loop);
  restoreSave(store, backups, number, DateTime::now());
  if (!store.status().ok()) {
    std::fprintf(stderr, "lunhui backups: the restore could not be saved: %s\n", store.status().detail.c_str());
    return 1;
  }
  std::printf("restored backup %d; the save before it is backup %d\n", number, backups.list().front().number);
  return 0;
}

}  // namespace

int runBackups(const BackupsOptions& options) {
  const std::filesystem::path folder = options.dataDir.empty() ? defaultDataFolder() : std::filesystem::path(options.dataDir);
  // A mistyped folder has no backups to list or restore: say so, and make no folder there.
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    std::fprintf(stderr, "lunhui backups: there is no save folder %s\n", folder.string().c_str());
    return 1;
  }
  SaveBackups backups(folder);
  try {
    if (options.action == "list") return listBackups(backups);
    return restoreBackup(folder, backups, options.number);
  } catch (const SaveBackupError& e) {
    std::fprintf(stderr, "lunhui backups: %s\n", e.what());
    return 1;
  }
}

}  // namespace lunhui
