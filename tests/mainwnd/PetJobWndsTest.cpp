// The pet skill windows opened by code 796: the window base (the kind from a
// mask, the current pet it follows, OK with nothing to send, the caution
// before composing an ornament) and the job windows' forms as the requests
// they send byte for byte, with their alerts, the stall backup and the pet
// pack's hand-over.
#include <gtest/gtest.h>

#include <cstring>

#include "character/PetComposeWnd.h"
#include "character/PetJobWnds.h"
#include "character/PetStallWnds.h"
#include "character/PetWnd.h"
#include "controls/ComposeFrame.h"
#include "controls/CtrlGoodIcon.h"
#include "controls/SkillButton.h"
#include "support/app/GuiHarness.h"
#include "engine/core/SharedTables.h"
#include "gui/CtrlButton.h"
#include "gui/TextContext.h"
#include "controls/SymboledEdit.h"
#include "gui/CtrlMultiEdit.h"
#include "mainwnd/HudFixture.h"
#include "platform/win32/Clock.h"
#include "model/shop/ExchangeState.h"
#include "support/app/MapCharacters.h"
#include "support/app/MsgBoxes.h"
#include "tools/server/DemoGame.h"
#include "tools/server/EventScript.h"
#include "tools/server/GameScript.h"
#include "world/SelfHelper.h"

namespace hud_test {
namespace {

// The fixture gives this id to the player. The tests put it into m_nOwnerId as well, so a recog of
// 4711 in a request shows that the window addressed that owner.
constexpr DWORD kPetOwner = 4711;

// A request body read back: u32 words and raw bytes.
std::string PetWords(std::initializer_list<DWORD> words) {
  // The lowest byte goes first whatever the host's byte order: 0x12345678 becomes 78 56 34 12, and
  // {2, 101} becomes eight bytes, 02 00 00 00 65 00 00 00.
  std::string out;
  for (DWORD w : words) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((w >> (8 * i)) & 0xFF));
  }
  return out;
}

// Base of the pet window tests. The packs, the stall backup and the frame message queue outlive a
// single window, so SetUp empties what these tests read and TearDown closes the window before the
// shared state is handed on.
class PetJobWndsTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    m_Player.SetId(kPetOwner);
    CCtrlGoodIcon::ClearItems(1, 0);
    CCtrlGoodIcon::ClearItems(10, 0);
    CCtrlGoodIcon::ClearItems(13, 0);
    // The sale window fills pack 10 and its name from this backup when it opens. A backup left by
    // an earlier test would put foreign items into the next request.
    m_Player.m_SelfHelper.ClearVenderBackup();
    m_Player.m_SelfHelper.SetVName("");
    // Takes and drops the box texts gathered so far, because the tests count the boxes that appear
    // after this point.
    test::TakeMsgBoxTexts();
  }
  void TearDown() override {
    // Mask 0 closes the open window. It comes before the queue is emptied, so that a message
    // queued by the closing is dropped too and does not reach the next test.
    Send(WND_PET_SUB, 0, 0);
    CSelfHelper::FrameMsgs().clear();
    m_Player.m_wPetLoad = m_Player.m_wPetLoadMax = 0;
    HudTest::TearDown();
  }
  template <class T>
  T* Open(intptr_t mask, intptr_t value = 0) {
    // Opens the window the way the server's code does, then forgets the requests sent while
    // opening, so that OnlyRequest counts just what the test itself causes. The result is null
    // when nothing opened or the window is not a T, hence the ASSERT_NE after most calls.
    Send(WND_PET_SUB, mask, value);
    ForgetSent();
    return dynamic_cast<T*>(m_pRoot->m_pPetSub);
  }
  // Stands for a mouse click: the window recognises the button by the control pointer in the last
  // parameter.
  void Ok(CPetMiscWndQ* wnd) { wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pOk)); }
  // Runs the queued frame messages (a window closes itself on the next frame).
  void NextFrame() { CSelfHelper::ExecuteFrameMsg(); }
  tagGood& Bag(int slot) { return CCtrlGoodIcon::FindPackHead(1)[slot]; }
  // Puts a bag item aside into pack 10 as a drop would.
  void PutAside(int bagSlot, DWORD serial, int price) {
    // The serial and name must be in the bag slot before the copy is taken, and the slot's serial
    // is zeroed only afterwards. The pack's reserve count serves as the next free position, so
    // three calls on an empty pack fill positions 0, 1 and 2.
    Bag(bagSlot).SetSerial(serial);
    Bag(bagSlot).SetName("Gem");
    tagGood* aside = CCtrlGoodIcon::FindPackHead(10);
    const int at = CCtrlGoodIcon::GetReserve(10);
    aside[at].CopyFrom(Bag(bagSlot));
    aside[at].SetTagValue(price);
    // The origin, pack 1 and its slot, is what lets a closing window put the item back where it
    // came from.
    aside[at].SetFromPack(1);
    aside[at].SetFromPos(bagSlot);
    Bag(bagSlot).SetSerial(0);
    CCtrlGoodIcon::SetReserve(10, at + 1);
  }
  void Type(CCtrlEdit* edit, const char* text) {
    edit->SetFocus();
    // Feeds the text through OnChar so that the edit's own filter and length limit apply. The cast
    // to BYTE keeps bytes above 127 from arriving as negative numbers.
    for (const char* p = text; *p; ++p) edit->OnChar(static_cast<BYTE>(*p));
  }
  SRequest OnlyRequest() {
    std::vector<SRequest> sent = Sent();
    // An EXPECT and not an ASSERT, since a function that returns a value cannot use ASSERT. With
    // nothing sent the caller gets a default request and its own checks fail without reading past
    // the end.
    EXPECT_EQ(sent.size(), 1u);
    ForgetSent();
    return sent.empty() ? SRequest{} : sent[0];
  }
};

// Values up to 31 are the kind itself, so 0x1F stays 31. From 0x20 on the lowest set bit counts,
// plus one: 0x20 is bit 5 and gives 6, 0x60 also gives 6, 512 is bit 9 and gives 10. Bit 29 is the
// last one converted; bit 30 comes back unchanged.
TEST_F(PetJobWndsTest, TheKindOfAMaskIsItsLowestBitFrom5) {
  const struct {
    intptr_t mask;
    int kind;
  } cases[] = {{4, 4},     {512, 10},   {0, 0},     {3, 3},  {1, 1},   {0x20, 6},
               {0x60, 6},  {0x40, 7},   {intptr_t{1} << 29, 30}, {intptr_t{1} << 30, intptr_t{1} << 30}, {0x1F, 0x1F}};
  for (const auto& c : cases) EXPECT_EQ(CPetMiscWndQ::PetMiscMaskToType(c.mask), c.kind) << c.mask;
}

TEST_F(PetJobWndsTest, TheFactoryMakesTheSkillsWindowAndNoneForOtherSkills) {
  const struct {
    intptr_t mask;
    const char* cls;
  } cases[] = {{4, "CPetTradeWndQ"}, {5, "CPetParcelWndQ"}, {0x20, "CPetAdWndQ"}, {0x40, "CPetSaleWndQ"},
               {15, "CPetTrainWndQ"}, {3, nullptr},        {20, nullptr}};
  // A plain kind and a mask bit lead to the same factory: 5 is the parcel directly, while 0x20
  // becomes 6 for the advert and 0x40 becomes 7 for the sale. Kinds 3 and 20 have no window and
  // must give null.
  for (const auto& c : cases) {
    CCtrlWindowS* wnd = CPetMiscWndQ::CreatePetMiscWnd(m_pRoot, c.mask, 33);
    if (!c.cls) {
      EXPECT_EQ(wnd, nullptr) << c.mask;
      continue;
    }
    ASSERT_NE(wnd, nullptr) << c.mask;
    EXPECT_STREQ(wnd->GetTagClass()->m_szClassName, c.cls);
    auto* misc = static_cast<CPetMiscWndQ*>(wnd);
    EXPECT_EQ(misc->m_nKind, CPetMiscWndQ::PetMiscMaskToType(c.mask));
    EXPECT_EQ(misc->m_nValue, 33);
    EXPECT_EQ(CPetMiscWndQ::Current(), misc);
    // The window is made without the 796 message and is deleted here by hand. Its end must clear
    // Current(), or later code would reach a dead window through it.
    delete wnd;
    EXPECT_EQ(CPetMiscWndQ::Current(), nullptr);
  }
  // A 796 for a skill without a window opens nothing.
  Send(WND_PET_SUB, 3, 0);
  EXPECT_EQ(m_pRoot->m_pPetSub, nullptr);
}

