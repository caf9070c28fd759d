/*
 * Checks the text encoding of payloads and the loading of its settings. Fixed vectors pin down the
 * format, random payloads confirm that decoding undoes encoding, and a plain second implementation
 * of the layout serves as the reference for an exhaustive comparison. The codec takes its mask
 * from the global settings, so tests set it there before calling, and the fixture restores the
 * defaults after each one.
 */
#include "net/WireCodec.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "net/WireSettings.h"

namespace {

class WireCodec : public ::testing::Test {
 protected:
  void TearDown() override { g_WireSettings = kDefaultWireSettings; }
};

TEST_F(WireCodec, EncodeAndDecodeMatchHandWorkedVectors) {
  struct Vector {
    BYTE mask;
    std::string bytes;
    std::string text;
  };
  // Worked bit by bit: a byte's high nibble and low two bits make one
  // character, its bits 3-2 ride in the group's last character.
  const Vector vectors[] = {
      {0x00, "", ""},
      {0x00, std::string(1, '\0'), ";;"},
      {0x00, "\xFF", "z>"},
      {0x00, "\xAB\xCD", "flF"},
      {0x00, "\x12\x34\x56", "AGQL"},
      {0x00, "\x12\x34\x56\xFF", "AGQLz>"},
      {0x5A, "\x5A", ";;"},          // masked to 0 first
      {0xFF, std::string(1, '\0'), "z>"},
      {0x5A, "\x48\x6E\x0C", "AGQL"},  // 0x12 0x34 0x56 after the mask
  };
  for (const Vector& v : vectors) {
    g_WireSettings.byMask = v.mask;
    EXPECT_EQ(EncodeMsg(v.bytes.data(), static_cast<int>(v.bytes.size())), v.text) << v.text;
    EXPECT_EQ(DecodeMsg(v.text.data(), static_cast<int>(v.text.size())), v.bytes) << v.text;
  }
  EXPECT_EQ(EncodeMsg("abc", -1), "");
}

TEST_F(WireCodec, RandomPayloadsOfEveryLengthRoundTrip) {
  std::mt19937 rng(20261214);
  for (int n = 0; n <= 300; n++) {
    g_WireSettings.byMask = static_cast<BYTE>(rng());
    std::string bytes(n, '\0');
    for (char& c : bytes) {
      c = static_cast<char>(rng());
    }
    std::string text = EncodeMsg(bytes.data(), n);
    ASSERT_EQ(static_cast<int>(text.size()), EncodedLength(n)) << n;
    EXPECT_EQ(text.find_first_not_of(";<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz"),
              std::string::npos);
    ASSERT_EQ(DecodeMsg(text.data(), static_cast<int>(text.size())), bytes) << n;
    // One leftover character cannot form a byte, as even a single byte needs two, so the decoder
    // must ignore it.
    if (text.size() % 4 == 0) {  // a stray character after full groups carries nothing
      std::string longer = text + "q";
      EXPECT_EQ(DecodeMsg(longer.data(), static_cast<int>(longer.size())), bytes) << n;
    }
  }
  EXPECT_EQ(EncodedLength(12), 16);  // a bare header
}

// The layout stated bit by bit, one byte or character at a time, for the
// comparisons below.
std::string LayoutEncoded(const std::string& bytes, BYTE mask) {
  auto ch = [](int v) { return static_cast<char>(59 + (v & 0x3F)); };
  auto outer = [](int b) { return (b >> 4) << 2 | (b & 3); };
  auto middle = [](int b) { return (b >> 2) & 3; };
  std::string text;
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    int b1 = static_cast<BYTE>(bytes[i]) ^ mask;
    int b2 = static_cast<BYTE>(bytes[i + 1]) ^ mask;
    int b3 = static_cast<BYTE>(bytes[i + 2]) ^ mask;
    // The third byte is split differently: its low six bits form a character and its top two go
    // into bits 5-4 of the last one. In 12 34 56, the 56 gives 22, 'Q', and the last character is
    // 16 + 0 + 1 = 17, 'L'.
    text += {ch(outer(b1)), ch(outer(b2)), ch(b3), ch((b3 >> 6) << 4 | middle(b1) << 2 | middle(b2))};
  }
  if (bytes.size() - i == 1) {
    int b1 = static_cast<BYTE>(bytes[i]) ^ mask;
    text += {ch(outer(b1)), ch(middle(b1))};
  } else if (bytes.size() - i == 2) {
    int b1 = static_cast<BYTE>(bytes[i]) ^ mask;
    int b2 = static_cast<BYTE>(bytes[i + 1]) ^ mask;
    text += {ch(outer(b1)), ch(outer(b2)), ch(middle(b1) << 2 | middle(b2))};
  }
  return text;
}

