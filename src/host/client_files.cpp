/*
 * Maps request paths to content and a content type, from two sources: files built into the binary,
 * and a folder on disk read at each request. Both answer a path they do not serve with an empty
 * optional, and both take the type from the name's suffix. The folder lookup first reduces the
 * path to one plain file name, and only that is joined to the folder.
 */
#include "host/client_files.h"

#include "platform/embedded.h"
#include "platform/file_io.h"

namespace lunhui {

namespace {

bool endsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

std::string_view contentTypeOf(std::string_view name) {
  struct Type {
    std::string_view suffix, type;
  };
  static constexpr Type kTypes[] = {
      {".html", "text/html; charset=utf-8"},    {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"}, {".css", "text/css; charset=utf-8"},
      {".svg", "image/svg+xml"},                {".png", "image/png"},
      {".json", "application/json"},            {".webmanifest", "application/manifest+json"},
      {".ico", "image/x-icon"},                 {".woff2", "font/woff2"},
      {".wasm", "application/wasm"},
  };
  for (const Type& t : kTypes)
    if (endsWith(name, t.suffix)) return t.type;
  // The comparison is case-sensitive, so "a.PNG" ends here as well.
  return "application/octet-stream";
}

std::optional<ClientFile> findClientFile(std::string_view path) {
  if (path == "/") path = "/index.html";
  if (path.size() < 2 || path.front() != '/') return std::nullopt;
  const std::string_view name = path.substr(1);
  for (const EmbeddedFile& file : lunhui_web_files())
    if (file.name == name) return ClientFile{file.name, file.data, contentTypeOf(file.name)};
  return std::nullopt;
}

std::optional<std::string> offlineFileName(std::string_view path) {
  // substr stops at the end of a shorter path, so "/off" simply compares unequal.
  if (path.substr(0, kOfflinePrefix.size()) != kOfflinePrefix) return std::nullopt;
  const std::string_view name = path.substr(kOfflinePrefix.size());
  if (name.empty()) return "index.html";
  // The leading dot covers ".." too. A percent sign is refused because nothing here decodes it:
  // "a%2Fb" is turned down whole.
  if (name.front() == '.' || name.find_first_of("/\\%") != std::string_view::npos ||
      name.find('\0') != std::string_view::npos)
    return std::nullopt;
  return std::string(name);
}

std::optional<OfflineFile> findOfflineFile(const std::filesystem::path& folder, std::string_view path) {
  // The WebAssembly of the game is the largest file, about a megabyte.
  constexpr std::size_t kMaxOfflineFileBytes = 64 * 1024 * 1024;
  const std::optional<std::string> name = offlineFileName(path);
  if (!name || folder.empty()) return std::nullopt;
  try {
    std::optional<std::string> data = readRegularFile(folder / *name, kMaxOfflineFileBytes, Links::Refuse);
    if (!data) return std::nullopt;
    return OfflineFile{*name, std::move(*data), contentTypeOf(*name)};
  } catch (const FileAccessError&) {
    // To the caller, a file that cannot be read looks like one that is not there.
    return std::nullopt;
  }
}

}  // namespace lunhui
