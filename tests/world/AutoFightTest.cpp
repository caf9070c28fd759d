// The auto-fight on a small world: the fight step's target choice, waits
// and attacks; picking up from a tile of three items; the worked examples of
// drinking, durability, merging and the report.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "controls/CtrlGoodIcon.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "net/KeepingControl.h"
#include "net/handlers/MsgTable.h"
#include "platform/win32/Clock.h"
#include "tools/packwriter/AutoPickWriter.h"
#include "world/Action.h"
#include "world/AutoFight.h"
#include "world/AutoFightState.h"
#include "world/MagicDataMgr.h"
#include "world/PathFinder.h"
#include "world/PlayerSeams.h"
#include "world/SelfHelper.h"
#include "world/WorldFixture.h"

namespace {

// The player's tile in all these tests. It leaves room for the 41 x 41 window around it, which
// runs from 30 to 70 on both axes.
const int kPx = 50, kPy = 50;

// Every record may be used and every half-made potion drunk.
class OpenSeams : public IPlayerSeams {
 public:
  // A serial of 0 marks an empty slot, so that one thing must still be refused; otherwise the hunt
  // could try to use a slot with nothing in it.
  bool IsUsableGood(const tagGood& good) override { return good.GetSerial() != 0; }
  bool IsUseSemiOn(const char*, int) override { return true; }
};

// A sent request taken apart again. In the payload recog fills bytes 0 to 3, type 4 and 5, p1 6
// and 7, and p2 8 and 9.
struct SRequest {
  int type;
  DWORD recog;
  int p1, p2;
};

// The fixture joins a world, a clock moved by hand and a net object whose requests stay pending,
// so that a test can call one step of the hunt and then read what it ordered: from the player's
// pending action, or from Sent().
class AutoFightTest : public test::WorldTest {
 protected:
  void SetUp() override {
    test::WorldTest::SetUp();
    clock.now = 100000;
    SetPlayerSeams(&seams);
    g_pGameControl = &control;
    g_pGameNet = &net;
    g_pCharacter->SetId(test::kPlayerId);
    g_pCharacter->MoveTo(kPx, kPy);
    g_pCharacter->SetLevel(20);
    // The hunt's state lives for the program and a start keeps some of it
    // (the opening skill's last target): each test starts from a new run's.
    CAutoFight::ReleaseMembers();
    // The order matters: the members are released while the old state still holds them, the state
    // is then replaced by a new one, and InitMembers starts from that.
    AutoFightState() = SAutoFightState();
    CAutoFight::InitMembers();
    CSelfHelper::ClearFrameMsgs();
    // An open window of 41 x 41 tiles around the player for the reachability searches.
    grid.assign(41 * 41, 0);
    // The window begins at (30, 30) and the player stands at its cell (20, 20). The request works
    // on the grid's own memory, so a test can put up walls by writing to the vector, but must not
    // resize it.
    request.Set(0, kPx - 20, kPy - 20, 41, 41, grid.data(), 20, 20, 20, 20);
  }
  // The hunt is switched off while the control and the net are still in place. The globals must be
  // nulled here, because the objects they point to are members of the fixture and go with it.
  // Reading the stop reason also clears it, which keeps it out of the next test.
  void TearDown() override {
    CAutoFight::SetActive(0);
    CAutoFight::ReleaseMembers();
    CAutoFight::GetStopReasonText();
    CSelfHelper::ClearFrameMsgs();
    g_pGameControl = nullptr;
    g_pGameNet = nullptr;
    SetPlayerSeams(nullptr);
    test::WorldTest::TearDown();
  }
  // Replaces the whole flag word, so bits set earlier are lost. Whatever adds a flag of its own
  // has to come after this call.
  void Flags(std::initializer_list<int> bits) {
    g_pGlobalData->m_AutoPick.m_dwFlags = 0;
    for (int b : bits) g_pGlobalData->m_AutoPick.m_dwFlags |= 1u << b;
  }
  // The flags are set before the hunt is switched on, because switching on already runs checks
  // that may depend on them.
  void Run() {
    Flags({CAutoFight::FLAG_FIGHT});
    CAutoFight::SetActive(1);
  }
  // Reads the requests without taking them away: a second call returns the earlier ones again,
  // with the new ones behind them. Tests therefore compare totals, or empty the slot by setting
  // nPending to 0.
  std::vector<SRequest> Sent() {
    std::vector<SRequest> out;
    for (const std::string& p : PendingPayloads(net)) {
      // Joins two bytes, low one first. The casts to uint8_t keep a byte from 0x80 up from turning
      // negative where char is signed. The bytes 0xE9 and 0x03 give 1001.
      auto u16 = [&](size_t at) { return static_cast<int>(static_cast<uint8_t>(p[at]) | static_cast<uint8_t>(p[at + 1]) << 8); };
      out.push_back({u16(4), static_cast<DWORD>(u16(0) | u16(2) << 16), u16(6), u16(8)});
    }
    return out;
  }
  // Places a monster and fills in the record bytes the hunt goes by. One byte is written for each
  // value, so coordinates, flags and level must stay below 256. In these tests flag 2 makes a
  // monster that is not hunted and flag 4 a boss. The server position is written as well, to agree
  // with the tile.
  static CSimpleCharacter* Monster(DWORD id, int x, int y, const char* name = "wolf", WORD flags = 0, int level = 1) {
    CSimpleCharacter* c = Add(id, KIND_MONSTER, x, y, name);
    c->m_byInfo[CHAR_HOSTILITY] = 255;
    c->m_byInfo[172] = static_cast<BYTE>(flags);
    c->m_byInfo[175] = static_cast<BYTE>(level);
    c->m_byInfo[CHAR_SERVER_X] = static_cast<BYTE>(x);
    c->m_byInfo[CHAR_SERVER_X + 2] = static_cast<BYTE>(y);
    return c;
  }
  // Returns a reference to the live record, so changes take effect at once. The tests here use
  // slots 0 to 42 when they fill or empty the whole bag.
  static tagGood& Bag(int slot) { return CCtrlGoodIcon::FindPackHead(47)[slot]; }
  static tagGood& Equip(int pos) { return CCtrlGoodIcon::FindPackHead(4)[pos]; }
  // Sets four fields and leaves the others as they were, durability included. It returns the
  // record so that a caller can go on to set what the test is about.
  static tagGood& Item(tagGood& g, DWORD serial, const char* name, int stdMode, int amount = 1) {
    g.SetSerial(serial);
    g.SetName(name);
    g.SetStdMode(stdMode);
    g.SetAmount(amount);
    return g;
  }
  // Class 255 restores hit points by the amount in DC1. The mana counterpart in these tests is
  // class 256 with its amount in DC2.
  static void Potion(int slot, DWORD serial, int restore) { Item(Bag(slot), serial, "potion", 255).SetDC1(restore); }
  void Body(int hp, int maximum) {
    g_pCharacter->SetInfoU16(PLAYER_HP, static_cast<WORD>(hp));
    g_pCharacter->SetInfoU16(PLAYER_HP_MAX, static_cast<WORD>(maximum));
  }

