#pragma once
// The browser client's files, embedded in the binary (web/*): index.html at "/", every other
// file at "/<name>". Nothing is read from disk, so the binary is the whole game.
#include <optional>
#include <string_view>

namespace lunhui {

struct ClientFile {
  std::string_view name;
  std::string_view data;
  std::string_view contentType;
};

std::optional<ClientFile> findClientFile(std::string_view path);
std::string_view contentTypeOf(std::string_view name);

}  // namespace lunhui
