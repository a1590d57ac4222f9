#pragma once
// The save of a whole automated game that ctest makes once (the fixture late_save) and names in
// LUNHUI_LATE_SAVE, and a copy of its keys for a test that plays or exports on it.
#include <cstdlib>
#include <filesystem>

#include "support/temp_dir.h"

namespace lunhui {

inline constexpr const char* kNoLateSave = "LUNHUI_LATE_SAVE names no save: ctest makes it (the fixture late_save)";

// The late save's folder, or nullptr when the test runs outside ctest.
inline const char* lateSaveFolder() { return std::getenv("LUNHUI_LATE_SAVE"); }

// Copies the save keys of a folder (its files, not the hidden ones) into another.
inline void copySaveKeys(const std::filesystem::path& from, const TempDir& to) {
  for (const auto& entry : std::filesystem::directory_iterator(from))
    if (entry.is_regular_file() && !entry.path().filename().string().starts_with("."))
      std::filesystem::copy_file(entry.path(), to.path() / entry.path().filename());
}

}  // namespace lunhui
