#pragma once
// The browser client's files, embedded in the binary (web/*): index.html at "/", every other
// file at "/<name>". Nothing is read from disk, so the binary is the whole game.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace lunhui {

struct ClientFile {
  std::string_view name;
  std::string_view data;
  std::string_view contentType;
};

std::optional<ClientFile> findClientFile(std::string_view path);
std::string_view contentTypeOf(std::string_view name);

// The page build (build/web, made by scripts/build-web) is served at /offline/ from its folder,
// read when asked for, so a fresh build needs no new binary. The folder is flat: only its plain
// file names are served ("/offline/" is its index.html), never a link, a folder or a hidden file.
inline constexpr std::string_view kOfflinePrefix = "/offline/";

struct OfflineFile {
  std::string name;
  std::string data;
  std::string_view contentType;
};

// The file name a path under /offline/ names, if it may name one.
std::optional<std::string> offlineFileName(std::string_view path);
// The named file of the folder; nothing when the path names none (or the folder is not there).
std::optional<OfflineFile> findOfflineFile(const std::filesystem::path& folder, std::string_view path);

}  // namespace lunhui
