// The login's verification windows: the password token's fields, keys and
// answer at the login and in the game; the security card's cells, pad, answer
// and report; the web authentication's page, the verdict read from its title
// and the waits on a driven clock.
#include <string>
#include <vector>

#include "gui/FrameMsg.h"
#include "login/CharacterFixture.h"
#include "mainwnd/MainWnd.h"

namespace verification_test {

using character_test::CharacterTest;

// Each test sends the login or root window the message a server reply would cause, then checks the
// window's fields, the requests sent, the messages queued or the text of a drawn frame. Helpers
// not declared here, such as Requests, Sent, pages and clock, come from the base fixture.
class VerificationWndTest : public CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    login = OpenLoginScreen();
  }
  // The deferred window messages waiting, as "code/type".
  static std::vector<std::string> Queued() {
    std::vector<std::string> out;
    for (const SFrameMsg& m : FrameMsgQueue()) {
      // Messages marked bGone still sit in the queue but no longer count as waiting, so they are
      // skipped. Code 2586 with type 6 reads "2586/6".
      if (!m.bGone) out.push_back(std::to_string(m.nCode) + "/" + std::to_string(m.nType));
    }
    return out;
  }
  // Frames until the logo has played and the login windows are drawn.
  void PastTheLogo() {
    // The limit of 300 frames makes a logo that never ends fail the later checks instead of
    // hanging the run. The loop stops once the index leaves 0, and the frame after it draws the
    // windows.
    for (int i = 0; i < 300 && login->GetLogoIndex() == 0; i++) DrawFrame();
    DrawFrame();
  }
  CLoginWnd* login = nullptr;
};

TEST_F(VerificationWndTest, TheTokenLaysOutItsFieldsAndSendsTheDigitsWhenAllAreFilled) {
  // The type gives the number of fields and the text one digit position for each, so "257" asks
  // for positions 2, 5 and 7.
  login->Msg(LOGIN_TOKEN, 3, reinterpret_cast<intptr_t>("257"));
  CSelkoWnd* token = login->GetSelkoWnd();
  ASSERT_NE(token, nullptr);
  ASSERT_EQ(token->m_Digits.size(), 3u);
  // Three boxes of 22 pixels take 66 of the 330, and the other 264 are shared by four gaps of 66.
  // The boxes therefore start every 88 pixels, and each field sits 3 pixels inside its box, at 69,
  // 157 and 245.
  const int s = (330 - 66) / 4;
  EXPECT_EQ(token->DigitSpacing(), s);
  EXPECT_EQ(token->m_Digits[0]->m_nX, s + 3);
  EXPECT_EQ(token->m_Digits[1]->m_nX, 2 * s + 25);
  EXPECT_EQ(token->m_Digits[2]->m_nX, 3 * s + 47);
  EXPECT_EQ(token->m_Digits[0]->m_nY, 72);
  EXPECT_EQ(m_pRoot->GetFocusControl(), token->m_Digits[0]);
  // Keys of the soft keyboard act on the field that had the focus.
  token->Msg(LOGIN_SOFT_KEY, 0, '1');
  token->Msg(LOGIN_SOFT_KEY, 0, '9');  // the field is full: no change
  EXPECT_STREQ(token->m_Digits[0]->GetText(), "1");
  // The type of LOGIN_SOFT_KEY selects the action: 0 enters the character passed, 1 takes the
  // digit back and 2 submits.
  token->Msg(LOGIN_SOFT_KEY, 1, 0);
  EXPECT_STREQ(token->m_Digits[0]->GetText(), "");
  token->Msg(LOGIN_SOFT_KEY, 0, '4');
  token->m_Digits[1]->SetText("2");
  token->Msg(CN_EDIT_ENTER, 0, 0);  // one field empty: nothing
  EXPECT_TRUE(Requests().empty());
  token->m_Digits[2]->SetText("8");
  token->Msg(LOGIN_SOFT_KEY, 2, 0);  // the soft keyboard's Enter
  // The answer joins the digits in field order, 4, 2 and 8. The single entry also shows that the
  // earlier Enter sent nothing. At the login the window stays open after sending, so token can
  // still be used below.
  EXPECT_EQ(Requests(), std::vector<std::string>{Request(2046, "428")});
  // The prompt and the digit boxes.
  PastTheLogo();
  // The textures are loaded before the frame under test is drawn, because that frame must name the
  // box picture 3:5000.
  LoadQueuedTextures();
  const std::string frame = DrawFrame();
  EXPECT_NE(frame.find("text(请依次输入海卓钥珀的第2 5 7 位：)@" + std::to_string(token->m_nScreenX + 30) + "," +
                       std::to_string(token->m_nScreenY + 45) + "#FF000000/f2"),
            std::string::npos)
      << frame;
  EXPECT_NE(frame.find("tex(3:5000)@" + std::to_string(token->m_nScreenX + s) + "," +
                       std::to_string(token->m_nScreenY + 72)),
            std::string::npos);
  // The soft-keyboard button shows the keyboard, then hides it; the close
  // button closes the window.
  Click(token, token->m_pSoftKeyboard);
  ASSERT_NE(login->GetSoftKeyboard(), nullptr);
  EXPECT_TRUE(login->GetSoftKeyboard()->IsShow());
  Click(token, token->m_pSoftKeyboard);
  // The second click only hides the keyboard: the login still returns the window, which is why it
  // can be asked for its state here.
  EXPECT_FALSE(login->GetSoftKeyboard()->IsShow());
  token->OnClickCloseButton();
  EXPECT_EQ(login->GetSelkoWnd(), nullptr);
  EXPECT_TRUE(Account()->IsShow());
}

