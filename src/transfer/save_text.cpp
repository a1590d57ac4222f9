/*
 * Carries a save's plain text to its clipboard form and back, and judges whether a pasted text may
 * be imported. Outward, UTF-8 is decoded to UTF-16 units, each unit is shifted by the offset, and
 * the result is encoded again; inward takes the same path with the opposite shift. One refusal
 * check looks at the raw clipboard read, the other at the lines of the plain text. No state is
 * kept between calls.
 */
#include "transfer/save_text.h"

#include <algorithm>
#include <cstdint>
#include <fmt/format.h>

namespace lunhui::save_text {

namespace {

bool isHighSurrogate(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::u16string shifted(std::u16string_view units, char16_t by) {
  std::u16string out(units.size(), u'\0');
  // Unsigned 16-bit arithmetic: the sum wraps modulo 65536.
  std::transform(units.begin(), units.end(), out.begin(),
                 [by](char16_t u) { return static_cast<char16_t>(static_cast<std::uint16_t>(u + by)); });
  return out;
}

}  // namespace

std::optional<std::u16string> toUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    // Length 0 marks a byte that cannot lead, such as a stray 0x80. The bounds test keeps the loop
    // below from reading past a sequence cut off at the end.
    if (length == 0 || i + length > text.size()) return std::nullopt;
    char32_t c = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      c = (c << 6) | (next & 0x3F);
    }
    // The smallest code point each length may carry, indexed by length. The bytes C0 80 decode to
    // 0, below 0x80, and are refused, so no character has two encodings.
    static constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kShortest[length] || c > 0x10FFFF || isHighSurrogate(c) || isLowSurrogate(c)) return std::nullopt;
    if (c < 0x10000) {
      out += static_cast<char16_t>(c);
    } else {
      // U+1F600 leaves 0xF600: the top ten bits give 0xD83D, the low ten 0xDE00.
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
    i += length;
  }
  return out;
}

std::optional<std::string> toUtf8(std::u16string_view units) {
  std::string out;
  out.reserve(units.size());
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char32_t u = units[i];
    if (isLowSurrogate(u)) return std::nullopt;
    if (isHighSurrogate(u)) {
      if (i + 1 >= units.size() || !isLowSurrogate(units[i + 1])) return std::nullopt;
      // Joins the pair and skips its second half, which would otherwise be refused as a lone low
      // surrogate on the next pass.
      appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00));
      ++i;
    } else {
      appendUtf8(out, u);
    }
  }
  return out;
}

std::u16string Scramble(std::u16string_view units, char16_t offset) { return shifted(units, offset); }

std::u16string Unscramble(std::u16string_view units, char16_t offset) {
  // Adding the complement subtracts modulo 65536: for 0x4E00 it is 0xB200, and 0x4E41 + 0xB200
  // wraps to 0x41.
  return shifted(units, static_cast<char16_t>(static_cast<std::uint16_t>(0x10000 - offset)));
}

bool isPlainValue(std::string_view text) {
  // Bytes from 0x80 up fail whether char is signed (negative) or unsigned (above 0x7E).
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

std::string scrambled(std::string_view plain) {
  const std::optional<std::u16string> units = toUtf16(plain);
  if (!units) return "";
  // The plain text is ASCII: its scrambled units are ideographs, which always encode.
  return toUtf8(Scramble(*units)).value_or("");
}

std::optional<std::string> unscrambled(std::string_view clipboard) {
  const std::optional<std::u16string> units = toUtf16(clipboard);
  if (!units) return std::nullopt;
  std::optional<std::string> plain = toUtf8(Unscramble(*units));
  // Measured again here because unscrambling can grow a text: an ASCII byte 0x41 becomes unit
  // 0xB241, three bytes in UTF-8.
  if (plain && plain->size() > kMaxPlainBytes) return std::nullopt;
  return plain;
}

std::optional<std::string> refusalOf(const ClipboardText& read) {
  using Status = ClipboardText::Status;
  if (read.status == Status::NotArrived) return "没有收到剪贴板的文本，存档未改动";
  if (read.status == Status::TooLong || read.text.size() > kMaxClipboardBytes)
    return fmt::format("存档文本太长（超过 {} 个字），存档未改动", kMaxPlainBytes);
  return std::nullopt;
}

std::optional<std::string> refusalOf(const std::vector<std::string>& lines, std::size_t entries,
                                     const std::vector<std::size_t>& earlierLengths) {
  const std::string notASaveText = "黏贴板的文本非存档文本";
  if (lines.size() <= kCheckLine || lines[kCheckLine] != kCheckMark) return notASaveText;
  const bool ofAnEarlierIndex =
      std::find(earlierLengths.begin(), earlierLengths.end(), lines.size()) != earlierLengths.end();
  if (lines.size() != entries && !ofAnEarlierIndex)
    return fmt::format("存档文本有 {} 行，本游戏的存档需要 {} 行：存档未改动", lines.size(), entries);
  if (!std::all_of(lines.begin(), lines.end(), [](const std::string& l) { return isPlainValue(l); })) return notASaveText;
  return std::nullopt;
}

}  // namespace lunhui::save_text
