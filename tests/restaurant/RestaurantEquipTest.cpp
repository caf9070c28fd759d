// The restaurant item pack and the employees' equipment: pack updates,
// equipment lists (plain and compressed), the held item's end and return,
// the item icons' pack heads, the selection and the quality colours.
#include <gtest/gtest.h>

#include "controls/CtrlGoodIcon.h"
#include "engine/core/Compress.h"
#include "gui/HoverTipBox.h"
#include "restaurant/RestaurantFixture.h"
#include "world/PlayerSeams.h"

namespace restaurant_test {

using packwriter::ItemImage;
using packwriter::PropList;
using packwriter::RestaurantPackEntry;

class RestaurantEquipTest : public RestaurantTest {
 protected:
  // The non-zero dura matters: it lets the test of a cut image tell a cleared field from one left
  // out. Quality travels in ac2.
  static ItemImage Item(uint32_t serial, uint16_t quality = 0) {
    ItemImage item;
    item.serial = serial;
    item.name = "菜刀";
    item.stdMode = 61;
    item.ac2 = quality;
    item.dura = 7;
    return item;
  }
  // Built from a range, not from a C string, because an image may hold zero bytes that must
  // survive.
  static std::string Image(const ItemImage& item) {
    const packwriter::Bytes bytes = packwriter::ItemImageBytes(item);
    return std::string(bytes.begin(), bytes.end());
  }
  // Looks the head up anew at each call, so a test never holds a pointer from before an update.
  static tagGood* Pack() { return CCtrlGoodIcon::FindPackHead(48); }
};

TEST_F(RestaurantEquipTest, PackUpdatesClearFillAndSkipSlotsPastThePack) {
  const ItemImage knife = Item(40);
  // Slots 5 and 6 get a whole knife. The pack has 432 slots, 0 to 431, so 432 is the first index
  // past it. The hand-made entry names slot 7 in two bytes and brings just ten bytes of image.
  Feed(RestaurantMsg(57, 0, 0, 0,
                     PropList({RestaurantPackEntry(5, &knife), RestaurantPackEntry(6, &knife),
                               RestaurantPackEntry(432, &knife), {0, packwriter::U32Bytes(7).substr(0, 2) + Image(knife).substr(0, 10)},
                               {1, "ignored"}})));
  ASSERT_NE(Pack(), nullptr);
  EXPECT_EQ(CCtrlGoodIcon::FindPackMax(48), 432);
  EXPECT_EQ(Pack()[5].GetSerial(), 40u);
  EXPECT_EQ(Pack()[5].m_nFromPack, 48);
  EXPECT_EQ(Pack()[7].GetSerial(), 40u);  // a short image: what came, the rest cleared
  EXPECT_EQ(Pack()[7].GetDura(), 0);
  EXPECT_TRUE(g_RestaurantEquipMgr.IsHaveEquipData());
  EXPECT_TRUE(TakeNotes().empty());
  // The update posts nothing by itself; its note 133 to the window arrives with the next timer
  // tick.
  EXPECT_EQ(Tick(1), (std::vector<SPost>{{4471, 133, 0}}));
  // A pack entry without an item empties the slot, and its origin pack goes back to 0 along with
  // the serial.
  Feed(RestaurantMsg(53, 0, 0, 0, PropList({RestaurantPackEntry(5, nullptr)})));
  EXPECT_EQ(Pack()[5].GetSerial(), 0u);
  EXPECT_EQ(Pack()[5].m_nFromPack, 0);
  // Compressed, and through sub-type 58.
  int length = 0;
  const BYTE* packed = CompMsg(length, PropList({RestaurantPackEntry(300, &knife)}).data(), 162);
  // The third argument 2 marks a compressed list, where 0 meant a plain one. The string takes an
  // explicit length because packed bytes may include zeros.
  Feed(RestaurantMsg(57, 0, 2, 0, std::string(reinterpret_cast<const char*>(packed), static_cast<size_t>(length))));
  EXPECT_EQ(Pack()[300].GetSerial(), 40u);
  // A body that does not unpack must not stop the next message, which still has to clear slot 300.
  Feed(RestaurantMsg(57, 0, 2, 0, "garbage"));
  Feed(RestaurantMsg(58, 0, 0, 0, PropList({RestaurantPackEntry(300, nullptr)})));
  EXPECT_EQ(Pack()[300].GetSerial(), 0u);
  // The cookware of a page, copied; other pages give none.
  Feed(RestaurantMsg(54, 0, 0, 0, PropList({RestaurantPackEntry(5 * 48 + 3, &knife), RestaurantPackEntry(4 * 48, &knife)})));
  std::list<tagGood> list;
  // Pages are 48 slots long, so slot 5 * 48 + 3 = 243 falls in page 5, which spans 240 to 287.
  g_RestaurantEquipMgr.GetChujuByType(5, list);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list.front().GetSerial(), 40u);
  // The list still holds the knife from page 5, so the call has to empty it even though it adds
  // nothing. Slot 192, the first of page 4, was filled on purpose.
  g_RestaurantEquipMgr.GetChujuByType(4, list);
  EXPECT_TRUE(list.empty());
}