TEST_F(VerificationWndTest, TheTokenInTheGameAnswersTheGameServerAndCloses) {
  m_pRoot->Msg(WND_SELKO, 0, 0);  // nothing asked
  EXPECT_EQ(CSelkoWnd::GameWindow(), nullptr);
  m_pRoot->Msg(WND_SELKO, 2, reinterpret_cast<intptr_t>("14"));
  CSelkoWnd* token = CSelkoWnd::GameWindow();
  ASSERT_NE(token, nullptr);
  EXPECT_EQ(token->m_nMode, CSelkoWnd::MODE_GAME);
  // A space follows every position, the last one included.
  EXPECT_EQ(token->m_strPrompt, "1 4 ");
  token->m_Digits[0]->SetText("6");
  token->m_Digits[1]->SetText("0");
  token->OnSubmit();
  // The game's answer goes out as 898, where the login's uses 2046. Submitting also closes this
  // window, so token must not be used from here on.
  EXPECT_EQ(Requests(), std::vector<std::string>{Request(898, "60")});
  EXPECT_EQ(CSelkoWnd::GameWindow(), nullptr);
  m_pRoot->Msg(WND_SELKO, 1, reinterpret_cast<intptr_t>("3"));
  ASSERT_NE(CSelkoWnd::GameWindow(), nullptr);
  m_pRoot->Msg(WND_SELKO, 0, 0);  // open: any 923 closes it
  EXPECT_EQ(CSelkoWnd::GameWindow(), nullptr);
}

