// The look windows (another player's equipment and pet), the
// enhancement windows (deco, balls, oil) and the dye, degrade and crystal
// windows, driven by their codes and clicks: what they show, what they refuse
// and the requests they send.
#include <gtest/gtest.h>

#include "character/EnhanceWnds.h"
#include "character/OtherPlayerWnds.h"
#include "character/ItemOperWnds.h"
#include "controls/CtrlGoodIcon.h"
#include "controls/CtrlTip.h"
#include "data/ClientGoodBuf.h"
#include "controls/ItemTip.h"
#include "controls/PropText.h"
#include "controls/SkillButton.h"
#include "gui/CtrlButton.h"
#include "mainwnd/IGFCallBack.h"
#include "mainwnd/HudFixture.h"
#include "support/app/MsgBoxes.h"
#include "platform/win32/Clock.h"
#include "TempDir.h"
#include "tools/packwriter/DataFileWriter.h"
#include "tools/packwriter/PetWriter.h"

namespace {

using hud_test::SRequest;

tagGood ItemOf(uint32_t serial, int stdMode, int shape) {
  packwriter::ItemImage image;
  image.serial = serial;
  image.name = "item";
  image.stdMode = static_cast<uint16_t>(stdMode);
  image.shape = static_cast<uint16_t>(shape);
  const packwriter::Bytes bytes = packwriter::ItemImageBytes(image);
  tagGood good;
  good.SetWire(bytes.data(), 1);
  return good;
}

// A decorative piece: bored or not, with a first attribute code.
tagGood DecoPiece(uint32_t serial, bool bored, BYTE firstCode, int gem = 0) {
  tagGood good = ItemOf(serial, 28, 0);
  good.m_byWire[GOOD_OFS_ITEM_FLAGS] = bored ? 0x02 : 0;
  good.m_byWire[GOOD_OFS_PROP_PAIRS] = firstCode;
  good.m_byWire[GOOD_OFS_GEM_INDEX] = static_cast<BYTE>(gem);
  return good;
}

class ItemWndsTest : public hud_test::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    clock.now = 100000;
    CDecoWnd::Mode() = 0;
    CMagicCrystalChangeWnd::GemSerial() = 0;
  }
  void TearDown() override {
    for (UINT code : {AUTO_OTHER_PLAYER, AUTO_DECO, AUTO_NONSUCH_BALL, AUTO_BLESS_OIL, AUTO_CLOTH_COLOR,
                      AUTO_DEGRADE_TICKET, AUTO_MAGIC_CRYSTAL_INFO, AUTO_MAGIC_CRYSTAL_CHANGE}) {
      Send(code, AUTO_TYPE_CLOSE, 0);
    }
    HudTest::TearDown();
  }
  std::vector<std::string> TakeBoxTexts() { return test::TakeMsgBoxTexts(); }
  void Click(CControl* wnd, CControl* button) { wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(button)); }
  platform::ScopedManualClock clock;
};

// ---- look ---------------------------------------------------------------

TEST_F(ItemWndsTest, ASecondSlotShowsOnlyOverAnEmptyPartner) {
  const struct {
    bool slot7, slot12;
    bool shown7, shown12;
  } cases[] = {{true, true, true, false}, {false, true, true, true}, {true, false, true, false}};
  for (const auto& c : cases) {
    global.m_OPEquip[7].Clear(c.slot7 ? 701 : 0);
    global.m_OPEquip[12].Clear(c.slot12 ? 1201 : 0);
    Send(AUTO_OTHER_PLAYER, AUTO_TYPE_OPEN);
    auto* wnd = dynamic_cast<COtherPlayerWndQ*>(Auto(AUTO_OTHER_PLAYER));
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(wnd->m_pSlots[7]->IsShow(), c.shown7) << c.slot7 << c.slot12;
    EXPECT_EQ(wnd->m_pSlots[12]->IsShow(), c.shown12) << c.slot7 << c.slot12;
    EXPECT_EQ(wnd->m_pSlots[12]->m_nX, wnd->m_pSlots[7]->m_nX);
    EXPECT_EQ(wnd->m_pSlots[12]->m_nY, wnd->m_pSlots[7]->m_nY);
  }
}

