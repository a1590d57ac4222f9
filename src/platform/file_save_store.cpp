// The save store on files: one file per key, the writes of a frame landed together through a
// journal, failed writes kept and retried.
#include <algorithm>
#include <cerrno>

#include "platform/frame_loop.h"
#include "platform/log.h"
#include "platform/save_store.h"

namespace lunhui {

namespace fs = std::filesystem;

namespace {

// A key's file holds one short line; anything larger is not a value of the game.
constexpr std::size_t kValueLimit = 1 << 20;
// A journal holds one frame's values.
constexpr std::size_t kJournalLimit = 64 << 20;
// The longest wait, in frames, between retries of a failed write that no new write hurries.
constexpr int kLongestRetryWait = 64;

bool isSystemError(std::error_code ec, int value) {
  return ec.value() == value && (ec.category() == std::system_category() || ec.category() == std::generic_category());
}

SaveFault faultOf(std::error_code ec) {
  for (int e : {ENOSPC, EDQUOT})
    if (isSystemError(ec, e)) return SaveFault::DiskFull;
  for (int e : {EROFS, EACCES, EPERM})
    if (isSystemError(ec, e)) return SaveFault::ReadOnly;
  for (int e : {EISDIR, ENOTDIR, ENOTEMPTY, ELOOP})
    if (isSystemError(ec, e)) return SaveFault::NotAFile;
  if (isSystemError(ec, EFBIG)) return SaveFault::TooLarge;
  return SaveFault::Other;
}

std::string reasonOf(SaveFault fault) {
  switch (fault) {
    case SaveFault::None: break;
    case SaveFault::DiskFull: return "the disk is full";
    case SaveFault::ReadOnly: return "the save folder is read-only or not writable";
    case SaveFault::NotAFile: return "its name in the save folder is taken by something that is not a file";
    case SaveFault::TooLarge: return "the file would pass the size limit set for this process";
    case SaveFault::Other: return "the file system refused it";
  }
  return "";
}

}  // namespace

FileSaveStore::FileSaveStore(fs::path folder) : FileSaveStore(std::move(folder), Options{}) {}

FileSaveStore::FileSaveStore(fs::path folder, Options options)
    : folder_(std::move(folder)), options_(options), ops_(options.ops != nullptr ? *options.ops : FileOps::real()) {
  foldersMade_ = !makeFolders(true);
  removeStrayTemporaryFiles();
  replayJournal();
}

FileSaveStore::~FileSaveStore() {
  commit();
  if (!pending_.empty())
    log::warn("the save store closes with " + std::to_string(pending_.size()) + " unsaved values (" + status().detail +
              ")");
}

fs::path FileSaveStore::pathOf(const std::string& key) const { return folder_ / fs::path(key); }  // keys are UTF-8
fs::path FileSaveStore::journalPath() const { return folder_ / kJournalFolder / kJournalFile; }

// The first failure is the cause of the writes that fail after it (a folder that cannot be
// written); a missing hidden folder is made again at the next commit.
std::error_code FileSaveStore::makeFolders(bool report) {
  std::error_code ec;
  fs::create_directories(folder_, ec);
  // Nothing is lost yet: the first write that cannot land reports its cause.
  if (ec && report) log::warn("cannot make the save folder " + folder_.string() + " (" + ec.message() + ")");
  if (ec) return ec;
  // The hidden folders are the store's own: one that is a link would take the writes elsewhere,
  // so it stops the game with a clear error rather than being written through.
  for (const fs::path& folder : {folder_ / kTempFolder, folder_ / kJournalFolder}) {
    try {
      makeDataSubfolder(folder);
    } catch (const FileAccessError&) {
      if (report) throw;  // at start; later, the writes through it fail and are retried
      return std::make_error_code(std::errc::not_a_directory);
    } catch (const fs::filesystem_error& e) {
      if (report) log::warn("cannot make the save folder " + folder.string() + " (" + e.code().message() + ")");
      return e.code();
    }
  }
  return {};
}

// Temporary files of writes that a kill interrupted: no write is under way at start.
void FileSaveStore::removeStrayTemporaryFiles() {
  std::error_code ec;
  int removed = 0;
  for (fs::directory_iterator it(folder_ / kTempFolder, ec), end; !ec && it != end; it.increment(ec)) {
    if (isPlainFile(*it) && !ops_.remove(it->path())) ++removed;
  }
  if (removed > 0) log::info("removed " + std::to_string(removed) + " stray temporary files of the save folder");
}

void FileSaveStore::replayJournal() {
  const FileRead stored = ops_.read(journalPath(), kJournalLimit);
  if (stored.error) {
    log::warn("cannot read the save journal (" + stored.error.message() + "); the last frame's values may be missing");
    return;
  }
  if (!stored.text) return;
  std::optional<SaveJournal> journal = parseJournal(*stored.text);
  // A name that is not a plain file name would reach outside the folder: not a journal of ours.
  if (journal && std::any_of(journal->begin(), journal->end(), [](const auto& entry) { return !isSaveKey(entry.first); }))
    journal.reset();
  if (!journal) {
    // Only a crash of the whole system can leave part of one: the frame never landed.
    log::warn("the save journal is not whole or not ours; the save stays as it was before its frame");
    (void)ops_.remove(journalPath());
    return;
  }
  log::info("landing the " + std::to_string(journal->size()) + " values of the last frame from the save journal");
  pending_ = std::move(*journal);
  journalOnDisk_ = true;
  commit();
}

// --- Writes ---------------------------------------------------------------------------------

void FileSaveStore::writeText(const std::string& key, const std::string& text) {
  pending_[key] = text;
  changed();
}

void FileSaveStore::removeKey(const std::string& key) {
  pending_[key] = std::nullopt;
  changed();
}

void FileSaveStore::clearAll() {
  for (const auto& entry : snapshot()) pending_[entry.first] = std::nullopt;
  changed();
}

void FileSaveStore::changed() {
  freshWrites_ = true;
  if (loop_ != nullptr) {
    scheduleCommit();
  } else {
    commit();
  }
}

void FileSaveStore::commitAtEndOfFrames(FrameLoop& loop) {
  loop_ = &loop;
  if (unfinished()) scheduleCommit();
}

void FileSaveStore::scheduleCommit() {
  if (scheduledCommit_) return;
  scheduledCommit_ = loop_->atEndOfFrame([this] {
    scheduledCommit_.reset();
    atFrameEnd();
  });
}

void FileSaveStore::atFrameEnd() {
  if (!unfinished()) return;
  const std::chrono::duration<double> sinceLast = std::chrono::steady_clock::now() - lastCommit_;
  const bool due = freshWrites_ ? sinceLast.count() >= options_.landEverySeconds : --retryIn_ <= 0;
  if (due) commit();
  if (unfinished()) scheduleCommit();  // a failed step is retried at a later frame's end
}

// Journal first, so that a kill from here on leaves a frame the next start can finish; then
// every key; then the folder is synced and the journal goes. A key that cannot be written stays
// pending and in the journal, and the others land.
void FileSaveStore::commit() {
  if (!unfinished()) return;
  freshWrites_ = false;
  lastCommit_ = std::chrono::steady_clock::now();
  std::optional<Failure> failure;
  if (!foldersMade_ || retryBackoff_ > 0) {  // one may have gone since the last attempt
    const std::error_code ec = makeFolders(false);
    foldersMade_ = !ec;
    if (ec) failure = Failure{ec, "anything (making the hidden folders of the save folder)"};
  }
  if (!failure && !pending_.empty()) {
    if (pending_.size() > 1 || journalOnDisk_) failure = writeJournal();
    if (!failure) failure = applyPending();
  }
  if (!failure && options_.sync)
    if (std::error_code ec = ops_.syncFolder(folder_)) failure = Failure{ec, "the save folder (syncing it)"};
  if (!failure && journalOnDisk_) {
    if (std::error_code ec = ops_.remove(journalPath())) {
      failure = Failure{ec, "the save journal (removing it)"};
    } else {
      journalOnDisk_ = false;
    }
  }
  reportCommit(failure);
}

std::optional<FileSaveStore::Failure> FileSaveStore::applyPending() {
  std::optional<Failure> failure;
  for (auto it = pending_.begin(); it != pending_.end();) {
    std::optional<Failure> keyFailure = apply(it->first, it->second);
    if (!keyFailure) {
      it = pending_.erase(it);
      continue;
    }
    if (!failure) failure = keyFailure;
    ++it;
  }
  return failure;
}

std::optional<FileSaveStore::Failure> FileSaveStore::writeJournal() {
  const fs::path journal = journalPath();
  if (std::error_code ec = replaceFile(ops_, journal, journalText(pending_), folder_ / kTempFolder, options_.sync))
    return Failure{ec, "this frame's values (writing the save journal)"};
  journalOnDisk_ = true;
  if (options_.sync)
    if (std::error_code ec = ops_.syncFolder(journal.parent_path()))
      return Failure{ec, "this frame's values (syncing the save journal)"};
  return std::nullopt;
}

std::optional<FileSaveStore::Failure> FileSaveStore::apply(const std::string& key, const std::optional<std::string>& text) {
  const std::error_code ec = text ? replaceFile(ops_, pathOf(key), *text, folder_ / kTempFolder, options_.sync)
                                  : ops_.remove(pathOf(key));
  if (!ec) return std::nullopt;
  return Failure{ec, "\"" + key + "\""};
}

void FileSaveStore::reportCommit(const std::optional<Failure>& failure) {
  SaveStatus status;
  status.unsavedKeys = pending_.size();
  if (failure) {
    status.fault = faultOf(failure->error);
    status.detail = "cannot save " + failure->what + ": " + reasonOf(status.fault) + " (" + failure->error.message() + ")";
    retryBackoff_ = std::min(std::max(1, retryBackoff_ * 2), kLongestRetryWait);
    retryIn_ = retryBackoff_;
  } else {
    retryBackoff_ = 0;
  }
  setStatus(std::move(status));
  if (!failure) reportSaved();
}

// --- Reads ----------------------------------------------------------------------------------

FileRead FileSaveStore::readText(const std::string& key) const {
  if (auto it = pending_.find(key); it != pending_.end()) return {it->second, {}};
  return ops_.read(pathOf(key), kValueLimit);
}

std::map<std::string, std::string> FileSaveStore::snapshot() const {
  std::map<std::string, std::string> out;
  std::error_code ec;
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    if (!isPlainFile(*it)) continue;  // a link's target is no save key, wherever it points
    const std::string key = it->path().filename().string();
    if (!isSaveKey(key)) continue;  // a hidden file another program left (".DS_Store")
    if (std::optional<std::string> text = ops_.read(it->path(), kValueLimit).text) out[key] = std::move(*text);
  }
  for (const auto& [key, text] : pending_) {
    if (text) {
      out[key] = *text;
    } else {
      out.erase(key);
    }
  }
  return out;
}

// The files, with the journal of a frame that is landing (after a failed landing) laid over
// them: the end state of that frame.
std::map<std::string, std::string> FileSaveStore::landed() const {
  std::map<std::string, std::string> out;
  std::error_code ec;
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    const std::string key = it->path().filename().string();
    if (!it->is_regular_file(typeError) || !isSaveKey(key)) continue;
    if (std::optional<std::string> text = ops_.read(it->path(), kValueLimit).text) out[key] = std::move(*text);
  }
  if (!journalOnDisk_) return out;
  const FileRead stored = ops_.read(journalPath(), kJournalLimit);
  const std::optional<SaveJournal> journal = stored.text ? parseJournal(*stored.text) : std::nullopt;
  if (!journal) return out;
  for (const auto& [key, text] : *journal) {
    if (text) {
      out[key] = *text;
    } else {
      out.erase(key);
    }
  }
  return out;
}

}  // namespace lunhui
