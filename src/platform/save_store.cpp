/*
 * Converts typed values to text and back on top of a few virtual storage calls, and keeps the
 * status of saving. Typed writes check the key, make the text and pass through put, which skips a
 * text already held. Typed reads go through readParsed, which fetches, trims and parses, and for
 * ranged numbers then through readInRange; a bad value becomes a warning and an empty result.
 * Faults of the store and of its copy elsewhere are merged in publishStatus, which notifies only
 * when the kind of fault changes. The last methods supply storage from a hash map.
 */
#include "platform/save_store.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <type_traits>

#include "platform/file_io.h"
#include "platform/finite_number.h"
#include "platform/float_chars.h"
#include "platform/log.h"

namespace lunhui {

namespace fs = std::filesystem;

// A name from a dot on ("." and ".." among them) is the system's own: the journal, the temporary
// files, the lock, the backups and the web host's token live in such folders, and a key's file
// in their place would stop every write there.
bool isSaveKey(std::string_view key) {
  // Only a leading dot is refused, so "a.b" is a key and ".tmp" is not.
  return !key.empty() && !key.starts_with('.') && key.find('/') == std::string_view::npos &&
         key.find('\\') == std::string_view::npos && key.find('\0') == std::string_view::npos;
}

void checkSaveKey(std::string_view key) {
  if (!isSaveKey(key)) {
    std::string shown;
    // NUL is spelled out because what() returns a C string, which would end at the first one and
    // lose the rest of the message.
    for (char c : key) shown += c == '\0' ? std::string("\\0") : std::string(1, c);
    throw SaveKeyError("save key \"" + shown + "\" is not a plain file name");
  }
}

namespace {

// Matches exactly the two words writeBool stores; "True" or "1" reads as absent.
std::optional<bool> parseBool(std::string_view text) {
  if (text == "true") return true;
  if (text == "false") return false;
  return std::nullopt;
}

template <class Int>
std::optional<Int> parseInt(std::string_view text) {
  Int value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be the number: "12a", " 12" and "+12" are refused. So is a value outside
  // Int, such as "2147483648" for a 32-bit int, which therefore never wraps to a negative number.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::optional<DateTime> parseDateTime(std::string_view text) { return DateTime::fromText(text); }

}  // namespace

// The three special spellings are the ones parseDouble looks for, so the two functions must change
// together.
std::string SaveStore::doubleText(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  char buffer[64];
  auto [end, ec] = toChars(buffer, buffer + sizeof buffer, value);  // shortest round trip
  return std::string(buffer, end);
}

std::optional<double> SaveStore::parseDouble(std::string_view text) {
  // The special values are parsed rather than refused here. The ranged readDouble rejects them
  // afterwards with a message that names the value, while the one without a range returns them.
  if (text == "nan") return std::nan("");
  if (text == "inf") return HUGE_VAL;
  if (text == "-inf") return -HUGE_VAL;
  double value = 0;
  auto [end, ec] = fromChars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

void SaveStore::writeTexts(const SaveJournal& changes) {
  // A pass of its own, before the first write: a bad key at the end of the map must not leave the
  // earlier changes made.
  for (const auto& entry : changes) checkSaveKey(entry.first);
  for (const auto& [key, text] : changes) {
    if (text) {
      writeText(key, *text);
    } else {
      removeKey(key);
    }
  }
}

// A value the key already holds is not written again: the controllers write their state as they
// refresh it, and a landing costs files, renames and flushes to the disk.
void SaveStore::put(std::string_view key, std::string text) {
  checkSaveKey(key);
  writeChangedText(std::string(key), std::move(text));
}

void SaveStore::writeChangedText(const std::string& key, std::string text) {
  const FileRead held = readText(key);
  // An absent key holds no text, which differs even from an empty one, so a first write of "" is
  // still made. A key that cannot be read is written too, since what it holds is unknown.
  if (!held.error && held.text == text) return;
  writeText(key, text);
}

void SaveStore::writeBool(std::string_view key, bool value) { put(key, value ? "true" : "false"); }

void SaveStore::writeInt(std::string_view key, std::int32_t value) { put(key, std::to_string(value)); }

void SaveStore::writeLong(std::string_view key, std::int64_t value) { put(key, std::to_string(value)); }

// The setters keep their values finite (finite_number.h); this holds the same rule for any
// write that escaped them, so that no start reads a stored number as absent.
void SaveStore::writeDouble(std::string_view key, double value) {
  // put checks the key as well, but nan returns before reaching it; checked here, a bad key throws
  // whatever the value is.
  checkSaveKey(key);
  if (std::isnan(value)) {
    log::warn("save key \"" + std::string(key) + "\": nan is not stored; the key keeps its value");
    return;
  }
  put(key, doubleText(saturated(value)));
}

void SaveStore::writeLine(std::string_view key, std::string_view text) {
  checkSaveKey(key);
  // A trailing break would not survive the round trip, since readParsed trims line breaks from the
  // end of the text.
  if (text.find_first_of("\r\n") != std::string_view::npos)
    throw std::invalid_argument("save key \"" + std::string(key) + "\": a line holds no line break");
  put(key, std::string(text));
}

void SaveStore::writeDateTime(std::string_view key, DateTime value) { put(key, value.toText()); }

// --- Status ---------------------------------------------------------------------------------

std::string SaveStatus::notice() const {
  switch (fault) {
    case SaveFault::None: return "";
    case SaveFault::DiskFull: return "存档失败：磁盘已满。游戏照常进行，腾出空间后自动保存。";
    case SaveFault::ReadOnly: return "存档失败：存档文件夹不可写（只读或无权限）。游戏照常进行，恢复后自动保存。";
    case SaveFault::NotAFile: return "存档失败：存档文件夹里有一项不是文件。游戏照常进行，移走后自动保存。";
    case SaveFault::TooLarge: return "存档失败：文件超出了系统允许的大小。游戏照常进行，解除限制后自动保存。";
    case SaveFault::Other: return "存档失败：无法写入存档。游戏照常进行，稍后自动重试。";
  }
  // Each enumerator returns above, so this answers only for a fault that holds some other number.
  return "";
}

void SaveStore::setStatus(SaveStatus status) {
  own_ = std::move(status);
  publishStatus();
}

void SaveStore::setCopyStatus(SaveStatus status) {
  copy_ = std::move(status);
  publishStatus();
}

// Works out the one status that callers see from own_ and copy_, and is to be called after either
// changes. If the disk is full and the copy fails too, DiskFull is shown; once the store's own
// writes land, the copy's fault takes its place, which counts as a change and not as a recovery.
// Recovery is announced only when both are fine.
void SaveStore::publishStatus() {
  SaveStatus status = own_.ok() ? copy_ : own_;
  // The count is always the store's own, even when the fault shown is the copy's.
  status.unsavedKeys = own_.unsavedKeys;
  // One line and one notification per cause, however often the write is retried.
  const bool changed = status.fault != status_.fault;
  const bool recovered = status.ok() && !status_.ok();
  // Replaced even when the fault is the same, so that detail and the unsaved count stay current
  // without a notification. Both comparisons above need the old value and so come first, and
  // listeners invoked below already see the new one.
  status_ = std::move(status);
  if (!changed) return;
  if (recovered) {
    log::info("saving works again: every value of the game is saved");
  } else if (!status_.ok()) {
    log::warn(status_.detail + "; the game goes on with every value kept in memory and retries the write");
  }
  statusChanged_.invoke();
}

// --- Reads ----------------------------------------------------------------------------------

template <class T>
std::optional<T> SaveStore::readParsed(std::string_view key, const char* typeName,
                                       std::optional<T> (*parse)(std::string_view)) const {
  checkSaveKey(key);
  const FileRead stored = readText(std::string(key));
  if (stored.error) {
    log::warn("save key \"" + std::string(key) + "\" cannot be read (" + stored.error.message() +
              "); reading it as absent");
    return std::nullopt;
  }
  if (!stored.text) return std::nullopt;
  // Trims line breaks from the end, so a file saved by a text editor as "5\r\n" still reads as 5.
  // Spaces are left in place and make a number fail to parse. The view points into `stored`, so a
  // parser must copy whatever it returns.
  std::string_view view = *stored.text;
  while (!view.empty() && (view.back() == '\n' || view.back() == '\r')) view.remove_suffix(1);
  std::optional<T> value = parse(view);
  // At most 80 bytes of the text are quoted, which keeps a large foreign file out of the log.
  if (!value) log::warn("save key \"" + std::string(key) + "\" does not hold a " + typeName + " (\"" +
                        std::string(view.substr(0, 80)) + "\"); reading it as absent");
  return value;
}

namespace {

template <class T>
std::string numberText(T value) {
  // std::to_string prints a double with six decimals, so 5e-324 would appear as 0.000000;
  // doubleText shows the value that was really read.
  if constexpr (std::is_floating_point_v<T>) {
    return SaveStore::doubleText(value);
  } else {
    return std::to_string(value);
  }
}

template <class T>
std::string rangeText(ValidRange<T> range) {
  // A bound at the limit of the type says nothing and is left out: nonNegative() gives "at least
  // 0", between(1, 5) gives "from 1 to 5". lowest() is needed because min() of a floating type is
  // its smallest positive normal value.
  const bool noLow = range.min == std::numeric_limits<T>::lowest();
  const bool noHigh = range.max == std::numeric_limits<T>::max();
  if (noLow && noHigh) return std::is_floating_point_v<T> ? "a finite number" : "any number";
  if (noHigh) return "at least " + numberText(range.min);
  if (noLow) return "at most " + numberText(range.max);
  return "from " + numberText(range.min) + " to " + numberText(range.max);
}

}  // namespace

template <class T>
std::optional<T> SaveStore::readInRange(std::string_view key, const char* typeName,
                                        std::optional<T> (*parse)(std::string_view), ValidRange<T> valid) const {
  std::optional<T> value = readParsed<T>(key, typeName, parse);
  // An empty value has already been logged by readParsed where that was due, so it returns without
  // a second warning. With nonNegative(), a stored "-3" parses, fails the range and is logged as
  // holding -3 where at least 0 is expected; the caller then gets nothing and uses its default.
  if (!value || valid.contains(*value)) return value;
  log::warn("save key \"" + std::string(key) + "\" holds " + numberText(*value) + ", but its value is " +
            rangeText(valid) + "; reading it as absent");
  return std::nullopt;
}

std::optional<bool> SaveStore::readBool(std::string_view key) const { return readParsed<bool>(key, "bool", parseBool); }
std::optional<std::int32_t> SaveStore::readInt(std::string_view key, IntRange valid) const {
  return readInt(key, valid, "32-bit int");
}
// The type name affects only the warning: readEnum shares this path and passes "enum".
std::optional<std::int32_t> SaveStore::readInt(std::string_view key, IntRange valid, const char* typeName) const {
  return readInRange<std::int32_t>(key, typeName, parseInt<std::int32_t>, valid);
}
std::optional<std::int64_t> SaveStore::readLong(std::string_view key, LongRange valid) const {
  return readInRange<std::int64_t>(key, "64-bit int", parseInt<std::int64_t>, valid);
}
std::optional<double> SaveStore::readDouble(std::string_view key, DoubleRange valid) const {
  return readInRange<double>(key, "double", parseDouble, valid);
}
// Does not go through DoubleRange::any(), because that range excludes nan and the infinities,
// which this overload returns as stored.
std::optional<double> SaveStore::readDouble(std::string_view key) const {
  return readParsed<double>(key, "double", parseDouble);
}
std::optional<DateTime> SaveStore::readDateTime(std::string_view key) const {
  return readParsed<DateTime>(key, "date-time", parseDateTime);
}

std::optional<std::string> SaveStore::readLine(std::string_view key) const {
  // The parser accepts every text, so only a failed read logs a warning here. It copies the text
  // because the view ends with readParsed's buffer.
  return readParsed<std::string>(key, "line", [](std::string_view text) { return std::optional<std::string>(text); });
}

// Something is stored under the key, even if it cannot be read (the read then says why).
bool SaveStore::exists(std::string_view key) const {
  checkSaveKey(key);
  const FileRead stored = readText(std::string(key));
  // An error counts as present, so a damaged or blocked key is not taken for one that was never
  // written.
  return stored.text.has_value() || stored.error;
}

void SaveStore::remove(std::string_view key) {
  checkSaveKey(key);
  removeKey(std::string(key));
}

void SaveStore::clear() { clearAll(); }

void MemorySaveStore::writeChangedText(const std::string& key, std::string text) {
  // One hash lookup serves both the comparison and the write, where the inherited method would
  // look the key up twice and copy the held text to compare it.
  auto [it, added] = values_.try_emplace(key);
  if (added || it->second != text) it->second = std::move(text);
}

FileRead MemorySaveStore::readText(const std::string& key) const {
  auto it = values_.find(key);
  // No text and no error together mean an absent key; readParsed returns nothing for it without a
  // warning.
  if (it == values_.end()) return {};
  return {it->second, {}};
}

}  // namespace lunhui