TEST_F(ItemWndsTest, TheWardrobeButtonAsksForHerWardrobeOnceWithinTwoSeconds) {
  BYTE record[COPInfo::SIZE] = {};
  record[21] = 0x39;
  record[22] = 0x30;
  global.m_OPInfo.SetInfo(record, sizeof record);
  Send(AUTO_OTHER_PLAYER, AUTO_TYPE_OPEN);
  auto* wnd = dynamic_cast<COtherPlayerWndQ*>(Auto(AUTO_OTHER_PLAYER));
  ASSERT_NE(wnd, nullptr);
  ForgetSent();
  Click(wnd, wnd->m_pWardrobe);
  Click(wnd, wnd->m_pWardrobe);
  std::vector<SRequest> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type, 291);
  EXPECT_EQ(sent[0].recog, 0x3039);
  EXPECT_EQ(sent[0].p1, 0);
  clock.Advance(2001);
  Click(wnd, wnd->m_pWardrobe);
  EXPECT_EQ(Sent().size(), 2u);
}

TEST_F(ItemWndsTest, TheGardenVisitSendsTheNameAndCloses) {
  BYTE record[COPInfo::SIZE] = {};
  std::memcpy(record + 25, "Ann", 3);
  global.m_OPInfo.SetInfo(record, sizeof record);
  Send(AUTO_OTHER_PLAYER, AUTO_TYPE_OPEN);
  auto* wnd = dynamic_cast<COtherPlayerWndQ*>(Auto(AUTO_OTHER_PLAYER));
  ASSERT_NE(wnd, nullptr);
  ForgetSent();
  Click(wnd, wnd->m_pGarden);
  std::vector<SRequest> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type, 884);
  EXPECT_EQ(sent[0].p1, 4);
  EXPECT_EQ(sent[0].body, "Ann");
  EXPECT_EQ(CSelfHelper::FrameMsgs().size(), 1u);  // closes on the next frame
}

TEST_F(ItemWndsTest, TheCastleVisitOpensHerPlaceWithTheProgramsCallbackAndCloses) {
  BYTE record[COPInfo::SIZE] = {};
  std::memcpy(record + 25, "Ann", 3);
  global.m_OPInfo.SetInfo(record, sizeof record);
  OpenMonitor();
  static IIGFCallBack* s_pOpenedWith = nullptr;
  s_pOpenedWith = nullptr;
  CIGFMgr* igf = CIGFMgr::GetSingleton();
  igf->SetTestHooks(nullptr, [](IIGFCallBack* callback, const char*) { s_pOpenedWith = callback; });
  // The castle view closed and the hooks taken away however the test ends.
  struct SHooksBack {
    CIGFMgr* igf;
    ~SHooksBack() {
      igf->CloseVeltrim();
      igf->SetTestHooks(nullptr, nullptr);
    }
  } hooksBack{igf};
  Send(AUTO_OTHER_PLAYER, AUTO_TYPE_OPEN);
  auto* wnd = dynamic_cast<COtherPlayerWndQ*>(Auto(AUTO_OTHER_PLAYER));
  ASSERT_NE(wnd, nullptr);
  Click(wnd, wnd->m_pVeltrim);
  const bool open = igf->IsVeltrimOpen();
  const std::string name = igf->OpenedName();
  EXPECT_TRUE(open);
  EXPECT_EQ(name, "Ann");
  EXPECT_EQ(s_pOpenedWith, GetIGFCallBack());
  EXPECT_EQ(CSelfHelper::FrameMsgs().size(), 1u);  // closes on the next frame
}

