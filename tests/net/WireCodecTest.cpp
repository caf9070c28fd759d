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
    if (text.size() % 4 == 0) {  // a stray character after full groups carries nothing
      std::string longer = text + "q";
      EXPECT_EQ(DecodeMsg(longer.data(), static_cast<int>(longer.size())), bytes) << n;
    }
  }
  EXPECT_EQ(EncodedLength(12), 16);  // a bare header
}

std::map<std::string, int> g_Ini;

int FakeGameIniInt(const char* key, int def) {
  auto it = g_Ini.find(key);
  return it == g_Ini.end() ? def : it->second;
}

TEST_F(WireCodec, SettingsComeFromGameIniAndBadValuesKeepDefaults) {
  g_Ini = {{"WireMask", 0x21}, {"ProxyMask1", 0x1234}, {"ProxyMask2", 70000}};
  LoadWireSettings(FakeGameIniInt);
  EXPECT_EQ(g_WireSettings.byMask, 0x21);
  EXPECT_EQ(g_WireSettings.wProxyMask1, 0x1234);
  EXPECT_EQ(g_WireSettings.wProxyMask2, kDefaultWireSettings.wProxyMask2);

  g_Ini = {{"WireMask", -1}};
  LoadWireSettings(FakeGameIniInt);
  EXPECT_EQ(g_WireSettings.byMask, kDefaultWireSettings.byMask);
}

}  // namespace
