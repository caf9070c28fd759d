// What a left click on an object in the world does, by the object's kind,
// type and state: the requests it sends, the action it queues and the target
// it selects; and where the click marker lands within its tile.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/core/WindowCodes.h"
#include "engine/game/GlobalData.h"
#include "model/house/HouseData.h"
#include "mainwnd/MainWnd.h"
#include "world/AutoSendMail.h"
#include "world/SelfHelper.h"
#include "world/MapArray.h"
#include "worldview/RoadFixture.h"
#include "worldview/WorldViewFixture.h"

namespace test {
namespace {

constexpr DWORD kClickedId = 4711;
constexpr int kQueryBoardRequest = 1408, kTalkRequest = 1010, kPetRequest = 1299, kHouseRequest = 1428;
constexpr int kMoveToKind = 20;

struct SClickCase {
  const char* what;
  int kind;
  WORD figure;
  BYTE dead;
  DWORD state;
  WORD weapon;  // the high byte 2 marks a house door
  int menu;
  int sentType;  // 0: nothing sent
  int sentP1;
  int pendingKind;
  DWORD selected;
  bool ownPet = false;  // the clicked character is the player's current pet
  int sentP2 = -1;      // -1: not checked
  BYTE petQuery = 1;    // the pending pet-query byte after the click (it is 1 before)
};

const SClickCase kClickCases[] = {
    {"living monster", KIND_MONSTER, 160, 0, 0, 0, 0, 0, 0, ACTION_ATTACK, kClickedId},
    {"dead monster walks", KIND_MONSTER, 160, 1, 0, 0, 0, 0, 0, kMoveToKind, 0},
    {"monster below 103 walks", KIND_MONSTER, 102, 0, 0, 0, 0, 0, 0, kMoveToKind, 0},
    {"monster 183 walks", KIND_MONSTER, 183, 0, 0, 0, 0, 0, 0, kMoveToKind, 0},
    {"notice board", KIND_NPC, 101, 0, 0, 0, 0, kQueryBoardRequest, 0, 0, kClickedId},
    {"notice board, double click", KIND_NPC, 102, 0, 0, 0, 1, kQueryBoardRequest, 3, 0, kClickedId},
    {"house door, double click", KIND_NPC, 7, 0, 0, 0x0200, 1, kHouseRequest, 0, 0, kClickedId},
    {"other NPC talks", KIND_NPC, 7, 0, 0, 0, 0, kTalkRequest, 0, 0, 0},
    {"pet answering", KIND_PET, 7, 0, 0x80000, 0, 0, kPetRequest, 4, 0, kClickedId, false, 251, 0},
    {"pet of the other state", KIND_PET, 7, 0, 0x200000, 0, 0, kPetRequest, 4, 0, kClickedId, false, 253, 1},
    {"plain pet walks", KIND_PET, 7, 0, 0, 0, 0, 0, 0, kMoveToKind, kClickedId},
    {"own pet answering", KIND_PET, 7, 0, 0x80000, 0, 0, kPetRequest, 1, 0, kClickedId, true, 7, 0},
    {"own pet of the other state walks", KIND_PET, 7, 0, 0x200000, 0, 0, 0, 0, kMoveToKind, kClickedId, true},
    {"own pet walks", KIND_PET, 7, 0, 0, 0, 0, 0, 0, kMoveToKind, kClickedId, true},
    {"player walks", KIND_PLAYER, 7, 0, 0, 0, 0, 0, 0, kMoveToKind, kClickedId},
};

using WorldClickTest = SendingWorldViewTest;

TEST_F(WorldClickTest, AClickOnAnObjectActsByItsKind) {
  for (const SClickCase& k : kClickCases) {
    SCOPED_TRACE(k.what);
    BYTE record[CHAR_RECORD_SIZE] = {};
    record[CHAR_KIND] = static_cast<BYTE>(k.kind);
    record[CHAR_FIGURE] = static_cast<BYTE>(k.figure);
    record[CHAR_DEAD] = k.dead;
    for (int i = 0; i < 4; i++) record[CHAR_STATE + i] = static_cast<BYTE>(k.state >> (8 * i));
    record[CHAR_WEAPON] = static_cast<BYTE>(k.weapon);
    record[CHAR_WEAPON + 1] = static_cast<BYTE>(k.weapon >> 8);
    CSimpleCharacter* c = g_pGlobalData->m_MapArray.AddCharacter(kPlayerX + 3, kPlayerY, kClickedId, false);
    c->SetInfo(record, sizeof(record));
    c->SetId(kClickedId);
    c->MoveTo(kPlayerX + 3, kPlayerY);
    // The player's current pet, whose serial is its id in the world, or
    // another pet of the player's.
    tagGood& pet = g_pCharacter->m_Items[PACKS_PET_EGGS];
    BYTE image[GOOD_IMAGE_SIZE] = {1};
    pet.SetWire(image, 1);
    pet.SetSerial(k.ownPet ? kClickedId : kClickedId + 1);
    pet.SetPetMood(1);
    g_pCharacter->m_bViewFlag = 1;
    ForgetSent();
    g_pCharacter->ClearPendingAction();
    EXPECT_TRUE(view->ClickObject(kClickedId, k.menu));
    const std::vector<SSent> sent = Sent();
    if (k.sentType) {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0].type, k.sentType);
      EXPECT_EQ(sent[0].p1, k.sentP1);
      if (k.sentP2 >= 0) {
        EXPECT_EQ(sent[0].p2, k.sentP2);
      }
    } else {
      EXPECT_TRUE(sent.empty());
    }
    EXPECT_EQ(g_pCharacter->GetPendingAction().nKind, k.pendingKind);
    if (k.pendingKind == ACTION_ATTACK) {
      EXPECT_EQ(g_pCharacter->GetPendingAction().dwSourceId, kClickedId);
    }
    EXPECT_EQ(g_pCharacter->m_dwSelTarget, k.selected);
    EXPECT_EQ(g_pCharacter->m_bViewFlag, k.petQuery);
    pet.SetSerial(0);
    g_pGlobalData->m_MapArray.DeleteCharacter(kClickedId);
  }
}

