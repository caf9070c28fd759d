// The keys in the world: F1-F7 cast the skill of the map's key page or send
// the pet's, the release of a function key ends a held skill 37, Shift and A
// start and pause the chase or the follow, Ctrl+W shows only the NPCs; the
// pick-up around the player; a click on a PK map chases; and the auto-run
// that a right press clears without forgetting its remembered state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "character/PetMiscWnd.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "mainwnd/MainWnd.h"
#include "social/NameListWnds.h"
#include "world/MapArray.h"
#include "world/SelfHelper.h"
#include "worldview/WorldSetup.h"
#include "worldview/WorldViewFixture.h"

namespace test {
namespace {

constexpr int kQuickSkillId = 100;  // sent at once while standing (3017)
constexpr int kHeldSkillId = 37;    // sends 3018 with flag 0 on press, 1 on release
constexpr int kAttackMagicType = 3017, kQuestMagicType = 3018, kPetSkillType = 1299, kPickupType = 1001;
constexpr BYTE kPKMap = 5;
constexpr DWORD kPetSerial = 9;

class WorldKeysTest : public SendingWorldViewTest {
 protected:
  void SetUp() override {
    SendingWorldViewTest::SetUp();
    ResetCastLimits();
    LearnOwnSkills({kQuickSkillId, kHeldSkillId});
  }
  void TearDown() override {
    g_pCharacter->SetMapPKType(0);
    std::fill_n(g_pCharacter->GetSkillKeyRecord(), SKILL_KEY_SIZE, BYTE{0});
    SendingWorldViewTest::TearDown();
  }
  static void Bind(int key, int id, bool pet = false) {
    g_pCharacter->GetSkillKeyRecord()[key - 1] = static_cast<BYTE>(pet ? 0x80 | id : id);
  }
  bool KeyDown(int key) { return view->OnKeyDown(0, key); }
  bool KeyUp(int key) { return view->OnKeyUp(0, key); }
  // A pet out with one skill word (bit 6: casting it).
  static void PetWithSkill(WORD word) {
    BYTE image[GOOD_IMAGE_SIZE] = {1};
    image[GOOD_OFS_PET_SKILLS] = static_cast<BYTE>(word);
    tagGood& pet = g_pCharacter->m_Items[PACKS_PET_EGGS];
    pet.SetWire(image, 1);
    pet.SetSerial(kPetSerial);
    pet.SetPetMood(1);
  }
};

// F<n> reads key n of the map's page (PK maps: n + 7); the state bit 0x8,
// death and the appearance kind 4 refuse at once, an unbound key is taken.
TEST_F(WorldKeysTest, FunctionKeysCastTheSkillOfTheMapsKeyPage) {
  struct {
    const char* what;
    BYTE pkMap;
    int boundKey;
    int pressed;  // F1 = 112
    DWORD state;
    int dead;
    BYTE looks;
    bool result;
    bool sent;
  } const cases[] = {
      {"F1, key 1", 0, 1, 112, 0, 0, 0, true, true},
      {"F7, key 7", 0, 7, 118, 0, 0, 0, true, true},
      {"F1 on a PK map reads key 8", kPKMap, 8, 112, 0, 0, 0, true, true},
      {"F1 on a PK map leaves key 1", kPKMap, 1, 112, 0, 0, 0, true, false},
      {"key 8 off a PK map is no F key's", 0, 8, 112, 0, 0, 0, true, false},
      {"no input state", 0, 1, 112, 0x8, 0, 0, false, false},
      {"dead", 0, 1, 112, 0, 1, 0, false, false},
      {"appearance kind 4", 0, 1, 112, 0, 0, 4, false, false},
      {"F8 is no skill key", 0, 1, 119, 0, 0, 0, false, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    clock.Advance(1000);  // past the quick skill's half second
    ForgetSent();
    g_pCharacter->SetMapPKType(k.pkMap);
    Bind(k.boundKey, kQuickSkillId);
    g_pCharacter->SetInfoU32(PLAYER_STATE, k.state);
    g_pCharacter->m_bDead = k.dead;
    g_pCharacter->SetInfoByte(PLAYER_LOOKS, k.looks);
    EXPECT_EQ(KeyDown(k.pressed), k.result);
    const std::vector<SSent> sent = Sent();
    ASSERT_EQ(sent.size(), k.sent ? 1u : 0u);
    if (k.sent) {
      EXPECT_EQ(sent[0].type, kAttackMagicType);
      EXPECT_EQ(sent[0].p1, kQuickSkillId);
    }
    Bind(k.boundKey, 0);
  }
  g_pCharacter->SetInfoU32(PLAYER_STATE, 0);
  g_pCharacter->m_bDead = 0;
  g_pCharacter->SetInfoByte(PLAYER_LOOKS, 0);
}

// A pet skill goes to the pet that has it, at most once a second; with the
// pet window of that skill open the key closes it instead.
TEST_F(WorldKeysTest, PetSkillKeysGoToThePetAtMostOnceASecond) {
  constexpr int kPetSkill = 6;  // the advert
  PetWithSkill(kPetSkill);
  Bind(2, kPetSkill, true);
  EXPECT_TRUE(KeyDown(113));
  std::vector<SSent> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type, kPetSkillType);
  EXPECT_EQ(sent[0].p1, 1);
  EXPECT_EQ(sent[0].p2, kPetSkill);
  ForgetSent();
  clock.Advance(999);
  EXPECT_TRUE(KeyDown(113));
  EXPECT_TRUE(Sent().empty()) << "within a second";
  clock.Advance(1000);
  // The pet window of the skill.
  g_pMainWnd->AdoptMember(g_pMainWnd->m_pPetSub, CPetMiscWndQ::CreatePetMiscWnd(g_pMainWnd, kPetSkill, 0), 0, false);
  ASSERT_NE(g_pMainWnd->m_pPetSub, nullptr);
  EXPECT_TRUE(KeyDown(113));
  EXPECT_TRUE(Sent().empty()) << "the key closes the window of its skill";
  g_pMainWnd->CloseMember(g_pMainWnd->m_pPetSub);
  clock.Advance(1000);
  Bind(2, 4, true);  // a skill the pet does not have
  EXPECT_TRUE(KeyDown(113));
  EXPECT_TRUE(Sent().empty());
  g_pCharacter->m_Items[PACKS_PET_EGGS].SetSerial(0);
}

// Skill 37 is held from its key's press; the release of F<n> ends it when
// key n itself (no page shift) holds it: on a PK map F1 presses key 8, which
// F8's release ends. F8's press does nothing.
TEST_F(WorldKeysTest, TheReleaseOfF8EndsAHeldSkill37) {
  g_pCharacter->SetMapPKType(kPKMap);
  Bind(8, kHeldSkillId);
  EXPECT_FALSE(KeyDown(119));
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(KeyDown(112));
  std::vector<SSent> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type, kQuestMagicType);
  EXPECT_EQ(sent[0].p1, kHeldSkillId);
  EXPECT_NE(view->m_bSkill37, 0);
  ForgetSent();
  EXPECT_FALSE(KeyUp(112)) << "key 1 holds nothing";
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(view->m_bSkill37, 0) << "any function key's release clears the marker";
  EXPECT_TRUE(KeyDown(112));
  ForgetSent();
  EXPECT_FALSE(KeyUp(119));
  sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type, kQuestMagicType);
  EXPECT_EQ(sent[0].p1, kHeldSkillId | 1 << 8);
  ForgetSent();
  EXPECT_FALSE(KeyUp(119));
  EXPECT_TRUE(Sent().empty()) << "released once";
}

