#include "host/client_files.h"

#include "platform/embedded.h"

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
  };
  for (const Type& t : kTypes)
    if (endsWith(name, t.suffix)) return t.type;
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

}  // namespace lunhui
