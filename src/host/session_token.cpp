#include "host/session_token.h"

#include <sys/random.h>

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "platform/file_io.h"
#include "platform/log.h"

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

// A token file that is a link, not a regular file or damaged is no token: a fresh one replaces it.
std::string readTokenFile(const fs::path& file) {
  std::optional<std::string> text = readWholeFile(file);
  if (!text) return {};
  std::string_view line = *text;
  line = line.substr(0, line.find('\n'));
  return looksLikeToken(line) ? std::string(line) : std::string();
}

// A token another user of the machine could read may be known to them: it opens the game to
// anyone who has it.
bool readableByOthers(const fs::path& file) {
  std::error_code ec;
  const fs::perms perms = fs::symlink_status(file, ec).permissions();
  return !ec && (perms & (fs::perms::group_all | fs::perms::others_all)) != fs::perms::none;
}

// The folder and the file are the owner's only; the file is made anew and renamed over the
// old one, so neither a planted link nor a planted temporary file is ever written or chmod-ed.
void writeTokenFile(const fs::path& file, const std::string& token) {
  makeDataSubfolder(file.parent_path());
  fs::permissions(file.parent_path(), fs::perms::owner_all, fs::perm_options::replace);
  writeFileAtomically(file, token + "\n", file.parent_path(), 0600);
}

// A folder that cannot be written serves with a token of this run only.
void keepTokenFile(const fs::path& file, const std::string& token) {
  try {
    writeTokenFile(file, token);
  } catch (const fs::filesystem_error& e) {
    log::warn("cannot keep the session token in " + file.string() + " (" + e.code().message() +
              "); it holds for this run only");
  } catch (const FileWriteError& e) {
    log::warn(std::string(e.what()) + "; the session token holds for this run only");
  }
}

}  // namespace

std::string loadOrMakeSessionToken(const fs::path& file, bool renew) {
  if (!renew) {
    std::string kept = readTokenFile(file);
    if (!kept.empty() && !readableByOthers(file)) return kept;
    if (!kept.empty())
      log::warn("the session token in " + file.string() +
                " was readable by other users of this machine; a fresh one replaces it, kept for the owner only");
  }
  std::string token = makeSessionToken();
  keepTokenFile(file, token);
  return token;
}

}  // namespace lunhui