TEST_F(ItemWndsTest, TheOtherPetPlacesItsSkillsAndPassives) {
  packwriter::PetRecord record;
  record.serial = 77;
  record.skills[0] = 1;
  record.skills[3] = 3 | 0x200;
  record.skills[5] = 5;
  packwriter::Bytes image = packwriter::PetRecordBytes(record);
  image.resize(GOOD_IMAGE_SIZE);
  image[128] = 9;
  image[141] = 4;
  global.m_OPPet.SetWire(image.data(), 1);
  Send(WND_OTHER_PET, 0, 0);
  auto* wnd = dynamic_cast<COtherPetWndQ*>(m_pRoot->m_pOtherPetWnd);
  ASSERT_NE(wnd, nullptr);
  const struct {
    int x, y;
    WORD value;
  } places[] = {{201, 157, 1}, {20, 323, 3 | 0x200}, {259, 157, 5}};
  for (int i = 0; i < 3; i++) {
    EXPECT_TRUE(wnd->m_pSkills[i]->IsShow()) << i;
    EXPECT_EQ(wnd->m_pSkills[i]->GetSkillValue(), places[i].value) << i;
    EXPECT_EQ(wnd->m_pSkills[i]->m_nX, places[i].x) << i;
    EXPECT_EQ(wnd->m_pSkills[i]->m_nY, places[i].y) << i;
  }
  EXPECT_FALSE(wnd->m_pSkills[3]->IsShow());
  Click(wnd, wnd->m_pSwitch);
  EXPECT_EQ(wnd->m_nView, COtherPetWndQ::VIEW_PASSIVES);
  EXPECT_EQ(wnd->m_pPassives[0]->m_nSkillId, 9);
  EXPECT_EQ(wnd->m_pPassives[7]->m_nSkillId, 4);
  EXPECT_FALSE(wnd->m_pSkills[0]->IsShow());
  // Its close button asks the main window to close it.
  wnd->OnClickCloseButton();
  EXPECT_EQ(m_pRoot->m_pOtherPetWnd, nullptr);
}

// The attribute cells: a cap of 0 shows "????"; a set cap its value and, for
// a pet record only, the two added-point figures after "+   /".
TEST_F(ItemWndsTest, TheOtherPetsCellsShowTheAddedPointsOfAPetOnly) {
  auto cells = [this](bool pet) {
    packwriter::Bytes image(GOOD_IMAGE_SIZE, 0);
    if (pet) {
      packwriter::PetRecord record;
      record.serial = 77;
      image = packwriter::PetRecordBytes(record);
      image.resize(GOOD_IMAGE_SIZE);
    }
    image[56] = 5;  // the vigour cap; the other three stay 0
    image[31] = 7;
    image[30] = 8;
    global.m_OPPet.SetWire(image.data(), 1);
    Send(WND_OTHER_PET, 0, 0);
    std::vector<std::string> out;
    for (const std::string& line : hud_test::DrawnTexts(m_pRoot->m_pOtherPetWnd)) {
      if (line.rfind("text(", 0) != 0) continue;
      const size_t at = line.find(")@") + 2, comma = line.find(',', at);
      const int x = std::stoi(line.substr(at, comma - at)), y = std::stoi(line.substr(comma + 1));
      if (x >= 244 && y >= 54 && y <= 108) out.push_back(line.substr(0, line.find('#')));
    }
    return out;
  };
  const std::vector<std::string> pet = {"text(5)@244,54",    "text(+   /)@262,54", "text(7)@268,54",
                                        "text(8)@292,54",    "text(????)@244,72", "text(????)@244,90",
                                        "text(????)@244,108"};
  EXPECT_EQ(cells(true), pet);
  const std::vector<std::string> item = {"text(5)@244,54", "text(+   /)@262,54", "text(????)@244,72",
                                         "text(????)@244,90", "text(????)@244,108"};
  EXPECT_EQ(cells(false), item);
}