TEST_F(VerificationWndTest, TheCardReadsItsCellsAndLightsTheAskedOne) {
  // Columns and rows count from 0: "B12" is column 1 and row 11. The leading byte selects the
  // card, 2 for 8 by 15 and 1 for 5 by 8. A cell outside the card, such as I1 or A16 on the larger
  // one, keeps its text but stays at 0,0.
  const struct {
    // The octal escapes end at the column letter, so "\2B12" is the byte 2 followed by "B12". A
    // hexadecimal escape would swallow the B and the digits as well.
    std::string question;
    int columns, rows;
    int column[3], row[3];
    const char* text[3];
  } cases[] = {
      {"\2B12|H3|A1", 8, 15, {1, 7, 0}, {11, 2, 0}, {"B12", "H3", "A1"}},
      {"\1E8|A1|B2", 5, 8, {4, 0, 1}, {7, 0, 1}, {"E8", "A1", "B2"}},
      {"\2I1|A16|C0", 8, 15, {0, 0, 0}, {0, 0, 0}, {"I1", "A16", "C0"}},  // outside the card
      {"\2A1|B2|C3|D4", 8, 15, {3, 1, 2}, {3, 1, 2}, {"D4", "B2", "C3"}},  // a fourth cell replaces the first
  };
  for (const auto& c : cases) {
    // The type carries the length of the question, so it has to match the bytes passed.
    login->Msg(LOGIN_SAFE_CARD, static_cast<intptr_t>(c.question.size()), reinterpret_cast<intptr_t>(c.question.data()));
    CSafeCardWnd* card = login->GetSafeCardWnd();
    ASSERT_NE(card, nullptr) << c.question;
    EXPECT_EQ(card->m_nColumns, c.columns) << c.question;
    EXPECT_EQ(card->m_nRows, c.rows) << c.question;
    for (int i = 0; i < 3; i++) {
      EXPECT_EQ(card->m_Coordinates[i].nColumn, c.column[i]) << c.question << " " << i;
      EXPECT_EQ(card->m_Coordinates[i].nRow, c.row[i]) << c.question << " " << i;
      EXPECT_EQ(card->m_Coordinates[i].strText, c.text[i]) << c.question << " " << i;
    }
    // Closing the card between cases means the next one starts with a new window, and a 0 found
    // there is not left over from the case before.
    login->Msg(LOGIN_SAFE_CARD, 0, 0);  // back
    EXPECT_EQ(login->GetSafeCardWnd(), nullptr);
  }

  // A small card limits the bars: the column to its 8 rows, the row to its 5 columns.
  const std::string small = "\1E8|A1|B2";
  login->Msg(LOGIN_SAFE_CARD, static_cast<intptr_t>(small.size()), reinterpret_cast<intptr_t>(small.data()));
  CSafeCardWnd* card = login->GetSafeCardWnd();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->m_nScreenX, 800 / 2 - 37);
  EXPECT_EQ(card->m_nScreenY, (600 - 360) / 2 + 15);
  PastTheLogo();
  const std::string frame = DrawFrame();
  // The window stands at 363,135, which puts the corner of the grid at 417,205. Cells are 23 wide
  // and 19 high.
  const int x0 = card->m_nScreenX + 54, y0 = card->m_nScreenY + 70;
  auto fill = [](int l, int t, int r, int b) {
    return "fill(" + std::to_string(l) + "," + std::to_string(t) + "," + std::to_string(r) + "," + std::to_string(b) +
           ")#FFFFFF00";
  };
  // The bars cross at E8, the first cell asked. Column 4 is filled from 509 to 530 over all 8
  // rows, 205 to 355; row 7 from 338 to 355 over all 5 columns, 417 to 530. Each bar stops 2
  // pixels short of the next cell.
  EXPECT_NE(frame.find(fill(x0 + 23 * 4, y0, x0 + 23 * 5 - 2, y0 + 19 * 8 - 2)), std::string::npos) << frame;
  EXPECT_NE(frame.find(fill(x0, y0 + 19 * 7, x0 + 23 * 5 - 2, y0 + 19 * 7 + 17)), std::string::npos);
  EXPECT_NE(frame.find("text(坐标0：)"), std::string::npos);
}

TEST_F(VerificationWndTest, TheCardsPadFillsTheFocusedFieldAndTheAnswerNamesEachCell) {
  const std::string question = "\2B12|H3|A1";
  login->Msg(LOGIN_SAFE_CARD, static_cast<intptr_t>(question.size()), reinterpret_cast<intptr_t>(question.data()));
  CSafeCardWnd* card = login->GetSafeCardWnd();
  ASSERT_NE(card, nullptr);
  // The third key, 7, finds the field already holding two digits and is dropped.
  for (int digit : {1, 2, 7}) {
    CCtrlButtonS* key = card->m_pNumbers[digit];
    GuiTest::Click(key->m_nScreenX + 2, key->m_nScreenY + 2);  // the key passes the focus back to the field
  }
  EXPECT_STREQ(card->m_pAnswers[0]->GetText(), "12");  // two digits at most
  // The pad writes to the field that has the focus, so moving the focus sends the next digits, 3
  // and 4, to the second cell.
  card->m_pAnswers[1]->SetFocus();
  EXPECT_EQ(card->CurrentCell(), 1);
  card->OnNumInput(3);
  card->OnNumInput(4);
  card->m_pAnswers[2]->SetText("56");
  Click(card, card->m_pLogin);
  // Each part pairs the cell's name as the server wrote it with the digits entered, in the order
  // asked. The card stays open after sending, so Back can still be clicked.
  EXPECT_EQ(Requests(), std::vector<std::string>{Request(2045, "B12:12|H3:34|A1:56")});
  Click(card, card->m_pBack);
  EXPECT_EQ(login->GetSafeCardWnd(), nullptr);
  EXPECT_TRUE(Account()->IsShow());
}

