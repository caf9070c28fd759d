// The name pickers: the invitation list (limits by kind, which clicked
// characters it takes, rows and gaps, the joined request of each kind), the
// guest names of a wedding card, and the nearby-player lists (who is listed,
// when a name can be selected, what each confirm sends).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "model/chat/ZerbOrvek.h"
#include "controls/LockButton.h"
#include "engine/core/WindowCodes.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlScroll.h"
#include "mainwnd/HudFixture.h"
#include "model/shop/ExchangeState.h"
#include "social/NameListWnds.h"
#include "world/MapArray.h"
#include "world/SimpleCharacter.h"

namespace {

// Opens the name windows on the root by their codes, fills the map with made-up characters, picks
// or types names, and reads back the requests that the OK buttons send. The invitation list takes
// characters one by one as they are clicked, while the nearby-player lists gather theirs from the
// map as they open, so there the characters must be placed first. Sent returns what went out since
// the last ForgetSent, which is why loops and second halves of tests forget the earlier requests
// before they go on.
constexpr int kPickerNpc = 4242;
constexpr int kBandTextAt = 104;  // the record's info text 6

class NamePickerTest : public hud_test::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    // The player's tile is the centre from which the trade list measures who is near; Figure
    // places characters on the same tile by default.
    m_Player.m_nX = 50;
    m_Player.m_nY = 50;
    // The engagement guests and the wedding card send this id as the recog of their request.
    if (SExchangeState* state = GetExchangeState()) state->talkTargetId = kPickerNpc;
  }
  // Closes whatever window a test left open before the map and the talk target behind it are
  // reset. The invitation list is closed with kind 5, because a last argument of 0 is what a click
  // on a character sends to it.
  void TearDown() override {
    Send(WND_NAME_LIST_Q, 0, 5);
    Send(WND_NAME_LIST_S, 0, 0);
    Send(WND_LEADER_LIST, 0, 0);
    Send(WND_MISC_SEL_PLY, 0, 0);
    Send(WND_TYPEIN_NAME, 0, 0);
    global.m_MapArray.Clear();
    if (SExchangeState* state = GetExchangeState()) state->talkTargetId = 0;
    // A global that the messenger test switches on; left set, it would carry over into later
    // tests.
    g_bIMEnable = 0;
    HudTest::TearDown();
  }

  // A character of the map at a tile, with its record's kind, show flags,
  // marks, name and band text (info text 6).
  CSimpleCharacter* Figure(DWORD id, const char* name, int x = 50, int y = 50, int kind = KIND_PLAYER,
                           WORD showFlags = 0, DWORD marks = 0, const char* band = "") {
    CSimpleCharacter* c = global.m_MapArray.AddCharacter(x, y, id, false);
    if (!c) return nullptr;
    // Starts zeroed, so every field that is not filled in below reads as 0.
    BYTE record[CHAR_RECORD_SIZE] = {};
    std::memcpy(record + CHAR_ID, &id, 4);
    record[CHAR_KIND] = static_cast<BYTE>(kind);
    std::memcpy(record + CHAR_SHOW_FLAGS, &showFlags, 2);
    std::memcpy(record + CHAR_MARKS, &marks, 4);
    // At most 15 characters of the name and 17 of the band text fit, each with its closing NUL.
    std::snprintf(reinterpret_cast<char*>(record + CHAR_TEXTS), 16, "%s", name);
    std::snprintf(reinterpret_cast<char*>(record + kBandTextAt), 18, "%s", band);
    c->SetInfo(record, CHAR_RECORD_SIZE);
    // Set after SetInfo, so the character stands on the asked tile whatever was taken from the
    // record.
    c->m_nX = x;
    c->m_nY = y;
    return c;
  }
  CNameListWndQ* OpenList(int kind) {
    Send(WND_NAME_LIST_Q, 0, kind);
    // Gives null when no window opened or when it is of another class, so callers assert on it
    // first.
    return dynamic_cast<CNameListWndQ*>(m_pRoot->m_pNameListQ);
  }
  // A world click on a character while the list is open.
  void ClickFigure(DWORD id) { Send(WND_NAME_LIST_Q, static_cast<intptr_t>(id), 0); }
  // Hands the window the click message directly, without a pointer position. A null button fails
  // the test but ends only this helper; the caller runs on.
  static void Press(CControl* wnd, CControl* button) {
    ASSERT_NE(button, nullptr);
    wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(button));
  }
  static std::string Names(const std::vector<NameListItem>& items) {
    std::string out;
    for (const NameListItem& item : items) out += std::string(out.empty() ? "" : ",") + item.szName;
    return out;
  }
};