TEST_F(PetJobWndsTest, TheWindowFollowsTheHighestPetOut) {
  auto* wnd = Open<CPetTrainWndQ>(15);
  ASSERT_NE(wnd, nullptr);
  // The pets' records are the player's items from PACKS_PET_EGGS on, and a nonzero byte 39 marks a
  // pet as out.
  tagGood* pets = m_Player.m_Items + PACKS_PET_EGGS;
  const struct {
    BYTE out0, out1;
    int slot;
    int32_t owner;
  } steps[] = {{0, 0, -1, 0}, {1, 0, 0, kPetOwner}, {1, 1, 1, kPetOwner}, {0, 0, -1, 0}};
  // The steps build on one another in one window: none out gives slot -1 and owner 0, one out
  // gives slot 0, both out give slot 1, and taking both back must clear slot and owner again. Draw
  // does the refresh, so a change shows only after it.
  for (const auto& s : steps) {
    pets[0].m_byWire[39] = s.out0;
    pets[1].m_byWire[39] = s.out1;
    wnd->Draw();
    EXPECT_EQ(wnd->m_nPetSlot, s.slot);
    EXPECT_EQ(wnd->m_nOwnerId, s.owner);
  }
}

TEST_F(PetJobWndsTest, AnEmptyOkClosesTheWindowWithoutARequest) {
  auto* wnd = Open<CPetSaleWndQ>(0x40);
  ASSERT_NE(wnd, nullptr);
  // Pack 10 is empty here, so there is nothing to sell. The window does not vanish inside the
  // click: it queues its close, which is why NextFrame must run before the pointer is checked.
  Ok(wnd);
  EXPECT_TRUE(Sent().empty());
  NextFrame();
  EXPECT_EQ(m_pRoot->m_pPetSub, nullptr);
}

// A window whose form holds an ornament asks first; the box's reply sends.
class CCautiousPetWnd : public CPetMiscWndQ {
 public:
  // The form writes its body into the shared request buffer and returns the length, so this one
  // sends the single byte "x".
  int OnOk() override {
    PetRequestBuffer()[0] = 'x';
    return 1;
  }
  // Claims an ornament without any item, which forces the question on every OK.
  bool CheckZhuangshi() override { return true; }
};

TEST_F(PetJobWndsTest, AnOrnamentAsksBeforeTheRequestGoes) {
  // Built by hand and not by the factory, so the parent, the OK button, the kind and the owner are
  // set here. The unusual owner 9 and the kind 18 must turn up again as recog and p2.
  auto* wnd = new CCautiousPetWnd;
  m_pRoot->AddControl(wnd, -1);
  wnd->Create(m_pRoot, 0, 0, 100, 100, CS_NOBACK, 0, nullptr);
  wnd->SetOKButton(10, 10, 4);
  wnd->m_nKind = 18;
  wnd->m_nOwnerId = 9;
  Ok(wnd);
  EXPECT_TRUE(Sent().empty());
  const std::vector<std::string> boxes = test::TakeMsgBoxTexts();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("请谨慎操作，确认无误后合成."), std::string::npos);
  // Plays the confirming answer of the box. The request goes out now and not at the click.
  wnd->Msg(CPetMiscWndQ::kConfirmReply, 0, 0);
  const SRequest r = OnlyRequest();
  EXPECT_EQ(r.type, 1299);
  EXPECT_EQ(r.recog, 9);
  EXPECT_EQ(r.p1, 5);
  EXPECT_EQ(r.p2, 18);
  EXPECT_EQ(r.body, "x");
  // The test added this window to the root itself, so it also takes it out again; RemoveControl
  // wants the address of a CControl pointer, hence the extra variable.
  CControl* member = wnd;
  m_pRoot->RemoveControl(&member);
}

TEST_F(PetJobWndsTest, ASaleSendsThePricedItemsAndTheNameAndIsSetUpAgain) {
  auto* wnd = Open<CPetSaleWndQ>(0x40);
  ASSERT_NE(wnd, nullptr);
  PutAside(0, 101, 50);
  PutAside(1, 102, 0);
  PutAside(2, 103, 70);
  // An emptied slot in the middle must be skipped and not end the list: the request counts two
  // items, and so does the backup.
  CCtrlGoodIcon::FindPackHead(10)[1].SetSerial(0);  // lost on the way
  // The second row's price typed: digits only, seven at most.
  Type(wnd->m_pPrices[2], "12a34567890");
  EXPECT_STREQ(wnd->m_pPrices[2]->GetText(), "1234567");
  // Carries the typed price from the edit to the item in the same row; the request takes its
  // prices from the items' tag values.
  wnd->OnInputUpdata(wnd->m_pPrices[2]);
  EXPECT_EQ(CCtrlGoodIcon::FindPackHead(10)[2].GetTagValue(), 1234567);
  wnd->m_pName->SetText("Ann");
  // No pet is out in this test, so the owner is set by hand just before OK.
  wnd->m_nOwnerId = kPetOwner;
  Ok(wnd);
  const SRequest r = OnlyRequest();
  EXPECT_EQ(r.type, 1299);
  EXPECT_EQ(r.recog, static_cast<int32_t>(kPetOwner));
  EXPECT_EQ(r.p1, 5);
  EXPECT_EQ(r.p2, 7);
  // The body is the count, then serial and price for each item, then the name as bare bytes
  // without length or end mark: five words and "Ann" make 23 bytes.
  EXPECT_EQ(r.body, PetWords({2, 101, 50, 103, 1234567}) + "Ann");
  EXPECT_EQ(m_Player.m_SelfHelper.VenderBackupCount(), 2);
  NextFrame();
  ASSERT_EQ(m_pRoot->m_pPetSub, nullptr);
  EXPECT_EQ(Bag(0).GetSerial(), 101u);  // the items went back
  // Reopened: the same items come back into pack 10 with their prices.
  wnd = Open<CPetSaleWndQ>(0x40);
  ASSERT_NE(wnd, nullptr);
  const tagGood* aside = CCtrlGoodIcon::FindPackHead(10);
  // The backup holds the two items that were sent, so they come back without the gap: serial 103
  // moves from position 2 to position 1.
  EXPECT_EQ(CCtrlGoodIcon::GetReserve(10), 2);
  EXPECT_EQ(aside[0].GetSerial(), 101u);
  EXPECT_EQ(aside[0].GetTagValue(), 50);
  EXPECT_EQ(aside[1].GetSerial(), 103u);
  EXPECT_EQ(aside[1].GetTagValue(), 1234567);
  EXPECT_EQ(Bag(0).GetSerial(), 0u);
  EXPECT_STREQ(wnd->m_pName->GetText(), "Ann");
  // Drawing writes the items' prices into the edits. Row 1 now shows the price that was typed in
  // row 2 before, and a row without an item stays empty.
  wnd->OnDraw();
  EXPECT_STREQ(wnd->m_pPrices[1]->GetText(), "1234567");
  EXPECT_STREQ(wnd->m_pPrices[3]->GetText(), "");
}

