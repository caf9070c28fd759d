// The face picker driven through the root: a face clicked or typed goes into
// the chat line as its two-byte code, actions need their level and bind to
// Ctrl keys, owned stickers show their time left and go in as "#301"-"#323",
// an emote fills the line and previews its expansion.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "TempDir.h"
#include "chat/FaceWnd.h"
#include "chat/PanelEdit.h"
#include "chat/SelfDBlockData.h"
#include "data/OtherSimpleData.h"
#include "engine/core/SharedTables.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlMenuWndQ.h"
#include "gui/CtrlRadioGroup.h"
#include "mainwnd/HudFixture.h"
#include "platform/win32/Clock.h"
#include "tools/packwriter/EmoteWriter.h"

namespace {

TEST(FacePicker, FaceCodesStickerTimesAndStickerRecords) {
  const struct {
    int position, code;
  } faces[] = {{0, 37}, {21, 58}, {22, 114}, {51, 143}, {52, 59}, {106, 113}, {107, 144}, {119, 156},
               {120, 1}, {155, 36}, {156, 0}, {-1, 0}};
  for (const auto& f : faces) EXPECT_EQ(CFaceWndQ::FaceCode(f.position), f.code) << f.position;
  const struct {
    int seconds;
    const char* text;
  } times[] = {{90061, "1天1时"}, {86400, "1天0时"}, {3661, "1时1分"}, {59, "0分59秒"}, {-5, "0分0秒"}};
  for (const auto& t : times) EXPECT_EQ(CFaceWndQ::StickerTimeText(t.seconds), t.text) << t.seconds;
  CSelfDBlockData& owned = CSelfDBlockData::Instance();
  owned.Clear();
  const BYTE records[] = {2, 0, 0x10, 0, 0, 0, 24, 0, 1, 0, 0, 0, 0};
  owned.SetData(records, 13);  // no whole number of records
  EXPECT_TRUE(owned.m_Values.empty());
  owned.SetData(records, 12);  // sticker 2 (index 1); 24 is none
  ASSERT_EQ(owned.m_Values.size(), 1u);
  EXPECT_EQ(owned.m_Values.at(1).nValue, 16);
  owned.Clear();
}

class FaceWndTest : public hud_test::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    CFaceWndQ::ForgetRemembered();
    CSelfDBlockData::Instance().Clear();
    BuildShareText();
    panel = OpenPanel();
    edit = panel->GetEdit();
  }
  void TearDown() override {
    m_pRoot->Msg(CN_POPUPMENU, 0, 0);
    m_pRoot->CloseMember(m_pRoot->m_pFaceWnd);
    CSelfDBlockData::Instance().Clear();
    FreeShareText();
    HudTest::TearDown();
  }
  CFaceWndQ* Open(int page) {
    Send(WND_FACE, 1, 0);
    auto* picker = dynamic_cast<CFaceWndQ*>(m_pRoot->m_pFaceWnd);
    if (picker && page != picker->m_nPage) ClickOn(picker->m_pTabs->m_Buttons[page]);
    return picker;
  }
  // Presses on item slot i of the current page (screen coordinates).
  void Press(CFaceWndQ* picker, int slot, bool release = true) {
    const CFaceWndQ::SGrid& g = CFaceWndQ::Grid(picker->m_nPage);
    const int x = picker->m_nScreenX + g.nX + (slot % g.nColumns) * g.nStepX + 3;
    const int y = picker->m_nScreenY + g.nY + (slot / g.nColumns) * g.nStepY + 3;
    Feed(262, x, y);
    if (release) Feed(263, x, y);
  }
  // The pointer moved onto a button where the picker shows it (a frame
  // button may reach past the picker's edge) and clicked there.
  void ClickOn(const CControl* button) {
    const CControl* parent = button->m_pParent;
    const int left = std::max(button->m_nScreenX, parent->m_nScreenX);
    const int right = std::min(button->m_nScreenX + button->m_nWidth, parent->m_nScreenX + parent->m_nWidth);
    const int x = (left + right) / 2, y = button->m_nScreenY + button->m_nHeight / 2;
    Feed(260, x, y);
    Click(x, y);
  }
  std::string Text() { return edit->GetText(); }
  CGamePanelWndQ* panel = nullptr;
  CPanelEdit* edit = nullptr;
};

TEST_F(FaceWndTest, FacesGoInAsTwoBytesClickedOrTypedOnlyOnTheFacesPage) {
  CFaceWndQ* picker = Open(CFaceWndQ::PAGE_FACES);
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->m_nScreenX, 128);
  Press(picker, 120);  // code 1
  EXPECT_EQ(Text(), "\xFF\x01");
  edit->SetFocus();
  Type("1");
  EXPECT_EQ(Text(), "\xFF\x01\xFF\x02");
  EXPECT_EQ(picker->ItemAt(29 + 21, 62), -1);  // the gap between two icons
  ClickOn(picker->m_pTabs->m_Buttons[CFaceWndQ::PAGE_ACTIONS]);
  edit->SetFocus();
  Type("1");
  EXPECT_EQ(Text(), "\xFF\x01\xFF\x02" "1");
  // Closing turns face typing off.
  ClickOn(picker->m_pTabs->m_Buttons[CFaceWndQ::PAGE_FACES]);
  ClickOn(picker->m_pCloseButton);
  EXPECT_EQ(m_pRoot->m_pFaceWnd, nullptr);
  edit->SetFocus();
  Type("2");
  EXPECT_EQ(Text(), "\xFF\x01\xFF\x02" "12");
}