// Fifteen characters and the NUL fill the 16 bytes of szName. A longer name is not cut but
// emptied, replacing the name that was there, while the id is still stored.
TEST(NameListItemTest, ANameOfSixteenBytesOrMoreIsKeptEmpty) {
  NameListItem item;
  SetNameListItem(item, 7, "fifteen_bytes__", 9);
  EXPECT_STREQ(item.szName, "fifteen_bytes__");
  SetNameListItem(item, 7, "sixteen_bytes___", 9);
  EXPECT_STREQ(item.szName, "");
  EXPECT_EQ(item.dwId, 7u);
  NameListItem copy;
  SetNameListItem(item, 3, "Ann", 5);
  CopyNameListItem(copy, item);
  EXPECT_EQ(copy.dwId, 3u);
  EXPECT_STREQ(copy.szName, "Ann");
  EXPECT_EQ(copy.dwValue, 5u);
}

TEST_F(NamePickerTest, EachKindTakesNamesUpToItsLimit) {
  const struct {
    int kind, expected;
  } kCases[] = {{1, 10}, {2, 10}, {3, 9}, {4, 12}, {7, 1}};
  // Twelve characters reach the highest limit in the table, that of kind 4. Kind 3 stops at nine,
  // and its last three clicks add nothing.
  for (int i = 0; i < 12; i++) Figure(100 + i, ("P" + std::to_string(i)).c_str());
  for (const auto& c : kCases) {
    // The previous kind's window is not closed first; opening another kind has to start a new list
    // under its own limit.
    CNameListWndQ* list = OpenList(c.kind);
    ASSERT_NE(list, nullptr) << c.kind;
    for (int i = 0; i < 12; i++) ClickFigure(100 + i);
    EXPECT_EQ(static_cast<int>(list->m_Items.size()), c.expected) << "kind " << c.kind;
    EXPECT_EQ(list->GetClassFrame(), CNameListWndQ::FrameOf(c.kind));
    EXPECT_EQ(list->m_pEdit != nullptr, c.kind == 2 || c.kind == 3) << c.kind;
    EXPECT_EQ(list->m_pScroll != nullptr, c.kind == 4) << c.kind;
  }
}

TEST_F(NamePickerTest, OnlyListedPlayersNotMaskedNorMarkedAreTaken) {
  Figure(1, "Ann");
  Figure(2, "Guard", 50, 50, KIND_NPC);
  Figure(3, "Mask", 50, 50, KIND_PLAYER, 0x40);
  Figure(4, "Marked", 50, 50, KIND_PLAYER, 0, 8);
  Figure(5, "");
  Figure(6, "Bo");
  CNameListWndQ* list = OpenList(3);
  ASSERT_NE(list, nullptr);
  // In order: Ann is taken, the NPC, the masked, the marked and the nameless one are refused,
  // Ann's second click adds no duplicate, 99 is not on the map, and Bo is taken.
  for (DWORD id : {1u, 2u, 3u, 4u, 5u, 1u, 99u, 6u}) ClickFigure(id);
  EXPECT_EQ(Names(list->m_Items), "Ann,Bo");
  EXPECT_EQ(list->m_Items[1].dwId, 6u);
}