TEST_F(PetJobWndsTest, AParcelChecksTheLoadAndTheReceiver) {
  const struct {
    const char* name;
    int load, most;
    const char* receiver;
    const char* alert;  // empty: sent
  } cases[] = {
      {"overweight", 51, 50, "Bob", "邮包超重，发送失败。"},
      {"no receiver", 10, 50, "", "接收人名字错误，发送失败。"},
      {"sent", 50, 50, "Bob", ""},
  };
  // The load may equal the maximum: 50 of 50 is sent and 51 of 50 is refused. Both refusals must
  // show exactly one box and send nothing.
  for (const auto& c : cases) {
    auto* wnd = Open<CPetParcelWndQ>(5);
    ASSERT_NE(wnd, nullptr);
    PutAside(0, 201, 0);
    PutAside(1, 202, 0);
    m_Player.m_wPetLoad = static_cast<WORD>(c.load);
    m_Player.m_wPetLoadMax = static_cast<WORD>(c.most);
    wnd->m_pName->SetText(c.receiver);
    wnd->m_nOwnerId = kPetOwner;
    Ok(wnd);
    const std::vector<std::string> boxes = test::TakeMsgBoxTexts();
    if (*c.alert) {
      EXPECT_TRUE(Sent().empty()) << c.name;
      ASSERT_EQ(boxes.size(), 1u) << c.name;
      EXPECT_NE(boxes[0].find(c.alert), std::string::npos) << c.name;
    } else {
      EXPECT_TRUE(boxes.empty());
      const SRequest r = OnlyRequest();
      EXPECT_EQ(r.p2, 5);
      // Unlike the sale, a parcel has no prices: the count, the serials and then the receiver's
      // bare name.
      EXPECT_EQ(r.body, PetWords({2, 201, 202}) + "Bob");
    }
    NextFrame();
  }
}

// The sale and parcel windows write the pet's load in the colour of text
// kind 4, and of kind 5 above the maximum (as the trade window does).
TEST_F(PetJobWndsTest, TheLoadLineTakesTheColoursOfItsTextKinds) {
  // A text kind does not name a colour but an entry in the shared colour table. The test puts two
  // distinct colours into those entries, so that a line drawn with the wrong kind is noticed, and
  // keeps the old values to restore at the end.
  const int entries[2] = {CTextColor::GetColorIndex(4), CTextColor::GetColorIndex(5)};
  const DWORD saved[2] = {g_pGameData->m_dwColorTable[entries[0]], g_pGameData->m_dwColorTable[entries[1]]};
  g_pGameData->m_dwColorTable[entries[0]] = 0xFF0000B4;
  g_pGameData->m_dwColorTable[entries[1]] = 0xFF0000B5;
  const struct {
    intptr_t mask;
    int load;
    const char* text;
    const char* colour;
  } cases[] = {{7, 25, "50.00%", "#FF0000B4"}, {7, 51, "102.00%", "#FF0000B5"},
               {5, 25, "50.00%", "#FF0000B4"}, {5, 51, "102.00%", "#FF0000B5"}};
  for (const auto& c : cases) {
    // With a maximum of 50 a load of 25 reads 50.00% and takes kind 4, while 51 reads 102.00% and
    // takes kind 5.
    m_Player.m_wPetLoad = static_cast<WORD>(c.load);
    m_Player.m_wPetLoadMax = 50;
    // Opened as the base class, because kinds 7 and 5 are different windows and the check is the
    // same for both.
    auto* wnd = Open<CPetMiscWndQ>(c.mask);
    ASSERT_NE(wnd, nullptr) << c.mask;
    bool seen = false;
    for (const std::string& line : hud_test::DrawnTexts(wnd)) {
      // Compares the start of the line only, since the position and the colour follow the text.
      // The flag below catches the case that no line matches, which would otherwise pass without a
      // check.
      if (line.rfind(std::string("text(") + c.text + ")@", 0) != 0) continue;
      seen = true;
      EXPECT_NE(line.find(c.colour), std::string::npos) << c.mask << " " << line;
    }
    EXPECT_TRUE(seen) << c.mask << " " << c.text;
    Send(WND_PET_SUB, 0, 0);
  }
  g_pGameData->m_dwColorTable[entries[0]] = saved[0];
  g_pGameData->m_dwColorTable[entries[1]] = saved[1];
}

TEST_F(PetJobWndsTest, ATradeBuysByNameAndAmountWhenTheMoneyReaches) {
  m_Player.SetCurrencyAmount(100, 0);
  m_Player.m_wPetLoadMax = 100;
  auto* wnd = Open<CPetTradeWndQ>(4);
  ASSERT_NE(wnd, nullptr);
  tagGood* buys = CCtrlGoodIcon::FindPackHead(13);
  buys[0].SetSerial(301);
  buys[0].SetName("Herb");
  buys[0].SetTagValue(10);
  buys[0].SetAmount(5);
  buys[1].SetSerial(302);
  buys[1].SetName("Cake");
  buys[1].SetTagValue(50);
  buys[1].SetAmount(0);  // counts once, not bought by amount
  // 10 x 5 for the Herb plus 50 x 1 for the Cake, whose amount 0 counts as one, gives 100. The
  // player has exactly 100, so this also shows that money equal to the cost is enough.
  EXPECT_EQ(CPetTradeWndQ::PurchaseCost(), 100);
  Ok(wnd);
  const SRequest r = OnlyRequest();
  EXPECT_EQ(r.p2, 4);
  // The name travels in a fixed field of 16 bytes filled with zeros. The body is a zero word, the
  // field and the amount 5, 24 bytes in all; the Cake with amount 0 leaves no entry.
  std::string name(16, '\0');
  std::memcpy(name.data(), "Herb", 4);
  EXPECT_EQ(r.body, PetWords({0}) + name + PetWords({5}));
  NextFrame();
  // One more coin of cost: the money alert, nothing sent.
  wnd = Open<CPetTradeWndQ>(4);
  buys[0].SetSerial(301);
  // The price of 11 raises the cost to 11 x 5 + 50 = 105 against the 100 in hand.
  buys[0].SetTagValue(11);
  buys[0].SetAmount(5);
  buys[1].SetSerial(302);
  buys[1].SetTagValue(50);
  Ok(wnd);
  EXPECT_TRUE(Sent().empty());
  const std::vector<std::string> boxes = test::TakeMsgBoxTexts();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("你的钱不够。"), std::string::npos);
}

TEST_F(PetJobWndsTest, TheTradeWindowStartsThePetPackWhenItIsNotRunning) {
  // Sent directly and not through Open, which would forget the very requests this test looks at.
  Send(WND_PET_SUB, 4, 0);
  const std::vector<SRequest> sent = Sent();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent[0].type, 1299);  // then the pack window's own reports
  EXPECT_EQ(sent[0].recog, static_cast<int32_t>(kPetOwner));
  EXPECT_EQ(sent[0].p1, 1);
  EXPECT_EQ(sent[0].p2, 1);
  EXPECT_NE(Auto(AUTO_NEW_PACK), nullptr);
}

TEST_F(PetJobWndsTest, AnAdvertSendsItsTextAndNothingWhenEmpty) {
  auto* wnd = Open<CPetAdWndQ>(0x20);
  ASSERT_NE(wnd, nullptr);
  Ok(wnd);
  EXPECT_TRUE(Sent().empty());
  NextFrame();
  wnd = Open<CPetAdWndQ>(0x20);
  // The window of the first round closed itself even though nothing was sent, so the text goes
  // into a freshly opened one.
  wnd->m_pText->SetText("Fresh bread");
  Ok(wnd);
  EXPECT_EQ(OnlyRequest().body, "Fresh bread");
}