TEST_F(ItemWndsTest, AnItemLinkShowsItsTipInAWindowOfItsSize) {
  tagGood item = ItemOf(55, 5, 1);
  Send(WND_ITEM_PROPERTIES, 1, reinterpret_cast<intptr_t>(&item));
  auto* wnd = dynamic_cast<CItemPropWnd*>(m_pRoot->m_pItemProp);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_pGood->GetSerial(), 55u);
  EXPECT_EQ(wnd->m_nWidth, wnd->m_pTip->m_nWidth);
  EXPECT_EQ(wnd->m_nHeight, wnd->m_pTip->m_nHeight + 17);
  wnd->OnClickCloseButton();
  EXPECT_EQ(m_pRoot->m_pItemProp, nullptr);
}

// ---- deco ---------------------------------------------------------------

TEST_F(ItemWndsTest, TheDecoOperationOfAnItem) {
  const struct {
    const char* name;
    tagGood item;
    int type;
  } cases[] = {
      {"unbored piece", DecoPiece(1, false, 0), 1},
      {"bored clean piece", DecoPiece(2, true, 'A'), 2},
      {"bored piece holding 'E'", DecoPiece(3, true, 'E'), 0},
      {"bored piece holding '5'", DecoPiece(4, true, '5'), 0},
      {"bored piece holding 0x06", DecoPiece(5, true, 0x06), 0},
      {"boring tool", ItemOf(6, 202, 7), 1},
      {"other class 202", ItemOf(7, 202, 8), 0},
      {"gem", ItemOf(8, 350, 1), 2},
      {"no id", DecoPiece(0, false, 0), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(CDecoRules::GetDecoOperType(&c.item), c.type) << c.name;
}

TEST_F(ItemWndsTest, TheDecoSlotsRefuseTheWrongItemsWithTheirAlert) {
  const struct {
    int mode, slot;
    tagGood item;
    bool usable;
    const char* alert;
  } cases[] = {
      {1, 0, DecoPiece(1, false, 0), true, nullptr},
      {1, 0, DecoPiece(1, true, 0), false, "请放入未打孔的装饰服饰。"},
      {2, 0, DecoPiece(1, false, 0), false, "请放入已打孔的装饰服饰。"},
      {2, 0, DecoPiece(1, true, 0, 9), false, "请放入未镶嵌宝石的装饰服饰。"},
      {2, 0, DecoPiece(1, true, 0), true, nullptr},
      {1, 0, ItemOf(1, 202, 7), false, "请将装饰服饰放入服饰栏。"},
      {1, 1, ItemOf(1, 350, 1), false, "请在道具栏中放入金刚锥。"},
      {2, 1, ItemOf(1, 202, 7), false, "请在宝石栏中放入镶嵌宝石。"},
      {2, 1, ItemOf(1, 350, 1), true, nullptr},
      {1, -1, ItemOf(1, 202, 7), false, nullptr},
  };
  for (const auto& c : cases) {
    CDecoWnd::Mode() = c.mode;
    EXPECT_EQ(CDecoRules::IsUsable(&c.item, c.slot), c.usable) << c.mode << " " << c.slot;
    const std::vector<std::string> boxes = TakeBoxTexts();
    EXPECT_EQ(boxes, c.alert ? std::vector<std::string>{c.alert} : std::vector<std::string>{}) << c.mode << " " << c.slot;
  }
}

TEST_F(ItemWndsTest, BoringRunsThreeSecondsThenSendsOperationSix) {
  tagGood* deco = CCtrlGoodIcon::FindPackHead(CDecoWnd::kPack);
  ASSERT_NE(deco, nullptr);
  Send(AUTO_DECO, AUTO_TYPE_OPEN, CDecoWnd::MODE_BORE);
  auto* wnd = dynamic_cast<CDecoWnd*>(Auto(AUTO_DECO));
  ASSERT_NE(wnd, nullptr);
  // Without both items: an alert, nothing runs.
  Click(wnd, wnd->m_pBore);
  EXPECT_EQ(TakeBoxTexts(), std::vector<std::string>{"请在物品栏中放入相应物品。"});
  EXPECT_EQ(wnd->m_bInProgress, 0);
  deco[0].CopyFrom(DecoPiece(501, false, 0));
  deco[1].CopyFrom(ItemOf(502, 202, 7));
  Click(wnd, wnd->m_pBore);
  EXPECT_EQ(wnd->m_bInProgress, 1);
  EXPECT_FALSE(wnd->m_pSlots[0]->IsEnable());
  ForgetSent();
  clock.Advance(3000);
  wnd->DrawTimeLine();
  EXPECT_TRUE(Sent().empty());
  clock.Advance(1);
  wnd->DrawTimeLine();
  std::vector<SRequest> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type, 4113);
  EXPECT_EQ(sent[0].recog, 501);
  EXPECT_EQ(sent[0].p1 | sent[0].p2 << 16, 502);
  EXPECT_EQ(sent[0].p3 & 0xFF, 6);
  EXPECT_TRUE(wnd->m_pSlots[0]->IsEnable());
  // A bored piece reported back closes the window on the next frame.
  deco[0].m_byWire[GOOD_OFS_ITEM_FLAGS] = 0x02;
  Send(AUTO_DECO, 6, 0);
  EXPECT_EQ(CSelfHelper::FrameMsgs().size(), 1u);
  deco[0].Clear();
  deco[1].Clear();
}

TEST_F(ItemWndsTest, AnUnknownDecoModeClosesTheWindow) {
  Send(AUTO_DECO, AUTO_TYPE_OPEN, 3);
  ASSERT_EQ(CSelfHelper::FrameMsgs().size(), 1u);
  EXPECT_EQ(CSelfHelper::FrameMsgs().front().nCode, static_cast<UINT>(AUTO_DECO));
}

// ---- balls ---------------------------------------------------------------

class BallKindsTest : public ItemWndsTest {
 protected:
  void SetUp() override {
    ItemWndsTest::SetUp();
    // Slots: 1 战士武器 {5}, 3 帽子 {15}, 4 衣服 {200}, 11 战士武器1 {5}, 13 帽子1 {15}.
    packwriter::XmlElement root("nonsuchball");
    const struct {
      const char* name;
      const char* stdMode;
      const char* item;
    } types[] = {{"战士武器", "5", "攻击+1"}, {"帽子", "15", "防御+1"}, {"衣服", "200", "体力+1"},
                 {"战士武器1", "5", "暴击+1"}, {"帽子1", "15", "闪避+1"}};
    for (const auto& t : types) {
      packwriter::XmlElement& type = root.Add(packwriter::XmlElement("type"));
      type.Attr("name", t.name);
      type.Add(packwriter::XmlElement("stdmode")).Text(t.stdMode);
      type.Add(packwriter::XmlElement("item")).Text(t.item);
    }
    const std::string path = dir.Path() + "/nonsuchball.xml";
    ASSERT_TRUE(packwriter::WriteXmlFile(path, root));
    ASSERT_TRUE(global.m_NonsuchBall.LoadFile(path.c_str()));
  }
  TempDir dir;
};

TEST_F(BallKindsTest, TheSlotKindOfEquipmentForEachBall) {
  const struct {
    int ball, itemClass, subClass, need, kind;
  } cases[] = {
      {CNonsuchBallWnd::KIND_TOP, 5, 0, 1, 1},   {CNonsuchBallWnd::KIND_TOP, 5, 0, 2, 0},
      {CNonsuchBallWnd::KIND_TOP, 15, 0, 0, 3},  {CNonsuchBallWnd::KIND_ENCHANT, 5, 0, 1, 11},
      {CNonsuchBallWnd::KIND_ENCHANT, 15, 0, 0, 13}, {CNonsuchBallWnd::KIND_SUPER, 15, 0, 0, 13},
      {10, 15, 0, 0, 13},                        {13, 5, 0, 1, 11},
      // An enchant ball on equipment of decoration-less kinds keeps none.
      {CNonsuchBallWnd::KIND_ENCHANT, 200, 0, 0, 0},
      // Class 35 of sub-class 160 counts as 200.
      {CNonsuchBallWnd::KIND_TOP, 35, 160, 0, 4}, {CNonsuchBallWnd::KIND_TOP, 35, 163, 0, 0},
      {CNonsuchBallWnd::KIND_TOP, 35, 501, 0, 4},
      {CNonsuchBallWnd::KIND_RESET, 5, 0, 1, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CNonsuchBallWnd::FindSlotKind(c.ball, c.itemClass, c.subClass, c.need), c.kind)
        << c.ball << " " << c.itemClass << "/" << c.subClass << " need " << c.need;
  }
  const int subClasses[][2] = {{6, 1}, {7, 3}, {8, 8}, {13, 13}, {14, 14}, {5, 2}, {15, 2}, {0, 2}};
  for (const auto& s : subClasses) EXPECT_EQ(CNonsuchBallWnd::KindOfSubClass(s[0]), s[1]) << s[0];
}

TEST_F(BallKindsTest, ABallOnEquipmentListsItsSlotsAttributesAndUsesIt) {
  m_Player.ClearPacks();
  tagGood* bag = CCtrlGoodIcon::FindPackHead(1);
  ASSERT_NE(bag, nullptr);
  tagGood ball = ItemOf(801, 283, 6);
  bag[0].CopyFrom(ball);
  tagGood hat = ItemOf(802, 15, 0);
  bag[1].CopyFrom(hat);
  Send(AUTO_NONSUCH_BALL, AUTO_TYPE_OPEN, 801);
  auto* wnd = dynamic_cast<CNonsuchBallWnd*>(Auto(AUTO_NONSUCH_BALL));
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_nKind, CNonsuchBallWnd::KIND_ENCHANT);
  EXPECT_EQ(wnd->m_strTitle, "附魔珠");
  ForgetSent();
  Click(wnd, wnd->m_pUse);
  EXPECT_EQ(TakeBoxTexts(), std::vector<std::string>{"请放入需要升级的装备。"});
  g_ClientGoodBufMgr.PutGood(802, true);  // the buffer tells the window
  EXPECT_EQ(wnd->m_nSlotKind, 13);
  EXPECT_EQ(wnd->m_Attributes, std::vector<std::string>{"闪避+1"});
  Click(wnd, wnd->m_pUse);
  std::vector<SRequest> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].recog, 802);
  EXPECT_EQ(sent[0].p1 | sent[0].p2 << 16, 801);
  EXPECT_EQ(sent[0].p3 & 0xFF, 5);
  // Closing gives both back.
  Send(AUTO_NONSUCH_BALL, AUTO_TYPE_CLOSE, 0);
  EXPECT_EQ(bag[0].GetSerial(), 801u);
  EXPECT_EQ(bag[1].GetSerial(), 802u);
}