TEST_F(NamePickerTest, ConfirmJoinsTheNamesAndTheTypedOneForItsRequest) {
  Figure(1, "A");
  Figure(2, "B");
  // The clicked names come first and the typed one last. Friends are joined by a slash, the other
  // kinds by the byte 0x0C, and a single name gets no separator.
  const struct {
    const char* label;
    int kind;
    bool clicks;
    const char* typed;
    WORD type;
    int32_t recog;
    WORD p1;
    // The literals in this column are split after \x0C because a hex escape takes in every hex
    // digit that follows, and B is one.
    std::string body;
  } kCases[] = {
      {"friends", 2, true, "C", 66, 0, 0, "A/B/C"},
      {"team", 3, true, "C", 1021, 0, 0, std::string("A\x0C" "B\x0C" "C")},
      {"team, typed name alone", 3, false, "C", 1021, 0, 0, "C"},
      {"guild", 1, true, nullptr, 883, 0, 102, std::string("A\x0C" "B")},
      {"engagement guests", 4, true, nullptr, 292, kPickerNpc, 1, std::string("A\x0C" "B")},
  };
  for (const auto& c : kCases) {
    ForgetSent();
    CNameListWndQ* list = OpenList(c.kind);
    ASSERT_NE(list, nullptr) << c.label;
    if (c.clicks) {
      ClickFigure(1);
      ClickFigure(2);
    }
    // Kinds 1 and 4 have no edit, so their cases leave the typed name null and m_pEdit is not
    // touched.
    if (c.typed) list->m_pEdit->SetText(c.typed);
    Press(list, list->m_pOK);
    // The confirm closes the window, so list is not used from here on.
    EXPECT_EQ(m_pRoot->m_pNameListQ, nullptr) << c.label;
    const std::vector<hud_test::SRequest> sent = Sent();
    ASSERT_EQ(sent.size(), 1u) << c.label;
    EXPECT_EQ(sent[0].type, c.type) << c.label;
    EXPECT_EQ(sent[0].recog, c.recog) << c.label;
    EXPECT_EQ(sent[0].p1, c.p1) << c.label;
    EXPECT_EQ(sent[0].body, c.body) << c.label;
  }
}

TEST_F(NamePickerTest, NothingToSendOrOnlyBlanksClosesWithoutARequest) {
  for (const char* typed : {"", "   "}) {
    CNameListWndQ* list = OpenList(3);
    ASSERT_NE(list, nullptr);
    list->m_pEdit->SetText(typed);
    Press(list, list->m_pOK);
    EXPECT_EQ(m_pRoot->m_pNameListQ, nullptr);
  }
  // Checked once for both rounds: neither the empty text nor the three blanks may have sent
  // anything.
  EXPECT_TRUE(Sent().empty());
}

// A typed name gets no check of its own: the edit keeps its default limit,
// and the whole text is sent.
TEST_F(NamePickerTest, TypedNamesAreNotCutAndSentWhole) {
  CNameListWndQ* list = OpenList(2);
  ASSERT_NE(list, nullptr);
  // The keys go to the focused control. Typing, unlike SetText, puts the text through the edit's
  // own input handling, where a limit would show.
  list->m_pEdit->SetFocus();
  // Twenty letters, more than the 15 that a clicked name can have.
  Type("abcdefghijklmnopqrst");
  EXPECT_STREQ(list->m_pEdit->GetText(), "abcdefghijklmnopqrst");
  ForgetSent();
  Press(list, list->m_pOK);
  const std::vector<hud_test::SRequest> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body, "abcdefghijklmnopqrst");
}

// OK's right edge lies 20 pixels inside the window's, its top 44 pixels
// above the bottom, whatever the button's width; the guests' OK is fixed.
TEST_F(NamePickerTest, TheOkButtonKeepsItsDistanceFromTheEdges) {
  // An unusual button size, so that a position worked out for another width would fail. With it, a
  // window 300 wide has its OK at x 300 - 20 - 57 = 223.
  for (int face = 0; face < 3; face++) test::FakeImages()[test::ImageKey(kInterfacePack, GetSkinTexId(4, face))] = {57, 21};
  for (int kind : {1, 2, 3, 4}) {
    CNameListWndQ* list = OpenList(kind);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->m_pOK, nullptr);
    EXPECT_EQ(list->m_pOK->m_nWidth, 57);
    if (kind == 4) {
      EXPECT_EQ(list->m_pOK->m_nX, 80);
      EXPECT_EQ(list->m_pOK->m_nY, 350);
    } else {
      EXPECT_EQ(list->m_pOK->m_nX + list->m_pOK->m_nWidth, list->m_nWidth - 20) << kind;
      EXPECT_EQ(list->m_pOK->m_nY, list->m_nHeight - 44) << kind;
    }
    Send(WND_NAME_LIST_Q, 0, 5);
  }
  // The fixture's TearDown does not remove these images, so the test does it itself.
  for (int face = 0; face < 3; face++) test::FakeImages().erase(test::ImageKey(kInterfacePack, GetSkinTexId(4, face)));
}

