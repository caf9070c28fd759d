// The chat pickers drawn by the real renderer on the headless device: the
// face picker's four pages, the partner list's two pages and the symbol
// grid with a hovered cell, in the demo's fonts. Regenerate on purpose with
// ORVEK_UPDATE_GOLDEN=1 ctest -R chat.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TempDir.h"
#include "chat/FaceWnd.h"
#include "chat/SelfDBlockData.h"
#include "chat/SymbolWnd.h"
#include "controls/SymboledEdit.h"
#include "chat/TalkNameWnd.h"
#include "data/OtherSimpleData.h"
#include "engine/core/AppState.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/FontCache.h"
#include "gui/GuiFrameFixture.h"
#include "platform/win32/Clock.h"
#include "support/gfx/FontFiles.h"
#include "tools/packwriter/EmoteWriter.h"
#include "world/Character.h"

namespace {

using gui_test::Framed;
constexpr char kPickerFolder[] = "tests/chat/golden/";

class ChatPickersGoldenTest : public gui_test::GuiFrameTest {
 protected:
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    // A fixed time keeps anything drawn from the clock the same in each run.
    clock.now = 50000;
    packwriter::PackWriter interface;
    // Each tab gets its own fill, 0xF446, 0xF556, 0xF666 and 0xF776 for pictures 413 to 416, so a
    // mixed-up tab would show in the comparison.
    for (int i = 0; i < 4; i++) interface.Add(413 + i, Framed(40, 18, 0xFFFF, static_cast<uint16_t>(0xF446 + i * 0x0110)));
    interface.Add(88, Framed(14, 14, 0xFFFF, 0xF864));
    interface.Add(89, Framed(14, 14, 0xFFFF, 0xF864));
    interface.Add(340, Framed(16, 16, 0xFFFF, 0xF484));
    interface.Add(341, Framed(16, 16, 0xFFFF, 0xF848));
    interface.Add(3150, Framed(10, 10, 0xFFFF, 0xF0CF));
    for (int i = 0; i < 3; i++) interface.Add(3180 + i, Framed(51, 49, 0xFFFF, static_cast<uint16_t>(0xF628 + i * 0x0202)));
    StartGui(interface, 800, 600);
    // The demo's fonts: the pickers draw Chinese labels, symbols and names.
    const char* tool = test::FontToolPath();
    // Skipping or failing here also keeps the test body from running, but TearDown still runs.
    if (!tool) GTEST_SKIP() << "run through ctest";
    ASSERT_TRUE(test::WriteDemoFonts(tool, dir.Path() + "/data")) << "the font tool needs xfonts-base and xfonts-wqy";
    // The font cache is replaced only after the demo fonts have been written, so the new one
    // starts with them in place.
    delete g_pFontCache;
    g_pFontCache = new CFontCacheD3D;
    g_pMainWnd->m_nGameState = GAMESTATE_GAME;
    g_pCharacter = &player;
    player.SetName("Me");
    player.SetLevel(30);
    global = std::make_unique<CGlobalData>();
    g_pGlobalData = global.get();
    CFaceWndQ::ForgetRemembered();
  }
  void TearDown() override {
    // The pickers are closed while the player and the global data still exist, since they may use
    // both.
    g_pMainWnd->CloseMember(g_pMainWnd->m_pFaceWnd);
    g_pMainWnd->CloseMember(g_pMainWnd->m_pTalkName);
    g_pMainWnd->CloseMember(g_pMainWnd->m_pSymbolWnd);
    CSelfDBlockData::Instance().Clear();
    gui_test::GuiFrameTest::TearDown();
    // The base TearDown comes before this, and the global pointer is cleared before its object
    // goes, so it never points at a destroyed one.
    g_pGlobalData = nullptr;
    global.reset();
    g_pCharacter = nullptr;
  }
  platform::ScopedManualClock clock;
  CCharacter player;
  std::unique_ptr<CGlobalData> global;
};

