#include "platform/save_store.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "platform/file_io.h"
#include "platform/log.h"

namespace lunhui {

namespace fs = std::filesystem;

void checkSaveKey(std::string_view key) {
  const bool bad = key.empty() || key == "." || key == ".." || key.find('/') != std::string_view::npos ||
                   key.find('\\') != std::string_view::npos || key.find('\0') != std::string_view::npos;
  if (bad) {
    std::string shown;
    for (char c : key) shown += c == '\0' ? std::string("\\0") : std::string(1, c);
    throw SaveKeyError("save key \"" + shown + "\" is not a plain file name");
  }
}

namespace {

std::optional<bool> parseBool(std::string_view text) {
  if (text == "true") return true;
  if (text == "false") return false;
  return std::nullopt;
}

template <class Int>
std::optional<Int> parseInt(std::string_view text) {
  Int value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::optional<DateTime> parseDateTime(std::string_view text) { return DateTime::fromText(text); }

}  // namespace

std::string SaveStore::doubleText(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);  // shortest round trip
  return std::string(buffer, end);
}

std::optional<double> SaveStore::parseDouble(std::string_view text) {
  if (text == "nan") return std::nan("");
  if (text == "inf") return HUGE_VAL;
  if (text == "-inf") return -HUGE_VAL;
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

void SaveStore::writeBool(std::string_view key, bool value) {
  checkSaveKey(key);
  writeText(std::string(key), value ? "true" : "false");
}

void SaveStore::writeInt(std::string_view key, std::int32_t value) {
  checkSaveKey(key);
  writeText(std::string(key), std::to_string(value));
}

void SaveStore::writeLong(std::string_view key, std::int64_t value) {
  checkSaveKey(key);
  writeText(std::string(key), std::to_string(value));
}

void SaveStore::writeDouble(std::string_view key, double value) {
  checkSaveKey(key);
  writeText(std::string(key), doubleText(value));
}

void SaveStore::writeDateTime(std::string_view key, DateTime value) {
  checkSaveKey(key);
  writeText(std::string(key), value.toText());
}

template <class T>
std::optional<T> SaveStore::readParsed(std::string_view key, const char* typeName,
                                       std::optional<T> (*parse)(std::string_view)) const {
  checkSaveKey(key);
  std::optional<std::string> text = readText(std::string(key));
  if (!text) return std::nullopt;
  std::string_view view = *text;
  while (!view.empty() && (view.back() == '\n' || view.back() == '\r')) view.remove_suffix(1);
  std::optional<T> value = parse(view);
  if (!value) log::warn("save key \"" + std::string(key) + "\" does not hold a " + typeName + " (\"" +
                        std::string(view.substr(0, 80)) + "\"); reading it as absent");
  return value;
}

std::optional<bool> SaveStore::readBool(std::string_view key) const { return readParsed<bool>(key, "bool", parseBool); }
std::optional<std::int32_t> SaveStore::readInt(std::string_view key) const {
  return readParsed<std::int32_t>(key, "32-bit int", parseInt<std::int32_t>);
}
std::optional<std::int64_t> SaveStore::readLong(std::string_view key) const {
  return readParsed<std::int64_t>(key, "64-bit int", parseInt<std::int64_t>);
}
std::optional<double> SaveStore::readDouble(std::string_view key) const {
  return readParsed<double>(key, "double", parseDouble);
}
std::optional<DateTime> SaveStore::readDateTime(std::string_view key) const {
  return readParsed<DateTime>(key, "date-time", parseDateTime);
}

bool SaveStore::exists(std::string_view key) const {
  checkSaveKey(key);
  return readText(std::string(key)).has_value();
}

void SaveStore::remove(std::string_view key) {
  checkSaveKey(key);
  removeKey(std::string(key));
}

void SaveStore::clear() { clearAll(); }

std::optional<std::string> MemorySaveStore::readText(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

// --- FileSaveStore ---------------------------------------------------------------------------

namespace {
// Temporary files live in a hidden sub-folder, so a listing of the data folder's files never
// shows one, even after a kill between writing and renaming.
constexpr const char* kTempFolder = ".tmp";
}  // namespace

FileSaveStore::FileSaveStore(fs::path folder) : folder_(std::move(folder)) { makeDataSubfolder(folder_ / kTempFolder); }

// Keys are UTF-8, as Linux file names are.
fs::path FileSaveStore::pathOf(const std::string& key) const { return folder_ / fs::path(key); }

void FileSaveStore::writeText(const std::string& key, const std::string& text) {
  writeFileAtomically(pathOf(key), text, folder_ / kTempFolder);
}

std::optional<std::string> FileSaveStore::readText(const std::string& key) const { return readWholeFile(pathOf(key)); }

void FileSaveStore::removeKey(const std::string& key) {
  std::error_code ignored;
  fs::remove(pathOf(key), ignored);
}

void FileSaveStore::clearAll() {
  for (const auto& entry : fs::directory_iterator(folder_))
    if (isPlainFile(entry)) fs::remove(entry.path());
}

std::map<std::string, std::string> FileSaveStore::snapshot() const {
  std::map<std::string, std::string> out;
  for (const auto& entry : fs::directory_iterator(folder_)) {
    if (!isPlainFile(entry)) continue;  // a link's target is no save key, wherever it points
    const std::string key = entry.path().filename().string();
    if (auto text = readText(key)) out[key] = *text;
  }
  return out;
}

}  // namespace lunhui
