/*
 * Tests the store for what the client knows about its login, groups, map and recorded keys. Values
 * go in through setters that clip, refuse or wrap what does not fit, and the getters show what was
 * kept. The text setters also return where the next text begins, so a message body can be read by
 * chaining them. Each test builds its own object, so nothing carries over from one to the next.
 */
#include "engine/game/GameData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// About 22 KB: kept off the stack.
std::unique_ptr<CGameData> NewGameData() { return std::make_unique<CGameData>(); }

TEST(GameData, StartsWithUnknownNameTenKeysAndThePalette) {
  auto data = NewGameData();
  EXPECT_STREQ(data->GetCharName(), "未知角色");
  EXPECT_EQ(data->GetGroupCount(), 0);
  EXPECT_EQ(data->GetCurMapNo(), 0);

  ASSERT_EQ(data->m_KeyRecordList.size(), 10u);
  // The records are reached with std::next, four steps from the first. The keys follow the digit
  // row of a keyboard, with '5' fifth and '0' tenth.
  const SKeyRecord& fifth = *std::next(data->m_KeyRecordList.begin(), 4);
  EXPECT_EQ(fifth.nIndex, 4);
  EXPECT_EQ(fifth.wValue, 10);
  EXPECT_EQ(fifth.cKey, '5');
  EXPECT_EQ(data->m_KeyRecordList.back().cKey, '0');
  EXPECT_EQ(data->m_KeyRecordList.back().wValue, 30);

  const DWORD firstRow[16] = {0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080,
                              0xFF008080, 0xFFC0C0C0, 0xFF558097, 0xFF9DB9C8, 0xFF7B7373, 0xFF2D2929,
                              0xFF5A5252, 0xFF656662, 0xFF423939, 0xFF1D1818};
  const DWORD lastRow[16] = {0xFF8C7B9C, 0xFF7722CC, 0xFFDDAAFF, 0xFFF0B42A, 0xFFDF009F, 0xFFE317B3,
                             0xFFFFFBF0, 0xFFA0A0A4, 0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00,
                             0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF};
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(data->m_dwColorTable[i], firstRow[i]) << i;
    EXPECT_EQ(data->m_dwColorTable[240 + i], lastRow[i]) << i;
  }
  // The index wraps at 256: 251 + 256 reads entry 251, which is item 11 of the last row.
  EXPECT_EQ(data->GetColor(251 + 256), 0xFFFFFF00u);
}

TEST(GameData, GroupCountIsAtMostEightAndResetsTheNames) {
  auto data = NewGameData();
  data->SetGroupCount(12);
  EXPECT_EQ(data->GetGroupCount(), 8);
  data->SetGroup(7, "Last", "L");
  // With eight groups the last valid index is 7. This call must leave "Last" in place.
  data->SetGroup(8, "Beyond", "B");
  EXPECT_STREQ(data->GetGroupName(7), "Last");
  EXPECT_STREQ(data->GetGroupNick(7), "L");

  std::string name31(31, 'n'), name32(32, 'n'), nick15(15, 'k'), nick16(16, 'k');
  // A name may have 31 bytes and a nick 15, leaving room for the terminator. If either is too long
  // the whole call is refused, whereas the character name further down is cut.
  data->SetGroup(0, name32.c_str(), "k");
  EXPECT_STREQ(data->GetGroupName(0), "");
  data->SetGroup(0, "n", nick16.c_str());
  EXPECT_STREQ(data->GetGroupName(0), "");
  data->SetGroup(0, name31.c_str(), nick15.c_str());
  EXPECT_EQ(data->GetGroupName(0), name31);
  EXPECT_EQ(data->GetGroupNick(0), nick15);

  data->SetGroupCount(2);
  EXPECT_EQ(data->GetGroupCount(), 2);
  // Slot 0 is still within the new count, so its empty name shows that SetGroupCount wipes the
  // names.
  EXPECT_STREQ(data->GetGroupName(0), "");
  EXPECT_STREQ(data->GetGroupName(7), "");
  data->SetGroupCount(0);
  EXPECT_EQ(data->GetGroupCount(), 0);
  data->SetGroup(0, "x", "y");
  EXPECT_STREQ(data->GetGroupName(0), "");

  // The load index wraps where SetGroup ignores: 9 lands on slot 1, as 9 - 8 = 1, even with a
  // count of 0.
  data->SetGroupLoad(9, 55);
  EXPECT_EQ(data->GetGroupLoad(1), 55);
}

