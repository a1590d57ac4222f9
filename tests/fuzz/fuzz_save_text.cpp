// The save text import on any clipboard text: it unscrambles to text or to nothing, never
// crashes; what unscrambles scrambles back to the very same text; and a text is accepted only
// when it has one plain line per entry of the index with the check mark on line 8.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/game_data.h"
#include "platform/files.h"
#include "platform/log.h"
#include "transfer/save_text.h"

namespace {

void check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  lunhui::log::setQuiet(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lunhui;
  const std::string clipboard(reinterpret_cast<const char*>(data), size);
  const std::optional<std::string> plain = save_text::unscrambled(clipboard);
  if (!plain) return 0;
  check(save_text::scrambled(*plain) == clipboard);
  const std::size_t entries = GameData::builtIn().transfer.sourceTreeIndex.size();
  const std::vector<std::string> lines = Files::splitLines(*plain);
  if (save_text::refusalOf(lines, entries)) return 0;
  check(lines.size() == entries);
  check(lines[save_text::kCheckLine] == save_text::kCheckMark);
  for (const std::string& line : lines) check(save_text::isPlainValue(line));
  return 0;
}
