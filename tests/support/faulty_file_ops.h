#pragma once
// The real file system with faults on demand, for the save store. Every changing operation
// (writeNew, rename, remove, syncFolder) is counted from 1; a chosen one fails, and so may every
// one after it, as when the process dies there: a write cut by the death leaves half its bytes
// behind, as a real kill would.
#include <cstdint>
#include <optional>
#include <string_view>
#include <system_error>

#include "platform/file_io.h"

namespace lunhui {

class FaultyFileOps : public FileOps {
 public:
  // Operation number k fails with `error`; the others work.
  void failOnce(std::uint64_t k, std::error_code error) { plan(k, error, false); }
  // Operation number k and every later one fail: the process died at k.
  void dieAt(std::uint64_t k) { plan(k, std::make_error_code(std::errc::interrupted), true); }
  // Every operation from the next one on fails with `error`, until heal().
  void failAll(std::error_code error) { plan(count_ + 1, error, true); }
  void heal() {
    failFrom_.reset();
    readError_.reset();
  }
  // Reads of every file fail with `error` (a file without read permission), until heal().
  void failReads(std::error_code error) { readError_ = error; }

  std::uint64_t count() const { return count_; }
  void resetCount() { count_ = 0; }

  std::error_code writeNew(const std::filesystem::path& path, std::string_view text, bool sync,
                           unsigned mode = 0644) override {
    if (std::optional<std::error_code> ec = step()) {
      // A death in the middle of writing leaves a part of the file.
      if (dying_ && count_ == *failFrom_) (void)FileOps::writeNew(path, text.substr(0, text.size() / 2), false, mode);
      return *ec;
    }
    return FileOps::writeNew(path, text, sync, mode);
  }
  std::error_code rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    if (std::optional<std::error_code> ec = step()) return *ec;
    return FileOps::rename(from, to);
  }
  std::error_code remove(const std::filesystem::path& path) override {
    if (std::optional<std::error_code> ec = step()) return *ec;
    return FileOps::remove(path);
  }
  std::error_code syncFolder(const std::filesystem::path& folder) override {
    if (std::optional<std::error_code> ec = step()) return *ec;
    return FileOps::syncFolder(folder);
  }
  FileRead read(const std::filesystem::path& path, std::size_t limit) const override {
    if (readError_) return {std::nullopt, *readError_};
    return FileOps::read(path, limit);
  }

 private:
  void plan(std::uint64_t k, std::error_code error, bool andAfter) {
    failFrom_ = k;
    error_ = error;
    andAfter_ = andAfter;
    dying_ = andAfter && error == std::errc::interrupted;
  }
  std::optional<std::error_code> step() {
    ++count_;
    if (!failFrom_ || count_ < *failFrom_) return std::nullopt;
    if (!andAfter_ && count_ > *failFrom_) return std::nullopt;
    return error_;
  }

  std::uint64_t count_ = 0;
  std::optional<std::uint64_t> failFrom_;
  std::error_code error_;
  bool andAfter_ = false;
  bool dying_ = false;
  std::optional<std::error_code> readError_;
};

}  // namespace lunhui
