#include "platform/file_io.h"

#include <atomic>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace lunhui {

namespace fs = std::filesystem;

std::optional<std::string> readWholeFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeFileAtomically(const fs::path& target, std::string_view text, const fs::path& tempFolder) {
  static std::atomic<std::uint64_t> counter{0};
  const fs::path temp = tempFolder / (std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1)) + ".tmp");
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    if (!out) {
      std::error_code ignored;
      fs::remove(temp, ignored);
      throw std::runtime_error("cannot write " + target.string());
    }
  }
  fs::rename(temp, target);  // atomic replacement on POSIX file systems
}

}  // namespace lunhui