TEST_F(WorldClickTest, AClickOnNothingKnownIsNotTaken) {
  EXPECT_FALSE(view->ClickObject(999, 0));
  EXPECT_EQ(g_pCharacter->GetPendingAction().nKind, 0);
  EXPECT_TRUE(Sent().empty());
}

// A single click on a house door keeps the door for the entry window, which
// opens on the next frame; nothing is sent.
TEST_F(WorldClickTest, ASingleClickOnAHouseDoorOpensItsEntryWindowNextFrame) {
  CSimpleCharacter* door = Add(kClickedId, KIND_NPC, kPlayerX + 3, kPlayerY, "Door");
  door->m_byInfo[CHAR_WEAPON + 1] = 2;
  CSelfHelper::ClearFrameMsgs();
  ForgetSent();
  EXPECT_TRUE(view->ClickObject(kClickedId, 0));
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(CHomeDetailMgr::EntranceId(), kClickedId);
  EXPECT_EQ(CSelfHelper::CountFrameMsg(AUTO_HOME_ENTRY, 1, 0), 1);
  CSelfHelper::ClearFrameMsgs();
  CHomeDetailMgr::EntranceId() = 0;
}

// While the auto-mail runs, a click on an NPC asks nothing of it.
TEST_F(WorldClickTest, NpcsAreNotAskedWhileTheAutoMailRuns) {
  Add(kClickedId, KIND_NPC, kPlayerX + 3, kPlayerY, "Clerk");
  g_AutoSendMail.SetActive(true);
  ForgetSent();
  EXPECT_TRUE(view->ClickObject(kClickedId, 0));
  g_AutoSendMail.SetActive(false);
  EXPECT_TRUE(Sent().empty());
}