  platform::ScopedManualClock clock;
  OpenSeams seams;
  CGameControl control{kMsgFamilies, kMsgFamilyCount};
  CGameNet net{1, nullptr, 1124, 51};
  std::vector<DWORD> grid;
  tagFindPathParam request{};
};

// An attack is ordered by leaving a pending action that names the monster as its source. The
// second half pins the wait: 719 ms after the attack the step still waits, and at 719 + 1 = 720 it
// orders the next one.
TEST_F(AutoFightTest, AMonsterNextToThePlayerIsAttacked) {
  Run();
  Monster(501, kPx + 1, kPy);
  EXPECT_EQ(CAutoFight::FightStep(&request), CAutoFight::STEP_ACTION);
  const SNextAction& attack = g_pCharacter->GetPendingAction();
  EXPECT_EQ(attack.nKind, ACTION_ATTACK);
  EXPECT_EQ(attack.dwSourceId, 501u);
  EXPECT_EQ(CAutoFight::GetTarget(), 501u);
  // Less than 720 ms after the attack: wait, nothing new is ordered.
  g_pCharacter->ClearPendingAction();
  // Marks the attack as just done, for the pending action was cleared by hand and never ran. The
  // 720 ms count from here.
  g_pCharacter->m_MagicShow.SetActionTime(ACTION_ATTACK);
  clock.Advance(719);
  EXPECT_EQ(CAutoFight::FightStep(&request), CAutoFight::STEP_WAIT);
  EXPECT_EQ(g_pCharacter->GetPendingAction().nKind, 0);
  clock.Advance(1);
  EXPECT_EQ(CAutoFight::FightStep(&request), CAutoFight::STEP_ACTION);
}

// Covers the step's answers when no monster can be hit from where the player stands. At 12 tiles
// the monster is walked to and at 15 it is ignored. The guard and the chest have no special flags,
// so their names alone make the difference.
TEST_F(AutoFightTest, TargetsFurtherOffAreWalkedToOrLeftAlone) {
  Run();
  struct {
    const char* what;
    int dx, dy;
    WORD flags;
    const char* name;
    int step;
  } cases[] = {
      {"a monster 12 tiles off that a search reaches: walk", 12, 0, 0, "wolf", CAutoFight::STEP_WALK},
      {"a monster out of the rings: nothing", 15, 0, 0, "wolf", CAutoFight::STEP_IDLE},
      {"a monster not hunted", 2, 0, 2, "wolf", CAutoFight::STEP_IDLE},
      {"a guard", 2, 0, 0, "戟兵卫甲", CAutoFight::STEP_IDLE},
      {"a chest", 1, 0, 0, "赤金宝箱", CAutoFight::STEP_IDLE},
  };
  DWORD id = 600;
  for (const auto& c : cases) {
    // A target chosen in the last case would otherwise carry over, so the hunt's members and the
    // map are both cleared for each case.
    CAutoFight::InitMembers();
    CAutoFight::SetActive(1);
    g_pGlobalData->m_MapArray.Clear();
    Monster(++id, kPx + c.dx, kPy + c.dy, c.name, c.flags);
    EXPECT_EQ(CAutoFight::FightStep(&request), c.step) << c.what;
  }
  // A walled-in monster 12 tiles off is not taken.
  CAutoFight::InitMembers();
  CAutoFight::SetActive(1);
  g_pGlobalData->m_MapArray.Clear();
  for (int y = -2; y <= 2; y++) {
    for (int x = 10; x <= 14; x++) {
      // Blocks the rim of a 5 x 5 square and leaves its inside free, with the monster in the
      // middle. Cells count from the window's corner: offset (10, -2) is cell (30, 18), at index
      // 18 * 41 + 30 = 768. The distance is the same 12 tiles as in the first case, so the wall
      // alone turns the walk into idling.
      if (std::abs(y) == 2 || x == 10 || x == 14) grid[(20 + y) * 41 + 20 + x] = 1;
    }
  }
  Monster(++id, kPx + 12, kPy);
  EXPECT_EQ(CAutoFight::FightStep(&request), CAutoFight::STEP_IDLE);
}

// The escape flag alone does not make the player leave a boss: without the item in the bag it is
// attacked like other monsters. With the item there the step stays idle and the escape is
// requested.
TEST_F(AutoFightTest, ABossIsLeftAndTheEscapeItemRequestedWhenOneIsCarried) {
  Flags({CAutoFight::FLAG_FIGHT, CAutoFight::FLAG_ESCAPE});
  CAutoFight::SetActive(1);
  Monster(701, kPx + 1, kPy, "dragon", 4);
  EXPECT_EQ(CAutoFight::FightStep(&request), CAutoFight::STEP_ACTION);  // no escape item: fought
  CAutoFight::InitMembers();
  CAutoFight::SetActive(1);
  Item(Bag(0), 9001, "幻迷叶", 2);
  EXPECT_EQ(CAutoFight::FightStep(&request), CAutoFight::STEP_IDLE);
  EXPECT_TRUE(CAutoFight::IsEscapeRequested());
}

// Adds a pick-up list to the hunt. The 1 beside a name marks an item to be picked up and 0 one to
// be left, so "newest" is the one wanted name.
class AutoPickTest : public AutoFightTest {
 protected:
  void SetUp() override {
    AutoFightTest::SetUp();
    const std::vector<packwriter::AutoPickGroup> groups = {
        {"loot", {{"newest", 1}, {"middle", 0}, {"oldest", 0}, {"stone", 0}}}};
    ASSERT_TRUE(packwriter::WriteXmlFile(m_dir.File("data/help/autopick.xml"), packwriter::AutoPickDocument(groups)));
    ASSERT_TRUE(g_pGlobalData->m_AutoPick.LoadFile(m_dir.File("data/help/autopick.xml").c_str()));
    Flags({CAutoFight::FLAG_FIGHT, CAutoFight::FLAG_PICK_SELECTED});
    CAutoFight::SetActive(1);
  }
  // Items put down one after another: the last is the newest, at the head of the tile.
  void Drop(DWORD id, const char* name, int x, int y) {
    // The id given here is also the serial the item carries once it lies in the bag, which is how
    // a lifted item is recognised there.
    tagMapGood* g = g_pGlobalData->m_MapArray.AddGood(x, y, id, false);
    g->SetPos(x, y);
    g->SetName(name);
  }
};

// The wanted item was put down last, so the two below it have to be lifted first: three requests
// for one item. The two unwanted ones are then remembered until they show up in the bag, where
// they are thrown away.
TEST_F(AutoPickTest, ThreeItemsOnATileOnlyTheNewestWanted) {
  Drop(11, "oldest", kPx + 1, kPy);
  Drop(12, "middle", kPx + 1, kPy);
  Drop(13, "newest", kPx + 1, kPy);
  CAutoFight::PickNearGoods(&request);
  const std::vector<SRequest> sent = Sent();
  ASSERT_EQ(sent.size(), 3u);
  for (const SRequest& r : sent) {
    EXPECT_EQ(r.type, 1001);
    EXPECT_EQ(r.p1, kPx + 1);
  }
  // Two items wait to be thrown away, 11 and 12. All three tries are remembered as well, which is
  // why the next call leaves the tile alone.
  EXPECT_EQ(CAutoFight::PickPendingCount(), 2);
  EXPECT_EQ(CAutoFight::PickFailCount(), 3);
  // Nothing more is tried on that tile.
  CAutoFight::PickNearGoods(&request);
  EXPECT_EQ(Sent().size(), 3u);

  // The two lifted in passing arrive in the bag and are thrown away, one a call.
  Item(Bag(3), 11, "oldest", 2);
  Item(Bag(4), 12, "middle", 2);
  CAutoFight::PickUpPending();
  // Ends the first throw's submission, so that the second call can send the next item.
  g_pCharacter->m_SelfHelper.EndSubmit();
  CAutoFight::PickUpPending();
  std::vector<SRequest> thrown = Sent();
  ASSERT_EQ(thrown.size(), 5u);
  // The three pick-up requests are still pending and come first, so the throws are at indexes 3
  // and 4.
  EXPECT_EQ(thrown[3].type, 1000);
  EXPECT_EQ(thrown[3].recog, 11u);  // the bottom item of the tile was lifted first
  // The high byte of p1 tells where the item goes: 254 for throwing away, as 253 stands for
  // drinking in the potion test.
  EXPECT_EQ(thrown[3].p1 >> 8, 254);
  EXPECT_EQ(thrown[4].recog, 12u);
  EXPECT_EQ(CAutoFight::PickPendingCount(), 0);
}

// The names say nothing about the order here. The wanted item was put down first, so one request
// reaches it and nothing has to be lifted in passing.
TEST_F(AutoPickTest, ThreeItemsOnATileOnlyTheOldestWanted) {
  Drop(21, "newest", kPx, kPy + 1);  // wanted, but put down first here
  Drop(22, "middle", kPx, kPy + 1);
  Drop(23, "stone", kPx, kPy + 1);
  CAutoFight::PickNearGoods(&request);
  EXPECT_EQ(Sent().size(), 1u);
  EXPECT_EQ(CAutoFight::PickPendingCount(), 0);
  // Items two tiles away are a pick target, not picked at once.
  Drop(31, "newest", kPx + 3, kPy);
  DWORD id = 0;
  int x = 0, y = 0;
  // Finding a target fills in its id and place but sends nothing, so the total stays at 1. The
  // item lies 3 tiles off, between the 2 and the 15 passed in.
  EXPECT_TRUE(CAutoFight::FindPickTarget(&request, id, x, y, 2, 15, nullptr));
  EXPECT_EQ(id, 31u);
  EXPECT_EQ(Sent().size(), 1u);
}

struct DrinkCase {
  const char* what;
  int hp;
  std::vector<int> potions;  // restore amounts, each potion's serial is its amount
  DWORD drunk;               // 0: none
};

// The need is the threshold less the present points, 700 - 100 = 600. The largest potion within it
// wins, so 500 beats 300 and 800 is passed over. If all overshoot, the smallest is taken. A potion
// of 1200 is more than the maximum of 1000 and is drunk at 100, which is 10 %, but kept at 400,
// which is 40 %.
TEST_F(AutoFightTest, DrinkingTakesTheBestFitForTheNeed) {
  const DrinkCase cases[] = {
      {"300 gives way to the larger 500; 800 overshoots the need of 600", 100, {300, 500, 800}, 500},
      {"an exact fit stays", 100, {600, 500}, 600},
      {"both overshooting: the smaller", 100, {900, 700}, 700},
      {"a 1,200 potion beyond the gauge, below 30 %", 100, {1200}, 1200},
      {"the same at 400 of 1,000: kept", 400, {1200}, 0},
      {"at the threshold: nothing", 700, {300}, 0},
  };
  for (const DrinkCase& c : cases) {
    for (int i = 0; i < 43; i++) Bag(i).SetSerial(0);
    g_pCharacter->m_SelfHelper.EndSubmit();
    // Empties what the last case sent, so that one request at most is left to judge. The clock
    // then moves on by 1000 ms, past the pause between two drinks.
    PendingPayloads(net);
    net.GetSlot(0)->nPending = 0;
    clock.Advance(1000);
    Body(c.hp, 1000);
    for (size_t i = 0; i < c.potions.size(); i++) Potion(static_cast<int>(i), static_cast<DWORD>(c.potions[i]), c.potions[i]);
    CAutoFight::AutoDrinkHp(700);
    const std::vector<SRequest> sent = Sent();
    if (!c.drunk) {
      EXPECT_TRUE(sent.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(sent.size(), 1u) << c.what;
    EXPECT_EQ(sent[0].type, 1000) << c.what;
    EXPECT_EQ(sent[0].recog, c.drunk) << c.what;
    // The low byte 1 and the high byte 253 make 64769, the mark of an item that is used up from
    // the bag.
    EXPECT_EQ(sent[0].p1, 1 | 253 << 8) << c.what;
  }
}

// First the pause, which hit points and mana share: the mana drink 500 ms after the other is held
// back and goes out at 501. Then the empty bag, where the profession decides which missing potion
// ends the hunt.
TEST_F(AutoFightTest, DrinksAreMoreThan500MsApartAndEmptySuppliesLogOff) {
  Body(100, 1000);
  Potion(0, 300, 300);
  Item(Bag(1), 77, "ether", 256).SetDC2(100);
  g_pCharacter->SetInfoU16(PLAYER_MP, 10);
  g_pCharacter->SetInfoU16(PLAYER_MP_MAX, 500);
  CAutoFight::AutoDrinkHp(700);
  // Ends the submission of the first drink, so that time alone can hold back the second.
  g_pCharacter->m_SelfHelper.EndSubmit();
  clock.Advance(500);
  CAutoFight::AutoDrinkMp(100);
  EXPECT_EQ(Sent().size(), 1u);
  clock.Advance(1);
  CAutoFight::AutoDrinkMp(100);
  EXPECT_EQ(Sent().size(), 2u);

  // Out of body-strength potions professions 0 and 9 stop and any other goes on;
  // profession 1 stops without mana ones.
  for (int i = 0; i < 43; i++) Bag(i).SetSerial(0);
  g_pCharacter->m_SelfHelper.EndSubmit();
  const struct {
    BYTE profession;
    bool stops;
  } hunters[] = {{0, true}, {9, true}, {1, false}, {5, false}};
  for (const auto& h : hunters) {
    g_pCharacter->SetInfoByte(PLAYER_PROFESSION, h.profession);
    // Needed on each round, because a stop switches off both the supply flag and the fight flag.
    Flags({CAutoFight::FLAG_FIGHT, CAutoFight::FLAG_SUPPLY});
    CSelfHelper::ClearFrameMsgs();
    CAutoFight::AutoDrinkHp(700);
    EXPECT_EQ(CSelfHelper::CountFrameMsg(1290, 0, 0), h.stops ? 1 : 0) << int(h.profession);
    // Reading the reason also clears it, so a stop in one round cannot be taken for one in the
    // next.
    EXPECT_EQ(CAutoFight::GetStopReasonText() != nullptr, h.stops) << int(h.profession);
  }
  g_pCharacter->SetInfoByte(PLAYER_PROFESSION, 1);
  Flags({CAutoFight::FLAG_FIGHT, CAutoFight::FLAG_SUPPLY});
  CSelfHelper::ClearFrameMsgs();
  CAutoFight::AutoDrinkMp(100);
  EXPECT_EQ(CSelfHelper::CountFrameMsg(1290, 0, 0), 1);
  EXPECT_FALSE(g_pGlobalData->m_AutoPick.IsAutoFlagOn(CAutoFight::FLAG_SUPPLY));
  EXPECT_FALSE(g_pGlobalData->m_AutoPick.IsAutoFlagOn(CAutoFight::FLAG_FIGHT));
  // The first read hands out the text and the second finds nothing, so whoever shows the reason
  // must keep what it got.
  EXPECT_STREQ(CAutoFight::GetStopReasonText(), "您没有恢复魔力的药了");
  EXPECT_EQ(CAutoFight::GetStopReasonText(), nullptr);
}

// The supply checks reach the hook in order; with none set, nothing is kept.
std::vector<std::string> g_HookedChecks;
// Adds to a vector at namespace level, since the hook is a plain function without a place for a
// context. The vector outlives the test, which therefore clears it before and after use.
void HookCheck(const std::string& check) { g_HookedChecks.push_back(check); }

// The hook hears of a check as soon as it is called, even though the hunt was not switched on
// here. StopFight adds its argument to the text. Once the hook is null the same calls still work
// and the count stays at 4.
TEST_F(AutoFightTest, SupplyChecksAreToldToTheHookOnly) {
  CAutoFight::SetCheckHook(&HookCheck);
  g_HookedChecks.clear();
  CAutoFight::CombineGoods(0);
  CAutoFight::CheckPetPack(0);
  CAutoFight::CheckEquipDura(0);
  CAutoFight::StopFight(5);
  EXPECT_EQ(g_HookedChecks, (std::vector<std::string>{"CombineGoods", "CheckPetPack", "CheckEquipDura", "StopFight(5)"}));
  CAutoFight::SetCheckHook(nullptr);
  CAutoFight::CombineGoods(0);
  CAutoFight::StopFight(5);
  EXPECT_EQ(g_HookedChecks.size(), 4u);
  g_HookedChecks.clear();
}

// The ring's durability of 250 counts as worn out. Taking it off needs a free slot in the bag:
// with all 43 taken nothing is sent and the hunt ends with a reason; with one free the ring is
// moved.
TEST_F(AutoFightTest, WornOutEquipmentIsTakenOffOrTheHuntEnds) {
  Run();
  Item(Equip(9), 4009, "ring", 22).SetDura(250);
  for (int i = 0; i < 43; i++) Item(Bag(i), 5000 + i, "junk", 3);
  CAutoFight::CheckEquipDura(0);
  EXPECT_TRUE(Sent().empty());
  EXPECT_STREQ(CAutoFight::GetStopReasonText(), "您没有空间存放低持久的装备了");

  Bag(42).SetSerial(0);
  Run();  // switching on runs the check once
  const std::vector<SRequest> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].recog, 4009u);
  // The low byte is the pack it comes from, 4 as in Equip(), and the high byte its goal: 4 + 256 =
  // 260.
  EXPECT_EQ(sent[0].p1, 4 | 1 << 8);  // from the equipment into the bag
  // The slot is emptied as soon as the request is sent, without waiting for an answer.
  EXPECT_EQ(Equip(9).GetSerial(), 0u);
}

// The two limits work differently. Pieces are judged stack by stack: 599 and 599 merge although
// they make 1198, while a stack of 600 takes no more. Durability is judged by its sum: 30000 +
// 30000 = 60000 is allowed, and 60001 is not.
TEST_F(AutoFightTest, StacksMergeBelow600PiecesOr60000Durability) {
  struct {
    const char* what;
    int stdMode;
    int a, b;  // amounts, or DuraMax for classes 210-245
    bool merged;
  } cases[] = {
      {"599 and 599", 152, 599, 599, true},
      {"600 and 1", 152, 600, 1, false},
      {"two of 30,000", 220, 30000, 30000, true},
      {"30,001 and 30,000", 220, 30001, 30000, false},
  };
  Flags({CAutoFight::FLAG_FIGHT, CAutoFight::FLAG_MERGE});
  CAutoFight::SetActive(1);
  for (const auto& c : cases) {
    for (int i = 0; i < 43; i++) Bag(i).SetSerial(0);
    g_pCharacter->m_SelfHelper.EndSubmit();
    net.GetSlot(0)->nPending = 0;
    // Class 220 is judged by DuraMax, so its amount stays at 1 and the numbers of the case go into
    // DuraMax below.
    tagGood& a = Item(Bag(0), 61, "grain", c.stdMode, c.stdMode == 220 ? 1 : c.a);
    tagGood& b = Item(Bag(5), 62, "grain", c.stdMode, c.stdMode == 220 ? 1 : c.b);
    if (c.stdMode == 220) {
      a.SetDuraMax(c.a);
      b.SetDuraMax(c.b);
    }
    CAutoFight::CombineGoods(0);
    const std::vector<SRequest> sent = Sent();
    ASSERT_EQ(sent.size(), c.merged ? 1u : 0u) << c.what;
    if (c.merged) {
      EXPECT_EQ(sent[0].type, 4112) << c.what;
      EXPECT_EQ(sent[0].recog, 62u) << c.what;  // the later record goes onto the earlier
    }
  }
}

// One hour passes between ResetStat and the report, and experience grows by 4600 - 1000 = 3600.
// Three lines of text are followed by one for each worn piece, two here.
TEST_F(AutoFightTest, TheReportsLinesAtAFixedTime) {
  Run();
  g_pCharacter->SetExp(1000);
  CAutoFight::ResetStat();
  clock.local = {2026, 12, 1, 14, 9, 5, 0, 0};  // Monday 14 December 2026, 09:05
  clock.Advance(3600000);
  g_pCharacter->SetExp(4600);
  CAutoFight::AddStat(3);
  // Durability is shown in hundreds, rounded to the nearest: 49 becomes 0 and 50 becomes 1. The
  // pair 49 and 50 stands on either side of that border.
  Item(Equip(0), 801, "helmet", 15).SetDura(49);
  Equip(0).SetDuraMax(49);
  Item(Equip(2), 802, "armour", 10).SetDura(50);
  Equip(2).SetDuraMax(50);
  const std::vector<CAutoFight::SStatLine> lines = CAutoFight::StatLines();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].text, "今天是2026年12月14日 星期一 09:05");
  // The text is in GBK, where 0xD0 is the first byte of the character after the number. The fourth
  // byte is thus half a character, which is enough to show that "1.0" ends there.
  EXPECT_EQ(lines[1].text.substr(0, 4), "1.0\xD0");  // "1.0小时..."
  EXPECT_NE(lines[1].text.find("3600"), std::string::npos);
  EXPECT_NE(lines[2].text.find("共杀怪3"), std::string::npos);
  EXPECT_EQ(lines[3].dura, "0/0");
  EXPECT_TRUE(lines[3].bWarn);
  EXPECT_EQ(lines[4].dura, "1/1");
}

}  // namespace

