#pragma once
// The save text of the transfer: the plain text (one line per file of the index) and the
// clipboard scramble over its UTF-16 code units.
//
// The plain text holds printable ASCII and line feeds only (a file whose text holds anything else
// is no value the store could have written and reads as absent, so it goes out as absent). The
// offset moves that range into the CJK ideographs (U+4E0A to U+4E7E): every character of a
// scrambled save text is printable, none is a surrogate, and the text survives any clipboard and
// any UTF-8 transport. The arithmetic wraps modulo 65536 for every code unit.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clipboard.h"

namespace lunhui::save_text {

inline constexpr std::string_view kEmptyEntry = "VedirIrivuvaze";
inline constexpr std::string_view kCheckMark = "Ormosia";
inline constexpr std::string_view kCheckName = "AplicationDate";
inline constexpr std::size_t kCheckLine = 7;  // the eighth line
inline constexpr char16_t kOffset = u'\u4E00';
// A save text is some kilobytes (its longest line, the progress series, stays under 100 KB). A
// longer one is none: the store reads no value of more than 1 MiB, and the frame that lands an
// import and the backups taken of it must stay far below their own limits.
inline constexpr std::size_t kMaxPlainBytes = 1 << 20;
// The longest clipboard text taken in: a plain text of kMaxPlainBytes scrambles into as many
// ideographs, of three UTF-8 bytes each. The web hosts keep no longer text a page sends.
inline constexpr std::size_t kMaxClipboardBytes = 3 * kMaxPlainBytes;

// UTF-8 to UTF-16 code units; nothing for text that is not UTF-8.
std::optional<std::u16string> toUtf16(std::string_view text);
// UTF-16 code units to UTF-8; nothing when a surrogate stands alone.
std::optional<std::string> toUtf8(std::u16string_view units);

std::u16string Scramble(std::u16string_view units, char16_t offset = kOffset);
std::u16string Unscramble(std::u16string_view units, char16_t offset = kOffset);

// Whether a file's text can travel as one line: printable ASCII only (empty is fine).
bool isPlainValue(std::string_view text);

// The clipboard text of a plain text (which must be UTF-8; the plain text always is).
std::string scrambled(std::string_view plain);
// The plain text of a clipboard text, or nothing when it cannot be one (not UTF-8, it
// unscrambles into something that is not text, or into more than kMaxPlainBytes).
std::optional<std::string> unscrambled(std::string_view clipboard);

// Why a read of the clipboard gives nothing to import (the message for the player): no text
// came, or a text over kMaxClipboardBytes; nothing when there is a text to look at.
std::optional<std::string> refusalOf(const ClipboardText& read);

// Why the lines of a plain text cannot be imported into an index of `entries` names (the
// message for the player), or nothing when they can: the check mark on line 8, exactly one line
// per entry (or per entry of an earlier index, of one of `earlierLengths`), every line a plain
// value.
std::optional<std::string> refusalOf(const std::vector<std::string>& lines, std::size_t entries,
                                     const std::vector<std::size_t>& earlierLengths = {});

}  // namespace lunhui::save_text