TEST_F(PetJobWndsTest, ThePetPackHandsOverAndTipsTheLoadOnlyWithAMaximum) {
  Send(WND_PET_SUB, 1, 0);
  auto* pack = dynamic_cast<CPetPackWndQ*>(m_pRoot->m_pPetPack);
  ASSERT_NE(pack, nullptr);
  pack->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(pack->m_pHandOver));
  EXPECT_EQ(OnlyRequest().type, 1031);
  // Puts the pointer over the load display, given in screen coordinates as the window's position
  // plus the place inside it. Drawing then decides the tip; with a maximum of 0 there is none.
  m_pRoot->m_nPointerX = pack->m_nScreenX + 150;
  m_pRoot->m_nPointerY = pack->m_nScreenY + 38;
  pack->OnDraw();
  EXPECT_EQ(pack->GetTips(), nullptr);
  m_Player.m_wPetLoad = 3;
  m_Player.m_wPetLoadMax = 40;
  // The tip is renewed only when the area under the pointer changes. Resetting the area makes the
  // next draw treat the unmoved pointer as newly arrived, so the new load is read.
  pack->m_nTipArea = -1;
  pack->OnDraw();
  ASSERT_NE(pack->GetTips(), nullptr);
  EXPECT_STREQ(pack->GetTips(), "宠物负重： 3/40");
}

TEST_F(PetJobWndsTest, TheRenameBoxAnswersTheNpcWithTheName) {
  // The box does not carry the NPC in its own message: the answer goes to the current talk target,
  // which must come back as recog.
  GetExchangeState()->talkTargetId = 2001;
  Send(WND_PET_RENAME, 1, 0);
  auto* wnd = dynamic_cast<CPetRenameWnd*>(m_pRoot->m_pPetRename);
  ASSERT_NE(wnd, nullptr);
  wnd->m_pName->GetEdit()->SetText("Rex");
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pOk));
  const SRequest r = OnlyRequest();
  EXPECT_EQ(r.type, 26769);
  EXPECT_EQ(r.recog, 2001);
  // Only the first three bytes are compared, so whatever follows the name in the body is left open
  // here.
  EXPECT_EQ(r.body.substr(0, 3), "Rex");
  NextFrame();
  EXPECT_EQ(m_pRoot->m_pPetRename, nullptr);
}

// The demo: the character's pet comes out with the pack contents, and a used
// skill is answered with its window's code (the trade's with its goods); the
// guild envoy's trainer link opens the trainer's box.
TEST_F(PetJobWndsTest, TheDemoPetsSkillsAreAnsweredWithTheirWindows) {
  using gamescript::Message;
  const std::string contents = demogame::PackContents();
  EXPECT_NE(contents.find("小旋风"), std::string::npos);
  demogame::SDemoGame game;
  const struct {
    uint16_t skill;
    size_t body;
  } cases[] = {{1, 0}, {7, 0}, {10, 0}, {4, 2 * 156}};
  for (const auto& c : cases) {
    std::vector<std::string> replies;
    demogame::Serve(game, Message(1299, demogame::kPlayerId, 1, c.skill), replies);
    ASSERT_EQ(replies.size(), 1u) << c.skill;
    // The head of a message is 12 bytes long, so this compares the head alone and the size check
    // covers the body: 12 bytes for skills 1, 7 and 10, and 12 + 2 x 156 = 324 for the trade.
    EXPECT_EQ(replies[0].substr(0, 12), Message(3603, demogame::kPlayerId, 0, c.skill, 0)) << c.skill;
    EXPECT_EQ(replies[0].size(), 12 + c.body) << c.skill;
  }
  std::vector<std::string> replies;
  demogame::Serve(game, Message(1011, demogame::kGuildEnvoy, 0, 0, 0, "@pettrainer"), replies);
  EXPECT_EQ(replies, std::vector<std::string>{gamescript::NpcBoxMsg(10, 0)});
}

// ---- the compose windows ----------------------------------------------------------

class PetComposeWndTest : public PetJobWndsTest {
 protected:
  void TearDown() override {
    // Pack 21 is the compose ring. Its items and an item held from it keep a compose window open,
    // and both belong to the player and not to the window, so they are cleared before the base
    // closes the window.
    CCtrlGoodIcon::ClearItems(21, 0);
    CCtrlGoodIcon::SetReserve(21, 0);
    m_Player.m_nHoldPack = 0;
    m_Player.m_HandItem.Clear();
    PetJobWndsTest::TearDown();
  }
  // An ingredient in ring slot `slot`, taken from the bag, of an item class.
  void Ingredient(int slot, DWORD serial, int stdMode = 1, int fromPack = 1) {
    // Writes into the ring directly, without a drop. A serial of 0 makes a gap, class 33 counts as
    // an ornament, and an item whose origin is pack 21 itself counts as a result of the job.
    tagGood& good = CCtrlGoodIcon::FindPackHead(21)[slot];
    good.SetSerial(serial);
    good.SetStdMode(stdMode);
    good.SetFromPack(fromPack);
    // Only raises the reserve, so the slots may be filled in any order: slot 3 alone sets it to 4.
    CCtrlGoodIcon::SetReserve(21, std::max(CCtrlGoodIcon::GetReserve(21), slot + 1));
  }
};

TEST_F(PetComposeWndTest, TheKindChoosesTheWindowAndItsFrame) {
  const struct {
    intptr_t mask;
    const char* cls;
    int frame;
  } cases[] = {{512, "CPetComposeWndQ", 88}, {11, "CPetComposeWndQ", 89}, {12, "CPetComposeWndQ", 91},
               {13, "CPetComposeWndQ", 90}, {19, "CPetComposeWndQ", 210}, {18, "CDirectComposeWnd", 210}};
  for (const auto& c : cases) {
    // The direct window is a subclass of the compose window, so one type opens every row; the
    // class name then tells them apart. Mask 512 is kind 10, the other rows give the kind itself.
    auto* wnd = Open<CPetComposeWndQ>(c.mask);
    ASSERT_NE(wnd, nullptr) << c.mask;
    EXPECT_STREQ(wnd->GetTagClass()->m_szClassName, c.cls);
    EXPECT_EQ(wnd->GetClassFrame(), c.frame) << c.mask;
    EXPECT_EQ(wnd->GetClassX(), 1);  // beside no pet window
    Send(WND_PET_SUB, 0, 0);
  }
}

TEST_F(PetComposeWndTest, TheRingStartsAtTheTopAndGoesClockwise) {
  auto* wnd = Open<CPetComposeWndQ>(10);
  ASSERT_NE(wnd, nullptr);
  const struct {
    int slot, x, y;
  } places[] = {{0, 104, 41}, {1, 162, 66}, {2, 187, 124}, {4, 104, 207}, {6, 21, 124}};
  for (const auto& p : places) {
    const CCtrlGoodIcon* icon = wnd->m_pFrame->GetItemSlot(p.slot);
    // The icon's corner sits 4 pixels left of and above its place, so the offset is added back
    // before comparing.
    EXPECT_EQ(icon->m_nX + 4, p.x) << p.slot;
    EXPECT_EQ(icon->m_nY + 4, p.y) << p.slot;
  }
}