// Escorting, a double click on a cart (a name holding "镖车") is swallowed;
// on any other character, or without the escort flag, it clicks through.
TEST_F(WorldClickTest, ADoubleClickOnAnEscortCartIsSwallowedWhileEscorting) {
  const struct {
    DWORD showFlags;
    const char* name;
    bool attacks;
  } cases[] = {{0x200000, "我的镖车", false}, {0x200000, "Wolf", true}, {0, "我的镖车", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Add(kClickedId, KIND_MONSTER, kPlayerX + 3, kPlayerY, c.name)->m_byInfo[CHAR_FIGURE] = 160;
    g_pCharacter->SetInfoU32(PLAYER_SHOW_FLAGS, c.showFlags);
    g_pCharacter->ClearPendingAction();
    g_pMainWnd->m_dwHoverId = kClickedId;
    EXPECT_TRUE(view->OnLeftButtonDClick(10, 10));
    EXPECT_EQ(g_pCharacter->GetPendingAction().nKind == ACTION_ATTACK, c.attacks);
    g_pGlobalData->m_MapArray.DeleteCharacter(kClickedId);
  }
  g_pCharacter->SetInfoU32(PLAYER_SHOW_FLAGS, 0);
  g_pMainWnd->m_dwHoverId = 0;
}

// The marker's place within its tile keeps the sign of the mouse point moved
// by the player's pixel offset (a C remainder, not a floored one).
TEST_F(WorldClickTest, TheClickMarkerKeepsTheSignOfItsRemainders) {
  constexpr WORD kMarker = 561;
  const packwriter::Bytes catalogue = packwriter::MagicFileBytes(DemoCatalogueWith(kMarker, 0));
  ASSERT_GT(g_pCharacter->m_MagicShow.ReadMagicFile(catalogue.data(), static_cast<int>(catalogue.size())), 0);
  struct {
    int mouseX, mouseY, pixelX, pixelY;
    float x, y;
  } const cases[] = {
      {100, 40, 0, 0, 36 + 128, 8 + 150},
      {10, 5, -40, -20, -30 + 128, -15 + 150},
  };
  const DWORD me = g_pCharacter->GetId();
  magic_show_t* previous = nullptr;
  for (const auto& k : cases) {
    g_pCharacter->m_nPixelX = k.pixelX;
    g_pCharacter->m_nPixelY = k.pixelY;
    view->SetMouse(k.mouseX, k.mouseY);
    EXPECT_EQ(view->CreateMouseWave(), 1);
    magic_show_t* marker = nullptr;
    for (magic_show_t* s = g_pCharacter->m_MagicShow.FindShow(kMarker, me, me, nullptr); s;
         s = g_pCharacter->m_MagicShow.FindShow(kMarker, me, me, s)) {
      if (!(s->pRecord->dwKind & SHOW_ENDED)) marker = s;
    }
    ASSERT_NE(marker, nullptr);
    EXPECT_FLOAT_EQ(marker->fOffsetX, k.x);
    EXPECT_FLOAT_EQ(marker->fOffsetY, k.y);
    // A new marker ends the one before it.
    if (previous) {
      EXPECT_TRUE(previous->pRecord->dwKind & SHOW_ENDED);
    }
    previous = marker;
  }
  g_pCharacter->m_nPixelX = g_pCharacter->m_nPixelY = 0;
}

}  // namespace
}  // namespace test

namespace test {
namespace {

// A right drag near the standing player turns it toward the pointer at most
// once every 500 ms of frame time; a drag without the right button held, or
// toward the facing, turns nothing.
TEST_F(WorldClickTest, ARightDragTurnsThePlayerAtMostEvery500Ms) {
  constexpr int kTurnType = 3010;
  const int cx = view->m_nCentreScreenX, cy = view->m_nCentreScreenY;
  g_pCharacter->SetDir(0);
  view->m_bRightHeld = 0;
  EXPECT_TRUE(view->OnMouseMove(cx + 64, cy));
  EXPECT_TRUE(Sent().empty());
  view->m_bRightHeld = 1;
  struct {
    DWORD frameTime;
    int dx, dy;  // the pointer from the player's point
    int dir;     // the facing afterwards
    bool sent;
  } const steps[] = {
      {1000, 64, 0, 2, true},    // the first drag turns at once
      {1400, 0, 40, 2, false},   // 400 ms later: not yet
      {1500, 0, 40, 2, false},   // 500 ms: still not
      {1501, 0, 40, 4, true},    // more than 500 ms
      {3000, 0, 40, 4, false},   // toward the facing: nothing
      {3000, -64, 0, 6, true},   // 1,999 ms after the last turn
  };
  for (const auto& k : steps) {
    SCOPED_TRACE(k.frameTime);
    ForgetSent();
    view->m_dwFrameTime = k.frameTime;
    EXPECT_TRUE(view->OnMouseMove(cx + k.dx, cy + k.dy));
    EXPECT_EQ(g_pCharacter->GetDir(), k.dir);
    const std::vector<SSent> sent = Sent();
    ASSERT_EQ(sent.size(), k.sent ? 1u : 0u);
    if (k.sent) {
      EXPECT_EQ(sent[0].type, kTurnType);
      EXPECT_EQ(sent[0].p3, k.dir);
    }
  }
  view->m_bRightHeld = 0;
}

}  // namespace
}  // namespace test

