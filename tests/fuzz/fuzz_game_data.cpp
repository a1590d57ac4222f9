// The game data loader on any bytes: a file is either loaded or refused with a GameDataError;
// nothing else may come out of it (no other exception, no crash, no hang).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/game_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const lunhui::GameData loaded = lunhui::GameData::fromJson(text);
    // What is loaded is in range: a life has at least one battle.
    if (loaded.player.lifetime < 1) __builtin_trap();
  } catch (const lunhui::GameDataError&) {
    // refused with a message: what a bad file must get
  }
  return 0;
}