TEST_F(PetComposeWndTest, OkSendsTheSerialsAndTheResultsShowTheirTexts) {
  auto* wnd = Open<CPetComposeWndQ>(10);
  wnd->m_nOwnerId = kPetOwner;
  Ok(wnd);
  EXPECT_TRUE(Sent().empty()) << "an empty ring";
  Ingredient(0, 41);
  // A gap with serial 0 between two ingredients. The request must skip it and still take slot 2,
  // so its count is 2 and not 3.
  Ingredient(1, 0);
  Ingredient(2, 43);
  Ok(wnd);
  SRequest r = OnlyRequest();
  EXPECT_EQ(r.p1, 5);
  EXPECT_EQ(r.p2, 10);
  EXPECT_EQ(r.p3, 0);
  EXPECT_EQ(r.body, PetWords({2, 41, 43}));
  NextFrame();
  EXPECT_EQ(m_pRoot->m_pPetSub, wnd) << "a compose window stays after OK";
  const struct {
    int code;
    const char* tip;
  } results[] = {{246, "合成成功"}, {244, "分解完毕"}, {243, "分解失败"}, {245, "合成失败"}};
  for (const auto& res : results) {
    // The result codes reach the open window and change only the text on its ring; the rows run in
    // one window, so each text must replace the one before.
    Send(PET_COMPOSE_RESULT, res.code, 0);
    EXPECT_EQ(wnd->m_pFrame->GetTipText(), res.tip);
  }
  Send(PET_COMPOSE_REFUSED, 0, 0);
  EXPECT_EQ(wnd->m_pFrame->GetTipText(), "？？？");
}

// The OK button rests from the count-down until the ring is idle again (a
// result's flash keeps it resting); a click on the window's controls takes the
// result text away, the resource button's aside.
TEST_F(PetComposeWndTest, OkRestsWhileTheJobRunsAndAClickTakesTheResultTextAway) {
  auto* wnd = Open<CPetComposeWndQ>(10);
  ASSERT_NE(wnd, nullptr);
  EXPECT_TRUE(wnd->m_pOk->IsEnable());
  Send(PET_COMPOSE_COUNTDOWN, 5, 0);
  EXPECT_FALSE(wnd->m_pOk->IsEnable());
  Send(PET_COMPOSE_RESULT, 246, 0);
  EXPECT_FALSE(wnd->m_pOk->IsEnable()) << "the result's flash";
  Send(PET_COMPOSE_RESULT, 247, 0);  // back to idle
  EXPECT_TRUE(wnd->m_pOk->IsEnable());

  Send(PET_COMPOSE_RESULT, 245, 0);
  ASSERT_TRUE(wnd->m_pFrame->IsTipShown());
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pResource));
  EXPECT_TRUE(wnd->m_pFrame->IsTipShown()) << "the resource button leaves it";
  Ok(wnd);
  EXPECT_FALSE(wnd->m_pFrame->IsTipShown());
  Send(PET_COMPOSE_RESULT, 245, 0);
  Ingredient(3, 77, 1, 21);  // a result in the ring: the window stays
  wnd->OnClickCloseButton();
  EXPECT_FALSE(wnd->m_pFrame->IsTipShown());
}

// The current pet stands on the ring and works (action 18) while the job
// runs; the direct window shows it only while the running kind is 0.
TEST_F(PetComposeWndTest, ThePetStandsOnTheRingAndWorksWhileTheJobRuns) {
  tagGood& pet = m_Player.m_Items[PACKS_PET_EGGS];
  pet.SetSerial(700);
  pet.m_byWire[GOOD_OFS_KIND] = GOOD_KIND_PET;
  pet.m_byWire[39] = 1;
  // The looks are a word at byte 76 of the record. Its third byte, the 5, must arrive in
  // byAppearance[2], which tells a figure that is set from one left at 0.
  const DWORD looks = 5u << 16 | 3;
  std::memcpy(pet.m_byWire + 76, &looks, 4);
  auto* wnd = Open<CPetComposeWndQ>(10);
  ASSERT_NE(wnd, nullptr);
  wnd->OnDraw();
  EXPECT_EQ(wnd->m_Figure.m_Looks.byAppearance[2], 5);
  EXPECT_EQ(wnd->m_Figure.m_nAction, 0);
  Send(PET_COMPOSE_COUNTDOWN, 5, 0);
  wnd->OnDraw();
  EXPECT_EQ(wnd->m_Figure.m_nAction, 18);
  Send(WND_PET_SUB, 0, 0);

  for (const intptr_t kind : {0, 12}) {
    auto* direct = Open<CDirectComposeWnd>(18);
    ASSERT_NE(direct, nullptr);
    // The last parameter is the running kind. With 0 the direct window shows the pet and
    // byAppearance[2] is 5; with 12 it stays 0.
    Send(PET_COMPOSE_COUNTDOWN, 5, kind);
    direct->OnDraw();
    EXPECT_EQ(direct->m_Figure.m_Looks.byAppearance[2], kind ? 0 : 5) << kind;
    Send(WND_PET_SUB, 0, 0);
  }
  // The pet's record belongs to the player and this fixture's TearDown does not touch it, so the
  // test clears it itself.
  pet.Clear();
}

TEST_F(PetComposeWndTest, ItStaysOpenWhileAResultOrTheJobIsThere) {
  const struct {
    const char* name;
    bool running, result, held;
  } cases[] = {
      {"running", true, false, false},
      {"a result in the ring", false, true, false},
      {"a ring item on the pointer", false, false, true},
  };
  for (const auto& c : cases) {
    auto* wnd = Open<CPetComposeWndQ>(10);
    wnd->m_nOwnerId = kPetOwner;
    if (c.running) Send(PET_COMPOSE_COUNTDOWN, 5, 0);
    if (c.result) Ingredient(3, 77, 1, 21);
    if (c.held) {
      m_Player.m_nHoldPack = 21;
      m_Player.m_HandItem.SetSerial(78);
    }
    // The first close is refused but not without effect: it sends 4/247 and puts the frame back to
    // state 0. NextFrame proves that no close was queued.
    wnd->OnClickCloseButton();
    NextFrame();
    EXPECT_EQ(m_pRoot->m_pPetSub, wnd) << c.name;
    SRequest r = OnlyRequest();
    EXPECT_EQ(r.p1, 4) << c.name;
    EXPECT_EQ(r.p2, 247) << c.name;
    EXPECT_EQ(wnd->m_pFrame->GetState(), 0) << c.name << ": the job is stopped";
    // Removes the reasons for staying, the ring's items and the held item. The running job already
    // ended with the first close, so the second one goes through and sends 4/249.
    CCtrlGoodIcon::ClearItems(21, 0);
    m_Player.m_nHoldPack = 0;
    m_Player.m_HandItem.Clear();
    // Now it closes, and its end tells the server.
    wnd->OnClickCloseButton();
    NextFrame();
    EXPECT_EQ(m_pRoot->m_pPetSub, nullptr) << c.name;
    r = OnlyRequest();
    EXPECT_EQ(r.p1, 4);
    EXPECT_EQ(r.p2, 249);
  }
}

TEST_F(PetComposeWndTest, TheDirectWindowDecomposesWithTheValueAndAsksForOrnaments) {
  auto* wnd = Open<CDirectComposeWnd>(18);
  ASSERT_NE(wnd, nullptr);
  wnd->m_nOwnerId = kPetOwner;
  Ingredient(0, 51, 5);
  // Decompose sends the same serials and kind as OK and differs only in p3, 32768 against 0. Class
  // 5 is no ornament, so it goes without a question.
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pDecompose));
  SRequest r = OnlyRequest();
  EXPECT_EQ(r.p1, 5);
  EXPECT_EQ(r.p2, 18);
  EXPECT_EQ(r.p3, 32768);
  EXPECT_EQ(r.body, PetWords({1, 51}));
  Ok(wnd);
  EXPECT_EQ(OnlyRequest().p3, 0);
  Ingredient(1, 52, 33);  // an ornament class
  // One ornament among the ingredients is enough to hold the request back. The reply then sends
  // the whole ring and not just the ornament.
  Ok(wnd);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(test::TakeMsgBoxTexts().size(), 1u);
  Send(CPetMiscWndQ::kConfirmReply, 0, 0);
  EXPECT_EQ(OnlyRequest().body, PetWords({2, 51, 52}));
  // 3842 keeps the running kind for the overlay.
  Send(PET_COMPOSE_COUNTDOWN, 3, 12);
  EXPECT_EQ(wnd->m_nRunningKind, 12);
}

