#pragma once
// The session token of the web host: 128 random bits as 32 hex digits. It is made at the first
// start and kept in the data folder (a hidden sub-folder, never a save key), so that an open
// page, on a phone for instance, reconnects by itself after the host restarts. A fresh one can
// be asked for at any start.
#include <filesystem>
#include <string>
#include <string_view>

namespace lunhui {

std::string makeSessionToken();
// Whether text has the shape of a token (32 lower-case hex digits).
bool looksLikeToken(std::string_view text);
// Compares in time independent of where the texts differ.
bool tokensEqual(std::string_view a, std::string_view b);
// The first four digits and an ellipsis: the most a log line shows of a token.
std::string redactedToken(std::string_view token);

// Reads the token kept in file, or makes one and keeps it there (readable by the owner only)
// when the file is missing, damaged, readable by other users (a warning says so), or renew is
// set. A token that cannot be kept (a folder that cannot be written) holds for this run, with
// a warning.
std::string loadOrMakeSessionToken(const std::filesystem::path& file, bool renew);

}  // namespace lunhui
