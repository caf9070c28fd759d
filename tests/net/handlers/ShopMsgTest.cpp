// Player shops and point shops from one table of twins: creation data, shop
// data with its goods slots, operations, bills and lists; the mall's shelf
// types and recommendations, the data-block flags, the premium-currency list,
// the token challenge; and the shop requests byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat/SelfDBlockData.h"
#include "controls/CtrlGoodIcon.h"
#include "net/handlers/WorldMsgFixture.h"
#include "model/shop/ExchangeState.h"
#include "model/shop/ShopData.h"
#include "model/shop/TradeHelperNew.h"
#include "support/app/MsgBoxes.h"
#include "tools/packwriter/ShopWriter.h"

namespace shop_msg_test {

using namespace world_msg_test;

// Feeds shop messages built from pack-writer records and checks the shop managers, the goods slots
// and the codes posted to the root window; the last test checks the shop requests sent. Player and
// point shops use paired message types, so most tests send both twins and look for the places
// where they differ. Goods are made here as zero-filled images that carry just a serial number,
// written low byte first, and ShopSlots reads those serials back to show which records landed
// where.
std::string ShopImage(uint32_t id) {
  std::string image(GOOD_IMAGE_SIZE, '\0');
  for (int i = 0; i < 4; i++) image[GOOD_OFS_SERIAL + i] = static_cast<char>(id >> (8 * i));
  return image;
}

class ShopMsgTest : public WorldMsgTest {
 protected:
  // These managers are reached through globals and outlive a test, so they are emptied after the
  // base set-up; otherwise goods or flags from an earlier test could satisfy a later check.
  void SetUp() override {
    WorldMsgTest::SetUp();
    Shops().Clear();
    g_pCharacter->ClearPacks();
    g_pGlobalData->m_TradeHelper.Clear();
    CSelfDBlockData::Instance().Clear();
  }
  CShopMgr& Shops() { return g_pGlobalData->m_ShopMgr; }
  // Lists the serials of the first n slots of pack 8, with 0 for an empty slot. The caller must
  // keep n within the pack, which holds 30.
  std::string ShopSlots(int n) {
    int slots = 0;
    tagGood* goods = CCtrlGoodIcon::FindPack(8, slots);
    std::string out;
    for (int i = 0; i < n; i++) out += (i ? " " : "") + std::to_string(goods[i].GetSerial());
    return out;
  }
  // Keeps the shop-related posts in their order and drops the rest, so unrelated window traffic
  // does not disturb the expectations. Each entry reads "code/type/data", and stoi stops at the
  // first slash, so "845/1/0" gives 845.
  std::string ShopCodes() const {
    std::string out;
    for (const std::string& c : root.codes) {
      const int code = std::stoi(c);
      if ((code >= 844 && code <= 846) || (code >= 928 && code <= 930) || code == 1322 || code == 1339 || code == 876 ||
          code == 1318 || code == 923) {
        out += (out.empty() ? "" : " ") + c;
      }
    }
    return out;
  }
};

TEST_F(ShopMsgTest, TwinShopsFillTheirDataAndWindows) {
  const std::string terms = packwriter::ShopTermsBytes({11, 0, 0, 0, 0.5f, 0});
  const std::string bill = packwriter::SaleLogBytes("2008-03-05", {});
  struct Case {
    const char* what;
    std::string msg;
    std::string codes;
    int kind;  // the shop data kind filled, -1 none
  } cases[] = {
      {"player shop creation", Message(437, 0, 0, 0, 0, terms), "", 0},
      {"point shop creation", Message(439, 0, 0, 0, 0, terms), "", 5},
      {"creation with a value: ignored", Message(437, 0, 1, 0, 0, terms), "", -1},
      {"player bill", Message(1205, 0, 0, 0, 0, bill), "845/1/0", 3},
      {"point bill", Message(1207, 0, 0, 0, 0, bill), "929/1/0", 3},
      {"bill with a value: ignored", Message(1207, 0, 0, 0, 2, bill), "", -1},
      {"player list", Message(1461, 0, 1, 2, 3, ""), "844/1/0", -1},
      {"point list", Message(1463, 0, 1, 2, 3, ""), "928/1/0", -1},
      {"player operation", Message(949, 0, 0, 0, 7 | 1 << 8, ""), "1322/7/0", -1},
      {"point operation", Message(951, 0, 0, 0, 6 | 1 << 8, "c"), "1339/6/0", -1},
      {"an operation with byte 11 zero: ignored", Message(949, 0, 0, 0, 7, ""), "", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    root.codes.clear();
    // Cleared for each case, so a case of kind -1 proves that its message filled none of the three
    // stores checked below.
    Shops().Clear();
    Feed(c.msg);
    EXPECT_EQ(ShopCodes(), c.codes);
    EXPECT_EQ(Shops().merData.GetAmountA(), c.kind == 0 ? 11u : 0u);
    EXPECT_EQ(Shops().pointMerData.GetAmountA(), c.kind == 5 ? 11u : 0u);
    EXPECT_STREQ(Shops().saleLog.GetDate(), c.kind == 3 ? "2008-03-05" : "");
  }
  // 7 | 1 << 8 is 0x0107: the low byte is operation 7 and the high byte, the message's byte 11,
  // must not be zero.
  Feed(Message(949, 0, 0, 0, 7 | 1 << 8, ""));
  EXPECT_EQ(Shops().shopData.GetStatus(), 2);
  // Operation 6 arrives on the point shop's message, yet the new name appears in the same shopData
  // that the player shop's operation 7 has just changed.
  Feed(Message(951, 0, 0, 0, 6 | 1 << 8, "Renamed"));
  EXPECT_STREQ(Shops().shopData.GetShopName(), "Renamed");
  // The rate is set even by an empty list; the header after the entries.
  Feed(Message(1461, 0x3FC00000, 3, 1 | 2 << 8, 2, ""));
  // 0x3FC00000 is the bit pattern of the float 1.5, so the header's 32-bit value is reread as a
  // float and not converted. In 1 | 2 << 8 the low byte gives the list kind and the high byte the
  // mode.
  EXPECT_FLOAT_EQ(Shops().GetRate(), 1.5f);
  EXPECT_EQ(Shops().shopList.GetCount(), 0);
  EXPECT_EQ(Shops().shopList.GetPageCount(), 3);
  EXPECT_EQ(Shops().shopList.GetCurPage(), 2);
  EXPECT_EQ(Shops().shopList.GetListKind(), 1);
  EXPECT_EQ(Shops().shopList.GetListMode(), 2);
  Feed(Message(1463, 0, 1, 0, 1, packwriter::ShopListEntryBytes({8, "o", "Pts"})));
  EXPECT_EQ(Shops().pointShopList.GetShopId(0), 8u);
}

TEST_F(ShopMsgTest, ShopDataFillsTheGoodsSlotsWithWholeRecords) {
  const std::string goods = "\x01" + ShopImage(91) + "\x01" + ShopImage(92) + "\x01" + ShopImage(93).substr(0, 100);
  packwriter::ShopRecord owned;
  owned.shopId = 3;
  // Mode 2 fills the managed shop with id 3; the visit in mode 1 that follows carries id 4 and
  // must go to simpleData instead.
  Feed(Message(693, 0, 2, 0, 0, packwriter::ShopRecordBytes(owned)));
  Feed(Message(693, 0, 1, 0, 0, packwriter::ShopHeadBytes({4}) + goods));  // a partial record at the end
  EXPECT_EQ(ShopSlots(3), "91 92 0");
  EXPECT_EQ(CCtrlGoodIcon::GetPackMode(8), 1);
  EXPECT_EQ(Shops().simpleData.GetShopId(), 4u);
  EXPECT_EQ(Shops().shopData.GetShopId(), 3u);  // a visit leaves the managed shop
  Feed(Message(693, 0, 3, 0, 0, std::string(214, 'h') + "\x01" + ShopImage(94)));
  // The 0 in the second slot shows that serial 92 of the earlier visit was cleared before the new
  // goods went in.
  EXPECT_EQ(ShopSlots(2), "94 0");
  EXPECT_EQ(CCtrlGoodIcon::GetPackMode(8), 3);
  root.codes.clear();
  Feed(Message(695, 0, 3, 0, 0, std::string(214, 'h') + "\x01" + ShopImage(95)));  // the point shop has no mode 3
  EXPECT_EQ(ShopSlots(1), "94");
  Feed(Message(695, 0, 2, 0, 0, std::string(214, 'h') + "\x01" + ShopImage(96)));
  EXPECT_EQ(ShopSlots(1), "96");
  std::string many(214, 'h');
  // Serials 100 to 139 are offered; slot 30 ends with 100 + 29 = 129 and the other ten records are
  // dropped.
  for (int i = 0; i < 40; i++) many += "\x01" + ShopImage(100 + i);
  Feed(Message(693, 0, 2, 0, 0, many));  // no more than the 30 slots
  EXPECT_EQ(ShopSlots(30).substr(ShopSlots(30).rfind(' ') + 1), "129");
  Feed(Message(693, 0, 1, 0, 0, "short"));  // shorter than its record: the slots are emptied
  EXPECT_EQ(ShopSlots(1), "0");
  // Codes were cleared before the point shop's mode 3 message, and that message adds none. The
  // short visit still posts 846/1/0, so its window learns of the emptied slots.
  EXPECT_EQ(ShopCodes(), "930/2/0 846/2/0 846/1/0");
}

TEST_F(ShopMsgTest, MallTypesFlagsPremiumListAndTheTokenChallenge) {
  CTradeHelper& helper = g_pGlobalData->m_TradeHelper;
  // Two type groups (type 12 lands in list 2), then two featured goods.
  std::string entry = world_msg_test::U16(7) + std::string(14, 'n');
  // The pair "\x03\x00" needs an explicit length of 2, since a plain literal would end at its zero
  // byte. The header's last word, 2, is the number of featured goods.
  Feed(Message(653, 0, 0, 0, 2, "\x0c\x01" + entry + std::string("\x03\x00", 2) + ShopImage(94) + world_msg_test::U32(5) + ShopImage(95) + world_msg_test::U32(6)));
  ASSERT_NE(helper.GetTypeEntry(2, 0), nullptr);
  EXPECT_EQ(helper.GetTypeEntry(2, 0)->wKey, 7);
  EXPECT_EQ(std::string(helper.GetTypeEntry(2, 0)->szName), std::string(13, 'n'));
  EXPECT_EQ(helper.GetFeatured(1).GetSerial(), 95u);
  EXPECT_EQ(helper.m_nFeaturedValue[1], 6);
  Feed(Message(653, 0, 0, 0, 9, std::string("\x01\x00", 2) + ShopImage(97) + world_msg_test::U32(8)));  // more records than the body
  EXPECT_EQ(helper.GetFeatured(0).GetSerial(), 97u);
  // The second slot held serial 95 from the message before; a new list replaces the old one even
  // when it is cut short.
  EXPECT_EQ(helper.GetFeatured(1).GetSerial(), 0u);
  Feed(Message(653, 0, 0, 0, 3, "only text"));
  EXPECT_EQ(helper.GetFeatured(0).GetSerial(), 0u);
  Feed(Message(869, 0, 0, 0, 0, std::string(40, 'c')));  // one whole recommended entry
  EXPECT_EQ(CTradeHelperNew::Self()->CommendCount(), 1);
  // SetUp does not clear this singleton, so the entry is removed here to keep it from later tests.
  CTradeHelperNew::Self()->SetCommend(nullptr, 0);

  clock.now = 800;
  // Each record is 6 bytes, a 16-bit number and a 32-bit value. Numbers count from 1 and are
  // stored less one, so 3 lands at key 2 and 1 at key 0, while 0xFFFFFFFF reads back as -1.
  Feed(Message(1072, 0, 0, 0, 0, world_msg_test::U16(3) + world_msg_test::U32(9) + world_msg_test::U16(1) + world_msg_test::U32(0xFFFFFFFF) + world_msg_test::U16(24) + world_msg_test::U32(1)));
  const auto& flags = CSelfDBlockData::Instance().m_Values;
  ASSERT_EQ(flags.size(), 2u);  // number 24 names no sticker
  EXPECT_EQ(flags.at(2).nValue, 9);
  EXPECT_EQ(flags.at(2).dwTick, 800u);
  EXPECT_EQ(flags.at(0).nValue, -1);
  // 13 bytes are no whole records: nothing changes.
  Feed(Message(1072, 0, 0, 0, 0, world_msg_test::U16(4) + world_msg_test::U32(7) + world_msg_test::U16(5) + world_msg_test::U32(7) + "x"));
  EXPECT_EQ(flags.size(), 2u);

  CYuanBaoMgr& yuanBao = g_pCharacter->m_YuanBao;
  // The fields are zero-terminated texts: the field count 2, then one row of 7 and 10. The literal
  // is split because "\07" would be read as a single octal character; the length 7 takes in the
  // final terminator.
  Feed(Message(1352, 0, 13, 0, 0, std::string("2\0" "7\0" "10", 7)));
  EXPECT_EQ(yuanBao.m_nFields, 2);
  ASSERT_EQ(yuanBao.GetYuanBaoCount(), 1);
  EXPECT_EQ(yuanBao.GetYuanBao(0)->m_dwFace, 10u);
  EXPECT_EQ(yuanBao.m_nType, 1);  // the type survives the listing

  EXPECT_EQ(ShopCodes(), "876/1/0 876/1/0 876/1/0 1318/0/0");
  root.codes.clear();
  // The second byte of the 32-bit value selects the action: 1 asks for the challenge, 0 delivers
  // the token and 2 is ignored. The 70-character code is cut to 63 in the prompt.
  Feed(Message(897, 1 << 8, 0, 0, 0, std::string(70, 'C')));
  tagMsgBoxInfo box;
  ASSERT_TRUE(test::TakeMsgBox(box));
  EXPECT_EQ(box.strText, "请在钥珀中输入括号内的挑战码(" + std::string(63, 'C') + ")\n并提交相关结果");
  EXPECT_EQ(box.nOkCode, 1606);
  EXPECT_EQ(box.nOkType, 1627);
  Feed(Message(897, 2 << 8, 0, 0, 0, "x"));  // another value: nothing
  EXPECT_FALSE(test::TakeMsgBox(box));
  Feed(Message(897, 0, 0, 0, 0, "token"));
  // The type word 5 is the length of "token". The word after it is left out of the comparison.
  EXPECT_EQ(root.codes.back().substr(0, 6), "923/5/");
  EXPECT_EQ(ShopCodes(), root.codes.back());
}

TEST_F(ShopMsgTest, ShopRequestsCarryTheirFields) {
  // Neither name check takes a target; both put this id, 901, in the header.
  GetExchangeState()->talkTargetId = 901;
  control.SEND_Check_Shop_Name("Wares");
  control.SEND_Check_PointShop_Name(std::string(256, 'n').c_str());  // too long: nothing
  control.SEND_Check_PointShop_Name(nullptr);
  control.SEND_Check_PointShop_Name("Pts");
  const BYTE bytes[] = {1, 2, 3};
  // The 32-bit argument is split into words, low first: 0x00010002 travels as 2 and 1. The
  // operation 3 and the flag 1 share the last word as low and high byte.
  control.SEND_Shop_Operate(7, 0x00010002, 3, 1, bytes, 3);
  control.SEND_PointShop_Operate(7, 5, 4, 0, "text");
  control.SEND_Shop_Operate(7, 5, 4, 0);
  control.SEND_Shop_Item_Operate(7, 1, 2, 0x00030009, 0x55, 900, 4);  // buying: shop id and amount
  // With 1 in the place where the call above has 2, the body ends after the item's 4 bytes, and
  // 900 and 4 are not sent.
  control.SEND_PointShop_Item_Operate(7, 1, 1, 3, 0x55, 900, 4);
  control.SEND_Query_Shop_List(9, 1, 2, 3);
  control.SEND_Query_PointShop_List(9, 1, 2, 3);
  control.SEND_Query_Shop(42, 0x00030004, 1, 2);
  control.SEND_Query_PointShop(42, 6, 1, 2);
  control.SEND_Newegg_CheckCode("1234");
  control.SEND_Newegg_CheckCode(nullptr);
  const std::string mail(1200, 'm');
  // Of the 1200 bytes, the first 1000 are sent.
  control.SEND_Submit_Concrete_Item(reinterpret_cast<const BYTE*>(mail.data()), 1200);
  control.SEND_DianQuan_Confirm();
  const std::vector<std::string> expected = {
      Message(436, 901, 0, 0, 0, "Wares"),
      Message(438, 901, 0, 0, 0, "Pts"),
      Message(692, 7, 2, 1, 3 | 1 << 8, std::string("\x01\x02\x03", 3)),
      Message(694, 7, 5, 0, 4, "text"),
      Message(692, 7, 5, 0, 4),
      Message(948, 7, 1 | 2 << 8, 9, 3, world_msg_test::U32(0x55) + world_msg_test::U32(900) + world_msg_test::U16(4)),
      Message(950, 7, 1 | 1 << 8, 3, 0, world_msg_test::U32(0x55)),
      Message(1204, 9, 0, 1 | 2 << 8, 3),
      Message(1206, 9, 0, 1 | 2 << 8, 3),
      Message(1460, 42, 4, 3, 1 | 2 << 8),
      Message(1462, 42, 6, 0, 1 | 2 << 8),
      Message(898, 0, 0, 0, 0, "1234"),
      Message(1120, 0, 0, 0, 0, std::string(1000, 'm')),
      Message(1159),
  };
  EXPECT_EQ(Sent(), expected);
  EXPECT_EQ(root.codes.back(), "923/0/0");
}

}  // namespace shop_msg_test
