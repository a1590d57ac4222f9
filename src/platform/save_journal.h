#pragma once
// The journal of one frame's writes: the text the save store puts on the disk before it touches
// any key's file, and reads back at the next start to finish a frame a kill cut short.
//
//   lunhui save journal 1
//   set <key bytes> <value bytes>      followed by a line: the key, then the value, then LF
//   del <key bytes>                    followed by a line: the key, then LF
//   end <entry count>
//
// Lengths make any byte safe in keys and values; the end line tells a whole journal from a part.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace lunhui {

// A key's new text, or nothing for a removal.
using SaveJournal = std::map<std::string, std::optional<std::string>>;

std::string journalText(const SaveJournal& journal);
// Nothing unless `text` is one whole journal.
std::optional<SaveJournal> parseJournal(std::string_view text);

}  // namespace lunhui