namespace {

// Gives the player skills to choose from. Knowing a skill is not enough for the hunt to use it;
// the flag for its automatic use must be on too.
class AutoFightSkillTest : public AutoFightTest {
 protected:
  // A known skill of the player, its automatic use switched on.
  void Know(int skill, int autoFlag) {
    tagKnownSkill entry;
    // The whole body is zeroed first, so that the bytes not set below have a known value. Byte 0
    // is the skill and byte 30 its owner.
    std::memset(entry.m_byBody, 0, sizeof entry.m_byBody);
    entry.m_byBody[0] = static_cast<BYTE>(skill);
    entry.m_byBody[30] = OWNER_PLAYER;
    g_pCharacter->m_MagicData.Add(entry);
    // The bit is added to those already there, so call this after Run(), which sets the flag word
    // anew.
    g_pGlobalData->m_AutoPick.m_dwFlags |= 1u << autoFlag;
  }
};

// The monster is 3 tiles off, and the mage casts from there without walking up. Skill 6 is used
// first and is then spent for this target, so the next step takes skill 2.
TEST_F(AutoFightSkillTest, AMageCastsSkill6OncePerTargetThenSkill2) {
  Run();
  g_pCharacter->SetInfoByte(PLAYER_PROFESSION, 1);
  Know(6, 5);
  Know(2, 6);
  Monster(801, kPx + 3, kPy);
  EXPECT_EQ(CAutoFight::FightStep(&request), CAutoFight::STEP_ACTION);
  EXPECT_EQ(g_pCharacter->GetPendingAction().nKind, ACTION_WORK);
  EXPECT_EQ(g_pCharacter->GetPendingAction().nVariant, 6);
  EXPECT_EQ(g_pCharacter->GetPendingAction().dwSourceId, 801u);
  g_pCharacter->ClearPendingAction();
  // The target is still 801 and no time has passed; the change of skill comes from 6 having been
  // cast on it already.
  EXPECT_EQ(CAutoFight::FightStep(&request), CAutoFight::STEP_ACTION);
  EXPECT_EQ(g_pCharacter->GetPendingAction().nVariant, 2);
  // Beyond 9 tiles the mage walks.
  CAutoFight::InitMembers();
  CAutoFight::SetActive(1);
  g_pGlobalData->m_MapArray.Clear();
  Monster(802, kPx + 12, kPy);
  EXPECT_EQ(CAutoFight::FightStep(&request), CAutoFight::STEP_WALK);
}

// Skill 60 goes out as the variant of an ordinary attack, not as a cast of its own, and needs its
// switch on. Two monsters in line ahead are enough for it, at 1 and 2 tiles.
TEST_F(AutoFightSkillTest, TwoMonstersInTheConeAheadTakeSkill60) {
  Run();
  g_pCharacter->SetInfoU16(PLAYER_WEAPON, 1);
  // Direction 2 faces towards growing x, where both monsters stand.
  g_pCharacter->SetDir(2);
  Know(60, 1);
  Monster(901, kPx + 1, kPy);
  Monster(902, kPx + 2, kPy);
  EXPECT_EQ(CAutoFight::FightStep(&request), CAutoFight::STEP_ACTION);
  const SNextAction& attack = g_pCharacter->GetPendingAction();
  EXPECT_EQ(attack.nKind, ACTION_ATTACK);
  EXPECT_EQ(attack.nVariant, 60);  // the skill sent with the attack
  EXPECT_EQ(attack.nSubKind, 0);   // its style
  EXPECT_EQ(attack.nMagicId, 2);   // the direction towards the cone
  EXPECT_EQ(attack.dwSourceId, 901u);
  EXPECT_TRUE(g_pCharacter->IsSkillSwitchOn(60));
  // One monster only: a plain attack.
  g_pGlobalData->m_MapArray.DeleteCharacter(902);
  g_pCharacter->ClearPendingAction();
  // With one monster left the step also turns the switch off again, or the plain attack would go
  // on with the skill switched on.
  EXPECT_EQ(CAutoFight::FightStep(&request), CAutoFight::STEP_ACTION);
  EXPECT_EQ(g_pCharacter->GetPendingAction().nVariant, 0);
  EXPECT_FALSE(g_pCharacter->IsSkillSwitchOn(60));
}

}  // namespace
