// The character selection: the list requested on opening, the panels and
// their buttons by the list, creation and restore windows opened and closed,
// deletion and quitting asked and answered, the portraits selected and swapped
// around the information panel, its lines, the verification picture with its
// answer, the rainbow before the game server, and the automatic entry.
#include <string>
#include <vector>

#include "login/CharacterFixture.h"
#include "tools/packwriter/DemoInterface.h"
#include "tools/server/GameScript.h"

namespace select_char_test {

using character_test::CharacterTest;
using gamescript::Message;

class SelectCharWndTest : public CharacterTest {
 protected:
  // Frames until the scenery has scrolled to the selection's half and the
  // portraits stand around the panel.
  void DrawUntilShown() {
    ScrollToSelection();
    DrawFrame();
  }
  // A frame drawn with every picture it asks for loaded.
  std::string LoadedFrame() {
    DrawFrame();
    LoadQueuedTextures();
    return DrawFrame();
  }
  void ClickOn(const CControl* control) {
    GuiTest::Click(control->m_nScreenX + control->m_nWidth / 2, control->m_nScreenY + control->m_nHeight / 2);
  }
  std::string Place(int slot) const {
    const CCharWndQ* p = Selection()->GetPortrait(slot);
    return std::to_string(p->m_nX) + "," + std::to_string(p->m_nY);
  }
};

TEST_F(SelectCharWndTest, OpeningAsksForTheListAndTheListEnablesTheButtons) {
  CSelectCharWndQ* sel = OpenSelection();
  ASSERT_NE(sel, nullptr);
  EXPECT_EQ(Requests(), (std::vector<std::string>{Request(100, "acct/777"), Request(98)}));
  CCharPanelQ* buttons = sel->GetButtonPanel();
  CCharPanelQPlus* info = sel->GetInfoPanel();
  EXPECT_EQ(info->m_nX, (800 - 320) / 2);
  EXPECT_EQ(info->m_nY, (600 - 140 - 270 - 10) / 2);
  EXPECT_EQ(buttons->m_nX, (800 - 300) / 2);
  EXPECT_EQ(buttons->m_nY, info->m_nY + 270 + 7);
  auto enabled = [&] {
    std::string s;
    for (CCtrlButtonS* b : {buttons->m_pCreate, buttons->m_pRestore, buttons->m_pDelete, buttons->m_pQuit, info->m_pEnter})
      s += b->IsEnable() ? '1' : '0';
    return s;
  };
  EXPECT_EQ(enabled(), "00010");
  Serve(Message(544));  // no characters
  EXPECT_EQ(enabled(), "11010");
  List({"hero"});
  EXPECT_EQ(enabled(), "11111");
  Serve(Message(544));
  EXPECT_EQ(enabled(), "11010");
}

TEST_F(SelectCharWndTest, CreationOpensWhileThereIsRoomAndHidesThePanels) {
  CSelectCharWndQ* sel = OpenSelection();
  List({"a", "b", "c"});
  Click(sel->GetButtonPanel(), sel->GetButtonPanel()->m_pCreate);
  EXPECT_EQ(sel->GetCreateWnd(), nullptr);  // three characters: no room
  List({"a", "b"});
  Click(sel->GetButtonPanel(), sel->GetButtonPanel()->m_pCreate);
  ASSERT_NE(sel->GetCreateWnd(), nullptr);
  EXPECT_TRUE(sel->GetCreateWnd()->IsShow());
  EXPECT_FALSE(sel->GetButtonPanel()->IsShow());
  EXPECT_FALSE(sel->GetInfoPanel()->IsEnable());
  EXPECT_FALSE(sel->GetPortrait(1)->IsShow());
  m_pRoot->Msg(SELCHAR_CREATE_WND, 0, 0);
  EXPECT_EQ(sel->GetCreateWnd(), nullptr);
  EXPECT_TRUE(sel->GetButtonPanel()->IsShow());
  EXPECT_TRUE(sel->GetPortrait(1)->IsEnable());
}

TEST_F(SelectCharWndTest, DeletionAndQuittingAreAskedAndTheDeletionAnswered) {
  CSelectCharWndQ* sel = OpenSelection();
  List({"a", "bob"});
  g_nSelectedCharSlot = 1;
  Requests();
  Click(sel->GetButtonPanel(), sel->GetButtonPanel()->m_pDelete);
  EXPECT_EQ(Answer(),
            "你真的要删除bob这个角色吗？\n一段的时间内，你将不能使用相同的角色名。\n你真的想要删除角色吗？|1544");
  EXPECT_EQ(Requests(), (std::vector<std::string>{Request(102, "bob"), Request(104, "acct/777")}));
  // A reply without its box does nothing.
  m_pRoot->Msg(MB_DELETE_CHARACTER, 0, 0);
  EXPECT_TRUE(Requests().empty());
  Click(sel->GetButtonPanel(), sel->GetButtonPanel()->m_pQuit);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"你现在真的想退出游戏吗？|1547,0"});
}