namespace test {
namespace {

// Ctrl+click picks the private chat's target: a pet's owner from its show
// name, nobody for a pet without one or an NPC while only NPCs show, else
// the character's name.
TEST_F(WorldClickTest, ACtrlClickChoosesTheTalkTarget) {
  struct {
    const char* what;
    int kind;
    const char* name;
    int onlyNpc;
    const char* target;  // the target afterwards
  } const cases[] = {
      {"pet with its owner", KIND_PET, "pup(owner)", 0, "owner"},
      {"pet without an owner", KIND_PET, "pup", 0, "kept"},
      {"pet with nothing after the bracket", KIND_PET, "pup(", 0, "kept"},
      {"NPC while only NPCs show", KIND_NPC, "guard", 1, "kept"},
      {"NPC", KIND_NPC, "guard", 0, "guard"},
      {"player", KIND_PLAYER, "hero2", 0, "hero2"},
  };
  ReadKey(WM_KEYDOWN, VK_CONTROL);
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    BYTE record[CHAR_RECORD_SIZE] = {};
    record[CHAR_KIND] = static_cast<BYTE>(k.kind);
    const SFixedTextField name = kCharTextFields[0];
    std::snprintf(reinterpret_cast<char*>(record + name.nOffset), name.nSize, "%s", k.name);
    CSimpleCharacter* c = g_pGlobalData->m_MapArray.AddCharacter(kPlayerX + 2, kPlayerY, kClickedId, false);
    c->SetInfo(record, sizeof(record));
    c->SetId(kClickedId);
    g_pGlobalData->m_TalkMgr.SetTalkTarget("kept");
    view->m_bOnlyNpc = k.onlyNpc;
    g_pMainWnd->m_dwHoverId = kClickedId;
    g_pCharacter->ClearPendingAction();
    EXPECT_TRUE(view->OnLeftButtonDown(10, 10));
    EXPECT_STREQ(g_pGlobalData->m_TalkMgr.GetTalkTarget(), k.target);
    EXPECT_EQ(g_pCharacter->GetPendingAction().nKind, 0) << "a Ctrl+click on a character never walks";
    g_pGlobalData->m_MapArray.DeleteCharacter(kClickedId);
  }
  ReadKey(WM_KEYUP, VK_CONTROL);
  view->m_bOnlyNpc = 0;
  g_pMainWnd->m_dwHoverId = 0;
}

}  // namespace
}  // namespace test

namespace test {
namespace {

// Releasing a carried item over the world: a shelf item stays, with the
// drop alert on or for furniture (wear word 0) the player is asked first, any
// other item is dropped on the ground (request 1000 to pack 254) at once.
TEST_F(WorldClickTest, ReleasingACarriedItemDropsItOrAsks) {
  struct {
    const char* what;
    int pack;
    int stdMode;
    BYTE alert;
    bool sent;
  } const cases[] = {
      {"from the shelf", 18, 1, 0, false},
      {"with the drop alert on", 1, 1, 1, false},
      {"furniture", 1, 209, 0, false},
      {"anything else", 1, 1, 0, true},
  };
  const BYTE savedAlert = g_pGameData->m_Config.m_bDropGoodAlert;
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    ForgetSent();
    CCharacter& me = *g_pCharacter;
    me.m_nHoldMode = 1;
    me.m_nHoldPack = k.pack;
    me.m_nHoldSlot = 3;
    me.m_HandItem.SetSerial(55);
    me.m_HandItem.SetStdMode(k.stdMode);
    g_pGameData->m_Config.m_bDropGoodAlert = k.alert;
    EXPECT_TRUE(view->OnLeftButtonUp(10, 10));
    const std::vector<SSent> sent = Sent();
    ASSERT_EQ(sent.size(), k.sent ? 1u : 0u);
    if (k.sent) {
      EXPECT_EQ(sent[0].type, 1000);
      EXPECT_EQ(sent[0].p1, 1 | 254 << 8);
      EXPECT_EQ(sent[0].p2, 3);
    }
  }
  g_pGameData->m_Config.m_bDropGoodAlert = savedAlert;
  g_pCharacter->m_nHoldMode = 0;
}

}  // namespace
}  // namespace test