TEST_F(ItemWndsTest, TheOilPreviewLinesAndTheirColours) {
  const struct {
    int level, degree, newLevel, newDegree;
    const char* first;
    const char* second;
    bool red0, red1;
  } cases[] = {
      {3, 40, 3, 40, "等级：+3 -- +3", "加持度：40% -- 40%", false, false},
      {3, 40, 3, 55, "等级：+3 -- +3", "加持度：40% -> 55%", false, true},
      {3, 90, 4, 5, "等级：+3 -> +4", "加持度：90% -> 5%", true, false},
  };
  for (const auto& c : cases) {
    std::string lines[2];
    bool red[2];
    CBlessOilWnd::PreviewLines(c.level, c.degree, c.newLevel, c.newDegree, lines, red);
    EXPECT_EQ(lines[0], c.first);
    EXPECT_EQ(lines[1], c.second);
    EXPECT_EQ(red[0], c.red0);
    EXPECT_EQ(red[1], c.red1);
  }
}

// ---- dye, degrade, crystals ---------------------------------------------------------------

TEST_F(ItemWndsTest, TheDyeGridCells) {
  const struct {
    int x, y;
    bool inside;
    int colour;
  } cases[] = {{39, 253, true, 7}, {7, 217, true, 1}, {166, 288, true, 10}, {167, 250, false, 0},
               {100, 289, false, 0}, {6, 230, false, 0}, {20, 216, false, 0}};
  for (const auto& c : cases) {
    int column = -1, row = -1;
    EXPECT_EQ(CClothColorWnd::CellAt(c.x, c.y, column, row), c.inside) << c.x << "," << c.y;
    if (c.inside) EXPECT_EQ(CClothColorWnd::ColourOf(column, row), c.colour) << c.x << "," << c.y;
  }
}

