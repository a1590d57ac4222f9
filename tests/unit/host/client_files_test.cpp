#include "host/client_files.h"

#include <gtest/gtest.h>

namespace lunhui {
namespace {

TEST(ClientFiles, TheClientIsEmbeddedWithItsContentTypes) {
  struct Case {
    const char* path;
    const char* name;
    const char* type;
  };
  const Case cases[] = {
      {"/", "index.html", "text/html; charset=utf-8"},
      {"/index.html", "index.html", "text/html; charset=utf-8"},
      {"/app.js", "app.js", "text/javascript; charset=utf-8"},
      {"/style.css", "style.css", "text/css; charset=utf-8"},
      {"/icon.svg", "icon.svg", "image/svg+xml"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const auto file = findClientFile(c.path);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->name, c.name);
    EXPECT_EQ(file->contentType, c.type);
    EXPECT_FALSE(file->data.empty());
  }
  EXPECT_NE(findClientFile("/")->data.find("app.js"), std::string_view::npos);
}

TEST(ClientFiles, NothingElseIsServed) {
  for (const char* path : {"", "/nope.js", "/../CMakeLists.txt", "/web/app.js", "app.js", "/ws", "//app.js"})
    EXPECT_FALSE(findClientFile(path).has_value()) << path;
}

}  // namespace
}  // namespace lunhui
