#pragma once
// The pace report as one HTML page for people: the run's facts, the milestone table with the
// longest wait marked, and the charts of the 统计 page over the run with the milestones on their
// time axis. The page is a single file that asks for nothing: the chart library (uPlot), its
// style and the client's chart code (chart.js) are inlined from the client's files embedded in
// the binary, so it opens from a file anywhere, offline.
#include <string>
#include <string_view>

#include "autoplay/pace_report.h"

namespace lunhui {

// The page. The charts' own marks give way to the report's milestones.
std::string pacePage(const PaceReport& report);

// Text for HTML: & < > " ' as character references, so that no text of the game can open a tag
// or leave an attribute.
std::string htmlEscaped(std::string_view text);

// Text inlined into a <script> or <style> element: a "</tag" in it (any case) would end the
// element, so it is written "<\/tag" (the same text to JavaScript, in a string or a regular
// expression, and to CSS).
std::string insideElement(std::string_view text, std::string_view tag);

}  // namespace lunhui
