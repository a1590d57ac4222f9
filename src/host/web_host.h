#pragma once
// The web host (`lunhui serve`, the default command): the start screen and the main screen on
// one thread at 60 Hz, the browser client and the WebSocket on one port.
#include <filesystem>

#include "host/options.h"

namespace lunhui {

// The save folder when none is given: $XDG_DATA_HOME/lunhui, else ~/.local/share/lunhui.
std::filesystem::path defaultDataFolder();
// Where the session token is kept: a hidden folder of the data folder, so that it is neither a
// save key nor a file of the save transfer.
std::filesystem::path sessionTokenFile(const std::filesystem::path& dataFolder);

}  // namespace lunhui
