#pragma once
// Whole-file reads and atomic whole-file writes, shared by the save store, the data-folder files
// and the game data loader.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace lunhui {

// The file's bytes, or nothing when it cannot be opened.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

// Replaces `target` with `text`: the bytes go to a fresh file in `tempFolder` (on the same file
// system), which is then renamed over the target, so a reader, or the next start after a kill,
// sees either the old text or the new one, never a part. Throws std::runtime_error on failure.
void writeFileAtomically(const std::filesystem::path& target, std::string_view text,
                         const std::filesystem::path& tempFolder);

}  // namespace lunhui