TEST_F(ChatPickersGoldenTest, TheFacePickersFourPages) {
  TempDir emotes;
  emotes.Write("emotion.xml", packwriter::XmlDocumentText(packwriter::EmoteDocument(packwriter::DemoEmotes())));
  ASSERT_TRUE(global->m_EmoteMgr.LoadFile(emotes.File("emotion.xml").c_str()));
  // Stickers 1 and 3 owned: two days and a bit, and under a minute.
  const BYTE records[] = {1, 0, 0x40, 0xA3, 0x02, 0, 3, 0, 59, 0, 0, 0};
  // Each record is six bytes, a 16-bit number and a 32-bit time in seconds, low byte first:
  // 0x0002A340 is 172864, two days and 64 seconds, and the second record has 59.
  CSelfDBlockData::Instance().SetData(records, 12);
  g_pGameData->m_OtherSimpleData.SetCtrlKey(3, 1);
  g_pMainWnd->Msg(WND_FACE, 1, 0);
  auto* picker = dynamic_cast<CFaceWndQ*>(g_pMainWnd->m_pFaceWnd);
  ASSERT_NE(picker, nullptr);
  const struct {
    int page, hover;
    const char* name;
  } pages[] = {{0, 14, "face_picker_faces"}, {1, 1, "face_picker_actions"}, {2, 0, "face_picker_stickers"},
               {3, -1, "face_picker_emotes"}};
  for (const auto& p : pages) {
    // Sends the message of a click on the tabs, with the page as its type. The hover is set after
    // it, so that the page change cannot undo it.
    picker->Msg(CN_CLICK, p.page, reinterpret_cast<intptr_t>(picker->m_pTabs));
    picker->m_nHoverFace = p.page == 0 ? p.hover : -1;
    picker->m_nHoverItem = p.hover;
    // The cells start at (23, 54) and are 74 apart, so x = 99 and y = 56 fall 2 pixels inside the
    // second one.
    if (p.page == 3) picker->OnLeftButtonDown(23 + 74 + 2, 54 + 2);  // the second emote
    DrawRootLoaded();
    ExpectWindowGolden(p.name, picker, kPickerFolder);
  }
  g_pGameData->m_OtherSimpleData.SetCtrlKey(1, 1);
}

TEST_F(ChatPickersGoldenTest, ThePartnerListsTwoPages) {
  player.m_NameHistory.PushName("Ann");
  player.m_NameHistory.PushName("Luv", 0, 1);     // a lover's name
  player.m_NameHistory.PushName("Zed", 77, 0);    // a messenger partner
  // Written as byte escapes, so the name does not depend on the encoding of this source.
  player.m_NameHistory.PushName("\xC4\xE3\xBA\xC3");
  player.m_BlackList.PushName("Pest");
  g_pMainWnd->Msg(WND_TALK_NAME, 1, 0);
  auto* list = dynamic_cast<CTalkNameWndQ*>(g_pMainWnd->m_pTalkName);
  ASSERT_NE(list, nullptr);
  list->Move(300, 300);
  list->m_nHover = 1;
  DrawRootLoaded();
  ExpectWindowGolden("partner_list_recent", list, kPickerFolder);
  // The same window is switched over rather than opened again, so the second picture also covers
  // the change of list.
  list->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(list->m_pSwitch));
  DrawRootLoaded();
  ExpectWindowGolden("partner_list_black", list, kPickerFolder);
}

TEST_F(ChatPickersGoldenTest, TheSymbolGridWithAHoveredCell) {
  auto* field = new CSymboledEdit;
  g_pMainWnd->AddControl(field, -1);
  ASSERT_TRUE(field->Create(g_pMainWnd, 300, 150, 120));
  // The field travels as the message's data, so it has to be created before the picker is opened.
  g_pMainWnd->Msg(MW_SYMBOL_WND, 1, reinterpret_cast<intptr_t>(field));
  auto* picker = dynamic_cast<CSymbolWndQ*>(g_pMainWnd->m_pSymbolWnd);
  ASSERT_NE(picker, nullptr);
  picker->m_nHover = 25;
  DrawRootLoaded();
  ExpectWindowGolden("symbol_picker", picker, kPickerFolder);
}

}  // namespace