TEST_F(VerificationWndTest, TheCardsReportAdvisesByItsUsesAndKind) {
  // The report is three 16-bit numbers, low byte first: uses, days and factor. Only uses gets its
  // high byte filled here, so days and factor must stay below 256.
  auto report = [](int uses, int days, int factor) {
    const BYTE bytes[6] = {static_cast<BYTE>(uses), static_cast<BYTE>(uses >> 8), static_cast<BYTE>(days), 0,
                           static_cast<BYTE>(factor), 0};
    return CSafeCardWnd::ParseSecurity(bytes, 6);
  };
  const char kFirst[] = "海卓网络祝您游戏愉快！";
  const char kSecond[] = "海卓网络提醒您游戏之余准备一张新的安全卡来保护帐号！";
  const char kThird[] = "海卓网络强烈建议您尽快更换一张新的安全卡来保护帐号！";
  g_nSafeCardKind = 0;
  EXPECT_EQ(report(45, 30, 7), std::string("安全卡验证通过！您的帐号绑定这张安全卡已经30天了，该卡已经使用了45次，"
                                           "您的帐号安全系数为：7。 ") +
                                   kFirst);
  // Kind 1 moves to the second advice at 31 uses, while kind 2 still gives the first at 45 and
  // reaches the third at 121. The 60000 uses would be negative as a signed 16-bit number, so that
  // row shows the count is read unsigned.
  const struct {
    int kind, uses;
    const char* advice;
  } cases[] = {{1, 30, kFirst}, {1, 31, kSecond}, {1, 45, kSecond}, {1, 61, kThird}, {2, 45, kFirst},
               {2, 61, kSecond}, {2, 120, kSecond}, {2, 121, kThird}, {2, 60000, kThird}};
  for (const auto& c : cases) {
    g_nSafeCardKind = c.kind;
    const std::string text = report(c.uses, 1, 1);
    // The advice closes the text, so only that many bytes at the end are compared.
    EXPECT_EQ(text.substr(text.size() - std::string(c.advice).size()), c.advice) << c.kind << "/" << c.uses;
  }
  // The kind is a global and would otherwise carry over into later tests.
  g_nSafeCardKind = 0;
  EXPECT_EQ(CSafeCardWnd::ParseSecurity(reinterpret_cast<const BYTE*>("12345"), 5), "");  // short of three numbers
}

TEST_F(VerificationWndTest, TheAuthenticationOpensThePageAndActsOnTheTitlesVerdict) {
  // The account and password are filled in first because a verdict of success submits the login
  // again from these fields.
  Account()->m_pAccount->SetText("acct");
  Account()->m_pPassword->SetText("secret");
  login->Msg(LOGIN_AUTHEN, AUTHEN_OPEN, reinterpret_cast<intptr_t>("https://example.org/full?id=1"));
  CAuthenRequestWnd* wait = login->GetAuthenRequestWnd();
  CAuthenNeedFullInfoWnd* page = login->GetFullInfoWnd();
  ASSERT_NE(wait, nullptr);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(pages, std::vector<std::string>{"https://example.org/full?id=1"});
  ASSERT_NE(page->m_pWeb, nullptr);
  // The browser reports to a single shared callback object, so the loop below can play the browser
  // by calling that object directly.
  EXPECT_EQ(page->m_pWeb->m_pCallBack, &CNeedFullInfoCallBack::Instance());
  EXPECT_EQ(page->m_pWeb->m_Rect.left, page->m_nScreenX + 7);
  EXPECT_EQ(page->m_pWeb->m_Rect.bottom, page->m_nScreenY + 483);
  EXPECT_TRUE(page->IsShow());

  // The number in the last pair of brackets decides: 0 is success, 3000 a new login, and 12 a new
  // request. In "\xB0[0" the byte 0xB0 opens a double-byte character that takes the bracket as its
  // second half, so no bracket is found.
  const struct {
    const char* title;
    int kind;  // -1: no verdict
  } cases[] = {{"认证结果[0]", AUTHEN_SUCCESS}, {"x[3000]", AUTHEN_RELOGIN}, {"[12]", AUTHEN_REREQUEST},
               {"[]", -1},                     {"no code", -1},             {"a[3000]b[0]", AUTHEN_SUCCESS},
               {"]x[", AUTHEN_REREQUEST},      {"\xB0[0", -1},             {"x[0]\xB0", AUTHEN_SUCCESS}};
  for (const auto& c : cases) {
    ClearFrameMsgs();
    // A time other than 0 marks a verdict as pending. It is cleared so that a title without a
    // verdict is not judged by the case before it.
    wait->m_dwResultTime = 0;
    CNeedFullInfoCallBack::Instance().OnDocComplete(c.title);
    EXPECT_EQ(wait->m_dwResultTime != 0, c.kind >= 0) << c.title;
    if (c.kind < 0) continue;
    // A verdict is held for 3000 milliseconds: nothing is queued at 2999, and the message goes out
    // at exactly 3000.
    clock.now += 2999;
    wait->OnDraw();
    EXPECT_TRUE(Queued().empty()) << c.title;
    clock.now += 1;
    wait->OnDraw();
    EXPECT_EQ(Queued(), std::vector<std::string>{"2586/6"}) << c.title;
    ClearFrameMsgs();
    // The result is delivered by hand with no verdict in the message, so the kind queued next is
    // the one the window kept from the title.
    wait->Msg(LOGIN_AUTHEN_CALLBACK, AUTHEN_RESULT, 0);
    EXPECT_EQ(Queued(), std::vector<std::string>{"2585/" + std::to_string(c.kind)}) << c.title;
  }
  ClearFrameMsgs();
  // A verdict of success, delivered on the next frame, submits the login again.
  ClearSent();
  login->Msg(LOGIN_AUTHEN_CALLBACK, AUTHEN_DOC_COMPLETE, reinterpret_cast<intptr_t>("[0]"));
  clock.now += 3000;
  // The verdict passes through more than one queued message before the login is sent, so several
  // frames are drawn. Both windows are closed by then, and wait and page must not be used again.
  PastTheLogo();
  DrawFrame();
  DrawFrame();
  EXPECT_EQ(login->GetAuthenRequestWnd(), nullptr);
  EXPECT_EQ(login->GetFullInfoWnd(), nullptr);
  ASSERT_EQ(Sent().size(), 1u);
  // The account begins 12 bytes into the message sent.
  EXPECT_EQ(Sent()[0].substr(12, 5), "acct/");
}

