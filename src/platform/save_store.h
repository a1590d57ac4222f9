#pragma once
// The key-value save store. Every key is one file in the data folder named exactly like the key
// (UTF-8), holding the value as text on one line:
//   bool "true"/"false"; int32, int64 and enum in decimal digits; double in the shortest text
//   that reads back to the same bits ("0.30000000000000004", "-0", "5e-324"; writeDouble never
//   stores an infinity or nan, which an edited file may hold and which read as "inf", "nan");
//   date-time in ISO 8601 UTC ("2026-12-22T21:54:22.123Z").
// A value whose text does not parse as the type asked for reads as absent and logs one warning.
// The game reads every number through the range of values its key may hold (ValidRange): a value
// outside it (nan, an infinity, a negative count, an unknown enum number) also reads as absent
// with one warning, and the reader's default applies. A key that is not a plain file name ("",
// one starting with "." as the system's hidden folders do, or one containing "/", "\\" or NUL)
// is refused with SaveKeyError and nothing is written.
//
// A write of the text a key already holds changes nothing and is not written again.
//
// A failed write never throws and loses nothing: the value stays in the store (reads return it),
// status() says what failed, onStatusChange() is raised, and the write is retried until it lands.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/date_time.h"
#include "platform/file_io.h"
#include "platform/notification.h"
#include "platform/save_journal.h"

namespace lunhui {

class FrameLoop;

class SaveKeyError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// Whether key can name a file of the data folder.
bool isSaveKey(std::string_view key);
// Throws SaveKeyError unless isSaveKey(key).
void checkSaveKey(std::string_view key);

// The values a stored number may take, both ends included. A double range holds finite values
// only: nan and the infinities are outside every one.
template <class T>
struct ValidRange {
  T min;
  T max;

  static constexpr ValidRange any() { return {std::numeric_limits<T>::lowest(), std::numeric_limits<T>::max()}; }
  static constexpr ValidRange atLeast(T low) { return {low, std::numeric_limits<T>::max()}; }
  static constexpr ValidRange between(T low, T high) { return {low, high}; }
  // Counts, levels and currencies.
  static constexpr ValidRange nonNegative() { return atLeast(T{0}); }
  // Above zero (for a double, from its smallest positive value on).
  static constexpr ValidRange positive() {
    return atLeast(std::numeric_limits<T>::is_integer ? T{1} : std::numeric_limits<T>::denorm_min());
  }

  bool contains(T value) const { return value >= min && value <= max; }  // nan fails both
};
using DoubleRange = ValidRange<double>;
using IntRange = ValidRange<std::int32_t>;
using LongRange = ValidRange<std::int64_t>;

// What keeps the store from saving, if anything.
enum class SaveFault {
  None,
  DiskFull,  // no space (or quota) left
  ReadOnly,  // the folder or file cannot be written: a read-only file system or no permission
  NotAFile,  // a key's name is taken by a folder or something else that is not a file
  TooLarge,  // a file would pass the size limit the system sets for the process (ulimit -f)
  Other,     // any other failure of the file system; the detail names it
};

struct SaveStatus {
  SaveFault fault = SaveFault::None;
  // For the log: what could not be written and the system's reason. Empty when all is saved.
  std::string detail;
  // Keys whose latest value is held in memory only.
  std::size_t unsavedKeys = 0;

  bool ok() const { return fault == SaveFault::None; }
  // One line for the player, empty when all is saved.
  std::string notice() const;
};

class SaveStore {
 public:
  virtual ~SaveStore() = default;

  void writeBool(std::string_view key, bool value);
  void writeInt(std::string_view key, std::int32_t value);
  void writeLong(std::string_view key, std::int64_t value);
  // An infinity is stored as the largest finite double of its sign; nan is not stored (the key
  // keeps its value) and logs a warning.
  void writeDouble(std::string_view key, double value);
  void writeDateTime(std::string_view key, DateTime value);
  void writeEnum(std::string_view key, std::int32_t value) { writeInt(key, value); }
  // A value with a compact text form of its own, on one line: a line break in it throws
  // std::invalid_argument and nothing is written. Its reader checks the form (readLine).
  void writeLine(std::string_view key, std::string_view text);