// Shift toggles a set chase (not with Ctrl or Alt); A toggles the chase on a
// PK map, else the follow; a start clears the pending and last input actions.
TEST_F(WorldKeysTest, ShiftAndAStartAndPauseTheChaseOrTheFollow) {
  constexpr DWORD kChased = 700;
  struct {
    const char* what;
    int key;
    WPARAM modifier;  // 0: none
    BYTE pkMap;
    bool chaseOn, followOn;
    bool result;
    int chaseStarted, followStarted;  // afterwards (both start at 0)
  } const cases[] = {
      {"Shift with a chase", 16, 0, 0, true, false, true, 1, 0},
      {"Shift without a chase", 16, 0, 0, false, true, false, 0, 0},
      {"Ctrl+Shift", 16, VK_CONTROL, 0, true, false, false, 0, 0},
      {"A on a PK map with both", 'A', 0, kPKMap, true, true, true, 1, 0},
      {"A off a PK map with both", 'A', 0, 0, true, true, true, 0, 1},
      {"A on a PK map, follow only", 'A', 0, kPKMap, false, true, true, 0, 1},
      {"A with neither", 'A', 0, 0, false, false, false, 0, 0},
      {"Alt+A", 'A', VK_MENU, 0, false, true, false, 0, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    g_pCharacter->SetMapPKType(k.pkMap);
    view->m_Chase = {};
    view->m_Follow = {};
    view->m_Chase.bOn = k.chaseOn;
    view->m_Chase.dwTarget = kChased;
    view->m_Chase.pTarget = k.chaseOn ? reinterpret_cast<CSimpleCharacter*>(this) : nullptr;  // only compared
    view->m_Follow.bOn = k.followOn;
    g_pCharacter->m_dwSelTarget = 0;
    g_pCharacter->SetPendingAction(NextActionAt(1, 3, 3));
    if (k.modifier) ReadKey(WM_KEYDOWN, k.modifier);
    EXPECT_EQ(KeyDown(k.key), k.result);
    if (k.modifier) ReadKey(WM_KEYUP, k.modifier);
    EXPECT_EQ(view->m_Chase.bStarted, k.chaseStarted);
    EXPECT_EQ(view->m_Follow.bStarted, k.followStarted);
    EXPECT_EQ(g_pCharacter->m_dwSelTarget, k.chaseStarted ? kChased : 0u);
    EXPECT_EQ(g_pCharacter->GetPendingAction().nKind, k.chaseStarted || k.followStarted ? 0 : 1);
  }
  // Pressed again, the chase pauses and the pending action stays.
  g_pCharacter->SetMapPKType(0);
  view->m_Chase.bOn = view->m_Chase.bStarted = 1;
  g_pCharacter->SetPendingAction(NextActionAt(1, 3, 3));
  EXPECT_TRUE(KeyDown(16));
  EXPECT_EQ(view->m_Chase.bStarted, 0);
  EXPECT_EQ(g_pCharacter->GetPendingAction().nKind, 1);
  view->m_Chase = {};
  view->m_Follow = {};
}

TEST_F(WorldKeysTest, CtrlWAloneSwitchesToOnlyTheNPCs) {
  EXPECT_FALSE(KeyDown('W'));
  EXPECT_EQ(view->m_bOnlyNpc, 0);
  ReadKey(WM_KEYDOWN, VK_CONTROL);
  EXPECT_TRUE(KeyDown('W'));
  EXPECT_EQ(view->m_bOnlyNpc, 1);
  ReadKey(WM_KEYDOWN, VK_SHIFT);
  EXPECT_FALSE(KeyDown('W'));
  EXPECT_EQ(view->m_bOnlyNpc, 1);
  ReadKey(WM_KEYUP, VK_SHIFT);
  EXPECT_TRUE(KeyDown('W'));
  EXPECT_EQ(view->m_bOnlyNpc, 0);
  ReadKey(WM_KEYUP, VK_CONTROL);
}

// The nine tiles around the centre, rows outer: each that holds a ground item
// is asked for once; tiles on or past the map's edges are skipped.
TEST_F(WorldKeysTest, ThePickUpAsksForEachTileAroundTheCentreThatHoldsItems) {
  struct {
    int cx, cy;
  } const centres[] = {{kPlayerX, kPlayerY}, {1, 1}, {kSide - 1, 5}};
  for (const auto& c : centres) {
    SCOPED_TRACE(c.cx);
    ForgetSent();
    DWORD id = 500;
    std::vector<std::pair<int, int>> expected;
    for (int dy = -1; dy <= 1; dy++) {
      for (int dx = 1; dx >= -1; dx -= 2) {  // items on the left and right columns only
        const int x = c.cx + dx, y = c.cy + dy;
        g_pGlobalData->m_MapArray.AddGood(x, y, id++, false);
        if (x > 0 && y > 0 && x < kSide && y < kSide) expected.emplace_back(x, y);
      }
    }
    std::sort(expected.begin(), expected.end(), [](auto a, auto b) { return a.second != b.second ? a.second < b.second : a.first < b.first; });
    view->m_nCentreX = g_pCharacter->m_nX = c.cx;
    view->m_nCentreY = g_pCharacter->m_nY = c.cy;
    EXPECT_TRUE(view->CGameWnd::GetDropedObject());
    const std::vector<SSent> sent = Sent();
    ASSERT_EQ(sent.size(), expected.size());
    for (size_t i = 0; i < sent.size(); i++) {
      EXPECT_EQ(sent[i].type, kPickupType);
      EXPECT_EQ(sent[i].p1, expected[i].first);
      EXPECT_EQ(sent[i].p2, expected[i].second);
    }
    for (DWORD i = 500; i < id; i++) g_pGlobalData->m_MapArray.DeleteGood(i);
  }
  g_pCharacter->m_nX = kPlayerX;
  g_pCharacter->m_nY = kPlayerY;
}

// On a PK map a click chases a living fighter of another team who is not
// masked, a hostile one, or an attackable monster; anything else is a plain
// click (a team member walks there, monster 182 walks, a dead one walks).
TEST_F(WorldKeysTest, AClickOnAPKMapChasesOnlyWhoMayBeFought) {
  constexpr DWORD kOther = 4800;
  struct {
    const char* what;
    int kind;
    WORD figure;
    const char* name;
    BYTE dead, hostile;
    DWORD marks;
    bool chased;
  } const cases[] = {
      {"player of no team", KIND_PLAYER, 7, "rival", 0, 0, 0, true},
      {"team member", KIND_PLAYER, 7, "friend", 0, 0, 0, false},
      {"hostile team member", KIND_PLAYER, 7, "friend", 0, 1, 0, true},
      {"masked player", KIND_PLAYER, 7, "rival", 0, 0, 8, false},
      {"dead player", KIND_PLAYER, 7, "rival", 1, 0, 0, false},
      {"monster", KIND_MONSTER, 160, "wolf", 0, 0, 0, true},
      {"monster 182", KIND_MONSTER, 182, "cart", 0, 0, 0, false},
      {"hostile pet", KIND_PET, 7, "pup", 0, 1, 0, false},
  };
  g_pGameData->m_TeamMembers.clear();
  STeamMember member;
  std::snprintf(member.szName, sizeof(member.szName), "%s", "friend");
  g_pGameData->m_TeamMembers.push_back(member);
  g_pCharacter->SetMapPKType(kPKMap);
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    CSimpleCharacter* c = PlaceCharacter(kOther, k.kind, k.figure, k.name, kPlayerX + 2, kPlayerY);
    c->m_byInfo[CHAR_DEAD] = k.dead;
    c->m_byInfo[CHAR_HOSTILITY] = k.hostile;
    for (int i = 0; i < 4; i++) c->m_byInfo[CHAR_MARKS + i] = static_cast<BYTE>(k.marks >> (8 * i));
    view->m_Chase = {};
    g_pMainWnd->m_dwHoverId = kOther;
    g_pCharacter->ClearPendingAction();
    EXPECT_TRUE(view->OnLeftButtonDown(10, 10));
    EXPECT_EQ(view->m_Chase.bOn, k.chased ? 1 : 0);
    if (k.chased) {
      EXPECT_EQ(view->m_Chase.dwTarget, kOther);
      EXPECT_EQ(g_pCharacter->m_dwSelTarget, kOther);
      EXPECT_EQ(g_pCharacter->GetPendingAction().nKind, 0) << "the chase steps the player";
    } else {
      EXPECT_NE(g_pCharacter->GetPendingAction().nKind, 0) << "a plain click walks or attacks";
    }
    g_pGlobalData->m_MapArray.DeleteCharacter(kOther);
  }
  g_pGameData->m_TeamMembers.clear();
  g_pMainWnd->m_dwHoverId = 0;
  view->m_Chase = {};
}