TEST_F(RestaurantEquipTest, EmployeeEquipmentIsFiledByIdAndSlot) {
  EXPECT_EQ(g_RestaurantEquipMgr.GetEmployeeEquipHead(), nullptr);
  EXPECT_EQ(CCtrlGoodIcon::FindPackMax(49), 0);
  const ItemImage hat = Item(61), wok = Item(62);
  // The entries work as a running state: key 0 picks the employee, key 1 the slot, key 2 the image
  // for that slot. The hat sent after slot 7 is therefore dropped, while the wok lands in slot 6
  // and the last hat in slot 0.
  Feed(RestaurantMsg(57, 0, 1, 0,
                     PropList({{0, packwriter::U32Bytes(9) + "xx"},  // over 4 bytes: the first 4
                               {1, std::string(1, '\6')},
                               {2, Image(wok)},
                               {1, std::string(1, '\7')},  // no slot 7
                               {2, Image(hat)},
                               {1, std::string(1, '\0')},
                               {2, Image(hat)}})));
  // Packs 49 and 50 show the equipment of the submitted employee, so the id must be set before
  // they are looked up. Slot 6 appears as index 3 of pack 50.
  g_RestaurantEquipMgr.SubmitCurEmployeeId(9);
  EXPECT_EQ(PlayerSeams().GetShownEmployee(), 9u);
  ASSERT_NE(CCtrlGoodIcon::FindPackHead(49), nullptr);
  EXPECT_EQ(CCtrlGoodIcon::FindPackHead(49)[0].GetSerial(), 61u);
  EXPECT_EQ(CCtrlGoodIcon::FindPackHead(49)[0].m_nFromPack, 48);
  EXPECT_EQ(CCtrlGoodIcon::FindPackHead(50)[3].GetSerial(), 62u);
  EXPECT_EQ(CCtrlGoodIcon::FindPackMax(50), 4);
  EXPECT_EQ(g_RestaurantEquipMgr.GetEmployeeChujuById(9), CCtrlGoodIcon::FindPackHead(50));
  // An empty entry clears the slot.
  Feed(RestaurantMsg(57, 0, 1, 0, PropList({{0, packwriter::U32Bytes(9)}, {2, ""}})));
  // No slot entry was sent, so the empty image fell on slot 0. Unlike a cleared pack slot, this
  // one keeps its origin 48.
  EXPECT_EQ(CCtrlGoodIcon::FindPackHead(49)[0].GetSerial(), 0u);
  EXPECT_EQ(CCtrlGoodIcon::FindPackHead(49)[0].m_nFromPack, 48);
  g_RestaurantEquipMgr.SubmitCurEmployeeId(10);
  EXPECT_EQ(CCtrlGoodIcon::FindPackHead(50)[3].GetSerial(), 0u);  // a new, empty record
}

TEST_F(RestaurantEquipTest, TheHeldItemsMoveEndsOrGoesBack) {
  const ItemImage knife = Item(40);
  Feed(RestaurantMsg(57, 0, 0, 0, PropList({RestaurantPackEntry(8, &knife)})));
  // The drag took it from slot 8 and waits for the server.
  me.m_SubmitItem.CopyFrom(Pack()[8]);
  // The return needs this position: message 13 puts the held item back into slot 8 and then
  // empties the hand.
  me.m_SubmitItem.SetFromPos(8);
  Pack()[8].SetSerial(0);
  Feed(RestaurantMsg(13));
  EXPECT_EQ(Pack()[8].GetSerial(), 40u);
  EXPECT_EQ(me.m_SubmitItem.GetSerial(), 0u);
  // From another pack: nothing changes.
  me.m_SubmitItem.CopyFrom(Pack()[8]);
  // An origin other than 48 makes message 13 leave the held item alone; message 56 below drops it
  // whatever its origin.
  me.m_SubmitItem.SetFromPack(1);
  Feed(RestaurantMsg(13));
  EXPECT_EQ(me.m_SubmitItem.GetSerial(), 40u);
  Feed(RestaurantMsg(56));
  EXPECT_EQ(me.m_SubmitItem.GetSerial(), 0u);
  me.m_SubmitItem.CopyFrom(Pack()[8]);
  // Message 55 names a slot and clears both that slot and the held copy.
  Feed(RestaurantMsg(55, 0, 8));
  EXPECT_EQ(Pack()[8].GetSerial(), 0u);
  EXPECT_EQ(me.m_SubmitItem.GetSerial(), 0u);
  Feed(RestaurantMsg(55, 0, 500));  // past the pack
}

