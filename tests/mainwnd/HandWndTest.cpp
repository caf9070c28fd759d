// The hand-managed windows (769-944): the table's codes without a handler,
// what each type does to a row's window, the gates, constructor arguments,
// the steps some windows take, the windows' close buttons and the
// three screen states.
#include <algorithm>

#include "character/ClothesWnd.h"
#include "character/MarketWnd.h"
#include "character/SafePackWnd.h"
#include "chat/MessageWnd.h"
#include "events/NewEggWnd.h"
#include "engine/core/Audio.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "net/KeepingControl.h"
#include "net/handlers/MsgTable.h"
#include "model/help/HelpState.h"
#include "help/HelpWnd.h"
#include "events/PuppetWnds.h"
#include "events/StoryWnd.h"
#include "pk/ArenaWnds.h"
#include "controls/EmbedIE.h"
#include "shop/MessageBoardWnds.h"
#include "support/app/MainWndFixture.h"
#include "platform/audio/RecordingAudio.h"
#include "gui/CtrlMultiEdit.h"
#include "social/PopEditWnds.h"
#include "social/NameListWnds.h"
#include "social/BlessingWnds.h"
#include "social/ServerListWnds.h"

namespace hand_wnd_test {

using test::EventLog;

class HandWndTest : public mainwnd_test::MainWndTest {
 protected:
  // Tells a kept window from one made anew (which may take the old one's
  // address): the kept one still carries the mark a fresh window is built
  // without.
  static constexpr int kKeptMark = 424242;
  static void MarkKept(CControl* wnd) {
    if (wnd) wnd->m_nTipDelay = kKeptMark;
  }
  static bool IsKept(CControl* wnd, CControl* before) {
    return wnd && wnd == before && wnd->m_nTipDelay == kKeptMark;
  }
  int Children() const {
    int n = 0;
    for (CControl* c = m_pRoot->FirstChild(); c; c = c->m_pNext) n++;
    return n;
  }
  bool Posted(UINT code, intptr_t type, intptr_t data) const {
    const std::string entry = "root:" + std::to_string(code) + "(" + std::to_string(type) + "," + std::to_string(data) + ")";
    return std::find(EventLog().begin(), EventLog().end(), entry) != EventLog().end();
  }
};

TEST_F(HandWndTest, ThirtyTwoCodesOfTheRangeHaveNoHandlerAndDoNothing) {
  const std::vector<UINT> kNoHandler = {772, 774, 777, 778, 779, 785, 786, 787, 788, 790, 792,
                                        793, 794, 795, 798, 799, 801, 802, 811, 818, 819, 823,
                                        826, 847, 914, 931, 932, 935, 936, 937, 938, 939};
  std::vector<UINT> without;
  for (UINT code = 769; code <= 944; code++) {
    if (!HasHandHandler(code)) without.push_back(code);
  }
  EXPECT_EQ(without, kNoHandler);
  for (UINT code : kNoHandler) {
    for (intptr_t type : {0, 1, 2, 3}) EXPECT_TRUE(Send(code, type, 0)) << code;
  }
  EXPECT_EQ(Children(), 0);
  EXPECT_EQ(m_pRoot->m_nGameState, GAMESTATE_GAME);
}

// One step of a window's life: a code with its type, then whether the
// member holds a window and whether it is the one held before.
struct Step {
  intptr_t type;
  bool open;
  bool same;  // the window held before (when both exist)
};

TEST_F(HandWndTest, EachTypeOpensClosesTogglesOrReopensAsTheTableSays) {
  struct Case {
    const char* what;
    UINT code;
    CControl* CMainWnd::*member;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"club: type 2 keeps it open, type 1 closes", WND_CLUB, &CMainWnd::m_pClubMaster,
       {{1, true, false}, {2, true, true}, {1, false, false}, {2, true, false}, {0, false, false}}},
      {"other pet: 0 shows a fresh window, only 1 closes", WND_OTHER_PET, &CMainWnd::m_pOtherPetWnd,
       {{0, true, false}, {0, true, false}, {2, true, false}, {1, false, false}, {1, true, false}}},
      {"puppet score: 0 opens and 1 closes", WND_PUPPET_SCORE, &CMainWnd::m_pPuppetScore,
       {{0, true, false}, {1, false, false}, {2, true, false}, {2, false, false}}},
      {"drifter bottle: 2 on a closed window does nothing", WND_DRIFTER_RECV, &CMainWnd::m_pDrifterRecv,
       {{2, false, false}, {1, true, false}, {1, true, true}, {2, false, false}, {0, true, false}}},
      {"player choice: 1 on an open one makes it anew", WND_MISC_SEL_PLY, &CMainWnd::m_pMiscSelPly,
       {{1, true, false}, {1, true, false}, {2, false, false}, {5, false, false}}},
      {"dark contract: focus", WND_DARK_CONTRACT, &CMainWnd::m_pDarkContract,
       {{1, true, false}, {2, true, true}, {9, true, true}, {0, false, false}}},
      {"shop list: open then pass", WND_SHOP_LIST, &CMainWnd::m_pShopList,
       {{1, true, false}, {3, true, true}, {0, false, false}}},
      {"tutorial: 2 and above do nothing", WND_TUTORIAL, &CMainWnd::m_pTutorialWnd,
       {{2, false, false}, {1, true, false}, {1, true, true}, {0, false, false}}},
  };
  for (const Case& c : cases) {
    CControl* before = nullptr;  // the window held before
    int step = 0;
    for (const Step& s : c.steps) {
      EXPECT_TRUE(Send(c.code, s.type, 0));
      CControl* now = m_pRoot->*c.member;
      EXPECT_EQ(now != nullptr, s.open) << c.what << ", step " << step;
      if (now && before && s.open) {
        EXPECT_EQ(IsKept(now, before), s.same) << c.what << ", step " << step;
      }
      if (now) {
        EXPECT_TRUE(m_pRoot->HasChild(now));
      }
      MarkKept(now);
      before = now;
      step++;
    }
    EXPECT_LE(Children(), 1) << c.what;
    m_pRoot->CloseMember(m_pRoot->*c.member);
  }
}