  // The game's reads: the value if it parses as the type and lies in `valid`.
  std::optional<std::int32_t> readInt(std::string_view key, IntRange valid) const;
  std::optional<std::int64_t> readLong(std::string_view key, LongRange valid) const;
  std::optional<double> readDouble(std::string_view key, DoubleRange valid) const;
  // `known` spans the enumeration's numbers.
  std::optional<std::int32_t> readEnum(std::string_view key, IntRange known) const { return readInt(key, known, "enum"); }
  std::optional<bool> readBool(std::string_view key) const;
  std::optional<DateTime> readDateTime(std::string_view key) const;
  // The stored line as it is; the caller parses it and refuses a garbled one.
  std::optional<std::string> readLine(std::string_view key) const;

  // What is stored, whatever its value, checked for its type only (tests and tools).
  std::optional<std::int32_t> readInt(std::string_view key) const { return readInt(key, IntRange::any()); }
  std::optional<std::int64_t> readLong(std::string_view key) const { return readLong(key, LongRange::any()); }
  std::optional<double> readDouble(std::string_view key) const;
  std::optional<std::int32_t> readEnum(std::string_view key) const { return readInt(key); }

  bool exists(std::string_view key) const;
  void remove(std::string_view key);
  void clear();

  // Every stored key with its text, for the headless host's `state`.
  virtual std::map<std::string, std::string> snapshot() const = 0;
  // The save as it was at the end of the last frame that landed: every key with its text, without
  // the writes still held for the current frame. A backup taken from it is always a whole frame's
  // state, wherever in a frame it is taken. A store that lands every write at once has no other.
  virtual std::map<std::string, std::string> landed() const { return snapshot(); }

  // Sets each key to its text, as a file of the folder holds it, or removes it (nothing); they
  // land together like any one frame's writes. For the save transfer and backups, which move
  // stored texts without knowing their types. Throws SaveKeyError, writing nothing, if a name is
  // not a key.
  void writeTexts(const SaveJournal& changes);

  // Lands what was written and not yet saved, now (a store that groups the writes of a frame
  // saves them at the frame's end; a host calls this when it stops).
  virtual void commit() {}
  const SaveStatus& status() const { return status_; }
  // Raised when the kind of fault changes: saving fails, fails for another reason, or works again.
  Notification& onStatusChange() { return statusChanged_; }
  // Raised each time writes have landed whole (the writes of a frame, or a commit); the time of
  // the last save a player sees. A store that keeps its values in memory never raises it.
  Notification& onSaved() { return saved_; }
  // How the copy of the store's files to another storage fares, for a host that keeps them
  // there too (the page build copies its folder to the browser's IndexedDB): a failed copy is a
  // failed save like a failed write, in status() and onStatusChange(), until the host reports
  // one that landed (an ok status). While the store's own writes fail, theirs is the fault shown.
  void setCopyStatus(SaveStatus status);

  // The text forms, shared by every store.
  static std::string doubleText(double value);
  static std::optional<double> parseDouble(std::string_view text);

 protected:
  virtual void writeText(const std::string& key, const std::string& text) = 0;
  // Writes the text unless the key holds it already; a store that can tell in one look says so.
  virtual void writeChangedText(const std::string& key, std::string text);
  // The key's text; nothing when it is absent, with an error when it is there but unreadable.
  virtual FileRead readText(const std::string& key) const = 0;
  virtual void removeKey(const std::string& key) = 0;
  virtual void clearAll() = 0;
  void setStatus(SaveStatus status);
  void reportSaved() { saved_.invoke(); }

 private:
  void put(std::string_view key, std::string text);
  template <class T>
  std::optional<T> readParsed(std::string_view key, const char* typeName, std::optional<T> (*parse)(std::string_view)) const;
  template <class T>
  std::optional<T> readInRange(std::string_view key, const char* typeName, std::optional<T> (*parse)(std::string_view),
                               ValidRange<T> valid) const;
  std::optional<std::int32_t> readInt(std::string_view key, IntRange valid, const char* typeName) const;

  void publishStatus();