TEST_F(ItemWndsTest, AChosenDyeIsConfirmedWithItsColourAndTheWindowCloses) {
  Send(AUTO_CLOTH_COLOR, AUTO_TYPE_OPEN);
  auto* wnd = dynamic_cast<CClothColorWnd*>(Auto(AUTO_CLOTH_COLOR));
  ASSERT_NE(wnd, nullptr);
  wnd->OnLeftButtonUp(39, 253);
  EXPECT_EQ(wnd->m_nColumn, 1);
  EXPECT_EQ(wnd->m_nRow, 1);
  Click(wnd, wnd->m_pOk);
  tagMsgBoxInfo box;
  ASSERT_TRUE(test::TakeMsgBox(box));
  EXPECT_EQ(box.strText, "你确定要选这种颜色染外套吗?");
  EXPECT_EQ(box.nOkCode, 1623);
  EXPECT_EQ(box.nOkType, 7);
  EXPECT_EQ(box.nOkData, 7);
  EXPECT_EQ(CSelfHelper::FrameMsgs().size(), 1u);
}

TEST_F(ItemWndsTest, TheDegradeTicketNeedsEquipmentThenSendsOperationEight) {
  m_Player.ClearPacks();
  tagGood* bag = CCtrlGoodIcon::FindPackHead(1);
  bag[2].CopyFrom(ItemOf(901, 286, 2));
  Send(AUTO_DEGRADE_TICKET, AUTO_TYPE_OPEN, 901);
  auto* wnd = dynamic_cast<CDegradeTicketWnd*>(Auto(AUTO_DEGRADE_TICKET));
  ASSERT_NE(wnd, nullptr);
  EXPECT_STREQ(CDegradeTicketWnd::TitleOf(wnd->m_nShape), "降8级属性");
  EXPECT_STREQ(CDegradeTicketWnd::TitleOf(9), "降级属性");
  ForgetSent();
  Click(wnd, wnd->m_pOk);
  EXPECT_EQ(TakeBoxTexts(), std::vector<std::string>{"请放入需要降级的装备。"});
  EXPECT_TRUE(Sent().empty());
  CCtrlGoodIcon::FindPackHead(CDegradeTicketWnd::kPack)->CopyFrom(ItemOf(902, 5, 0));
  Click(wnd, wnd->m_pOk);
  std::vector<SRequest> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type, 4113);
  EXPECT_EQ(sent[0].recog, 902);
  EXPECT_EQ(sent[0].p1 | sent[0].p2 << 16, 901);
  EXPECT_EQ(sent[0].p3 & 0xFF, 8);
  CCtrlGoodIcon::FindPackHead(CDegradeTicketWnd::kPack)->Clear();
}