TEST_F(HandWndTest, CodesOfTheGameGateWaitForTheGame) {
  m_pRoot->m_nGameState = GAMESTATE_SELECT;
  Send(WND_SKILL, 1);
  EXPECT_EQ(m_pRoot->m_pSkillWnd, nullptr);
  Send(WND_SORT, 1);  // any state
  EXPECT_NE(m_pRoot->m_pSortWnd, nullptr);
  m_pRoot->m_nGameState = GAMESTATE_GAME;
  Send(WND_SKILL, 1);
  EXPECT_NE(m_pRoot->m_pSkillWnd, nullptr);
  // The help assistant also needs its service.
  Send(WND_ELF, 1);
  EXPECT_EQ(m_pRoot->m_pElfWnd, nullptr);
  g_nHelpAssistantAvailable = 1;
  Send(WND_ELF, 1);
  EXPECT_NE(m_pRoot->m_pElfWnd, nullptr);
  g_nHelpAssistantAvailable = 0;
}

TEST_F(HandWndTest, TypesWithAClassOrOperationOfTheirOwn) {
  const auto className = [&](CControl* wnd) { return std::string(wnd ? wnd->GetDTIName() : "-"); };
  Send(WND_SHOP_ITEM, 1);
  EXPECT_EQ(className(m_pRoot->m_pShopItem), "CShopItemWndQ");
  Send(WND_SHOP_ITEM, 2);
  EXPECT_EQ(className(m_pRoot->m_pShopItem), "CShopOperateWndQ");
  Send(WND_SHOP_ITEM, 3);
  EXPECT_EQ(className(m_pRoot->m_pShopItem), "CShopSaleWndQ");
  Send(WND_SHOP_ITEM, 4);
  EXPECT_EQ(m_pRoot->m_pShopItem, nullptr);

  // Arena type 3 is the arena window's type 2: the single arena, built with 3.
  Send(WND_SINGLE_ARENA, 3);
  EXPECT_EQ(m_pRoot->m_pSingleArena, nullptr);
  ASSERT_EQ(className(m_pRoot->m_pArenaWnd), "CSingleArenaWndS");
  EXPECT_EQ(static_cast<CSingleArenaWndS*>(m_pRoot->m_pArenaWnd)->m_dwKind, 3u);
  for (intptr_t type : {3, 4, 5}) Send(WND_ARENA, type);
  EXPECT_EQ(className(m_pRoot->m_pArenaWnd), "CArenaLeaveWnds");
  CControl* leave = m_pRoot->m_pArenaWnd;
  Send(WND_ARENA, 6);
  Send(WND_ARENA, 7);
  EXPECT_EQ(m_pRoot->m_pArenaWnd, leave);

  // The story window's first frame is data - 36, never below 0.
  Send(WND_STORY, 1, 30);
  auto* story = dynamic_cast<CBUOUIntroduceWnd*>(m_pRoot->m_pBuOuIntroduce);
  ASSERT_NE(story, nullptr);
  EXPECT_EQ(story->m_nPage, 0);
  EXPECT_EQ(story->m_nMode, 1);
  Send(WND_STORY, 0);
  Send(WND_STORY, 0, 40);
  story = dynamic_cast<CBUOUIntroduceWnd*>(m_pRoot->m_pBuOuIntroduce);
  ASSERT_NE(story, nullptr);
  EXPECT_EQ(story->m_nPage, 4);
  Send(WND_STORY, 0);

  // The wedding list hears 913's pass only while it is open, whatever 912 does.
  Send(WND_TYPEIN_NAME, 1);
  Send(WND_WEDDING_LIST, 3, 7);
  EXPECT_EQ(m_pRoot->m_pWeddingList, nullptr);
  Send(WND_WEDDING_LIST, 1, reinterpret_cast<intptr_t>("wedding"));
  EXPECT_STREQ(m_pRoot->m_pWeddingList->GetText(), "wedding");
  Send(WND_TYPEIN_NAME, 0);
  Send(WND_WEDDING_LIST, 3, 7);  // passed to the register, which keeps itself open
  EXPECT_NE(dynamic_cast<CWeddingListWnd*>(m_pRoot->m_pWeddingList), nullptr);

  // The pet appendix is only hidden and shown.
  Send(WND_PET_APPEND, 1);
  EXPECT_EQ(m_pRoot->m_pPetApend, nullptr);

  // The capsule check goes to the capsule machine when it is open.
  Send(WND_CAPSULE_CHECK, 0, 5);
  Send(WND_NEW_EGG, 1);
  auto* egg = dynamic_cast<CNewEggWnd*>(m_pRoot->m_pNewEgg);
  ASSERT_NE(egg, nullptr);
  EXPECT_EQ(egg->turning, 0);
  Send(WND_CAPSULE_CHECK, 0, 5);  // the check turns the handle (926 type 2, passed to the open window)
  EXPECT_EQ(egg->turning, 1);
}