TEST_F(RestaurantEquipTest, SelectionAndQualityColours) {
  CRestaurantEmloyeeEquipMgr& m = g_RestaurantEquipMgr;
  // The list is clamped to 0 to 2 and the cell to 0 up to the list's count: 9 in list 1 becomes 3,
  // while 4 stands in list 2, which has four cells.
  const struct {
    int list, index, wantList, wantCell;
  } cases[] = {{5, -3, 2, 0}, {1, 9, 1, 3}, {-1, 2, 0, 2}, {2, 4, 2, 4}};
  for (const auto& c : cases) {
    m.SubmitType(c.list, c.index);
    EXPECT_EQ(m.GetSelectedList(), c.wantList) << c.list << "," << c.index;
    EXPECT_EQ(m.GetSelectedCell(), c.wantCell) << c.list << "," << c.index;
  }
  EXPECT_EQ(m.GetCellCount(2), 4);
  EXPECT_EQ(m.GetCellCount(3), 0);
  // The cell comes first and the list second. Cell 4 exists in a list of four, so cells count from
  // 1; the null below comes from list 3, which has none.
  ASSERT_NE(m.GetCell(4, 2), nullptr);
  EXPECT_EQ(m.GetCell(4, 2)->strLabel, "装饰外套");
  EXPECT_EQ(m.GetCell(1, 3), nullptr);

  // Quality, text colour index, background. Quality 6 lies past the known range and gives the same
  // results as 0.
  const int colours[][3] = {{0, 1, 0x00FFFFFF}, {2, 4, 0x3000FF00}, {3, 9, 0x300096FF}, {5, 10, 0x30FF4600},
                            {6, 1, 0x00FFFFFF}};
  for (const auto& c : colours) {
    tagGood item;
    item.SetWire(packwriter::ItemImageBytes(Item(1, static_cast<uint16_t>(c[0]))).data(), 1);
    EXPECT_EQ(CRestaurantEmloyeeEquipMgr::GetQualityColorIndex(&item), c[1]) << c[0];
    EXPECT_EQ(CRestaurantEmloyeeEquipMgr::GetChujuBackColor(&item), static_cast<DWORD>(c[2])) << c[0];
  }
  EXPECT_EQ(CRestaurantEmloyeeEquipMgr::GetQualityColorIndex(nullptr), 1);
}

TEST_F(RestaurantEquipTest, CookwareTipsNameTheBonusOfTheirLevel) {
  BYTE desc[36] = {};
  // The terminator is not copied; the zeroed array supplies it.
  memcpy(desc, "铁锅", strlen("铁锅"));
  desc[18] = 50;  // the value
  desc[20] = 3;   // quality
  desc[22] = 63;  // heat
  desc[24] = 2;   // strengthened twice
  // This byte comes out as the required employee level in the last tip line.
  desc[25] = 12;
  // Joins the segments of a line, since differently coloured parts are stored apart.
  auto texts = [] {
    std::vector<std::string> lines;
    for (const tagHoverTipLine& line : g_HoverTipBox.Lines()) {
      lines.emplace_back();
      for (const tagHoverTipSegment& s : line.segments) lines.back() += s.text;
    }
    return lines;
  };
  // The box is global, so it is emptied before each tip to keep earlier lines out of the
  // comparison.
  g_HoverTipBox.Reset();
  g_RestaurantEquipMgr.PopChuJuTips2(desc, -1);
  // The bonus of two levels of 10% and 8% of the same base.
  EXPECT_EQ(texts(), (std::vector<std::string>{"铁锅+2", "火候:50+9", "厨师做菜时有10%的概率获得双倍经验",
                                               "需要员工等级:12"}));
  EXPECT_EQ(g_HoverTipBox.Lines()[0].segments[0].color, 9);
  g_HoverTipBox.Reset();
  // A second argument of 0 overrides the stored level 2: the "+2", the "+9" and the double
  // experience line vanish. With -1 the item's own level counts.
  g_RestaurantEquipMgr.PopChuJuTips2(desc, 0);
  EXPECT_EQ(texts(), (std::vector<std::string>{"铁锅", "火候:50", "需要员工等级:12"}));
  // An item: its own level at 141, its value at 142, the class word 61.
  ItemImage knife = Item(5, 2);
  knife.needLevel = 9;
  std::string image = Image(knife);
  // Both values are patched into the finished image. One level adds 10% of 40, hence "40+4" below.
  image[141] = 1;
  image[142] = 40;
  tagGood item;
  item.SetWire(reinterpret_cast<const BYTE*>(image.data()), 1);
  g_HoverTipBox.Reset();
  g_RestaurantEquipMgr.PopChuJuTips(&item, -1);
  EXPECT_EQ(texts(), (std::vector<std::string>{"菜刀+1", "增加刀工:40+4", "厨师做菜时有5%的概率获得双倍经验",
                                               "需要员工等级:9"}));
  EXPECT_EQ(g_HoverTipBox.Lines()[0].segments[0].color, 4);
  g_HoverTipBox.Reset();
  g_RestaurantEquipMgr.PopChuJuTips(nullptr, 0);
  EXPECT_EQ(g_HoverTipBox.GetLineCount(), 0);
}

}  // namespace restaurant_test