TEST_F(VerificationWndTest, TheWaitRunsOutOnceAndCancelArmsItAgain) {
  login->Msg(LOGIN_AUTHEN, AUTHEN_OPEN, reinterpret_cast<intptr_t>("https://example.org/a"));
  CAuthenRequestWnd* wait = login->GetAuthenRequestWnd();
  ASSERT_NE(wait, nullptr);
  ClearFrameMsgs();
  // The wait runs out only after more than 180000 milliseconds, so exactly that long is still
  // quiet, unlike the verdict's delay, which ends on its last millisecond.
  clock.now += 180000;
  wait->OnDraw();
  EXPECT_TRUE(Queued().empty());
  clock.now += 1;
  wait->OnDraw();
  wait->OnDraw();
  EXPECT_EQ(Queued(), std::vector<std::string>{"2585/3"});  // reported once
  ClearFrameMsgs();
  // Cancel queues its own type, 2, and starts the wait afresh from the click: another 180000
  // milliseconds pass quietly and the next one reports again.
  Click(wait, wait->m_pCancel);
  EXPECT_EQ(Queued(), std::vector<std::string>{"2585/2"});
  ClearFrameMsgs();
  clock.now += 180000;
  wait->OnDraw();
  EXPECT_TRUE(Queued().empty());
  clock.now += 1;
  wait->OnDraw();
  EXPECT_EQ(Queued(), std::vector<std::string>{"2585/3"});
  ClearFrameMsgs();
  // OK queues the same type 3 as a wait that ran out, while closing the page below queues type 1.
  Click(wait, wait->m_pOk);
  EXPECT_EQ(Queued(), std::vector<std::string>{"2585/3"});
  ClearFrameMsgs();
  CAuthenNeedFullInfoWnd* page = login->GetFullInfoWnd();
  page->OnClickCloseButton();
  EXPECT_EQ(Queued(), std::vector<std::string>{"2585/1"});
  ClearFrameMsgs();
}

TEST_F(VerificationWndTest, OnlyWebAddressesOpenAndWithoutOneTheLoginStartsAgain) {
  login->Msg(LOGIN_AUTHEN, AUTHEN_OPEN, reinterpret_cast<intptr_t>("file:///etc/passwd"));
  ASSERT_NE(login->GetFullInfoWnd(), nullptr);
  // The page window exists and is shown, but the list of opened addresses stays empty because a
  // file address is refused.
  EXPECT_TRUE(pages.empty());
  EXPECT_TRUE(login->GetFullInfoWnd()->IsShow());  // shown, with nothing opened
  login->Msg(LOGIN_AUTHEN, AUTHEN_RELOGIN, 0);
  ClearFrameMsgs();
  // This page is made directly, not through the login, and the queue was emptied just before, so
  // the one message found comes from OpenPage.
  CAuthenNeedFullInfoWnd page;
  page.SetUrl("");
  page.OpenPage();
  EXPECT_EQ(Queued(), std::vector<std::string>{"2585/3"});
  ClearFrameMsgs();
}

}  // namespace verification_test
