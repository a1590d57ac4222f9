/*
 * Writes numbered snapshots of a whole save into a hidden folder, lists and reads them back, and
 * removes old ones. A file's name carries its number, time and reason, so listing and pruning work
 * from names alone, and a file is opened only to count or return its keys. take lists the folder,
 * derives the next number from the highest one found, writes the file and then prunes, in that
 * order, so a failed write costs no older backup. The contents are journal text in which each
 * entry sets a key. Nothing is cached between calls: the folder is the only record.
 */
#include "platform/save_backups.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <limits>
#include <set>

#include <fmt/format.h>

#include "platform/file_io.h"
#include "platform/save_journal.h"
#include "platform/save_store.h"

namespace lunhui {

namespace fs = std::filesystem;

namespace {

// A backup holds about a hundred short values; anything far larger is not one of ours.
constexpr std::size_t kBackupLimit = 16 << 20;

std::string stamp(DateTime when) {
  const std::time_t seconds = static_cast<std::time_t>(when.millisecondsSinceEpoch / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  // Four digits of year whatever the clock says: strftime's %Y writes year 999 as "999", and a
  // name of the wrong length is no backup's, never listed, restored or pruned.
  return fmt::format("{:04}{:02}{:02}T{:02}{:02}{:02}Z", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour,
                     utc.tm_min, utc.tm_sec);
}

// Rebuilds the full ISO form that DateTime parses, so "20261222T215422Z" becomes
// "2026-12-22T21:54:22.000Z". Only the length, the 'T' and the 'Z' are checked here; whether the
// rest makes a date is left to DateTime::fromText.
std::optional<DateTime> fromStamp(std::string_view text) {
  if (text.size() != 16 || text[8] != 'T' || text[15] != 'Z') return std::nullopt;
  const std::string iso = std::string(text.substr(0, 4)) + "-" + std::string(text.substr(4, 2)) + "-" +
                          std::string(text.substr(6, 2)) + "T" + std::string(text.substr(9, 2)) + ":" +
                          std::string(text.substr(11, 2)) + ":" + std::string(text.substr(13, 2)) + ".000Z";
  return DateTime::fromText(iso);
}

// Lower-case ASCII letters and hyphens, at least one. take applies this before it builds a path
// and parseName when it reads one back, so a reason can bring no slash or dot into the file name.
bool plainWord(std::string_view word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return (c >= 'a' && c <= 'z') || c == '-'; });
}

struct Name {
  int number;
  DateTime when;
  std::string reason;
};

// "<number>-<stamp>-<reason>"
std::optional<Name> parseName(std::string_view name) {
  // In "12-20261222T215422Z-import" the first hyphen is at 2, which gives the number 12 and leaves
  // "20261222T215422Z-import" as the rest. The stamp has a fixed width, so the reason is found by
  // position and may hold hyphens itself.
  const auto first = name.find('-');
  if (first == std::string_view::npos) return std::nullopt;
  int number = 0;
  auto [end, ec] = std::from_chars(name.data(), name.data() + first, number);
  // The digits must fill everything before the hyphen. A name that starts with a hyphen, a number
  // too large for int, and zero are all refused, so backup numbers start at 1.
  if (ec != std::errc() || end != name.data() + first || number <= 0) return std::nullopt;
  const std::string_view rest = name.substr(first + 1);
  // 18 is the shortest possible rest: 16 characters of stamp, the hyphen at index 16 and one
  // letter of reason. The length is tested first because rest[16] and substr(17) depend on it.
  if (rest.size() < 18 || rest[16] != '-') return std::nullopt;
  const auto when = fromStamp(rest.substr(0, 16));
  const std::string_view reason = rest.substr(17);
  if (!when || !plainWord(reason)) return std::nullopt;
  return Name{number, *when, std::string(reason)};
}

}  // namespace

// A keep of 0 counts as 1.
SaveBackups::SaveBackups(fs::path dataFolder, std::size_t keep) : dataFolder_(std::move(dataFolder)), keep_(std::max<std::size_t>(keep, 1)) {}

fs::path SaveBackups::folder() const {
  // Each public method gets the path through here, directly or by way of listStored or pathOf, so
  // the link test is repeated on every use and not just once at construction. A folder that does
  // not exist yet passes.
  const fs::path path = dataFolder_ / kFolder;
  std::error_code ec;
  // A link would put the backups (and the files of a restore) outside the data folder.
  if (fs::is_symlink(fs::symlink_status(path, ec)))
    throw SaveBackupError("the backup folder " + path.string() + " is a symbolic link; refusing to use it");
  return path;
}