  SaveStatus own_;   // the store's own writes
  SaveStatus copy_;  // the host's copy elsewhere
  SaveStatus status_;
  Notification statusChanged_;
  Notification saved_;
};

// One file per key in a folder (made if missing). The writes of a frame land together: once
// bound to the frame loop (commitAtEndOfFrames), writes are held until the end of the frame,
// then written to a journal in a hidden sub-folder, then each to its key's file (a temporary
// file renamed over it), then the journal is removed. The next start replays a journal left by
// a kill, so after a kill at any instant the save is what it was at the end of some frame.
// Unbound, every write is a frame of its own and lands at once. Stray temporary files are
// removed at start.
class FileSaveStore : public SaveStore {
 public:
  struct Options {
    // Flush each file and the folder to the disk before counting a write as saved (survives a
    // power loss, not only a kill). The headless host may go without.
    bool sync = true;
    // The file system; tests hand in one that fails on purpose. Must outlive the store.
    FileOps* ops = nullptr;
    // The shortest real time between two landings of frames bound to a loop; the writes of the
    // frames between land together at the end of a later one. 0: at the end of every frame.
    // (The headless host's frames take microseconds; it lands a few times a second and after
    // each command.)
    double landEverySeconds = 0;
  };

  explicit FileSaveStore(std::filesystem::path folder);
  FileSaveStore(std::filesystem::path folder, Options options);
  // Lands what is pending, if it can.
  ~FileSaveStore() override;
  FileSaveStore(const FileSaveStore&) = delete;
  FileSaveStore& operator=(const FileSaveStore&) = delete;

  const std::filesystem::path& folder() const { return folder_; }
  std::map<std::string, std::string> snapshot() const override;

  // Groups the writes of each frame of `loop` (which must outlive the store) and lands them at
  // the frame's end; writes made between frames land at the end of the next one.
  void commitAtEndOfFrames(FrameLoop& loop);
  void commit() override;
  std::map<std::string, std::string> landed() const override;

  // The hidden sub-folders: temporary files, and the journal of the frame being landed.
  static constexpr const char* kTempFolder = ".tmp";
  static constexpr const char* kJournalFolder = ".journal";
  static constexpr const char* kJournalFile = "frame";

 protected:
  void writeText(const std::string& key, const std::string& text) override;
  FileRead readText(const std::string& key) const override;
  void removeKey(const std::string& key) override;
  void clearAll() override;

 private:
  struct Failure {
    std::error_code error;
    std::string what;  // the key, or the journal
  };

  std::filesystem::path pathOf(const std::string& key) const;
  std::filesystem::path journalPath() const;
  // The folder and its hidden folders, made if missing; the error of the first that cannot be.
  std::error_code makeFolders(bool report);
  void removeStrayTemporaryFiles();
  void replayJournal();
  void changed();
  void scheduleCommit();
  void atFrameEnd();
  std::optional<Failure> writeJournal();
  std::optional<Failure> applyPending();
  std::optional<Failure> apply(const std::string& key, const std::optional<std::string>& text);
  // Values to land, or a journal to remove.
  bool unfinished() const { return !pending_.empty() || journalOnDisk_; }
  void reportCommit(const std::optional<Failure>& failure);

  std::filesystem::path folder_;
  Options options_;
  FileOps& ops_;
  // Written and not yet landed: this frame's writes, and any that failed to land before.
  SaveJournal pending_;
  bool journalOnDisk_ = false;
  bool foldersMade_ = false;
  FrameLoop* loop_ = nullptr;
  // The commit at the end of this frame, if one is due; it ends with the store.
  Subscription scheduledCommit_;
  bool freshWrites_ = false;
  // Frames to let pass before retrying a failed commit that no new write hurries.
  int retryIn_ = 0;
  int retryBackoff_ = 0;
  std::chrono::steady_clock::time_point lastCommit_{};
};

// The same rules kept in memory, for unit tests.
class MemorySaveStore : public SaveStore {
 public:
  std::map<std::string, std::string> snapshot() const override { return {values_.begin(), values_.end()}; }
  // Puts raw text under a key, as a damaged or foreign file would hold.
  void putRaw(const std::string& key, const std::string& text) { values_[key] = text; }

 protected:
  void writeText(const std::string& key, const std::string& text) override { values_[key] = text; }
  void writeChangedText(const std::string& key, std::string text) override;
  FileRead readText(const std::string& key) const override;
  void removeKey(const std::string& key) override { values_.erase(key); }
  void clearAll() override { values_.clear(); }

 private:
  // Hashed: the automated player's game writes a key hundreds of times a second.
  std::unordered_map<std::string, std::string> values_;
};

}  // namespace lunhui
