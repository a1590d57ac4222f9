#pragma once
// The key-value save store. Every key is one file in the data folder named exactly like the key
// (UTF-8), holding the value as text on one line:
//   bool "true"/"false"; int32, int64 and enum in decimal digits; double in the shortest text
//   that reads back to the same bits ("0.30000000000000004", "-0", "5e-324", "inf", "nan");
//   date-time in ISO 8601 UTC ("2026-12-22T21:54:22.123Z").
// Setters write through at once. A value whose text does not parse as the type asked for
// reads as absent and logs one warning. A key that is not a plain file name ("", ".", "..",
// or one containing "/", "\\" or NUL) is refused with SaveKeyError and nothing is written.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/date_time.h"

namespace lunhui {

class SaveKeyError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// Throws SaveKeyError unless key can name a file of the data folder.
void checkSaveKey(std::string_view key);

class SaveStore {
 public:
  virtual ~SaveStore() = default;

  void writeBool(std::string_view key, bool value);
  void writeInt(std::string_view key, std::int32_t value);
  void writeLong(std::string_view key, std::int64_t value);
  void writeDouble(std::string_view key, double value);
  void writeDateTime(std::string_view key, DateTime value);
  void writeEnum(std::string_view key, std::int32_t value) { writeInt(key, value); }

  std::optional<bool> readBool(std::string_view key) const;
  std::optional<std::int32_t> readInt(std::string_view key) const;
  std::optional<std::int64_t> readLong(std::string_view key) const;
  std::optional<double> readDouble(std::string_view key) const;
  std::optional<DateTime> readDateTime(std::string_view key) const;
  std::optional<std::int32_t> readEnum(std::string_view key) const { return readInt(key); }

  bool exists(std::string_view key) const;
  void remove(std::string_view key);
  void clear();

  // Every stored key with its text, for the headless host's `state`.
  virtual std::map<std::string, std::string> snapshot() const = 0;

  // The text forms, shared by every store.
  static std::string doubleText(double value);
  static std::optional<double> parseDouble(std::string_view text);

 protected:
  virtual void writeText(const std::string& key, const std::string& text) = 0;
  virtual std::optional<std::string> readText(const std::string& key) const = 0;
  virtual void removeKey(const std::string& key) = 0;
  virtual void clearAll() = 0;

 private:
  template <class T>
  std::optional<T> readParsed(std::string_view key, const char* typeName, std::optional<T> (*parse)(std::string_view)) const;
};

// One file per key in a folder (made if missing). Each write goes to a temporary file in the
// same folder which is then renamed over the key's file, so a reader, or the next start after
// a kill, sees either the old value or the new one, never a part.
class FileSaveStore : public SaveStore {
 public:
  explicit FileSaveStore(std::filesystem::path folder);
  const std::filesystem::path& folder() const { return folder_; }
  std::map<std::string, std::string> snapshot() const override;

 protected:
  void writeText(const std::string& key, const std::string& text) override;
  std::optional<std::string> readText(const std::string& key) const override;
  void removeKey(const std::string& key) override;
  void clearAll() override;

 private:
  std::filesystem::path pathOf(const std::string& key) const;
  std::filesystem::path folder_;
};

// The same rules kept in memory, for unit tests.
class MemorySaveStore : public SaveStore {
 public:
  std::map<std::string, std::string> snapshot() const override { return values_; }
  // Puts raw text under a key, as a damaged or foreign file would hold.
  void putRaw(const std::string& key, const std::string& text) { values_[key] = text; }

 protected:
  void writeText(const std::string& key, const std::string& text) override { values_[key] = text; }
  std::optional<std::string> readText(const std::string& key) const override;
  void removeKey(const std::string& key) override { values_.erase(key); }
  void clearAll() override { values_.clear(); }

 private:
  std::map<std::string, std::string> values_;
};

}  // namespace lunhui
