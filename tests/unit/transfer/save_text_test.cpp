// The clipboard scramble of the save text: it undoes itself for every code unit, the wrap at
// 65536 included, and keeps every character of a save text printable and clear of surrogates.
#include <gtest/gtest.h>

#include <string>

#include "transfer/save_load_with_one_txt.h"
#include "transfer/save_text.h"

namespace lunhui {
namespace {

using namespace save_text;

TEST(SaveTextScramble, EveryCodeUnitComesBackTheWrapAt65536Included) {
  std::u16string all;
  for (char32_t u = 0; u <= 0xFFFF; ++u) all += static_cast<char16_t>(u);
  EXPECT_EQ(Unscramble(Scramble(all)), all);
  const std::u16string nearTheTop = {u'\xFFFF', u'\xFFFE', u'\xB200', u'\xB1FF', u'\xFFF0'};
  const std::u16string scrambled = Scramble(nearTheTop);
  // 0xFFFF + 0x4E00 wraps to 0x4DFF; 0xB200 + 0x4E00 to 0.
  EXPECT_EQ(scrambled[0], u'\x4DFF');
  EXPECT_EQ(scrambled[2], u'\0');
  EXPECT_EQ(Unscramble(scrambled), nearTheTop);
}

TEST(SaveTextScramble, EveryCharacterOfASaveTextBecomesAPrintableIdeograph) {
  std::string plain = "\n\r";
  for (char c = 0x20; c <= 0x7E; ++c) plain += c;
  const auto units = toUtf16(scrambled(plain));
  ASSERT_TRUE(units.has_value());
  ASSERT_EQ(units->size(), plain.size());
  for (char16_t u : *units) {
    EXPECT_GE(u, 0x4E00) << static_cast<int>(u);  // CJK Unified Ideographs
    EXPECT_LE(u, 0x9FFF) << static_cast<int>(u);
  }
  EXPECT_EQ(unscrambled(scrambled(plain)), plain);
}

TEST(SaveTextScramble, TextsThatCannotBeAScrambledSaveTextGiveNothing) {
  EXPECT_FALSE(unscrambled("\xFF").has_value()) << "not UTF-8";
  EXPECT_FALSE(unscrambled("\xED\xA0\x80").has_value()) << "an encoded surrogate is not UTF-8";
  EXPECT_FALSE(unscrambled("\xC0\x80").has_value()) << "an overlong form is not UTF-8";
  EXPECT_FALSE(unscrambled("\xE2\xA8\x80").has_value()) << "U+2A00 unscrambles to a lone surrogate";
  EXPECT_EQ(unscrambled(""), "");
  const std::string longest(kMaxPlainBytes, '5');
  EXPECT_EQ(unscrambled(scrambled(longest)), longest);
  EXPECT_FALSE(unscrambled(scrambled(longest + "5")).has_value()) << "longer than any save text";
}

TEST(SaveTextScramble, Utf8AndUtf16AgreeOnEveryPlane) {
  const std::string text = "轮回 ok \xF0\x9F\x98\x80";  // an ideograph, ASCII and a pair of surrogates
  const auto units = toUtf16(text);
  ASSERT_TRUE(units.has_value());
  EXPECT_EQ(units->size(), 2u + 4u + 2u);
  EXPECT_EQ(toUtf8(*units), text);
  EXPECT_FALSE(toUtf8(std::u16string(1, u'\xD800')).has_value());
}

TEST(SaveTextScramble, TheDeveloperScrambleIsItsOwnInverse) {
  const std::u16string data = u"HasGetSaveData 123 轮回";
  const std::u16string encrypted = SaveLoadWithOneTxt::Encrypt(data);
  EXPECT_EQ(encrypted.size(), data.size());
  EXPECT_NE(encrypted, data);
  EXPECT_EQ(SaveLoadWithOneTxt::Decrypt(encrypted), data);
}

}  // namespace
}  // namespace lunhui
