/*
 * Assembles the report page as one string, top to bottom: a head with inlined styles, the facts
 * and waits, an empty chart container, two tables, then the data block and the scripts. The
 * milestones reach the page twice, as table rows written here and as JSON that the inlined script
 * turns into marks and tips, so both loops must number them alike. Text goes through htmlEscaped,
 * the data block through scriptJson and the inlined client files through insideElement, because
 * each context ends on different characters. A client file that is not found ends the build with
 * an exception.
 */
#include "autoplay/pace_page.h"

#include <cctype>
#include <cstdio>
#include <stdexcept>

#include "core/digital_conversion_tool.h"
#include "host/client_files.h"

namespace lunhui {

namespace {

// Travels to the page as chartHeight in the data block, where kDrawCharts hands it to each
// ChartView.
constexpr int kChartHeight = 260;

// The look of the page: the client's colours, a column of cards.
constexpr std::string_view kPageStyle = R"css(
:root {
  --bg-deep: #0a0916; --surface: rgba(255, 255, 255, 0.045); --line: rgba(255, 255, 255, 0.09);
  --text: #eeeaff; --muted: #a7a2c6; --gold: #f2c46d; --crimson: #ef4e67;
  --font: "Noto Sans CJK SC", "Noto Sans SC", "Source Han Sans SC", "PingFang SC", "Microsoft YaHei", system-ui, sans-serif;
  --font-title: "Noto Serif CJK SC", "Noto Serif SC", "Source Han Serif SC", "Songti SC", serif;
  color-scheme: dark;
}
* { box-sizing: border-box; }
body { margin: 0; background: var(--bg-deep); color: var(--text); font: 14px/1.5 var(--font); }
main { max-width: 1100px; margin: 0 auto; padding: 24px 16px 48px; display: flex; flex-direction: column; gap: 16px; }
h1, h2 { font-family: var(--font-title); color: var(--gold); margin: 0; }
h1 { font-size: 24px; }
h2 { font-size: 16px; margin-bottom: 8px; }
.card { background: var(--surface); border: 1px solid var(--line); border-radius: 14px; padding: 14px 16px; }
.facts { display: grid; grid-template-columns: repeat(auto-fill, minmax(150px, 1fr)); gap: 10px 16px; margin: 0; }
.facts div { display: flex; flex-direction: column; }
.facts dt { color: var(--muted); font-size: 12px; }
.facts dd { margin: 0; font-size: 17px; font-variant-numeric: tabular-nums; }
.waits { margin: 10px 0 0; color: var(--muted); }
.waits .longest { color: var(--crimson); }
.tables { display: grid; grid-template-columns: minmax(0, 3fr) minmax(0, 2fr); gap: 16px; align-items: start; }
@media (max-width: 720px) { .tables { grid-template-columns: 1fr; } }
table { width: 100%; border-collapse: collapse; font-variant-numeric: tabular-nums; }
th, td { text-align: left; padding: 4px 8px; border-bottom: 1px solid var(--line); }
th { color: var(--muted); font-weight: 400; font-size: 12px; }
td.time { text-align: right; white-space: nowrap; }
th.time { text-align: right; }
tr.longest td { background: rgba(239, 78, 103, 0.16); color: #ffd6dd; }
tr.longest td:first-child { box-shadow: inset 3px 0 0 var(--crimson); }
.charts { display: grid; grid-template-columns: 1fr; gap: 16px; }
.empty { color: var(--muted); }
.mark-tip { position: fixed; z-index: 10; pointer-events: none; white-space: pre; padding: 6px 9px; border-radius: 8px;
  background: #1d1a38; border: 1px solid rgba(239, 78, 103, 0.6); color: var(--text); font-size: 12px; }
.mark-tip[hidden] { display: none; }
.hint { color: var(--muted); font-size: 12px; margin: -6px 0 0; }
)css";

// Draws each chart of the data block with the client's ChartView (chart.js, inlined before it),
// and names the milestones under the pointer.
constexpr std::string_view kDrawCharts = R"js(
const report = JSON.parse(document.getElementById('pace-data').textContent);
const tip = document.createElement('div');
tip.className = 'mark-tip';
tip.hidden = true;
document.body.append(tip);

// The milestones whose marks are within a few pixels of the pointer.
function marksAt(view, event) {
  const u = view.plot;
  if (!u) return [];
  const box = u.over.getBoundingClientRect();
  if (event.clientY < box.top || event.clientY > box.bottom) return [];
  const x = event.clientX - box.left;
  return report.milestones.filter((m) => Math.abs(u.valToPos(m.x, 'x') - x) <= 4);
}

function showTip(view, event) {
  const near = marksAt(view, event);
  tip.hidden = near.length === 0;
  if (tip.hidden) return;
  tip.textContent = near.map((m) => `${m.number}  ${m.name}  ${m.time}`).join('\n');
  tip.style.left = `${Math.min(event.clientX + 12, innerWidth - tip.offsetWidth - 8)}px`;
  tip.style.top = `${event.clientY + 14}px`;
}

const box = document.getElementById('charts');
for (const { title, chart } of report.charts) {
  const el = document.createElement('section');
  el.className = 'w-chart card';
  box.append(el);
  const view = new ChartView(el, { height: report.chartHeight });
  view.setTitle(title);
  view.setChart(chart);
  el.addEventListener('pointermove', (event) => showTip(view, event));
  el.addEventListener('pointerleave', () => { tip.hidden = true; });
}
)js";

// Looks the file up under its name with a leading slash, so "chart.js" is searched as "/chart.js".
// The view it returns is used after the local `file` is gone, so it relies on ClientFile::data
// referring to storage that outlives that object.
std::string_view clientFile(std::string_view name) {
  const std::optional<ClientFile> file = findClientFile("/" + std::string(name));
  if (!file) throw std::logic_error("the client file " + std::string(name) + " is not in the binary");
  return file->data;
}

// JSON for a <script type="application/json"> block: < > & as \u escapes, so that no text in it
// can close the block; JSON.parse reads them back as they were.
std::string scriptJson(const nlohmann::json& value) {
  // Compact output (-1), with Chinese text left as UTF-8 (ensure_ascii is false). The replace
  // handler turns invalid UTF-8 into U+FFFD, where the default handler would throw and lose the
  // whole page.
  const std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '<': out += "\\u003c"; break;
      case '>': out += "\\u003e"; break;
      case '&': out += "\\u0026"; break;
      default: out += c;
    }
  }
  return out;
}