TEST_F(NamePickerTest, RowsAreSelectedOnlyOnTheirNamesAndDeletedBySelection) {
  Figure(1, "A");
  Figure(2, "B");
  Figure(3, "C");
  CNameListWndQ* list = OpenList(3);
  ASSERT_NE(list, nullptr);
  for (DWORD id : {1u, 2u, 3u}) ClickFigure(id);
  const int x = CNameListWndQ::kListX, y = CNameListWndQ::kListY;
  // Rows are 16 pixels apart, but only 126 by 13 pixels of each react. So dy 12 is still row 0, 13
  // to 15 are the gap, 16 begins row 1, and 34 is 2 pixels into row 2. A dy of 48 would be row 3,
  // which three names do not have.
  const struct {
    int dx, dy, row;
  } kPoints[] = {{0, 0, 0},   {125, 12, 0}, {126, 0, -1}, {0, 13, -1}, {0, 15, -1},
                 {5, 16, 1},  {5, 34, 2},   {5, 48, -1},  {-1, 0, -1}};
  for (const auto& p : kPoints) EXPECT_EQ(list->RowAt(x + p.dx, y + p.dy), p.row) << p.dx << "," << p.dy;

  Press(list, list->m_pDelete);  // no selection: nothing
  EXPECT_EQ(Names(list->m_Items), "A,B,C");
  // 19 pixels down is 3 pixels into row 1, the name B.
  list->OnLeftButtonDown(x + 5, y + 16 + 3);
  EXPECT_EQ(list->m_nSelected, 1);
  Press(list, list->m_pDelete);
  EXPECT_EQ(Names(list->m_Items), "A,C");
  // The selection is dropped with the row; if it stayed at 1, another press would delete C, which
  // has moved up.
  EXPECT_EQ(list->m_nSelected, -1);
  list->OnLeftButtonDown(x + 5, y + 13);  // the gap between rows
  EXPECT_EQ(list->m_nSelected, -1);
}

TEST_F(NamePickerTest, TheMessengerButtonShowsForANameTheMessengerDoesNotKnow) {
  // Both the global switch and the player's helper status are set before the list opens, since the
  // button is looked for right after that.
  g_bIMEnable = 1;
  m_Player.m_SelfHelper.SetStatus(4);
  Figure(1, "A");
  CNameListWndQ* list = OpenList(3);
  ASSERT_NE(list, nullptr);
  ASSERT_NE(list->m_pVex, nullptr);
  EXPECT_FALSE(list->m_pVex->IsShow());
  ClickFigure(1);
  list->OnLeftButtonDown(CNameListWndQ::kListX + 2, CNameListWndQ::kListY + 2);
  EXPECT_TRUE(list->m_pVex->IsShow());
  // x 127 is just past the 126 pixels of a name, so the click clears the selection and the button
  // hides with it.
  list->OnLeftButtonDown(CNameListWndQ::kListX + 127, CNameListWndQ::kListY + 2);
  EXPECT_FALSE(list->m_pVex->IsShow());
  Send(WND_NAME_LIST_Q, 0, 5);
  EXPECT_EQ(OpenList(2)->m_pVex, nullptr) << "never for friend invitations";
}

TEST_F(NamePickerTest, GuestNamesAreJoinedByZeroBytesAndATwiceTypedNameIsWiped) {
  Send(WND_TYPEIN_NAME, 1, 0);
  auto* guests = dynamic_cast<CTypeinNameWnd*>(m_pRoot->m_pTypeinName);
  ASSERT_NE(guests, nullptr);
  ASSERT_EQ(guests->m_Rows.size(), 10u);
  // Setting the text is followed by the change message, which names the edit by its pointer; on it
  // the window takes the text into m_Rows and looks for duplicates.
  auto type = [&](int i, const char* text) {
    guests->m_pEdits[i]->SetText(text);
    guests->Msg(CN_EDIT_CHANGE, 0, reinterpret_cast<intptr_t>(guests->m_pEdits[i]));
  };
  type(1, "Ann");
  type(4, "Bo");
  // Row 6 repeats row 1, so the later entry is the one wiped, both in the edit and in m_Rows.
  type(6, "Ann");
  EXPECT_STREQ(guests->m_pEdits[6]->GetText(), "");
  EXPECT_EQ(guests->m_Rows[6], "");
  EXPECT_FALSE(guests->m_pScroll->IsShow()) << "ten edits show every row";
  Press(guests, guests->m_pOK);
  EXPECT_EQ(m_pRoot->m_pTypeinName, nullptr);
  const std::vector<hud_test::SRequest> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type, 26769);
  EXPECT_EQ(sent[0].recog, kPickerNpc);
  // The length 6 is given because a plain literal would end at the first NUL. The empty rows
  // between Ann and Bo add no bytes, and nothing follows the last name.
  EXPECT_EQ(sent[0].body, std::string("Ann\0Bo", 6));

  ForgetSent();
  Send(WND_TYPEIN_NAME, 1, 0);
  guests = dynamic_cast<CTypeinNameWnd*>(m_pRoot->m_pTypeinName);
  ASSERT_NE(guests, nullptr);
  Press(guests, guests->m_pOK);
  EXPECT_TRUE(Sent().empty()) << "no names, no request";
}