TEST_F(SelectCharWndTest, PortraitsStandAroundThePanelAndSwapWithTheSelection) {
  OpenSelection();
  List({"a", "b", "c"});
  DrawUntilShown();
  const CControl* info = Selection()->GetInfoPanel();
  auto at = [&](int dx, int dy) { return std::to_string(info->m_nX + dx) + "," + std::to_string(info->m_nY + dy); };
  EXPECT_EQ(Place(0), at(168, 36));
  EXPECT_EQ(Place(1), at(20, 135));
  EXPECT_EQ(Place(2), at(110, 135));
  ClickOn(Selection()->GetPortrait(2));
  EXPECT_EQ(g_nSelectedCharSlot, 2);
  DrawFrame();
  EXPECT_EQ(Place(2), at(168, 36));
  EXPECT_EQ(Place(0), at(110, 135));
  EXPECT_EQ(Place(1), at(20, 135));
  ClickOn(Selection()->GetPortrait(0));
  DrawFrame();
  EXPECT_EQ(Place(0), at(168, 36));
  EXPECT_EQ(Place(2), at(110, 135));
  EXPECT_EQ(Place(1), at(20, 135));
  // An empty slot's portrait takes no selection.
  List({"a"});
  ClickOn(Selection()->GetPortrait(1));
  EXPECT_EQ(g_nSelectedCharSlot, 0);
}

TEST_F(SelectCharWndTest, TheSelectedPortraitIsDrawnFullSizeAndTheOthersReduced) {
  OpenSelection();
  List({"a", "b"});
  Slot(1).nLevel = 0;
  Slot(1).SetColorIndex(0, 7);
  DrawUntilShown();
  const std::string frame = LoadedFrame();
  const CCharWndQ* chosen = Selection()->GetPortrait(0);
  const CCharWndQ* other = Selection()->GetPortrait(1);
  EXPECT_NE(frame.find("tex(3:6318)@" + std::to_string(chosen->m_nScreenX) + "," + std::to_string(chosen->m_nScreenY)),
            std::string::npos);
  EXPECT_NE(frame.find("tex(3:6319)@" + std::to_string(other->m_nScreenX)), std::string::npos);
  EXPECT_EQ(chosen->m_Looks.nAction, 1);
  EXPECT_FLOAT_EQ(chosen->m_Looks.fScale, 1.0f);
  EXPECT_EQ(chosen->m_nLooksX, chosen->m_nScreenX - 62);
  EXPECT_EQ(chosen->m_nLooksY, chosen->m_nScreenY - 44);
  EXPECT_EQ(other->m_Looks.nAction, 0);
  EXPECT_FLOAT_EQ(other->m_Looks.fScale, 0.7f);
  EXPECT_EQ(other->m_nLooksX, other->m_nScreenX - 82);
  EXPECT_EQ(other->m_nLooksY, other->m_nScreenY - 73);
  // A character of level 0 wears the default looks of its profession and sex
  // (profession 1, sex 0: the triple's second value, 22).
  EXPECT_EQ(other->m_Looks.byAppearance[2], 22);
  // The empty third slot draws no figure.
  EXPECT_EQ(Selection()->GetPortrait(2)->m_Looks.nKind, 0);
}

