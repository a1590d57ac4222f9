/*
 * Turns a set of key changes into one text and back. Each entry is written as a line with byte
 * counts followed by the raw bytes, and a closing line gives the number of entries. The parser
 * consumes a view from the front through small helpers, each of which returns a piece and moves
 * the view past it. It accepts only a complete text: a deviation it detects yields nothing at all,
 * never the entries read so far.
 */
#include "platform/save_journal.h"

#include <charconv>
#include <cstddef>

namespace lunhui {

namespace {

// Includes its LF, so one prefix test covers the whole first line and a longer version number such
// as "10" does not match.
constexpr std::string_view kHeader = "lunhui save journal 1\n";

// Reads the text up to the next LF and moves past it.
std::optional<std::string_view> takeLine(std::string_view& text) {
  // A line without its LF counts as missing. Otherwise a text cut inside "end 12" could be read as
  // "end 1".
  const auto end = text.find('\n');
  if (end == std::string_view::npos) return std::nullopt;
  std::string_view line = text.substr(0, end);
  text.remove_prefix(end + 1);
  return line;
}

std::optional<std::size_t> takeNumber(std::string_view& text) {
  std::size_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // For an unsigned type from_chars takes digits only, so a sign or a leading space is refused, as
  // is a number too large for size_t. Whatever follows the digits stays in the view for the caller
  // to check.
  if (ec != std::errc() || end == text.data()) return std::nullopt;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return value;
}

// `count` bytes followed by `terminator`.
std::optional<std::string> takeBytes(std::string_view& text, std::size_t count, char terminator) {
  if (text.size() < count + 1 || text[count] != terminator) return std::nullopt;
  std::string bytes(text.substr(0, count));
  text.remove_prefix(count + 1);
  return bytes;
}

}  // namespace

// Setting "gold" to "12" gives "set 4 2", "gold" and "12" on a line each; removing it gives "del
// 4" and "gold". The counts are bytes, not characters. The map is sorted by key, so equal journals
// give equal texts.
std::string journalText(const SaveJournal& journal) {
  std::string text(kHeader);
  for (const auto& [key, value] : journal) {
    if (value) {
      text += "set " + std::to_string(key.size()) + " " + std::to_string(value->size()) + "\n" + key + "\n" + *value +
              "\n";
    } else {
      text += "del " + std::to_string(key.size()) + "\n" + key + "\n";
    }
  }
  text += "end " + std::to_string(journal.size()) + "\n";
  return text;
}

std::optional<SaveJournal> parseJournal(std::string_view text) {
  if (!text.starts_with(kHeader)) return std::nullopt;
  text.remove_prefix(kHeader.size());
  SaveJournal journal;
  for (;;) {
    std::optional<std::string_view> line = takeLine(text);
    if (!line) return std::nullopt;
    std::string_view rest = *line;
    if (rest.starts_with("end ")) {
      rest.remove_prefix(4);
      std::optional<std::size_t> count = takeNumber(rest);
      // Three things must hold: nothing else on the line, a count equal to the entries read, and
      // no byte after the line. The count works only because duplicate keys are refused below; a
      // repeated key would leave the map smaller than the number of entries written.
      if (!count || !rest.empty() || *count != journal.size() || !text.empty()) return std::nullopt;
      return journal;
    }
    const bool set = rest.starts_with("set ");
    if (!set && !rest.starts_with("del ")) return std::nullopt;
    rest.remove_prefix(4);
    std::optional<std::size_t> keyBytes = takeNumber(rest);
    std::optional<std::size_t> valueBytes;
    if (set) {
      // Exactly one space separates the two counts, as journalText writes it.
      if (!rest.starts_with(' ')) return std::nullopt;
      rest.remove_prefix(1);
      valueBytes = takeNumber(rest);
      if (!valueBytes) return std::nullopt;
    }
    if (!keyBytes || !rest.empty()) return std::nullopt;
    std::optional<std::string> key = takeBytes(text, *keyBytes, '\n');
    // emplace would silently keep the first of two equal keys, so a repeat has to be caught here.
    if (!key || journal.contains(*key)) return std::nullopt;
    if (!set) {
      // An empty optional records a removal, which differs from a key set to an empty text ("set 4
      // 0").
      journal.emplace(std::move(*key), std::nullopt);
      continue;
    }
    std::optional<std::string> value = takeBytes(text, *valueBytes, '\n');
    if (!value) return std::nullopt;
    journal.emplace(std::move(*key), std::move(*value));
  }
}

}  // namespace lunhui