TEST_F(NamePickerTest, TheTradeListHoldsThePlayersNearbyWhenItOpens) {
  // Seen from 50,50 a player is listed up to 4 tiles away in x and 6 in y. Near (4, -6) and Edge
  // (-4, 6) lie exactly on the limits, FarX is one tile too far in x and FarY one in y.
  Figure(1, "Near", 54, 44);
  Figure(2, "FarX", 55, 50);
  Figure(3, "FarY", 50, 57);
  Figure(4, "Npc", 51, 51, KIND_NPC);
  Figure(5, "Mask", 51, 51, KIND_PLAYER, 0x40);
  Figure(8, "Marked", 51, 51, KIND_PLAYER, 0, 8);
  Figure(6, "Edge", 46, 56);
  Send(WND_NAME_LIST_S, 1, 0);
  auto* list = dynamic_cast<CNameListWndS*>(m_pRoot->m_pNameList);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(Names(list->m_Items), "Near,Edge");
  EXPECT_EQ(list->m_nVisibleRows, 13);
  Figure(7, "Late", 50, 50);
  DrawFrame();
  EXPECT_EQ(list->m_Items.size(), 2u) << "not refreshed while open";
  // Opening the list sends this one request by itself, before any name is chosen.
  const std::vector<WORD> types = SentTypes();
  ASSERT_EQ(types.size(), 1u);
  EXPECT_EQ(types[0], 1538) << "the extended status 19";
}

TEST_F(NamePickerTest, TradeNamesAreSelectableOnlyWithTheLockOffAndNoRequestPending) {
  Figure(1, "Ann", 50, 50);
  Send(WND_NAME_LIST_S, 1, 0);
  auto* list = dynamic_cast<CNameListWndS*>(m_pRoot->m_pNameList);
  ASSERT_NE(list, nullptr);
  // Both conditions are set by hand: no invitation is pending, and the lock word has no bit set.
  g_pGameData->m_TradeData.m_bInviteIdle = 1;
  m_Player.m_dwLockWord = 0;
  EXPECT_TRUE(list->IsSelectable());
  // Holding the button over the name selects it.
  m_pRoot->m_nPointerX = list->m_nScreenX + list->m_nListX + 2;
  m_pRoot->m_nPointerY = list->m_nScreenY + list->m_nListY + 2;
  list->m_bLeftHeld = 1;
  // The list picks the name while it draws, from the root's pointer position and the held flag, so
  // a draw is needed for the selection to change.
  list->OnDraw();
  list->m_bLeftHeld = 0;
  // m_dwSelected holds the character's id, not a row number; 0 means none.
  EXPECT_EQ(list->m_dwSelected, 1u);

  ForgetSent();
  Press(list, list->m_pOK);
  std::vector<hud_test::SRequest> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type, 1025);
  EXPECT_EQ(sent[0].recog, 1);
  EXPECT_EQ(m_pRoot->m_pNameList, list) << "open until the trade starts";
  EXPECT_FALSE(list->IsSelectable()) << "a request is pending";
  // While a request is pending, the next draw also drops the selection, so a second OK has no name
  // to send.
  list->OnDraw();
  EXPECT_EQ(list->m_dwSelected, 0u);

  // Idle again, so that the lock bit alone is what stops the selection.
  g_pGameData->m_TradeData.m_bInviteIdle = 1;
  m_Player.m_dwLockWord = 1u << CNameListWndS::kTradeLockBit;
  EXPECT_FALSE(list->IsSelectable());
}