TEST_F(ItemWndsTest, CrystalSkillTextsByLevel) {
  const struct {
    int level;
    const char* text;
  } cases[] = {{20, "恭喜你！你的魔水晶获得了攻击时一定概率击晕对方的技能"},
               {60, "恭喜你！你的魔水晶获得了攻击时一定概率全屏震击技能\t"},
               {61, nullptr},
               {0, nullptr}};
  for (const auto& c : cases) {
    int x = 0;
    const char* text = CMagicCrystalInfoWnd::SkillText(c.level, x);
    EXPECT_EQ(text ? std::string(text) : "", c.text ? std::string(c.text) : "") << c.level;
  }
}

TEST_F(ItemWndsTest, ARecombinationShowsBeforeAndAfterFromMessage867) {
  BYTE record[16] = {10, 12, 0, 0, 0, 0, 0, 0, 3};
  Send(AUTO_MAGIC_CRYSTAL_CHANGE, AUTO_TYPE_OPEN, reinterpret_cast<intptr_t>(record));
  auto* wnd = dynamic_cast<CMagicCrystalChangeWnd*>(Auto(AUTO_MAGIC_CRYSTAL_CHANGE));
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_nCurrent[0], 10);
  EXPECT_EQ(wnd->m_nAdded[0], 12);
  test::DrawLog().clear();
  wnd->OnDraw();
  const std::string drawn = test::JoinDrawLog();
  // 10 before, 12 after in the first row (the picture of a rise beside it).
  EXPECT_NE(drawn.find("text(10)@71,69"), std::string::npos) << drawn;
  EXPECT_NE(drawn.find("text(12)@261,69"), std::string::npos) << drawn;
  // Opened by a gem (mode 4): "??" until the result comes.
  BYTE gem[16] = {10, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0x39, 0x30};
  Send(AUTO_MAGIC_CRYSTAL_CHANGE, AUTO_TYPE_OPEN, reinterpret_cast<intptr_t>(gem));
  wnd = dynamic_cast<CMagicCrystalChangeWnd*>(Auto(AUTO_MAGIC_CRYSTAL_CHANGE));
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(CMagicCrystalChangeWnd::GemSerial(), 0x3039u);
  test::DrawLog().clear();
  wnd->OnDraw();
  EXPECT_NE(test::JoinDrawLog().find("text(??)"), std::string::npos);
}