TEST(GameData, TextSettersReturnThePositionAfterEachText) {
  auto data = NewGameData();
  // The literals are split after each \0 because a digit right behind it would join the escape:
  // "\010" is one octal character, not a terminator and "10".
  const char body[] = "account\0" "10.0.0.1\0" "10.0.0.2\0" "\xD5\xC5\xC8\xFD\0";
  const char* p = data->SetAccount(body);
  EXPECT_EQ(p, body + 8);
  p = data->SetServerIp(p);
  p = data->SetCharServerIp(p);
  p = data->SetCharName(p);
  // sizeof also counts the terminator the compiler adds after the written \0, hence the - 1.
  EXPECT_EQ(p, body + sizeof body - 1);
  EXPECT_STREQ(data->GetAccount(), "account");
  EXPECT_STREQ(data->GetServerIp(), "10.0.0.1");
  EXPECT_STREQ(data->GetCharServerIp(), "10.0.0.2");
  EXPECT_STREQ(data->GetCharName(), "\xD5\xC5\xC8\xFD");
}

TEST(GameData, OverlongTextsAreCutToTheFieldWithoutSplittingACharacter) {
  auto data = NewGameData();
  // 30 ASCII bytes then a two-byte character: the character would need byte 31.
  std::string name = std::string(30, 'a') + "\xD5\xC5" + "b";
  const char* p = data->SetCharName(name.c_str());
  // The position returned is past the whole source text, the cut part included, so the next setter
  // in a chain would start at the right place.
  EXPECT_EQ(p, name.c_str() + name.size() + 1);
  EXPECT_EQ(std::string(data->GetCharName()), std::string(30, 'a'));
  std::string account(100, 'x');
  data->SetAccountName(account.c_str());
  EXPECT_EQ(strlen(data->GetAccountName()), 63u);
}

TEST(GameData, CodeImageIsClearedAndBounded) {
  auto data = NewGameData();
  std::vector<BYTE> big(CODE_IMAGE_SIZE + 100, 0xAB);
  data->SetCodeImage(big.data(), static_cast<int>(big.size()));
  EXPECT_EQ(data->GetCodeImage()[CODE_IMAGE_SIZE - 1], 0xAB);
  const BYTE small[3] = {1, 2, 3};
  data->SetCodeImage(small, 3);
  EXPECT_EQ(data->GetCodeImage()[2], 3);
  // This byte held 0xAB from the larger image, so a zero proves the buffer is cleared before the
  // copy.
  EXPECT_EQ(data->GetCodeImage()[3], 0);
  // A negative length copies nothing but still clears the old image.
  data->SetCodeImage(small, -1);
  EXPECT_EQ(data->GetCodeImage()[0], 0);
}

TEST(GameData, VeltrimBuildingDataTakesTheCountOfTheHeader) {
  auto data = NewGameData();
  std::vector<BYTE> message(12 + 30);
  // The data starts after a 12-byte header and counts up from 1, so field byte i must hold i + 1.
  for (size_t i = 12; i < message.size(); ++i) message[i] = static_cast<BYTE>(i - 11);
  struct Case {
    int count;       // header parameter 1
    int length;      // bytes of the message
    int expectKept;  // bytes of the field filled
  } cases[] = {{5, 42, 5}, {30, 42, 20}, {300, 42, 20}, {20, 15, 3}, {8, 11, 0}};
  for (const Case& c : cases) {
    // The count is stored low byte first: 300 is 0x012C, so byte 6 holds 0x2C and byte 7 holds
    // 0x01.
    message[6] = static_cast<BYTE>(c.count);
    message[7] = static_cast<BYTE>(c.count >> 8);
    data->SetVeltrimBuildingData(message.data(), c.length);
    const BYTE* field = data->GetVeltrimBuildingData();
    for (int i = 0; i < VELTRIM_BUILDING_SIZE; ++i) {
      // What is kept is the least of the count, the 20 bytes of the field and the bytes after the
      // header: a length of 15 leaves 15 - 12 = 3, and 11 is not even a full header. The rest must
      // be zero, though an earlier row filled it.
      EXPECT_EQ(field[i], i < c.expectKept ? i + 1 : 0) << c.count << "/" << c.length << " at " << i;
    }
  }
}

TEST(GameData, ClearEmptiesThePerLoginLists) {
  auto data = NewGameData();
  data->m_TextList.push_back("x");
  data->m_RecordList.push_back(SKeyRecord{0, 0, 'a'});
  data->m_nRecordCount = 3;
  data->SetMapName("\xB3\xC7");
  data->Clear();
  EXPECT_TRUE(data->m_TextList.empty());
  EXPECT_TRUE(data->m_RecordList.empty());
  EXPECT_EQ(data->m_nRecordCount, 0);
  // Clear empties the recorded keys but keeps the ten key records and the map name.
  EXPECT_EQ(data->m_KeyRecordList.size(), 10u);
  EXPECT_STREQ(data->GetMapName(), "\xB3\xC7");
}

}  // namespace