TEST_F(HandWndTest, ConstructorArgumentsAndTheStepsAroundOpeningAndClosing) {
  m_Player.SetId(77);
  // The player choice takes its kind from the data's low byte.
  Send(WND_MISC_SEL_PLY, 1, 0x1234);
  ASSERT_NE(dynamic_cast<CMiscSelPlyWnd*>(m_pRoot->m_pMiscSelPly), nullptr);
  EXPECT_EQ(static_cast<CMiscSelPlyWnd*>(m_pRoot->m_pMiscSelPly)->m_nKind, 0x34);
  m_pRoot->CloseMember(m_pRoot->m_pMiscSelPly);
  // The bottle window takes its mode from the type.
  Send(WND_DRIFTER_SEND, 2, 0);
  ASSERT_NE(dynamic_cast<CDrifterSendWnd*>(m_pRoot->m_pDrifterSend), nullptr);
  EXPECT_EQ(static_cast<CDrifterSendWnd*>(m_pRoot->m_pDrifterSend)->m_nMode, 2);
  m_pRoot->CloseMember(m_pRoot->m_pDrifterSend);

  // The wardrobe's owner: 0 for the player's own id.
  for (const intptr_t owner : {77, 78}) {
    Send(WND_CLOTHES, 1, owner);
    ASSERT_NE(dynamic_cast<CClothesWnd*>(m_pRoot->m_pClothes), nullptr);
    EXPECT_EQ(g_ClothesMgr.m_nOwnerId, owner == 77 ? 0 : 78);
    m_pRoot->CloseMember(m_pRoot->m_pClothes);
  }
  g_ClothesMgr.Clear();

  // The market purchase takes the record given as data.
  m_Player.m_Market.m_Items[0].SetSerial(9);
  Send(WND_MARKET_POP, 1, reinterpret_cast<intptr_t>(&m_Player.m_Market.m_Items[0]));
  ASSERT_NE(dynamic_cast<CMarketPopWnd*>(m_pRoot->m_pMarketPop), nullptr);
  EXPECT_EQ(static_cast<CMarketPopWnd*>(m_pRoot->m_pMarketPop)->m_dwSerial, 9u);
  m_pRoot->CloseMember(m_pRoot->m_pMarketPop);
  m_Player.m_Market.m_Items[0].Clear();

  // The puppet banner's duration: data, or 500 ms without.
  Send(WND_PUPPET_EFFECT, 1, 0);
  ASSERT_NE(dynamic_cast<CPuppetEffectWnd*>(m_pRoot->m_pPuppetEffect), nullptr);
  EXPECT_EQ(static_cast<CPuppetEffectWnd*>(m_pRoot->m_pPuppetEffect)->m_dwDuration, 500u);
  m_pRoot->CloseMember(m_pRoot->m_pPuppetEffect);

  // The chat pane takes whether the screen is 800 wide, and a second 822 removes it.
  Send(WND_MESSAGE, 0, 0);
  auto* pane = dynamic_cast<CMessageWndS*>(m_pRoot->m_pMessageWnd);
  ASSERT_NE(pane, nullptr);
  EXPECT_TRUE(pane->m_bNarrow);
  EXPECT_EQ(pane->m_nColumns, 60);
  Send(WND_MESSAGE, 0, 0);
  EXPECT_EQ(m_pRoot->m_pMessageWnd, nullptr);

  Send(WND_EDIT_POP, 4, reinterpret_cast<intptr_t>("tip of more"));
  ASSERT_NE(dynamic_cast<CEditPopWnd*>(m_pRoot->m_pEditPop), nullptr);
  EXPECT_STREQ(static_cast<CEditPopWnd*>(m_pRoot->m_pEditPop)->m_pPrompt->GetText(), "tip ");
  Send(WND_GROUP_ARENA, 2);
  EXPECT_EQ(static_cast<CGroupArenaWndS*>(m_pRoot->m_pGroupArena)->m_dwMode, 2u);
  Send(WND_HELP, 2, 1);
  ASSERT_NE(dynamic_cast<CHelpWndQ*>(m_pRoot->m_pHelpWnd), nullptr);
  EXPECT_EQ(static_cast<CHelpWndQ*>(m_pRoot->m_pHelpWnd)->m_nStartMode, CHelpWndQ::START_RESTAURANT);
  // The love board's ring: the page host takes the board record first.
  SBBSInfo loveBoard;
  loveBoard.dwBoardId = 31;
  loveBoard.bOwner = 1;
  Send(WND_LOVE_AD, 1, reinterpret_cast<intptr_t>(&loveBoard));
  EXPECT_NE(dynamic_cast<CLoveAdWnd*>(m_pRoot->m_pLoveAd), nullptr);
  EXPECT_EQ(CEmbedIE::GetInstance()->m_BBS.dwBoardId, 31u);
  Send(WND_LOVE_AD, 0, 0);
  CEmbedIE::GetInstance()->ClearBBSInfo();
  // The pet skill window opens only while the player has a pet out.
  Send(WND_PET_SKILL, 1);
  EXPECT_EQ(m_pRoot->m_pPetSkillWnd, nullptr);
  tagGood& pet = m_Player.m_Items[PACKS_PET_EGGS];
  pet.Clear(5);
  pet.m_byWire[0] = 1;
  pet.m_byWire[GOOD_OFS_PET_MOOD] = 1;  // the current pet
  Send(WND_PET_SKILL, 1);
  EXPECT_NE(m_pRoot->m_pPetSkillWnd, nullptr);
  pet.Clear(0);
  // Closing the system menu closes its sub-window first.
  Send(WND_SYSTEM, 1);
  EventLog().clear();
  Send(WND_SYSTEM, 0);
  EXPECT_TRUE(Posted(WND_SYSTEM_SUB, 3, 0));
  // The rented storage sends its pack before each close.
  Send(WND_SAFE_PACK, 1);
  ASSERT_NE(dynamic_cast<CSafePackWnd*>(m_pRoot->m_pSafePack), nullptr);
  Send(WND_SAFE_PACK, 2);
  EXPECT_EQ(m_pRoot->m_pSafePack, nullptr);
  // Neither composite window opens while the other is open.
  Send(WND_AUTO_COMPOSITE, 1);
  Send(WND_AUTO_COMPOSITE_CONFIG, 1);
  EXPECT_EQ(m_pRoot->m_pAutoCompositeConfig, nullptr);
  // The name list waits for the trade window to close.
  Send(WND_TRADE, 1);
  Send(WND_NAME_LIST_S, 1);
  EXPECT_EQ(m_pRoot->m_pNameList, nullptr);
}