TEST_F(ItemWndsTest, TheCrystalDrawCountsDownThenSendsAndClosingSendsToo) {
  BYTE record[16] = {5, 1, 6, 0, 7, 0, 8, 1, 1};
  Send(AUTO_MAGIC_CRYSTAL_INFO, AUTO_TYPE_OPEN, reinterpret_cast<intptr_t>(record));
  auto* wnd = dynamic_cast<CMagicCrystalInfoWnd*>(Auto(AUTO_MAGIC_CRYSTAL_INFO));
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_nAdded[3], 1);
  EXPECT_TRUE(wnd->m_pStart->IsShow());
  Click(wnd, wnd->m_pStart);
  EXPECT_FALSE(wnd->m_pStart->IsShow());
  ForgetSent();
  for (int step = 0; step < 6; step++) {
    wnd->OnDraw();
    clock.Advance(1000);
  }
  clock.Advance(1);
  for (int i = 0; i < 3; i++) wnd->OnDraw();
  std::vector<SRequest> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type, 866);
  EXPECT_EQ(sent[0].p3 & 0xFF, 0);
  EXPECT_EQ(wnd->m_nStage, CMagicCrystalBase::STAGE_SENT);
  // The result (mode 2) closes with sub-operation 0 as well.
  BYTE result[16] = {5, 1, 6, 0, 7, 0, 8, 1, 2};
  Send(AUTO_MAGIC_CRYSTAL_INFO, AUTO_TYPE_OPEN, reinterpret_cast<intptr_t>(result));
  wnd = dynamic_cast<CMagicCrystalInfoWnd*>(Auto(AUTO_MAGIC_CRYSTAL_INFO));
  ASSERT_NE(wnd, nullptr);
  EXPECT_FALSE(wnd->m_pStart->IsShow());
  ForgetSent();
  wnd->OnClickCloseButton();
  sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type, 866);
  EXPECT_EQ(Auto(AUTO_MAGIC_CRYSTAL_INFO), nullptr);
}

}  // namespace