std::string LayoutDecoded(const std::string& text, BYTE mask) {
  // The mask folds characters outside the alphabet into 0 to 63 instead of rejecting them:
  // character 0 gives -59, which becomes 5, the same as '@'.
  auto value = [](char c) { return (static_cast<BYTE>(c) - 59) & 0x3F; };
  // Undoes outer and middle: 43 with middle bits 2 gives A0 + 08 + 03 = AB. Only the low two bits
  // of the second argument count, so callers can pass a whole character value.
  auto join = [](int q, int middle) { return static_cast<char>((q >> 2) << 4 | (middle & 3) << 2 | (q & 3)); };
  std::string bytes;
  size_t i = 0;
  for (; i + 4 <= text.size(); i += 4) {
    int q4 = value(text[i + 3]);
    bytes += {join(value(text[i]), q4 >> 2), join(value(text[i + 1]), q4),
              static_cast<char>((q4 >> 4) << 6 | value(text[i + 2]))};
  }
  // A single leftover character matches neither branch and adds no byte.
  if (text.size() - i == 2) {
    bytes += join(value(text[i]), value(text[i + 1]));
  } else if (text.size() - i == 3) {
    int last = value(text[i + 2]);
    bytes += {join(value(text[i]), last >> 2), join(value(text[i + 1]), last)};
  }
  // The mask was applied to whole bytes before they were split, so it can come off only once they
  // are joined again.
  for (char& b : bytes) b = static_cast<char>(b ^ mask);
  return bytes;
}

// Every byte value in every place of a group and of both short tails, under
// masks that set and clear every bit, encodes as the layout says; every
// character value (also those outside the alphabet, as hostile text brings)
// in every place decodes so.
TEST_F(WireCodec, EveryValueInEveryPlaceFollowsTheLayout) {
  const std::string filler = "\x5C\xE3\x09\x71\x3B\xC0";
  for (int mask : {0x00, 0x5A, 0xC3, 0xFF}) {
    g_WireSettings.byMask = static_cast<BYTE>(mask);
    for (int v = 0; v < 256; v++) {
      // Lengths 1 to 5 give each short tail alone, a full group, and a full group followed by each
      // tail.
      for (size_t length = 1; length <= 5; length++) {
        for (size_t at = 0; at < length; at++) {
          std::string bytes = filler.substr(0, length);
          bytes[at] = static_cast<char>(v);
          ASSERT_EQ(EncodeMsg(bytes.data(), static_cast<int>(length)), LayoutEncoded(bytes, static_cast<BYTE>(mask)))
              << "mask " << mask << " byte " << v << " at " << at << " of " << length;
        }
        // One character longer than the byte string, so the texts run from 2 to 6 characters and
        // include a stray fifth one.
        std::string text = filler.substr(0, length) + ";";
        for (size_t at = 0; at < text.size(); at++) {
          std::string t = text;
          t[at] = static_cast<char>(v);
          ASSERT_EQ(DecodeMsg(t.data(), static_cast<int>(t.size())), LayoutDecoded(t, static_cast<BYTE>(mask)))
              << "mask " << mask << " character " << v << " at " << at << " of " << t.size();
        }
      }
    }
  }
}

// LoadWireSettings is handed a plain function, so the values it looks up have to live outside that
// function.
std::map<std::string, int> g_Ini;

int FakeGameIniInt(const char* key, int def) {
  auto it = g_Ini.find(key);
  return it == g_Ini.end() ? def : it->second;
}

TEST_F(WireCodec, SettingsComeFromGameIniAndBadValuesKeepDefaults) {
  // 70000 does not fit in 16 bits, so that key alone falls back while the other two are taken.
  g_Ini = {{"WireMask", 0x21}, {"ProxyMask1", 0x1234}, {"ProxyMask2", 70000}};
  LoadWireSettings(FakeGameIniInt);
  EXPECT_EQ(g_WireSettings.byMask, 0x21);
  EXPECT_EQ(g_WireSettings.wProxyMask1, 0x1234);
  EXPECT_EQ(g_WireSettings.wProxyMask2, kDefaultWireSettings.wProxyMask2);

  // The first load left the mask at 0x21; a rejected value must bring back the default and not
  // keep what was loaded before.
  g_Ini = {{"WireMask", -1}};
  LoadWireSettings(FakeGameIniInt);
  EXPECT_EQ(g_WireSettings.byMask, kDefaultWireSettings.byMask);
}

}  // namespace