// Collapsed, a running job follows its time without the hidden frame and
// ends when the time is over.
TEST_F(PetComposeWndTest, CollapsedTheJobRunsOutOnItsProgressBar) {
  platform::ScopedManualClock clock;
  // The clock counts milliseconds and the job lasts 4 seconds from 1000. At 2000 the progress is
  // 1000 / 4000 = 0.25, and at 5000 the time is exactly over, which already ends the job.
  clock.now = 1000;
  auto* wnd = Open<CPetComposeWndQ>(10);
  Send(PET_COMPOSE_COUNTDOWN, 4, 0);
  clock.now = 2000;
  EXPECT_FLOAT_EQ(wnd->m_pFrame->CountDownProgress(), 0.25f);
  // Set before the click so that the switch button collapses the window.
  wnd->m_bSwitchToggles = 1;
  wnd->OnClickSwitchButton();
  ASSERT_EQ(wnd->m_nState, CCtrlWindowS::STATE_S_SWITCHED);
  EXPECT_FALSE(wnd->m_pFrame->IsShow());
  // The hidden frame is not drawn, so the window's own draw has to move the job on. The first draw
  // must leave it running and the one at 5000 must end it.
  wnd->OnDraw();
  EXPECT_EQ(wnd->m_pFrame->GetState(), CComposeFrame::kCountDown);
  clock.now = 5000;
  wnd->OnDraw();
  EXPECT_EQ(wnd->m_pFrame->GetState(), CComposeFrame::kIdle);
  EXPECT_LT(wnd->m_pFrame->CountDownProgress(), 0.0f);
}

// The success effect plays only for a success after the direct window's
// decompose; OK clears the mark.
TEST_F(PetComposeWndTest, TheSuccessEffectFollowsADecompose) {
  const struct {
    bool decompose;
    int result;
    // The rows separate the two conditions: 244 after a decompose plays the effect, while the
    // failure 243 and the idle code 247 do not, and 246 after a plain OK does not either.
    bool effect;
  } cases[] = {{true, 244, true}, {true, 243, false}, {false, 246, false}, {true, 247, false}};
  for (const auto& c : cases) {
    auto* wnd = Open<CDirectComposeWnd>(18);
    ASSERT_NE(wnd, nullptr);
    wnd->m_nOwnerId = kPetOwner;
    Ingredient(0, 51, 5);
    if (c.decompose) {
      wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pDecompose));
    } else {
      Ok(wnd);
    }
    ForgetSent();
    Send(PET_COMPOSE_RESULT, c.result, 0);
    EXPECT_EQ(wnd->m_Effect.IsValidIndex(0), c.effect) << c.result;
    // The ring is emptied before the window is closed, so the ingredient does not carry over into
    // the next round.
    CCtrlGoodIcon::ClearItems(21, 0);
    Send(WND_PET_SUB, 0, 0);
    NextFrame();
    ForgetSent();
  }
}

// ---- the pet window ----------------------------------------------------------

class PetWindowTest : public PetJobWndsTest {
 protected:
  void SetUp() override {
    PetJobWndsTest::SetUp();
    // One pet that is out, in the first egg slot, with serial 700. The map entry test relies on
    // this serial.
    tagGood& pet = m_Player.m_Items[PACKS_PET_EGGS];
    pet.Clear();
    pet.SetSerial(700);
    pet.m_byWire[GOOD_OFS_KIND] = GOOD_KIND_PET;
    pet.m_byWire[39] = 1;
  }
  void TearDown() override {
    // The pet window goes first, while the record it shows is still there.
    Send(WND_PET, 0, 0);
    m_Player.m_Items[PACKS_PET_EGGS].Clear();
    PetJobWndsTest::TearDown();
  }
  static void Word(tagGood& good, int at, WORD w) {
    // Words in an item record are stored low byte first, so 0x209 becomes 09 02.
    good.m_byWire[at] = static_cast<BYTE>(w & 0xFF);
    good.m_byWire[at + 1] = static_cast<BYTE>(w >> 8);
  }
  tagGood& Pet() { return m_Player.m_Items[PACKS_PET_EGGS]; }
};

TEST_F(PetWindowTest, SkillsFillTheGridAndTheBottomRowAndModesSwitch) {
  // Seven skills in slots 0-7 (slot 3 empty); 9 and 11 carry the bottom-row bit.
  const WORD words[] = {4, 5, 6, 0, 7, 9 | 0x200, 10, 11 | 0x200};
  // The skills are words from byte 104 on, the number in the low part and 0x200 as the mark for
  // the bottom row.
  for (int i = 0; i < 8; ++i) Word(Pet(), 104 + 2 * i, words[i]);
  Send(WND_PET, 1, 0);
  auto* wnd = dynamic_cast<CPetWndQ*>(m_pRoot->m_pPetWnd);
  ASSERT_NE(wnd, nullptr);
  const struct {
    int x, y;
  } places[] = {{205, 127}, {263, 127}, {205, 185}, {263, 185}, {21, 296}, {205, 243}, {72, 296}};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(wnd->m_pSkills[i]->m_nX, places[i].x) << i;
    EXPECT_EQ(wnd->m_pSkills[i]->m_nY, places[i].y) << i;
    EXPECT_EQ(wnd->m_pSkills[i]->m_nOwnerId, static_cast<int>(kPetOwner));
  }
  EXPECT_FALSE(wnd->m_pSkills[7]->IsShow());
  // The switch button: passive, then back to use.
  for (int expected : {CPetWndQ::MODE_PASSIVE, CPetWndQ::MODE_USE}) {
    wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pSwitch));
    EXPECT_EQ(wnd->m_nMode, expected);
  }
  EXPECT_TRUE(wnd->m_pQuery->IsShow());
}

// The passive page: the first row at full size, the second drawn at 0.75,
// each icon centred on its place.
TEST_F(PetWindowTest, TheSecondPassiveRowIsDrawnAtThreeQuarters) {
  constexpr int kIcon = 3500 + 4;
  // The harness is given a picture size for skill 4's icon, 48 by 40, because the layout is worked
  // out from the picture. The entry is shared and is erased at the end.
  test::FakeImages()[test::ImageKey(kInterfacePack, kIcon)] = {48, 40};
  // The passive skills are two bytes apart from byte 128 on, so byte 140 is number (140 - 128) / 2
  // = 6, the first one of the second row.
  Pet().m_byWire[128] = 4;
  Pet().m_byWire[140] = 4;
  Send(WND_PET, 1, 0);
  auto* wnd = dynamic_cast<CPetWndQ*>(m_pRoot->m_pPetWnd);
  ASSERT_NE(wnd, nullptr);
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pSwitch));
  ASSERT_EQ(wnd->m_nMode, CPetWndQ::MODE_PASSIVE);
  const CCtrlPsvPetSkillBt& first = *wnd->m_pPassives[0];
  const CCtrlPsvPetSkillBt& second = *wnd->m_pPassives[6];
  EXPECT_EQ(first.m_nSkillId, 4);
  EXPECT_EQ(second.m_nSkillId, 4);
  EXPECT_EQ(first.m_fScale, 1.0f);
  EXPECT_EQ(first.m_nWidth, 48);
  // The place is the icon's centre, so half the size is taken off. In the second row the scaled
  // size counts: 48 x 0.75 = 36 and 40 x 0.75 = 30, which puts the corner at 41 - 18 = 23 and 315
  // - 15 = 300.
  EXPECT_EQ(first.m_nX, 224 - 24);
  EXPECT_EQ(first.m_nY, 146 - 20);
  EXPECT_EQ(second.m_fScale, 0.75f);
  EXPECT_EQ(second.m_nWidth, 36);
  EXPECT_EQ(second.m_nHeight, 30);
  EXPECT_EQ(second.m_nX, 41 - 18);
  EXPECT_EQ(second.m_nY, 315 - 15);
  test::FakeImages().erase(test::ImageKey(kInterfacePack, kIcon));
}