int SaveBackups::take(const std::map<std::string, std::string>& values, std::string_view reason, DateTime when,
                      std::vector<Entry>* left) {
  // Checked before anything touches the disk: a bad reason leaves no folder or file behind, and
  // the name built below is one parseName accepts.
  if (!plainWord(reason)) throw SaveBackupError("a backup's reason must be a plain word");
  const fs::path dir = folder();
  std::error_code ec;
  fs::create_directories(dir, ec);
  // The temporary folder is tried only if the first call succeeded, so ec still holds the first
  // error when the message is made.
  if (!ec) fs::create_directories(dataFolder_ / ".tmp", ec);
  if (ec) throw SaveBackupError("cannot make the backup folder " + dir.string() + " (" + ec.message() + ")");
  std::vector<Stored> stored = listStored();
  // Numbers never repeat; a planted name with the last int leaves none for the next backup.
  if (!stored.empty() && stored.front().entry.number == std::numeric_limits<int>::max())
    throw SaveBackupError("the backup numbers are used up (" + dir.string() + " holds number " +
                          std::to_string(stored.front().entry.number) + "); move the backups away");
  // The list is newest first, so front() has the highest number: with 7, 5 and 2 on the disk the
  // next is 8, and gaps are not filled. The check above keeps the addition from overflowing.
  const int number = stored.empty() ? 1 : stored.front().entry.number + 1;
  SaveJournal journal;
  // Every entry gets a text, so the file holds no removals; read relies on this and treats a
  // removal as damage.
  for (const auto& [key, text] : values) journal[key] = text;
  const std::string stamped = stamp(when);
  const fs::path target = dir / (std::to_string(number) + "-" + stamped + "-" + std::string(reason));
  if (std::error_code failed = replaceFile(FileOps::real(), target, journalText(journal), dataFolder_ / ".tmp", false))
    throw SaveBackupError("cannot write the backup " + target.string() + " (" + failed.message() + ")");
  // The new backup is the newest: the folder need not be listed again to prune it.
  Stored newest;
  newest.entry.number = number;
  newest.entry.when = fromStamp(stamped).value_or(when);  // to the second, as its name keeps it
  newest.entry.reason = std::string(reason);
  newest.path = target;
  // Goes to the front to keep the newest-first order that prune works by.
  stored.insert(stored.begin(), std::move(newest));
  std::vector<Entry> kept = prune(stored);
  if (left != nullptr) *left = std::move(kept);
  return number;
}

std::vector<SaveBackups::Stored> SaveBackups::listStored() const {
  std::vector<Stored> stored;
  const fs::path dir = folder();
  std::error_code ec;
  // A folder that is missing or cannot be opened sets ec, and the result is then an empty list
  // rather than an exception. An error midway ends the loop with the backups found so far.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    // is_regular_file follows links, so a link to a file would pass it; the second test is what
    // leaves links out.
    if (!it->is_regular_file(typeError) || it->is_symlink(typeError)) continue;
    auto name = parseName(it->path().filename().string());
    if (!name) continue;
    Stored& s = stored.emplace_back();
    s.entry.number = name->number;
    s.entry.when = name->when;
    s.entry.reason = std::move(name->reason);
    s.path = it->path();
  }
  // take and prune both depend on this order, since a directory is walked in no particular order.
  std::sort(stored.begin(), stored.end(), [](const Stored& a, const Stored& b) { return a.entry.number > b.entry.number; });
  return stored;
}

std::vector<SaveBackups::Entry> SaveBackups::list(bool countKeys) const {
  std::vector<Entry> entries;
  for (Stored& s : listStored()) {
    if (countKeys) {
      const FileRead stored = FileOps::real().read(s.path, kBackupLimit);
      // A file that cannot be read or parsed stays in the list with a key count of 0; only read
      // reports it as an error.
      if (const auto journal = stored.text ? parseJournal(*stored.text) : std::nullopt) s.entry.keys = journal->size();
    }
    entries.push_back(std::move(s.entry));
  }
  return entries;
}

// Looks for the number by parsing names, because the caller knows neither the time nor the reason
// that complete the file name.
std::optional<fs::path> SaveBackups::pathOf(int number) const {
  const fs::path dir = folder();
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const auto name = parseName(it->path().filename().string());
    if (name && name->number == number) return it->path();
  }
  return std::nullopt;
}

std::map<std::string, std::string> SaveBackups::read(int number) const {
  const auto path = pathOf(number);
  if (!path) throw SaveBackupError("there is no backup " + std::to_string(number));
  const FileRead stored = FileOps::real().read(*path, kBackupLimit);
  if (!stored.text) throw SaveBackupError("cannot read the backup " + path->string() + " (" + stored.error.message() + ")");
  const auto journal = parseJournal(*stored.text);
  std::map<std::string, std::string> values;
  if (journal) {
    for (const auto& [key, text] : *journal) {
      // One removal or one unusable key condemns the whole backup, so a caller never receives part
      // of a save. Clearing the map makes the size test below fail: with three entries and a bad
      // second one, 0 is compared with 3. A whole journal with no entries compares 0 with 0 and
      // returns an empty map.
      if (!text || !isSaveKey(key)) {
        values.clear();
        break;
      }
      values[key] = *text;
    }
  }
  if (!journal || values.size() != journal->size())
    throw SaveBackupError("the backup " + path->string() + " is damaged; it was left as it is");
  return values;
}

std::vector<SaveBackups::Entry> SaveBackups::prune(std::vector<Stored>& all) {
  std::set<std::string> newestOfReason;
  std::vector<Entry> kept;
  for (std::size_t i = 0; i < all.size(); ++i) {
    // Must run for every backup, including those kept by position, or an older one would pass for
    // the newest of its reason. With keep 2 and the reasons import, reincarnation, reincarnation,
    // hourly, the first two stay by position, the third is removed and the fourth stays as the
    // newest hourly one. The entries kept are moved out of `all`, which is not to be used for them
    // afterwards.
    const bool firstOfReason = newestOfReason.insert(all[i].entry.reason).second;
    std::error_code failed;
    // A file that could not be removed is still there: a listing would show it.
    if (i < keep_ || firstOfReason || (!fs::remove(all[i].path, failed) && failed))
      kept.push_back(std::move(all[i].entry));
  }
  return kept;
}

}  // namespace lunhui