// snprintf bounds the text to 63 characters, so a huge value is cut short and does not overrun the
// buffer. fixed(1.5, 2) gives "1.50".
std::string fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// Escapes both parts itself, so callers pass plain text; text escaped beforehand would show its
// references literally.
std::string fact(std::string_view name, const std::string& value) {
  return "<div><dt>" + htmlEscaped(name) + "</dt><dd>" + htmlEscaped(value) + "</dd></div>";
}

std::string facts(const PaceReport& r) {
  std::string out = "<dl class=\"facts\">";
  out += fact("seed", std::to_string(r.seed));
  out += fact("game time", clockText(r.gameSeconds));
  out += fact("game hours", fixed(r.gameSeconds / 3600, 2));
  out += fact("wall seconds", fixed(r.wallSeconds, 1));
  // The cast drops the fraction, so 1234.9 shows as 1234. speed() answers 0 when no wall time was
  // measured, which keeps a division by zero out of the cast.
  out += fact("speed (game s per s)", std::to_string(static_cast<long long>(r.speed())));
  // Four decimals, because a frame is a small fraction of a second: 1/60 shows as 0.0167, where
  // one decimal would show 0.0.
  out += fact("frame (s)", fixed(r.frame, 4));
  out += fact("milestones", std::to_string(r.milestones.size()));
  out += fact("soul rank", DigitalConversionTool::FormatNumber(r.finalSoulRank));
  out += fact("soul prototype", DigitalConversionTool::FormatNumber(r.finalSoulPrototype));
  // The schedule is optional, and everything read through it stays inside this check; a run
  // without one ends its facts at the soul prototype.
  if (r.schedule) {
    const SessionTotals& t = r.schedule->totals;
    out += fact("schedule (play/away)", r.schedule->schedule);
    // The player's own time, away included, in days of 86400 seconds: 216000 becomes "2.50".
    out += fact("days", fixed(r.schedule->worldSeconds / 86400, 2));
    out += fact("sessions", std::to_string(t.sessions));
    out += fact("battles in sessions", DigitalConversionTool::FormatNumber(t.sessionBattles));
    out += fact("battles offline", DigitalConversionTool::FormatNumber(t.offlineBattles));
    out += fact("stones offline (each colour)", DigitalConversionTool::FormatNumber(t.offlineStones));
    out += fact("sessions in a row without news", std::to_string(r.longestSessionsWithoutNews().sessions));
  }
  return out + "</dl>";
}

