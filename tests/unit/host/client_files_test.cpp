/*
 * Checks the two ways a request path becomes a file: findClientFile looks it up among the embedded
 * files, and findOfflineFile reads it from a folder on disk. The embedded tests compare names,
 * content types and the links inside the page itself, so that a sheet the page links must also be
 * found. The offline tests first check which paths yield a file name at all, then use a temporary
 * folder to check what is read under such a name.
 */
#include "host/client_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_dir.h"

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
  // Looks inside the page served for the bare slash, so an index that no longer mentions its
  // script fails here.
  EXPECT_NE(findClientFile("/")->data.find("app.js"), std::string_view::npos);
}

// The hrefs of the stylesheets a page links, in order.
std::vector<std::string> linkedStylesheets(std::string_view html) {
  std::vector<std::string> hrefs;
  constexpr std::string_view kLink = R"(<link rel="stylesheet" href=")";
  // A match moves the position past the opening quote, and the text up to the next quote is the
  // href: for style.css that quote is 9 characters on. The next search starts from there, so the
  // same link is not found twice. The tag must match kLink exactly; one with other spacing or
  // attribute order is not collected.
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
  // Compares order as well as content, so a sheet added to the page or moved within it needs the
  // same change in the list above.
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
  // Near misses of a served path: app.js without its slash, with two slashes, or under a folder
  // must all find nothing, so the lookup has to match the whole path.
  for (const char* path : {"", "/nope.js", "/../CMakeLists.txt", "/web/app.js", "app.js", "/ws", "//app.js"})
    EXPECT_FALSE(findClientFile(path).has_value()) << path;
}

TEST(OfflineFiles, OnlyPlainNamesOfThePageBuildFolderAreNamed) {
  struct Case {
    const char* path;
    std::optional<std::string> name;
  };
  // The folder path with its final slash means index.html, while the same path without it names
  // nothing. The escaped dots are refused as they stand, and /offlinex shows that the prefix must
  // end at a slash.
  const Case cases[] = {
      {"/offline/", "index.html"},        {"/offline/lunhui.wasm", "lunhui.wasm"}, {"/offline/sw.js", "sw.js"},
      {"/offline", std::nullopt},         {"/offline/../CMakeLists.txt", std::nullopt},
      {"/offline/a/b.js", std::nullopt},  {"/offline/.hidden", std::nullopt},      {"/offline/..", std::nullopt},
      {"/offline/%2e%2e", std::nullopt},  {"/offline/a\\b", std::nullopt},        {"/app.js", std::nullopt},
      {"/offlinex/app.js", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(offlineFileName(c.path), c.name) << c.path;
}

class OfflineFolder : public ::testing::Test {
 protected:
  // The stream is a temporary, closed at the end of the statement, so the text is on disk before a
  // lookup reads it.
  void put(const std::string& name, const std::string& text) { std::ofstream(dir.path() / name) << text; }
  TempDir dir;
};

TEST_F(OfflineFolder, ServesItsFilesWithTheirTypesAndTheIndexAtTheFolder) {
  put("index.html", "<!doctype html>");
  // The length is given because the text starts with a zero byte, at which a plain C string would
  // end and leave the file empty; the size check below expects all 4 bytes.
  put("lunhui.wasm", std::string("\0asm", 4));
  const auto index = findOfflineFile(dir.path(), "/offline/");
  ASSERT_TRUE(index.has_value());
  EXPECT_EQ(index->data, "<!doctype html>");
  EXPECT_EQ(index->contentType, "text/html; charset=utf-8");
  const auto wasm = findOfflineFile(dir.path(), "/offline/lunhui.wasm");
  ASSERT_TRUE(wasm.has_value());
  EXPECT_EQ(wasm->data.size(), 4u);
  EXPECT_EQ(wasm->contentType, "application/wasm");
}

TEST_F(OfflineFolder, NeverALinkAFolderOrAMissingBuild) {
  // The link's target is a regular file that exists, one level above the folder looked in, so a
  // lookup that followed the link would succeed and fail the test.
  put("secret.txt", "outside");
  std::filesystem::create_directory(dir.path() / "web");
  std::filesystem::create_symlink(dir.path() / "secret.txt", dir.path() / "web" / "link.js");
  // A folder with a script's name: the name passes as plain, so the refusal must come from what is
  // on disk.
  std::filesystem::create_directory(dir.path() / "web" / "folder.js");
  EXPECT_FALSE(findOfflineFile(dir.path() / "web", "/offline/link.js").has_value());
  EXPECT_FALSE(findOfflineFile(dir.path() / "web", "/offline/folder.js").has_value());
  EXPECT_FALSE(findOfflineFile(dir.path() / "web", "/offline/").has_value()) << "no index.html built";
  EXPECT_FALSE(findOfflineFile(dir.path() / "absent", "/offline/").has_value());
  EXPECT_FALSE(findOfflineFile({}, "/offline/").has_value());
}

}  // namespace
}  // namespace lunhui
