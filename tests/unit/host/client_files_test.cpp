#include "host/client_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// The hrefs of the stylesheets a page links, in order.
std::vector<std::string> linkedStylesheets(std::string_view html) {
  std::vector<std::string> hrefs;
  constexpr std::string_view kLink = R"(<link rel="stylesheet" href=")";
  for (auto at = html.find(kLink); at != std::string_view::npos; at = html.find(kLink, at)) {
    at += kLink.size();
    hrefs.emplace_back(html.substr(at, html.find('"', at) - at));
  }
  return hrefs;
}

TEST(ClientFiles, EveryStylesheetThePageLinksIsServed) {
  const auto page = findClientFile("/index.html");
  ASSERT_TRUE(page.has_value());
  const std::vector<std::string> sheets = linkedStylesheets(page->data);
  // The shared sheet first, then one per page, then the chart library's.
  const std::vector<std::string> expected = {"style.css",          "page-start.css", "page-battle.css",
                                             "page-soul.css",      "page-equipment.css", "page-boss.css",
                                             "page-boost.css",     "page-stats.css", "page-settings.css",
                                             "uPlot.min.css"};
  EXPECT_EQ(sheets, expected);
  for (const std::string& sheet : sheets) {
    SCOPED_TRACE(sheet);
    const auto file = findClientFile("/" + sheet);
    ASSERT_TRUE(file.has_value()) << "linked but not embedded";
    EXPECT_EQ(file->contentType, "text/css; charset=utf-8");
  }
}

TEST(ClientFiles, TheChartLibraryAndItsModuleAreServed) {
  for (const char* script : {"/uPlot.iife.min.js", "/chart.js"}) {
    SCOPED_TRACE(script);
    const auto file = findClientFile(script);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->contentType, "text/javascript; charset=utf-8");
  }
  EXPECT_NE(std::string(findClientFile("/index.html")->data).find("<script src=\"uPlot.iife.min.js\"></script>"),
            std::string::npos);
}

TEST(ClientFiles, NothingElseIsServed) {
  for (const char* path : {"", "/nope.js", "/../CMakeLists.txt", "/web/app.js", "app.js", "/ws", "//app.js"})
    EXPECT_FALSE(findClientFile(path).has_value()) << path;
}

}  // namespace
}  // namespace lunhui