TEST_F(NamePickerTest, BandRequestsGoByKindToAPlayerStillOnTheMap) {
  Figure(1, "Lead", 50, 50, KIND_PLAYER, 0, 0, "<Band>");
  Figure(2, "Solo", 50, 50);
  // Kinds 1 and 2 differ only in p2 (0 or 1), kind 3 has its own p1, and kind 5 opens the list but
  // sends nothing on OK.
  const struct {
    int kind;
    bool sends;
    WORD p1, p2, p3;
  } kCases[] = {{1, true, 123, 0, 4}, {2, true, 123, 1, 4}, {3, true, 109, 0, 0}, {5, false, 0, 0, 0}};
  for (const auto& c : kCases) {
    ForgetSent();
    Send(WND_LEADER_LIST, c.kind, 0);
    auto* list = dynamic_cast<CLeaderListWnd*>(m_pRoot->m_pLeaderList);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Names(list->m_Items), "Lead") << "only names of a band";
    EXPECT_EQ(list->m_nVisibleRows, 16);
    EXPECT_EQ(list->m_pLock, nullptr);
    // Sets the id directly instead of going through the pointer and a draw.
    list->m_dwSelected = 1;
    Press(list, list->m_pOK);
    const std::vector<hud_test::SRequest> sent = Sent();
    // Stops the test before sent[0] is read if the request is not there.
    ASSERT_EQ(sent.size(), c.sends ? 1u : 0u) << c.kind;
    if (!c.sends) continue;
    EXPECT_EQ(m_pRoot->m_pLeaderList, nullptr);
    EXPECT_EQ(sent[0].type, 883);
    EXPECT_EQ(sent[0].p1, c.p1);
    EXPECT_EQ(sent[0].p2, c.p2);
    EXPECT_EQ(sent[0].p3, c.p3);
    EXPECT_EQ(sent[0].body, "Lead");
  }
}

TEST_F(NamePickerTest, TheChallengeTargetIsSentWithItsKindUnlessItLeft) {
  Figure(1, "Ann", 50, 50);
  // Only the low byte becomes the kind: 0x0307 gives 7.
  Send(WND_MISC_SEL_PLY, 1, 0x0307);
  auto* list = dynamic_cast<CMiscSelPlyWnd*>(m_pRoot->m_pMiscSelPly);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->m_nKind, 7);
  list->m_dwSelected = 1;
  Press(list, list->m_pOK);
  std::vector<hud_test::SRequest> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type, 833);
  EXPECT_EQ(sent[0].p1, 7);
  EXPECT_EQ(sent[0].body, "Ann");
  EXPECT_EQ(m_pRoot->m_pMiscSelPly, nullptr);

  ForgetSent();
  Send(WND_MISC_SEL_PLY, 1, 7);
  list = dynamic_cast<CMiscSelPlyWnd*>(m_pRoot->m_pMiscSelPly);
  ASSERT_NE(list, nullptr);
  list->m_dwSelected = 1;
  global.m_MapArray.Clear();  // she left: listed still, but nothing is sent
  Press(list, list->m_pOK);
  // The target is looked up on the map again at the confirm, so a name still in the list is not
  // enough.
  EXPECT_TRUE(Sent().empty());
}

TEST_F(NamePickerTest, TheServerNameListIsMadeByItsClassNameAndSendsNothing) {
  Figure(1, "Ann", 50, 50);
  // Made by its class name instead of a window code, in the same root member that the trade list
  // uses; the close in TearDown therefore covers it too.
  CControl* wnd = m_pRoot->OpenMember(m_pRoot->m_pNameList, "CSelServerNameWnd", 0, 0, false);
  auto* list = dynamic_cast<CSelServerNameWnd*>(wnd);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(Names(list->m_Items), "Ann");
  // Unlike in the trade test, neither the idle flag nor the lock word is prepared here.
  EXPECT_TRUE(list->IsSelectable());
  ForgetSent();
  list->m_dwSelected = 1;
  Press(list, list->m_pOK);
  EXPECT_TRUE(Sent().empty());
}

}  // namespace
