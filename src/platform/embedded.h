#pragma once
// Files compiled into the binary (game data, the browser client).
#include <span>
#include <string_view>

namespace lunhui {

struct EmbeddedFile {
  std::string_view name;
  std::string_view data;
};

std::span<const EmbeddedFile> lunhui_data_files();
std::span<const EmbeddedFile> lunhui_web_files();

}  // namespace lunhui