TEST_F(HandWndTest, FocusCloseButtonsAndTheOpenSlots) {
  Send(WND_SORT, 1);
  EXPECT_EQ(m_pRoot->GetFocusControl(), m_pRoot->m_pSortWnd);
  Send(WND_TUTORIAL, 1);  // opens without the focus
  EXPECT_EQ(m_pRoot->GetFocusControl(), m_pRoot->m_pSortWnd);
  const int slots = m_pRoot->OpenSlotCount();
  // The received bottle's close button posts 855 with its close type 2.
  Send(WND_DRIFTER_RECV, 1);
  CControl* drifter = m_pRoot->m_pDrifterRecv;
  ASSERT_NE(dynamic_cast<CDrifterRecvWnd*>(drifter), nullptr);
  static_cast<CDrifterRecvWnd*>(drifter)->OnClickCloseButton();
  EXPECT_EQ(m_pRoot->m_pDrifterRecv, nullptr);
  EXPECT_EQ(m_pRoot->OpenSlotCount(), slots);
  // A window without a closing type (the pet appendix) has no close button.
  CControl* appendix = nullptr;
  m_pRoot->OpenMember(appendix, "CPetApendWndQ", 0, 0, false);
  ASSERT_NE(appendix, nullptr);
  EXPECT_EQ(static_cast<CCtrlWindowS*>(appendix)->m_pCloseButton, nullptr);
  m_pRoot->CloseMember(appendix);
}

