#include "host/session_token.h"

#include <sys/random.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace lunhui {

namespace fs = std::filesystem;

std::string makeSessionToken() {
  std::array<std::uint8_t, 16> bytes{};
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (got < 0) throw std::system_error(errno, std::generic_category(), "getrandom");
    filled += static_cast<std::size_t>(got);
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string token;
  for (std::uint8_t b : bytes) {
    token.push_back(kHex[b >> 4]);
    token.push_back(kHex[b & 0xf]);
  }
  return token;
}

bool looksLikeToken(std::string_view text) {
  if (text.size() != 32) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

bool tokensEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < a.size(); ++i)
    difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}

std::string redactedToken(std::string_view token) { return std::string(token.substr(0, 4)) + "…"; }

namespace {

std::string readTokenFile(const fs::path& file) {
  std::ifstream in(file);
  std::string text;
  std::getline(in, text);
  return looksLikeToken(text) ? text : std::string();
}

void writeTokenFile(const fs::path& file, const std::string& token) {
  fs::create_directories(file.parent_path());
  fs::permissions(file.parent_path(), fs::perms::owner_all, fs::perm_options::replace);
  const fs::path temporary = fs::path(file).concat(".tmp");
  {
    std::ofstream out(temporary, std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + temporary.string());
    fs::permissions(temporary, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
    out << token << '\n';
  }
  fs::rename(temporary, file);
}

}  // namespace

std::string loadOrMakeSessionToken(const fs::path& file, bool renew) {
  if (!renew) {
    std::string kept = readTokenFile(file);
    if (!kept.empty()) return kept;
  }
  std::string token = makeSessionToken();
  writeTokenFile(file, token);
  return token;
}

}  // namespace lunhui