TEST_F(FaceWndTest, ActionsNeedTheirLevelAndBindToCtrlKeys) {
  m_Player.SetLevel(10);
  COtherSimpleData& simple = g_pGameData->m_OtherSimpleData;
  CFaceWndQ* picker = Open(CFaceWndQ::PAGE_ACTIONS);
  Press(picker, 6);  // level 20: no menu
  EXPECT_EQ(CCtrlMenuWndQ::GetOpenMenu(), nullptr);
  Press(picker, 4, false);  // level 10
  const CCtrlMenuWndQ* menu = CCtrlMenuWndQ::GetOpenMenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->m_Items.size(), 11u);
  EXPECT_STREQ(menu->m_Items[0].szText, "ctrl+1");
  EXPECT_STREQ(menu->m_Items[9].szText, "ctrl+0");
  EXPECT_STREQ(menu->m_Items[10].szText, "无");
  EXPECT_EQ(menu->m_Items[2].dwCode, static_cast<DWORD>(MW_FACE_WND));
  EXPECT_EQ(menu->m_Items[2].nIndex, 4);
  Send(MW_FACE_WND, 4, 2);
  EXPECT_EQ(simple.GetCtrlKey(2), 4);
  EXPECT_EQ(simple.GetFace(4).nCtrlSlot, 2);
  Send(MW_FACE_WND, 4, CFaceWndQ::kSlotUnbind);
  EXPECT_EQ(simple.GetCtrlKey(2), -1);
  EXPECT_EQ(simple.GetFace(4).nCtrlSlot, -1);
  // The sub-pages: 27 actions make two.
  ClickOn(picker->m_pPrev);
  EXPECT_EQ(picker->m_nSubPage, 0);
  ClickOn(picker->m_pNext);
  ClickOn(picker->m_pNext);
  EXPECT_EQ(picker->m_nSubPage, 1);
  simple.SetCtrlKey(2, 2);  // the start's binding
}

TEST_F(FaceWndTest, OwnedStickersGoInAsTheirNumber) {
  const BYTE records[] = {3, 0, 0xCD, 0x5F, 0x01, 0};  // sticker 3 (index 2): 90,061 s
  CSelfDBlockData::Instance().SetData(records, 6);
  CFaceWndQ* picker = Open(CFaceWndQ::PAGE_STICKERS);
  Press(picker, 0);  // not owned
  EXPECT_EQ(Text(), "");
  Press(picker, 2);
  EXPECT_EQ(Text(), "#303");
}

TEST_F(FaceWndTest, AnEmoteFillsTheLineAndPreviewsItsExpansion) {
  TempDir dir;
  dir.Write("emotion.xml", packwriter::XmlDocumentText(packwriter::EmoteDocument({
                               {"wave", "", "$N waves.", "$N waves at$n.", ""},
                               {"hug", "", "$N hugs self.", "$N hugs$n.", ""},
                           })));
  ASSERT_TRUE(global.m_EmoteMgr.LoadFile(dir.File("emotion.xml").c_str()));
  m_Player.SetName("Me");
  CFaceWndQ* picker = Open(CFaceWndQ::PAGE_EMOTES);
  Press(picker, 1);
  EXPECT_EQ(Text(), "\\hug ");
  EXPECT_EQ(picker->m_nSelectedEmote, 1);
  EXPECT_EQ(picker->PreviewText(), "#Y#DMe#n hugs self.（可在关键字后面加对象名称）");
  // The typed line refreshes the preview; an unknown command empties it.
  Send(BC_CHAT_TEXT, 0, reinterpret_cast<intptr_t>("\\wave Bo"));
  EXPECT_EQ(picker->PreviewText(), "#Y#DMe#n waves at#Y#DBo#n.（可在关键字后面加对象名称）");
  Send(BC_CHAT_TEXT, 0, reinterpret_cast<intptr_t>("\\jump"));
  EXPECT_EQ(picker->PreviewText(), "");
  Press(picker, 5);  // beyond the list
  EXPECT_EQ(picker->m_nSelectedEmote, 1);
  global.m_EmoteMgr.Clear();
}

TEST_F(FaceWndTest, TheSecondEmotePageTakesClicksOnEveryEmoteItShows) {
  std::vector<packwriter::EmoteFields> emotes;
  for (int i = 0; i < 45; i++) emotes.push_back({"e" + std::to_string(i), "", "$N does.", "", ""});
  TempDir dir;
  dir.Write("emotion.xml", packwriter::XmlDocumentText(packwriter::EmoteDocument(emotes)));
  ASSERT_TRUE(global.m_EmoteMgr.LoadFile(dir.File("emotion.xml").c_str()));
  CFaceWndQ* picker = Open(CFaceWndQ::PAGE_EMOTES);
  ClickOn(picker->m_pNext);
  ASSERT_EQ(picker->m_nSubPage, 1);
  ClickOn(picker->m_pNext);  // 23 items: the pages stop at the second
  EXPECT_EQ(picker->m_nSubPage, 1);
  Press(picker, 5);  // emote 25
  EXPECT_EQ(Text(), "\\e25 ");
  EXPECT_EQ(picker->m_nSelectedEmote, 25);
  Press(picker, 19);  // emote 39, the last the page shows
  EXPECT_EQ(picker->m_nSelectedEmote, 39);
  global.m_EmoteMgr.Clear();
}

}  // namespace