std::string waits(const PaceReport& r) {
  const Wait longest = r.longestWait();
  const Wait open = r.openWait();
  std::string out = "<p class=\"waits\"><span class=\"longest\">longest wait without news: " +
                    htmlEscaped(clockText(longest.seconds));
  // Without a milestone later than the start, longestWait() returns 0 seconds and two empty names,
  // so the names are left out. The open wait needs no such check: its `after` is the last
  // milestone or the name of the run's start.
  if (longest.seconds > 0) out += " after " + htmlEscaped(longest.after) + ", until " + htmlEscaped(longest.before);
  out += "</span><br>open at the end: " + htmlEscaped(clockText(open.seconds)) + " since " + htmlEscaped(open.after);
  return out + "</p>";
}

std::string timeCell(double seconds) { return "<td class=\"time\">" + htmlEscaped(clockText(seconds)) + "</td>"; }

// The rows of the text table; the milestone that ended the longest wait is marked.
std::string milestoneTable(const PaceReport& r) {
  const Wait longest = r.longestWait();
  std::string out =
      "<table id=\"milestones\"><thead><tr><th>#</th><th>milestone</th><th class=\"time\">game time</th>" +
      std::string(r.schedule ? "<th class=\"time\">day</th><th class=\"time\">session</th>" : "") +
      "<th class=\"time\">wait before it</th></tr></thead><tbody>";
  // Walks the milestones as longestWait() does, from 0 and then from each milestone's time, so
  // that the differences here are the ones it compared.
  double since = 0;
  bool marked = false;
  for (std::size_t i = 0; i < r.milestones.size(); ++i) {
    const Milestone& m = r.milestones[i];
    // Exact equality of doubles works because longestWait() subtracted the same two values. With
    // milestones at 60, 300 and 360 the waits are 60, 240 and 60, so the second row is marked.
    // `marked` keeps the mark to one row: the first match, which agrees with longestWait() keeping
    // the earlier of two equal waits.
    const bool isLongest = !marked && longest.seconds > 0 && m.name == longest.before && m.at - since == longest.seconds;
    marked = marked || isLongest;
    out += isLongest ? "<tr class=\"longest\" title=\"longest wait without news\">" : "<tr>";
    out += "<td>" + std::to_string(i + 1) + "</td><td>" + htmlEscaped(m.name) + "</td>" + timeCell(m.at);
    // These two cells pair with the day and session headings, which depend on the same condition;
    // changing one without the other shifts the last column.
    if (r.schedule)
      out += "<td class=\"time\">" + htmlEscaped(dayText(m.world)) + "</td><td class=\"time\">" +
             std::to_string(m.session) + "</td>";
    out += timeCell(m.at - since) + "</tr>";
    since = m.at;
  }
  // The single cell spans the whole table: four columns, or six with day and session.
  if (r.milestones.empty())
    out += "<tr><td colspan=\"" + std::to_string(r.schedule ? 6 : 4) + "\" class=\"empty\">no milestone reached</td></tr>";
  return out + "</tbody></table>";
}

// Lists the soul ranks in the order the report holds them; they have no waits and do not take part
// in the chart marks.
std::string soulRankTable(const PaceReport& r) {
  std::string out =
      "<table id=\"soul-ranks\"><thead><tr><th>soul rank</th><th class=\"time\">game time</th></tr></thead><tbody>";
  for (const Milestone& m : r.soulRanks) out += "<tr><td>" + htmlEscaped(m.name) + "</td>" + timeCell(m.at) + "</tr>";
  if (r.soulRanks.empty()) out += "<tr><td colspan=\"2\" class=\"empty\">none</td></tr>";
  return out + "</tbody></table>";
}