// The auto-run: a double click on empty ground switches it with its
// remembered state; a right press clears only the switch, so the next double
// click clears both instead of switching it on again.
TEST_F(WorldKeysTest, ARightPressClearsTheAutoRunButNotItsRememberedState) {
  g_pMainWnd->m_dwHoverId = 0;
  EXPECT_TRUE(view->OnLeftButtonDClick(10, 10));
  EXPECT_EQ(view->m_bAutoRun, 1);
  view->OnRightButtonDown(view->m_nCentreScreenX + 64 * 4, view->m_nCentreScreenY);
  view->OnRightButtonUp(view->m_nCentreScreenX + 64 * 4, view->m_nCentreScreenY);
  EXPECT_EQ(view->m_bAutoRun, 0);
  EXPECT_EQ(view->m_bAutoRunSaved, 1);
  EXPECT_TRUE(view->OnLeftButtonDClick(10, 10));
  EXPECT_EQ(view->m_bAutoRun, 0) << "the double click switches the remembered state off";
  EXPECT_EQ(view->m_bAutoRunSaved, 0);
  EXPECT_TRUE(view->OnLeftButtonDClick(10, 10));
  EXPECT_EQ(view->m_bAutoRun, 1);
}

// While the name list is open, a left press in the world gives it the object
// under the mouse and does nothing else.
TEST_F(WorldKeysTest, AnOpenNameListTakesTheClickForTheHoveredObject) {
  const int state = g_pMainWnd->m_nGameState;
  g_pMainWnd->m_nGameState = GAMESTATE_GAME;  // the name list's code is for the game screen
  ASSERT_NE(g_pMainWnd->OpenMember(g_pMainWnd->m_pNameListQ, "CNameListWndQ", 3, 0, false), nullptr);
  auto* list = dynamic_cast<CNameListWndQ*>(g_pMainWnd->m_pNameListQ);
  ASSERT_NE(list, nullptr);
  PlaceCharacter(4711, KIND_PLAYER, 0, "Ann", 10, 10);
  g_pMainWnd->m_dwHoverId = 4711;
  g_pCharacter->m_dwSelTarget = 5;
  EXPECT_TRUE(view->OnLeftButtonDown(10, 10));
  ASSERT_EQ(list->m_Items.size(), 1u);
  EXPECT_STREQ(list->m_Items[0].szName, "Ann");
  g_pGlobalData->m_MapArray.DeleteCharacter(4711);
  EXPECT_EQ(g_pCharacter->m_dwSelTarget, 5u);
  EXPECT_EQ(g_pCharacter->GetPendingAction().nKind, 0);
  g_pMainWnd->CloseMember(g_pMainWnd->m_pNameListQ);
  g_pMainWnd->m_dwHoverId = 0;
  g_pMainWnd->m_nGameState = state;
}