TEST_F(HandWndTest, TheScreenStatesCloseEveryWindowAndBuildTheirScreen) {
  platform::RecordingAudio audio;
  g_pAudio = &audio;
  m_pRoot->m_nGameState = 0;
  Send(GAMESTATE_LOGIN);
  EXPECT_EQ(m_pRoot->m_nGameState, GAMESTATE_LOGIN);
  ASSERT_NE(m_pRoot->m_pLoginWnd, nullptr);
  EXPECT_STREQ(m_pRoot->m_pLoginWnd->GetDTIName(), "CLoginWnd");
  Send(GAMESTATE_LOGIN);  // again: nothing, not even the music
  const platform::AudioCall music{AUDIO_OP_PLAY_MUSIC_TRACK, {0, 1000}, "menu.ogg"};
  EXPECT_EQ(std::count(audio.calls.begin(), audio.calls.end(), music), 1);

  Send(WND_SORT, 1);  // a window of any state
  Send(GAMESTATE_SELECT);
  EXPECT_EQ(m_pRoot->m_pLoginWnd, nullptr);
  EXPECT_EQ(m_pRoot->m_pSortWnd, nullptr);
  ASSERT_NE(m_pRoot->m_pSelectCharWnd, nullptr);
  EXPECT_EQ(Children(), 1);
  EXPECT_EQ(std::count(audio.calls.begin(), audio.calls.end(), music), 2);

  audio.calls.clear();
  // The game panel greets the game server as it is made.
  CGameNet net(1, nullptr, 1124, 0);
  CGameControl hub(kMsgFamilies, kMsgFamilyCount);
  g_pGameNet = &net;
  g_pGameControl = &hub;
  g_pGameData->SetAccount("acct");
  Send(GAMESTATE_GAME);
  const std::vector<std::string> sent = PendingPayloads(net);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].rfind("**acct/", 0), 0u);
  g_pGameNet = nullptr;
  g_pGameControl = nullptr;
  EXPECT_EQ(m_pRoot->m_pSelectCharWnd, nullptr);
  std::vector<std::string> names;
  for (CControl* c = m_pRoot->FirstChild(); c; c = c->m_pNext) {
    if (!c->IsKindOf(&CCtrlWindowSAuto::s_TagClass)) names.push_back(c->m_nKind == CTRL_GAMEWND ? "world view" : c->GetDTIName());
  }
  // In the order they were added; the automatic windows open in between (and
  // raise themselves as they take the focus), and the game panel comes last
  // with its chat line taking the focus, which raises it to the front; the
  // panel opens the shortcut bar as it is made. The world view stays at the
  // back, under every window, whatever took the focus.
  EXPECT_EQ(names, (std::vector<std::string>{"CGamePanelWndQ", "CMiniMapWndQ", "CHelpAlarmWnd", "CMonitorWndQ", "CPetMonitorWnd",
                                              "CPlayerMonWnd", "CLowerRightWndQ", "CAccelWndQ", "world view"}));
  for (UINT code : {AUTO_VOLCANO_ISLAND_MON, AUTO_VOLCANO_WIZARD, AUTO_PIG_MONITOR}) EXPECT_NE(Auto(code), nullptr);
  EXPECT_EQ(m_pRoot->m_pGameWnd->m_nWidth, m_pRoot->m_nWidth);
  ASSERT_NE(m_pRoot->GetFocusControl(), nullptr);
  EXPECT_EQ(m_pRoot->GetFocusControl()->GetParent(), m_pRoot->m_pGamePanel);
  EXPECT_TRUE(audio.calls.empty());
  g_pAudio = nullptr;
}

}  // namespace hand_wnd_test