TEST_F(PetWindowTest, TheSceneTalentsAndZodiac) {
  EXPECT_EQ(PetScenePicture(Pet()), 6001);  // no item named
  Pet().m_byWire[60] = 55;                  // names serial 55, which no item has
  EXPECT_EQ(PetScenePicture(Pet()), 6001);
  // The pet names its scene item by serial, and the item is looked up in pack 31. With shape 3 the
  // picture is 6003; without a match it stays 6001.
  tagGood& item = CCtrlGoodIcon::FindPackHead(31)[1];
  item.SetSerial(55);
  item.SetShape(3);
  EXPECT_EQ(PetScenePicture(Pet()), 6003);
  item.Clear();

  // The first number times the second with the third as its tenths: 10 x (2 + 5/10) = 25.
  EXPECT_EQ(PetTalentBonus(10, 2, 5), 25);
  int c[4];
  // Berserk reads 0-7; the other three are signed fields taken as a byte:
  // the upper half of each field becomes 240-255 (five bits) or 252-255.
  const struct {
    WORD word;
    int expected[4];
  } kCoefficients[] = {
      {static_cast<WORD>(15 << 8 | 7 << 13 | 3 << 5 | 3 << 2), {7, 15, 3, 3}},
      {static_cast<WORD>(20 << 8 | 7 << 13 | 7 << 5 | 5 << 2), {7, 244, 255, 253}},
      {static_cast<WORD>(16 << 8 | 4 << 5 | 4 << 2), {0, 240, 252, 252}},
      {static_cast<WORD>(31 << 8), {0, 255, 0, 0}},
  };
  for (const auto& row : kCoefficients) {
    // The results come from bits 13-15, 8-12, 5-7 and 2-4 in this order. In the second row 20 has
    // the top bit of its five set, so it is 20 - 32 = -12, and as a byte 244; the 5 in three bits
    // is -3 and becomes 253.
    PetTalentCoefficients(row.word, c);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(c[i], row.expected[i]) << "word " << row.word << " field " << i;
  }
  Pet().m_byWire[164 + 1] = 3;
  Pet().m_byWire[164 + 2] = 2;
  Pet().m_byWire[168] = 5;
  // Field 1 gets 10 and field 2 gets 5, which reads as -3 and so as 253. Byte 168 adds 5 tenths to
  // both, and the bytes after 164 are the factors 3 and 2: 31.5 is cut to 31, and 2 x 253.5 is
  // 507.
  Word(Pet(), 169, static_cast<WORD>(10 << 8 | 5 << 5));
  int bonus[4];
  CPetApendWndQ::Bonuses(Pet(), bonus);
  EXPECT_EQ(bonus[1], 31);   // trunc(3 x 10.5)
  EXPECT_EQ(bonus[2], 507);  // trunc(2 x (253 + 0.5))

  // Numbers 0 to 11 cover the twelve animals, and anything above falls back to the first. It is no
  // wrap-around: 255 modulo 12 is 3, which would be another animal.
  EXPECT_STREQ(BabyZodiac(12), "鼠");
  EXPECT_STREQ(BabyZodiac(11), "猪");
  EXPECT_STREQ(BabyZodiac(255), "鼠");
}

// The figure: none below looks 65,536 or for a record that is not a pet; the
// stall's action and the glow by the pet's map entry; the smaller shapes.
TEST_F(PetWindowTest, TheFigureFollowsItsLooksShapeAndMapEntry) {
  // Two state bits used by the cases, the first for the stall and the second for the glow. The
  // glow counts only together with the looks: 9 in the upper half shows the effect and 5 does not.
  constexpr DWORD kStall = 0x20000, kGlow = 0x400000;
  const struct {
    DWORD looks;
    int shape;
    DWORD state;
    bool draw;
    int action;
    float scale;
    int drop;
    bool effect;
  } cases[] = {
      {0xFFFF, 0, kStall | kGlow, false, 0, 1.0f, 0, false},
      {5u << 16 | 3, 0, 0, true, 0, 1.0f, 0, false},
      {5u << 16 | 3, 0x34, 0, true, 0, 0.7f, 50, false},
      {5u << 16 | 3, 0x35, 0, true, 0, 0.6f, 0, false},
      {5u << 16 | 3, 0x3D, 0, true, 0, 0.6f, 0, false},
      {5u << 16 | 3, 0x60, 0, true, 0, 0.8f, 0, false},
      {5u << 16 | 3, 0x36, 0, true, 0, 1.0f, 0, false},
      {5u << 16 | 3, 0, kStall, true, 18, 1.0f, 0, false},
      {5u << 16 | 3, 0, kGlow, true, 0, 1.0f, 0, false},
      {9u << 16 | 3, 0, kGlow, true, 0, 1.0f, 0, true},
      {9u << 16 | 3, 0x34, kStall | kGlow, true, 18, 0.7f, 50, true},
      {9u << 16 | 3, 0, kStall, true, 18, 1.0f, 0, false},
  };
  for (const auto& c : cases) {
    std::memcpy(Pet().m_byWire + 76, &c.looks, 4);
    Pet().SetShape(static_cast<WORD>(c.shape));
    const SPetFigure f = PetWindowFigure(Pet(), c.state);
    const std::string row = std::to_string(c.looks >> 16) + "/" + std::to_string(c.shape) + "/" + std::to_string(c.state);
    EXPECT_EQ(f.bDraw, c.draw) << row;
    // Without a figure the other fields are not looked at, so the first row's values for them
    // carry no meaning.
    if (!f.bDraw) continue;
    EXPECT_EQ(f.nAction, c.action) << row;
    EXPECT_FLOAT_EQ(f.fScale, c.scale) << row;
    EXPECT_EQ(f.nDrop, c.drop) << row;
    EXPECT_EQ(f.bEffect, c.effect) << row;
  }
  tagGood item = Pet();
  // A copy of the pet with only the kind changed, so the looks from the last row are still in it
  // and only the kind can be the reason for no figure.
  item.m_byWire[GOOD_OFS_KIND] = 0;
  EXPECT_FALSE(PetWindowFigure(item, kStall).bDraw) << "an item's bytes are no looks";

  // The map entry is the pet's own, by its serial, and only as a pet.
  EXPECT_EQ(CurrentPetMapEntry(), nullptr);
  // Placed under serial 700, the serial of the pet that is out. Turning the same entry into a
  // player's must hide it, since a serial match alone is not enough.
  CSimpleCharacter* entry = test::PlaceCharacter(700, KIND_PET, 10, 10);
  EXPECT_EQ(CurrentPetMapEntry(), entry);
  entry->m_byInfo[CHAR_KIND] = KIND_PLAYER;
  EXPECT_EQ(CurrentPetMapEntry(), nullptr);
  g_pGlobalData->m_MapArray.DeleteCharacter(700);
}