// Ctrl with the right button asks for the look of the player under the
// mouse (its server position and facing) or the state of a pet, both on the
// press and on the release; other characters ask nothing; the player never
// turns or runs.
TEST_F(WorldKeysTest, CtrlRightClicksAskForTheLookOfAPlayerOrThePetsState) {
  constexpr DWORD kLooked = 4900;
  struct {
    const char* what;
    int kind;
    int type;  // the request, 0: none
  } const cases[] = {
      {"player", KIND_PLAYER, 82},
      {"pet", KIND_PET, 34967},
      {"monster", KIND_MONSTER, 0},
  };
  ReadKey(WM_KEYDOWN, VK_CONTROL);
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    CSimpleCharacter* c = PlaceCharacter(kLooked, k.kind, 160, "them", kPlayerX + 1, kPlayerY);
    c->SetDir(5);
    g_pMainWnd->m_dwHoverId = kLooked;
    g_pCharacter->SetDir(0);
    ForgetSent();
    const int x = view->m_nCentreScreenX + 64, y = view->m_nCentreScreenY;
    EXPECT_TRUE(view->OnRightButtonDown(x, y));
    view->OnRightButtonUp(x, y);
    const std::vector<SSent> sent = Sent();
    ASSERT_EQ(sent.size(), k.type ? 2u : 0u);
    for (const SSent& r : sent) {
      EXPECT_EQ(r.type, k.type);
      if (k.kind == KIND_PLAYER) {
        EXPECT_EQ(r.p1, kPlayerX + 1);
        EXPECT_EQ(r.p2, kPlayerY);
        EXPECT_EQ(r.p3, 5);
      }
    }
    EXPECT_EQ(g_pCharacter->GetDir(), 0) << "no turn";
    EXPECT_EQ(g_pCharacter->GetPendingAction().nKind, 0) << "no run";
    g_pGlobalData->m_MapArray.DeleteCharacter(kLooked);
  }
  ReadKey(WM_KEYUP, VK_CONTROL);
  g_pMainWnd->m_dwHoverId = 0;
}

}  // namespace
}  // namespace test