TEST_F(SelectCharWndTest, TheInformationPanelNamesTheSelectedCharacter) {
  OpenSelection();
  List({"hero"});
  DrawUntilShown();
  const std::string frame = DrawFrame();
  const CControl* info = Selection()->GetInfoPanel();
  for (const std::string& line : {"名字： hero", "等级： 20", "性别： 男", "职业： 战士"}) {
    EXPECT_NE(frame.find("text(" + line + ")@" + std::to_string(info->m_nScreenX + 35)), std::string::npos) << line;
  }
  const struct {
    int profession, look;
    const char* text;
  } cases[] = {{1, 0, "战士"}, {4, 0, "牧师"}, {0, 0, "猎奇士"}, {0, 11, "幻灵师"}, {0, 9, "初心者"}, {7, 2, ""}, {9, 9, "初心者"}};
  for (const auto& c : cases) {
    CharSlot slot{};
    slot.nProfession = c.profession;
    slot.nLook = c.look;
    EXPECT_STREQ(CCharPanelQPlus::ProfessionText(slot), c.text) << c.profession << "/" << c.look;
  }
}

TEST_F(SelectCharWndTest, APictureAsksForItsAnswerWhichGoesWithTheEntry) {
  CSelectCharWndQ* sel = OpenSelection();
  List({"Hero"});
  DrawUntilShown();
  const packwriter::Bytes bmp = packwriter::DemoCodePicture(100, 50);
  const std::string picture(bmp.begin(), bmp.end());
  Serve(Message(519, 0, static_cast<uint16_t>(picture.size()), 0, 0, picture));
  ASSERT_TRUE(sel->HasPicture());
  CTexture* first = sel->GetPicture();
  Serve(Message(107, 0, static_cast<uint16_t>(picture.size()), 0, 0, picture));
  EXPECT_EQ(sel->GetPicture(), first);  // the same texture takes the new picture
  CCtrlEdit* code = sel->GetCodeEdit();
  ASSERT_NE(code, nullptr);
  // The wrong-code alert's answer gives the focus back to the answer's field.
  EXPECT_EQ(Answer(), "    您填写的验证码不正确，请重新选择角色并填写正确的验证码来开始游戏！|2825");
  DrawFrame();  // the alert closes, then the field takes the focus
  EXPECT_EQ(m_pRoot->GetFocusControl(), code);
  EXPECT_TRUE(code->IsShow());
  const std::string frame = DrawFrame();
  const CControl* buttons = sel->GetButtonPanel();
  EXPECT_NE(frame.find("tex(made(100x50))@" + std::to_string(buttons->m_nScreenX + 75 - 50) + "," +
                       std::to_string(buttons->m_nScreenY + 45 - 25)),
            std::string::npos);
  Requests();
  Click(sel->GetInfoPanel(), sel->GetInfoPanel()->m_pEnter);  // no answer yet: nothing
  EXPECT_TRUE(Requests().empty());
  EXPECT_EQ(m_pRoot->GetFocusControl(), code);
  code->SetText("K7Q2");
  Click(sel->GetInfoPanel(), sel->GetInfoPanel()->m_pEnter);
  EXPECT_EQ(Requests(), std::vector<std::string>{Request(103, "acct/Hero/k7q2")});
  EXPECT_EQ(g_pCharacter->m_bEnterGamePending, 1);
  sel->Msg(CN_EDIT_ENTER, 0, reinterpret_cast<intptr_t>(code));  // Enter in the field
  EXPECT_EQ(Requests(), std::vector<std::string>{Request(103, "acct/Hero/k7q2")});
  // A picture of no bytes is ignored.
  m_pRoot->Msg(SELCHAR_PICTURE, 0, 0);
  EXPECT_EQ(sel->GetPicture(), first);
}

TEST_F(SelectCharWndTest, TheRainbowPlaysThenTheClientGoesToTheGameServer) {
  CSelectCharWndQ* sel = OpenSelection();
  List({"hero"});
  DrawUntilShown();
  g_pGameData->SetServerIp("127.0.0.1");
  g_pGameData->SetServerPort(7500);
  LoadQueuedTextures();
  m_pRoot->Msg(SELCHAR_RAINBOW, 0, 0);
  EXPECT_TRUE(sel->IsRainbowOn());
  EXPECT_FALSE(sel->GetButtonPanel()->IsEnable());
  EXPECT_FALSE(sel->IsEnable());
  DrawFrame();  // counter 3
  LoadQueuedTextures();
  const std::string frame = DrawFrame();  // counter 5
  EXPECT_NE(frame.find("tex(3:5352)@659,277#27FFFFFF"), std::string::npos) << frame;
  EXPECT_NE(frame.find("tex(3:5421)@0,0"), std::string::npos);  // the rainbow's frame of counter 5
  int frames = 2;
  while (m_pRoot->m_nGameState != GAMESTATE_GAME && frames < 100) {
    DrawFrame();
    frames++;
  }
  EXPECT_EQ(frames, 15);  // the counter rises by 2 from 1 and ends past 29
  EXPECT_EQ(net->GetSlot(0)->strAddr, "127.0.0.1");
  EXPECT_EQ(net->GetSlot(0)->nPort, 7500);
  net->Close(0);
}