// The tip follows the area under the pointer, in the pet window and in its
// talents panel beside it; off the areas it goes.
TEST_F(PetWindowTest, TheHoveredAreaNamesItsTip) {
  Send(WND_PET, 1, 0);
  auto* wnd = dynamic_cast<CPetWndQ*>(m_pRoot->m_pPetWnd);
  ASSERT_NE(wnd, nullptr);
  auto* side = dynamic_cast<CPetApendWndQ*>(m_pRoot->m_pPetApend);
  ASSERT_NE(side, nullptr);
  side->SetShow(1);
  side->SetEnable(1);
  // Their frames' sizes (the harness's stand-in picture is smaller).
  wnd->ReSize(320, 400);
  side->ReSize(220, 350);
  const struct {
    bool side;
    int x, y;  // in the window
    int area;
  } cases[] = {
      {false, 138, 60, 0},   {false, 90, 200, 1},  {false, 40, 108, 2},   {false, 110, 342, 3}, {false, 210, 342, 4},
      {false, 110, 366, 5},  {false, 295, 366, 6}, {false, 60, 82, 8},    {false, 200, 82, 10}, {false, 300, 60, -1},
      {false, 138, 60, 0},   {true, 130, 238, 0},  {true, 160, 316, 3},   {true, 40, 70, 4},    {true, 200, 110, 5},
      {true, 40, 200, 6},    {true, 150, 160, 7},  {true, 200, 330, -1},
  };
  // The order of the rows matters, because both windows stay open and keep their area between
  // rows. After the row off the areas the pet window returns to (138, 60), so its tip must come
  // back and not just go away.
  for (const auto& c : cases) {
    CControl* target = c.side ? static_cast<CControl*>(side) : wnd;
    EXPECT_EQ(c.side ? CPetApendWndQ::TipAt(c.x, c.y) : CPetWndQ::TipAt(c.x, c.y), c.area) << c.x << "," << c.y;
    m_pRoot->m_nPointerX = target->m_nScreenX + c.x;
    m_pRoot->m_nPointerY = target->m_nScreenY + c.y;
    target->Draw();
    const char* text = c.side ? CPetApendWndQ::TipText(c.area) : CPetWndQ::TipText(c.area);
    if (text) {
      EXPECT_STREQ(target->GetTips(), text) << c.x << "," << c.y;
    } else {
      EXPECT_EQ(target->GetTips(), nullptr) << c.x << "," << c.y;
    }
  }
  EXPECT_STREQ(CPetWndQ::TipText(6), "宠物的智力上限直接影\n响到他的摆摊能力哟！");
  EXPECT_STREQ(CPetApendWndQ::TipText(5),
               "        天赋魔暴\n  转生宠物天赋属性技能\n        等级越高\n 宠物获得的魔暴属性越高\n"
               "可使用低级魔暴技能卷轴或\n 者高级魔暴技能进行升级");
  // The tip is set once per area: a tip set elsewhere stays until the area changes.
  wnd->SetTips("other");
  m_pRoot->m_nPointerX = wnd->m_nScreenX + 138;
  m_pRoot->m_nPointerY = wnd->m_nScreenY + 60;
  wnd->Draw();
  wnd->Draw();
  EXPECT_STREQ(wnd->GetTips(), "other");
}

// ---- the stall views ----------------------------------------------------------

class PetStallViewTest : public PetJobWndsTest {
 protected:
  void SetUp() override {
    PetJobWndsTest::SetUp();
    // The stall views read their message from this shared text. The test points it at the
    // fixture's own buffer, which ends with the test, so TearDown closes the view and then puts
    // the old pointer and size back.
    savedText = g_pShareText;
    savedSize = g_nShareTextSize;
    g_pShareText = text;
    g_nShareTextSize = sizeof text;
    std::memset(text, 0, sizeof text);
  }
  void TearDown() override {
    Send(WND_OTHER_PET_SALE, 0, 0);
    g_pShareText = savedText;
    g_nShareTextSize = savedSize;
    PetJobWndsTest::TearDown();
  }
  // The body of a stall message as the hub stores it.
  void StoreBody(const std::string& body) {
    // The body is stored behind a word with its length, so up to 252 bytes fit into the buffer.
    // Bytes of a longer earlier body stay behind a shorter one, and only the length tells the
    // reader where to stop.
    const std::string stored = PetWords({static_cast<DWORD>(body.size())}) + body;
    std::memcpy(text, stored.data(), stored.size());
  }
  char text[256] = {};
  char* savedText = nullptr;
  int savedSize = 0;
};

TEST_F(PetStallViewTest, TheAnswerListAcceptsOrDeclinesOnce) {
  const struct {
    int view;
    bool ok;
    std::vector<WORD> codes;  // the sub-operations sent
  } cases[] = {{3, false, {255}}, {3, true, {254}}, {2, false, {250}}, {2, true, {}}};
  for (const auto& c : cases) {
    // The explicit length of 13 keeps the zero and the four bytes after it in the string; the
    // title must end at the zero.
    StoreBody(std::string("My stall\0junk", 13));
    Send(WND_OTHER_PET_SALE, c.view, 606);
    auto* wnd = dynamic_cast<COtherPetSaleWndQ*>(m_pRoot->m_pOtherPetSale);
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(wnd->m_strTitle, "My stall");
    EXPECT_EQ(wnd->GetClassFrame(), c.view == 3 ? 63 : 28);
    ForgetSent();
    if (c.ok) Ok(wnd);
    else wnd->OnClickCloseButton();
    NextFrame();
    EXPECT_EQ(m_pRoot->m_pOtherPetSale, nullptr);
    std::vector<WORD> codes;
    for (const SRequest& r : Sent()) {
      EXPECT_EQ(r.recog, 606);
      EXPECT_EQ(r.p1, 4);
      codes.push_back(r.p2);
    }
    EXPECT_EQ(codes, c.codes) << c.view << " " << c.ok;
  }
}

TEST_F(PetStallViewTest, ABuyerSendsSerialsAndCountsWithTheStallValue) {
  std::string body = "Bob's goods";
  // The title fills a field of 20 bytes and the stall's value follows as a word, so the full body
  // is 24 bytes long.
  body.resize(20, '\0');
  body += PetWords({0x12345678});
  StoreBody(body);
  Send(WND_OTHER_PET_SALE, 1, 707);
  auto* wnd = dynamic_cast<COPetSaleWndS*>(m_pRoot->m_pOtherPetSale);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_strTitle, "Bob's goods");
  EXPECT_EQ(wnd->m_dwStallValue, 0x12345678u);
  tagGood* picks = CCtrlGoodIcon::FindPackHead(13);
  const struct {
    DWORD serial;
    int amount;
    bool pet;
  } goods[] = {{11, 0, false}, {12, 5, false}, {13, 2, false}, {14, 3, true}};
  for (int i = 0; i < 4; ++i) {
    picks[i].SetSerial(goods[i].serial);
    picks[i].SetAmount(goods[i].amount);
    if (goods[i].pet) picks[i].m_byWire[GOOD_OFS_KIND] = GOOD_KIND_PET;
    picks[i].SetFromPack(19);
  }
  m_Player.SetCurrencyAmount(0, 0);
  Ok(wnd);  // above the money: still sent, the server decides
  const SRequest r = OnlyRequest();
  EXPECT_EQ(r.recog, 707);
  EXPECT_EQ(r.p1, 4);
  EXPECT_EQ(r.p2, 252);
  // The parameter has 16 bits, so just the lower half of 0x12345678 is sent.
  EXPECT_EQ(r.p3, 0x5678);
  // Pairs of serial and count without a leading number of items. The amount 0 is sent as 1, and
  // the pet as 1 despite its amount of 3.
  EXPECT_EQ(r.body, PetWords({11, 1, 12, 5, 13, 2, 14, 1}));
  NextFrame();
  EXPECT_EQ(m_pRoot->m_pOtherPetSale, nullptr);
  // A short body: the title only, no value.
  StoreBody("Tiny");
  Send(WND_OTHER_PET_SALE, 1, 707);
  wnd = dynamic_cast<COPetSaleWndS*>(m_pRoot->m_pOtherPetSale);
  EXPECT_EQ(wnd->m_strTitle, "Tiny");
  EXPECT_EQ(wnd->m_dwStallValue, 0u);
  Ok(wnd);
  EXPECT_TRUE(Sent().empty()) << "no pick";
}

}  // namespace
}  // namespace hud_test