// The charts with the report's milestones as their marks, captioned with their numbers in the
// table (fifty names would hide the lines); pointing at a mark shows its name.
nlohmann::json chartData(const PaceReport& r) {
  // Both lists start as arrays so that a run without milestones still writes []. A default json
  // would write null, and the script's report.milestones.filter would fail on it.
  nlohmann::json marks = nlohmann::json::array();
  nlohmann::json milestones = nlohmann::json::array();
  for (std::size_t i = 0; i < r.milestones.size(); ++i) {
    const Milestone& m = r.milestones[i];
    // The mark carries only the number, counted from 1 as in milestoneTable. The entry below
    // repeats the position with the name and the formatted time, which the tip shows; the script
    // finds it by comparing x with the pointer's place on the time axis.
    marks.push_back({{"x", m.at}, {"label", std::to_string(i + 1)}});
    milestones.push_back({{"number", i + 1}, {"name", m.name}, {"x", m.at}, {"time", clockText(m.at)}});
  }
  nlohmann::json list = nlohmann::json::array();
  for (const PaceChart& c : r.charts) {
    // Works on a copy, since the report is const; assigning under "marks" replaces marks the chart
    // already had.
    nlohmann::json chart = c.chart;
    chart["marks"] = marks;
    list.push_back({{"title", c.title}, {"chart", std::move(chart)}});
  }
  // kDrawCharts reads these keys by name, as it does title, chart, number, name, x and time, so
  // renaming one means changing the script too.
  return {{"chartHeight", kChartHeight}, {"charts", std::move(list)}, {"milestones", std::move(milestones)}};
}

}  // namespace

// Goes over the input once, so the & of a reference it has just written is not escaped again:
// a<"b" becomes a&lt;&quot;b&quot;. Bytes of multi-byte characters pass through unchanged.
std::string htmlEscaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

// Only the text is lowered for the comparison, so `tag` must be given in lower case. With
// "script", "</SCRIPT>" comes out as "<\/SCRIPT>", its case kept.
std::string insideElement(std::string_view text, std::string_view tag) {
  const std::string closing = "</" + std::string(tag);
  auto closesHere = [&](std::size_t at) {
    // `at` is always below text.size(), so the subtraction cannot wrap, and the check keeps
    // text[at + k] within the text.
    if (text.size() - at < closing.size()) return false;
    for (std::size_t k = 0; k < closing.size(); ++k)
      if (std::tolower(static_cast<unsigned char>(text[at + k])) != closing[k]) return false;
    return true;
  };
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    // The backslash goes right after the "<" already copied; the slash and the tag name follow in
    // the next turns of the loop.
    if (text[i] == '<' && closesHere(i)) out += '\\';
  }
  return out;
}

std::string pacePage(const PaceReport& report) {
  std::string page =
      "<!doctype html>\n<html lang=\"zh-Hans\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      // Nothing but what the page holds: no request leaves it.
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; script-src 'unsafe-inline'; "
      "style-src 'unsafe-inline'\">\n";
  // The title is joined first and escaped as a whole.
  page += "<title>" + htmlEscaped("lunhui pace report, seed " + std::to_string(report.seed) + ", " +
                                  clockText(report.gameSeconds)) +
          "</title>\n";
  // kPageStyle comes last so that its rules win over the client's where both are equally specific.
  page += "<style>\n" + insideElement(clientFile("uPlot.min.css"), "style") + "\n" +
          insideElement(clientFile("page-stats.css"), "style") + "\n" + std::string(kPageStyle) + "</style>\n";
  page += "</head>\n<body>\n<main>\n<h1>lunhui pace report</h1>\n";
  page += "<section class=\"card\" id=\"facts\">" + facts(report) + waits(report) + "</section>\n";
  // The container stays empty here; kDrawCharts finds it by its id and adds a card for each chart.
  page += "<p class=\"hint\">The dashed lines are the milestones, numbered as in the table; point at one for "
          "its name.</p>\n<div class=\"charts\" id=\"charts\"></div>\n";
  page += "<div class=\"tables\"><section class=\"card\"><h2>milestones</h2>" + milestoneTable(report) +
          "</section><section class=\"card\"><h2>soul rank</h2>" + soulRankTable(report) + "</section></div>\n</main>\n";
  // The browser does not run a block of this type. kDrawCharts finds it by its id and parses its
  // text, so the two ids must stay the same.
  page += "<script type=\"application/json\" id=\"pace-data\">" + scriptJson(chartData(report)) +
          "</script>\n";
  // A classic script runs while the page is being parsed and a module only afterwards, so uPlot is
  // there before chart.js starts.
  page += "<script>\n" + insideElement(clientFile("uPlot.iife.min.js"), "script") + "\n</script>\n";
  // chart.js and kDrawCharts share one module because a module's top-level names are not visible
  // to other scripts, and the drawing code needs ChartView. kDrawCharts begins with a line break,
  // so a comment on the last line of chart.js cannot swallow its first statement.
  page += "<script type=\"module\">\n" + insideElement(clientFile("chart.js"), "script") + std::string(kDrawCharts) +
          "</script>\n</body>\n</html>\n";
  return page;
}

}  // namespace lunhui
