#pragma once
// Rolling backups of the save, in the hidden sub-folder ".backups" of the data folder (so a
// listing of the folder's files shows save keys only). Each backup is one file holding every key
// with its text, in the save journal's form, named "<number>-<UTC time>-<reason>"; numbers only
// grow. The newest `keep` backups stay, and besides them the newest one of each reason, so that a
// run of reincarnations never pushes out the last hourly backup or the one taken before an import.
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/date_time.h"

namespace lunhui {

class SaveBackupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SaveBackups {
 public:
  static constexpr const char* kFolder = ".backups";
  static constexpr std::size_t kDefaultKeep = 10;

  struct Entry {
    int number = 0;
    DateTime when;
    std::string reason;  // a plain word: "reincarnation", "sacrifice", "import", ...
    std::size_t keys = 0;
  };

  explicit SaveBackups(std::filesystem::path dataFolder, std::size_t keep = kDefaultKeep);

  // Stores `values` (key → text) as the newest backup and drops the ones past keeping. Returns
  // its number. Throws SaveBackupError when it cannot be written (nothing is lost: the save
  // itself is untouched). With `left`, it is given the backups that are left, as list(false)
  // would answer, without listing the folder again.
  int take(const std::map<std::string, std::string>& values, std::string_view reason, DateTime when,
           std::vector<Entry>* left = nullptr);
  // Newest first. Files that are not backups are skipped. Without `countKeys` the files are not
  // read and every entry's `keys` is 0.
  std::vector<Entry> list(bool countKeys = true) const;
  // The keys of backup `number`; throws SaveBackupError when there is none or it is damaged.
  std::map<std::string, std::string> read(int number) const;

 private:
  // A backup with the file that holds it.
  struct Stored {
    Entry entry;
    std::filesystem::path path;
  };

  std::filesystem::path folder() const;
  // Newest first, without the key counts.
  std::vector<Stored> listStored() const;
  std::optional<std::filesystem::path> pathOf(int number) const;
  // Removes the backups of `all` (newest first) past keeping; answers the ones left.
  std::vector<Entry> prune(std::vector<Stored>& all);

  std::filesystem::path dataFolder_;
  std::size_t keep_;
};

}  // namespace lunhui