TEST_F(SelectCharWndTest, TheDevelopersGroupEntersByItselfOnce) {
  g_CommandLine.bGiven = true;
  snprintf(g_CommandLine.szServerName, sizeof g_CommandLine.szServerName, "%s", "内网");
  OpenSelection();
  List({"hero"});
  Requests();
  DrawUntilShown();
  for (int i = 0; i < 5; i++) DrawFrame();
  EXPECT_EQ(Requests(), std::vector<std::string>{Request(103, "acct/hero")});
}

TEST_F(SelectCharWndTest, TheRestoreWindowListsTheDeletedAndRestoresTheChosenOne) {
  CSelectCharWndQ* sel = OpenSelection();
  List({"a"});
  Requests();
  m_pRoot->Msg(SELCHAR_RESTORE_WND, 1, 0);
  CRecoverCharWnd* restore = sel->GetRecoverWnd();
  ASSERT_NE(restore, nullptr);
  EXPECT_EQ(Requests(), std::vector<std::string>{Request(104, "acct/777")});
  EXPECT_FALSE(sel->GetButtonPanel()->IsShow());
  Serve(charscript::DeletedMessage({{"x", 0, 5, 0, "t1"}, {"y", 1, 7, 1, "t2"}}));
  // Rows by point: the 25 pixels above the first row are row 0.
  const struct {
    int x, y, row;
  } points[] = {{23, 82, 0}, {23, 57, 0}, {23, 55, -1}, {22, 100, -1}, {314, 100, -1}, {100, 82 + 52, 2}, {313, 107, 0}};
  for (const auto& p : points) EXPECT_EQ(CRecoverCharWnd::RowAt(p.x, p.y), p.row) << p.x << "," << p.y;
  restore->OnLeftButtonDown(100, 82 + 26);
  EXPECT_EQ(g_nSelectedDeletedSlot, 1);
  restore->OnLeftButtonDown(100, 82 + 52);  // the third row is empty
  EXPECT_EQ(g_nSelectedDeletedSlot, 1);
  restore->OnLeftButtonUp(100, 82 + 52);
  // The chosen row is red.
  DrawUntilShown();
  const std::string frame = LoadedFrame();
  const std::string left = std::to_string(restore->m_nScreenX + 34) + ",";
  const int top = restore->m_nScreenY + 82 + 5;
  EXPECT_NE(frame.find("text(x)@" + left + std::to_string(top) + "#FFFFFFFF"), std::string::npos);
  EXPECT_NE(frame.find("text(y)@" + left + std::to_string(top + 26) + "#FFFF0000"), std::string::npos) << frame;

  Click(restore, restore->m_pRestore);
  EXPECT_EQ(Answer(), "你真的要恢复'y'这个角色吗？|2822");
  EXPECT_EQ(Requests(), std::vector<std::string>{Request(105, "y")});
  EXPECT_TRUE(sel->GetButtonPanel()->IsShow());  // the panels came back before the answer
  EXPECT_FALSE(restore->IsShow());
  m_pRoot->Msg(SELCHAR_RESTORE_WND, 1, 0);  // the hidden window goes instead of a new one
  EXPECT_EQ(sel->GetRecoverWnd(), nullptr);

  // An empty list: the restore button asks nothing; cancel closes the window.
  m_pRoot->Msg(SELCHAR_RESTORE_WND, 1, 0);
  Serve(Message(534));
  Click(sel->GetRecoverWnd(), sel->GetRecoverWnd()->m_pRestore);
  EXPECT_TRUE(Boxes().empty());
  Click(sel->GetRecoverWnd(), sel->GetRecoverWnd()->m_pCancel);
  EXPECT_EQ(sel->GetRecoverWnd(), nullptr);
  EXPECT_TRUE(sel->GetButtonPanel()->IsShow());
}

}  // namespace select_char_test
