/*
 * Checks the HTML page made from a pace report by searching its text and by parsing the JSON block
 * its script draws from. Most tests start from one sample report, whose times are chosen so that
 * one wait is clearly the longest. Milestone names and chart titles reach the page both as markup
 * and as script data, and the two need different escaping, so both ways are tested. The last two
 * tests take the escaping helpers by themselves.
 */
#include "autoplay/pace_page.h"

#include <gtest/gtest.h>

#include <regex>

#include "host/client_files.h"

namespace lunhui {
namespace {

bool has(const std::string& page, std::string_view text) { return page.find(text) != std::string::npos; }

// The search moves on by one character, so overlapping matches would count too; the tags searched
// for here cannot overlap.
std::size_t count(const std::string& page, std::string_view text) {
  std::size_t n = 0;
  for (auto at = page.find(text); at != std::string::npos; at = page.find(text, at + 1)) ++n;
  return n;
}

// The chart brings a mark of its own, at 60 with a caption, which must not reach the page: there
// the report's milestones take the place of the marks.
PaceChart chart(std::string title) {
  return {std::move(title),
          {{"x", {0, 60, 120}},
           {"lines", {{{"name", "灵魂等级"}, {"values", {0, 10, 100}}}}},
           {"marks", {{{"x", 60}, {"label", "首次轮回"}}}},
           {"scale", "log"}}};
}

// The waits are 125, 3600 and 275 s, so the second milestone ends the longest one. 7200 game
// seconds in 4 wall seconds give the speed of 1800.
PaceReport sampleReport() {
  PaceReport r;
  r.seed = 7;
  r.frame = 1.0 / 30;
  r.gameSeconds = 7200;
  r.wallSeconds = 4;
  r.milestones = {{"第一次轮回", 125}, {"击败 山贼头目", 3725}, {"首次购买 桃木剑", 4000}};
  r.soulRanks = {{"灵魂等级 1e1", 130}};
  r.charts = {chart("等级"), chart("货币")};
  return r;
}

// The data block the page's script draws from.
nlohmann::json dataOf(const std::string& page) {
  const std::string open = "<script type=\"application/json\" id=\"pace-data\">";
  const auto from = page.find(open);
  EXPECT_NE(from, std::string::npos);
  const auto begin = from + open.size();
  // The block is taken to end at the first closing tag, as a browser would see it. A name that
  // closed the script early would leave cut JSON, and parse would throw.
  return nlohmann::json::parse(page.substr(begin, page.find("</script>", begin) - begin));
}

TEST(PacePage, CarriesTheRowsOfTheTextTableAndMarksTheLongestWait) {
  const std::string page = pacePage(sampleReport());
  // The first wait counts from the start of the run, so time and wait are the same here.
  EXPECT_TRUE(has(page, "<td>1</td><td>第一次轮回</td><td class=\"time\">0:02:05</td><td class=\"time\">0:02:05</td>"))
      << page;
  // The hour from the first reincarnation to the boss is the longest wait: its row alone is marked.
  EXPECT_TRUE(has(page, "<tr class=\"longest\" title=\"longest wait without news\"><td>2</td><td>击败 山贼头目</td>"
                        "<td class=\"time\">1:02:05</td><td class=\"time\">1:00:00</td>"));
  EXPECT_EQ(count(page, "<tr class=\"longest\""), 1u);
  EXPECT_TRUE(has(page, "<td>3</td><td>首次购买 桃木剑</td>"));
  EXPECT_TRUE(has(page, "<td>灵魂等级 1e1</td><td class=\"time\">0:02:10</td>"));
  EXPECT_TRUE(has(page, "<dt>seed</dt><dd>7</dd>"));
  EXPECT_TRUE(has(page, "<dt>game time</dt><dd>2:00:00</dd>"));
  EXPECT_TRUE(has(page, "<dt>speed (game s per s)</dt><dd>1800</dd>"));
}

TEST(PacePage, TheChartsKeepTheirLinesAndMarkTheReportsMilestones) {
  const nlohmann::json data = dataOf(pacePage(sampleReport()));
  ASSERT_EQ(data.at("charts").size(), 2u);
  EXPECT_EQ(data.at("charts")[1].at("title"), "货币");
  const nlohmann::json& c = data.at("charts")[0].at("chart");
  EXPECT_EQ(c.at("x"), nlohmann::json({0, 60, 120}));
  EXPECT_EQ(c.at("lines")[0].at("values"), nlohmann::json({0, 10, 100}));
  EXPECT_EQ(c.at("scale"), "log");
  // The marks are the milestones, captioned with their numbers in the table.
  ASSERT_EQ(c.at("marks").size(), 3u);
  // Captions count from 1, so the mark at index 1 reads "2", and its x is the milestone's time in
  // game seconds.
  EXPECT_EQ(c.at("marks")[1].at("label"), "2");
  EXPECT_EQ(c.at("marks")[1].at("x"), 3725);
  const nlohmann::json& named = data.at("milestones")[1];
  EXPECT_EQ(named.at("number"), 2);
  EXPECT_EQ(named.at("name"), "击败 山贼头目");
  EXPECT_EQ(named.at("time"), "1:02:05");
}

// A milestone name is data: it can neither open a tag nor close the script that carries it.
TEST(PacePage, EscapesEveryTextOfTheGame) {
  PaceReport r = sampleReport();
  // The text mixes the markup characters with a closing and an opening script tag, so that one
  // name tries the table cell and the data block together.
  const std::string evil = "击败 <b>&\"头目'</script><script>alert(1)</script>";
  r.milestones[1].name = evil;
  r.charts[0].title = "</script><img src=x>";
  const std::string page = pacePage(r);
  EXPECT_TRUE(has(page, "<td>击败 &lt;b&gt;&amp;&quot;头目&#39;&lt;/script&gt;&lt;script&gt;alert(1)&lt;/script&gt;</td>"));
  EXPECT_TRUE(has(page, "until 击败 &lt;b&gt;&amp;"));  // the longest wait ends at it
  // These searches cover the data block as well, so a "<" from a name may not stand there as it is
  // either. The JSON must still parse back to the exact text, which the end of the test checks.
  EXPECT_FALSE(has(page, "<b>"));
  EXPECT_FALSE(has(page, "alert(1)</script>"));
  EXPECT_FALSE(has(page, "<img"));
  // Only the page's own three scripts open and close.
  EXPECT_EQ(count(page, "<script"), 3u);
  EXPECT_EQ(count(page, "</script>"), 3u);
  const nlohmann::json data = dataOf(page);
  EXPECT_EQ(data.at("milestones")[1].at("name"), evil);
  EXPECT_EQ(data.at("charts")[0].at("title"), "</script><img src=x>");
}

TEST(PacePage, InlinesTheChartLibraryAndAsksForNothingOutside) {
  const std::string page = pacePage(sampleReport());
  for (const char* file : {"/uPlot.iife.min.js", "/uPlot.min.css"}) {
    const std::optional<ClientFile> f = findClientFile(file);
    ASSERT_TRUE(f.has_value()) << file;
    // The library's files must appear byte for byte, so this also fails if inlining changes
    // anything in them.
    EXPECT_TRUE(has(page, f->data)) << file;
  }
  EXPECT_TRUE(has(page, "export class ChartView"));  // the client's chart code, not a copy
  EXPECT_TRUE(has(page, "default-src 'none'"));
  // Looks for a src or href that leads to another host, including the form that starts with // and
  // takes over the page's scheme.
  const std::regex outside(R"re(\b(src|href)\s*=\s*["']?\s*(https?:|//))re", std::regex::icase);
  EXPECT_FALSE(std::regex_search(page, outside));
  // Elements that fetch something are refused whatever their address, since even a relative one
  // would break a page kept as a single file.
  const std::regex linked(R"re(<(link|iframe|img|object|embed)\b|<script[^>]*\bsrc\s*=)re", std::regex::icase);
  EXPECT_FALSE(std::regex_search(page, linked));
}

TEST(PacePage, ARunWithoutMilestonesSaysSo) {
  PaceReport r;
  r.gameSeconds = 600;
  const std::string page = pacePage(r);
  EXPECT_TRUE(has(page, "no milestone reached"));
  EXPECT_FALSE(has(page, "<tr class=\"longest\""));
  EXPECT_TRUE(has(page, "open at the end: 0:10:00 since 开始"));
  // Both lists must be present and empty: at() throws on a missing key, and null does not equal an
  // empty array.
  EXPECT_EQ(dataOf(page).at("charts"), nlohmann::json::array());
  EXPECT_EQ(dataOf(page).at("milestones"), nlohmann::json::array());
}

// The input is taken as plain text, so "&amp;" is escaped again and the page shows those five
// characters. The "&" of a reference just written must not be escaped a second time: "<" gives
// "&lt;", not "&amp;lt;".
TEST(HtmlEscaped, WritesTheMarkupCharactersAsReferences) {
  struct Case {
    std::string_view text, escaped;
  };
  const Case cases[] = {
      {"", ""},
      {"首次购买 桃木剑", "首次购买 桃木剑"},
      {"a<b>c", "a&lt;b&gt;c"},
      {"&amp;", "&amp;amp;"},
      {"\"'", "&quot;&#39;"},
  };
  for (const Case& c : cases) EXPECT_EQ(htmlEscaped(c.text), c.escaped) << c.text;
}

// Inside a JavaScript string "<\/" means the same as "</", but the HTML parser no longer sees an
// end tag there. The match ignores case and keeps the source's own spelling. It needs the whole
// tag name, so "</scrip" stays, also where the text ends in the middle of the name.
TEST(InsideElement, BreaksOnlyTheClosingTagOfItsElement) {
  struct Case {
    std::string_view text, tag, inlined;
  };
  const Case cases[] = {
      {"a</script>b", "script", "a<\\/script>b"},
      {"'</SCRIPT>'+'</Script '", "script", "'<\\/SCRIPT>'+'<\\/Script '"},
      {"x</style>", "style", "x<\\/style>"},
      {"x</style>", "script", "x</style>"},  // another element's tag is left alone
      {"if (a</scrip/.test(b))", "script", "if (a</scrip/.test(b))"},
      {"ends with </scrip", "script", "ends with </scrip"},
      {"<", "script", "<"},
      {"", "script", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(insideElement(c.text, c.tag), c.inlined) << c.text;
}

}  // namespace
}  // namespace lunhui
