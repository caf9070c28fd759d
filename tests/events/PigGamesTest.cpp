// The pig's betting games: the number rectangles, the pig's pick with a
// seeded generator, the result texts, the number game's turn from the choice
// to the result box and the next turn, and the left/right game's swing on a
// manual clock.
#include <gtest/gtest.h>

#include "data/Good.h"
#include "events/EventsFixture.h"
#include "events/GuessDigitWnd.h"
#include "model/events/PigData.h"
#include "events/PigGames.h"
#include "model/events/TreasureBox.h"
#include "gui/CtrlButton.h"
#include "tools/packwriter/DataFileWriter.h"
#include "tools/server/EventScript.h"
#include "tools/server/GameScript.h"

namespace events_test {
namespace {

class PigGamesTest : public EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    // Verdicts and tiredness live in this global, outside the windows, so each test starts from a
    // fresh one.
    g_TreasureBox = CTreasureBoxMgr();
    g_PigData = PigData();
    // This id comes back in the messages that end a turn, for example 836 with 66 and 5.
    m_Player.SetId(66);
    platform::SeedRandom(7);
  }
  // The windows close first because closing also writes to g_TreasureBox, whose win and tired
  // flags it clears. The global is replaced after that.
  void TearDown() override {
    Send(AUTO_PIG_PLAY, AUTO_TYPE_CLOSE);
    Send(AUTO_PIG_PLAY_LR, AUTO_TYPE_CLOSE);
    g_TreasureBox = CTreasureBoxMgr();
    EventsTest::TearDown();
  }
  // The sub-code drives the games. 7 and 6 open the number game, 6 with the pig already tired, and
  // 3 and 4 are its won and lost verdicts. 10 and 11 open the left/right game in the same way, and
  // 12 and 13 are its verdicts, 13 being lost.
  void Box(uint16_t sub) {
    const std::string msg = gamescript::TreasureBoxMsg(sub);
    hub.GCL_DoMsg(reinterpret_cast<const BYTE*>(msg.data()), static_cast<int>(msg.size()));
  }
  CPigPlayWnd* Number() { return dynamic_cast<CPigPlayWnd*>(Auto(AUTO_PIG_PLAY)); }
  CPigPlayLRWnd* Sides() { return dynamic_cast<CPigPlayLRWnd*>(Auto(AUTO_PIG_PLAY_LR)); }
  // Boxes taken this way are not answered, so a test sends the OK code and type itself when it
  // wants the effect of a click.
  std::vector<tagMsgBoxInfo> TakeBoxes() { return test::TakeMsgBoxes(); }
  void ClickIn(CControl* wnd, int x, int y) { Click(wnd->m_nScreenX + x, wnd->m_nScreenY + y); }
};

// The edges do not belong to a rectangle: x 12 hits number 0 and x 11 does not, and y runs from
// 372 to 391. At x 204, where two rectangles compete, the earlier one wins and the answer is 6.
// Results count from zero, and -1 means no number.
TEST_F(PigGamesTest, NumberRectanglesAreOpenAndTheFirstOfTwoCounts) {
  const struct {
    int x, y, number;
  } cases[] = {{12, 380, 0},   {11, 380, -1}, {37, 380, -1}, {39, 380, 1},  {120, 380, -1}, {122, 380, 4},
               {203, 380, 6},  {204, 380, 6}, {206, 380, 7}, {227, 380, 7}, {228, 380, -1}, {12, 371, -1},
               {12, 372, 0},   {12, 391, 0},  {12, 392, -1}};
  for (const auto& c : cases) EXPECT_EQ(CPigPlayWnd::NumberAt(c.x, c.y), c.number) << c.x << "," << c.y;
}

// Pick takes the chosen number counted from 1 and returns an index counted from 0, so a won turn
// with number 4 gives 3.
TEST_F(PigGamesTest, ALostPickNeverLandsOnTheChosenNumber) {
  for (int chosen = 1; chosen <= 8; chosen++) EXPECT_EQ(CPigPlayWnd::Pick(chosen, true), chosen - 1);
  int seen[8] = {};
  for (DWORD seed = 1; seed < 400; seed++) {
    platform::SeedRandom(seed);
    // The choice cycles through 1 to 8 as the seed grows, so every number is tried as the losing
    // choice many times.
    const int chosen = static_cast<int>(seed % 8) + 1;
    const int pick = CPigPlayWnd::Pick(chosen, false);
    ASSERT_GE(pick, 0);
    ASSERT_LT(pick, 8);
    EXPECT_NE(pick, chosen - 1) << seed;
    seen[pick]++;
  }
  // Every index must come up at least once, so avoiding the choice does not shut out another
  // number.
  for (int n : seen) EXPECT_GT(n, 0);
  // The generator's value for index 0 with number 1 chosen becomes 1.
  for (DWORD seed = 1;; seed++) {
    platform::SeedRandom(seed);
    if (platform::Random() % 8 != 0) continue;
    platform::SeedRandom(seed);
    // The draw 0 equals the chosen index 1 - 1, so it moves on to 1. With number 3 chosen the
    // index is 2, and the same draw stays 0.
    EXPECT_EQ(CPigPlayWnd::Pick(1, false), 1);
    platform::SeedRandom(seed);
    EXPECT_EQ(CPigPlayWnd::Pick(3, false), 0);
    break;
  }
}

TEST_F(PigGamesTest, ResultTextsByOutcomeAndTiredness) {
  const struct {
    bool lr, won, tired;
    // known says whether the player has already been told that the pig is tired. The first tired
    // result adds the warning and sets it to 1; later ones drop both the warning and the growth.
    BYTE known, knownAfter;
    const char* text;
  } cases[] = {
      {false, true, false, 0, 0, "恭喜您猜中了，你获得45万金币的回报，小猪还获得了成长度。您是否还继续游戏？"},
      {false, true, true, 0, 1, "恭喜您猜中了，你获得45万金币的回报，小猪还获得了成长度。小猪今天已经玩得很累了，之后再进行玩耍它将不会获得成长度！您是否还继续游戏？"},
      {false, true, true, 1, 1, "恭喜您猜中了，你获得45万金币的回报。您是否还继续游戏？"},
      {false, false, false, 0, 0, "您猜错了，但小猪玩得很开心，还获得了成长度。您是否还继续游戏？"},
      {false, false, true, 0, 1, "您猜错了，但小猪玩得很开心，还获得了成长度。小猪今天已经玩得很累了，之后再进行玩耍它将不会获得成长度！您是否还继续游戏？"},
      {false, false, true, 1, 1, "您猜错了，但小猪玩得很开心。您是否还继续游戏？"},
      {true, true, false, 0, 0, "恭喜你答对了！你获得了200000金币。小猪还额外获得50点成长度。你是否还继续游戏？"},
      {true, true, true, 0, 1, "恭喜你答对了！你获得了200000金币。小猪还额外获得50点成长度.今天玩得有点累了，之后的游戏中小猪将无法再获得成长度。你是否还继续游戏？"},
      {true, true, true, 1, 1, "恭喜你答对了！你获得了200000金币。你是否还继续游戏？"},
      {true, false, false, 0, 0, "很抱歉，你答错了！不过小猪和你玩得非常开心,它还额外获得50点成长度。你是否还继续游戏？"},
      {true, false, true, 0, 1, "很抱歉，你答错了！不过小猪和你玩得非常开心,它还额外获得50点成长度.今天玩得有点累了，之后的游戏中小猪将无法再获得成长度。你是否还继续游戏？"},
      {true, false, true, 1, 1, "很抱歉，你答错了！你是否还继续游戏？"},
  };
  for (const auto& c : cases) {
    // ResultText changes its last argument, so it gets a copy and the table stays constant.
    BYTE known = c.known;
    const std::string text = c.lr ? CPigPlayLRWnd::ResultText(c.won, c.tired, known) : CPigPlayWnd::ResultText(c.won, c.tired, known);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(known, c.knownAfter) << c.text;
  }
}

TEST_F(PigGamesTest, ANumberTurnFromTheChoiceToTheNextTurn) {
  Box(7);
  CPigPlayWnd* wnd = Number();
  ASSERT_NE(wnd, nullptr);
  Frame();
  // Start before a choice.
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->startButton));
  EXPECT_EQ(Alerts(), std::vector<std::string>{"请您先选择一个数字！"});
  // x 93 lies in the rectangle with index 3, and m_nChosen stores it counted from 1, as 4.
  ClickIn(wnd, 93, 380);  // number 4
  EXPECT_EQ(wnd->m_nChosen, 4);
  EXPECT_EQ(wnd->m_bHint, 0);
  std::vector<tagMsgBoxInfo> boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].strText,
            "您选择了“4”做为您本轮的竞猜数字，系统将自动从您的包裹中扣除5万金币。确定之后，请您按下方的“开始”按钮开始小猪游戏！");
  // The click only chooses. The bet goes out when the box's OK comes back to the game window as
  // TYPE_BET, which the test sends by hand below.
  EXPECT_EQ(boxes[0].nOkCode, AUTO_PIG_PLAY);
  EXPECT_EQ(boxes[0].nOkType, CPigPlayWnd::TYPE_BET);
  ForgetSent();
  Send(AUTO_PIG_PLAY, CPigPlayWnd::TYPE_BET);
  Send(AUTO_PIG_PLAY, CPigPlayWnd::TYPE_BET);  // an unanswered bet is not placed again
  EXPECT_EQ(wnd->m_nPhase, CPigPlayWnd::PHASE_BET);
  // Two confirmations give one payload, because the phase has already moved to PHASE_BET when the
  // second arrives.
  EXPECT_EQ(PendingPayloads(*net), std::vector<std::string>{gamescript::Message(836, 0, 4, 4)});
  // Numbers are not chosen again while the bet stands.
  ClickIn(wnd, 12, 380);
  EXPECT_EQ(wnd->m_nChosen, 4);
  // Start waits for the verdict.
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->startButton));
  EXPECT_EQ(wnd->m_nPhase, CPigPlayWnd::PHASE_BET);
  Box(3);
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->startButton));
  EXPECT_EQ(wnd->m_nPhase, CPigPlayWnd::PHASE_RUNNING);
  // The pick is settled when the run starts. Verdict 3 is a win, so it is the chosen index, 4 - 1.
  EXPECT_EQ(wnd->m_nPick, 3);
  {  // While the pig runs the chosen number still glows, drawn additively.
    // The first frame asks for the pictures, which are then loaded, so only the second frame's log
    // can show them drawn.
    Frame();
    LoadQueuedTextures();
    const std::string log = Frame();
    const size_t glow = log.find("blend(2)");
    ASSERT_NE(glow, std::string::npos) << log;
    // The glow must be drawn between the switch to blend mode 2 and the return to mode 0, or what
    // follows it would be blended additively as well.
    EXPECT_LT(log.find("zoom(3:3904)", glow), log.find("blend(0)", glow)) << log;
  }
  // The limit is strict: after 2000 ms the pig still runs, and one more millisecond ends the run.
  // The pause before the result follows the same pattern with 1000 ms.
  Frames(1, 2000);
  EXPECT_EQ(wnd->m_nPhase, CPigPlayWnd::PHASE_RUNNING);
  Frames(1, 1);
  EXPECT_EQ(wnd->m_nPhase, CPigPlayWnd::PHASE_PICKED);
  ForgetSent();
  Frames(1, 1000);
  EXPECT_TRUE(TakeBoxes().empty());
  Frames(1, 1);
  EXPECT_EQ(wnd->m_nPhase, CPigPlayWnd::PHASE_DONE);
  EXPECT_EQ(PendingPayloads(*net), std::vector<std::string>{gamescript::Message(836, 66, 5, 0, 0, std::string(8, '\0'))});
  // Continue: the box's OK reaches the main window, which starts the next
  // turn with the same number.
  Frame();
  tagMsgBoxInfo result;
  // Unlike TakeBoxes, this answers the box, so the restart really passes through the main window.
  ASSERT_TRUE(test::AnswerMsgBox(result));
  EXPECT_EQ(result.strText, "恭喜您猜中了，你获得45万金币的回报，小猪还获得了成长度。您是否还继续游戏？");
  EXPECT_EQ(result.nOkCode, MB_PIG_GAME_RESTART);
  EXPECT_EQ(result.nCancelCode, AUTO_PIG_PLAY);
  EXPECT_EQ(result.nCancelType, CPigPlayWnd::TYPE_CLOSE_CONFIRMED);
  EXPECT_EQ(result.dwTimeOut, 30000u);
  EXPECT_EQ(result.dwFlags & 0x21u, 0x21u);
  EXPECT_EQ(wnd->m_nPhase, CPigPlayWnd::PHASE_CHOOSING);
  EXPECT_EQ(wnd->m_bReplay, 1);
  // The old verdict is cleared, so the next turn cannot start to run on the answer to the last
  // one.
  EXPECT_EQ(g_TreasureBox.numberVerdict, 0);
  ForgetSent();
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->startButton));
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->startButton));  // once per turn
  // In a replay, Start places the bet itself, with the kept number 4 and no confirming box. A
  // second click adds no second bet.
  EXPECT_EQ(PendingPayloads(*net), std::vector<std::string>{gamescript::Message(836, 0, 4, 4)});
  Box(4);
  Frame();
  // The replayed turn runs as soon as the verdict is in. The first turn needed another click on
  // Start at this point.
  EXPECT_EQ(wnd->m_nPhase, CPigPlayWnd::PHASE_RUNNING);
  EXPECT_NE(wnd->m_nPick, 3);
  EXPECT_EQ(wnd->m_bReplay, 0);
  // Closing while the pig runs asks first; the answer closes.
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pExit));
  boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].strText, "您确定要关闭本窗口吗？");
  // Set by hand, since this pig was never tired; otherwise the check that closing clears the flag
  // would prove nothing.
  g_TreasureBox.numberTired = 1;
  Send(AUTO_PIG_PLAY, CPigPlayWnd::TYPE_CLOSE_CONFIRMED);
  EXPECT_EQ(Number(), nullptr);
  EXPECT_EQ(g_TreasureBox.numberTired, 0);
  EXPECT_EQ(g_TreasureBox.numberWon, 0);
}

TEST_F(PigGamesTest, TheTiredNumberGameKnowsItFromTheStart) {
  Box(6);
  ASSERT_NE(Number(), nullptr);
  // Opened as tired, the game counts the player as told, so its result texts leave out the
  // warning.
  EXPECT_EQ(Number()->m_bTiredKnown, 1);
  // Idle, the exit closes at once.
  Number()->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(Number()->m_pExit));
  Frame();
  EXPECT_EQ(Number(), nullptr);
  // The restart with no game open does nothing.
  Send(MB_PIG_GAME_RESTART);
}

TEST_F(PigGamesTest, TheLeftRightPigSwingsFallsOnTheVerdictsSideAndOffersAnotherTurn) {
  Box(10);
  CPigPlayLRWnd* wnd = Sides();
  ASSERT_NE(wnd, nullptr);
  EXPECT_FALSE(wnd->m_pLeft->IsShow());
  Frame();
  ForgetSent();
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->startButton));
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->startButton));  // one turn asked at a time
  EXPECT_EQ(PendingPayloads(*net), std::vector<std::string>{gamescript::Message(836, 0, 10, 0)});
  EXPECT_EQ(wnd->m_nPhase, CPigPlayLRWnd::PHASE_ASKED);
  // There is no timeout here: without a verdict the game stays in PHASE_ASKED however many frames
  // pass.
  Frames(3, 100);
  EXPECT_EQ(wnd->m_nPhase, CPigPlayLRWnd::PHASE_ASKED);
  Box(13);  // lost
  Frame();
  EXPECT_EQ(wnd->m_nPhase, CPigPlayLRWnd::PHASE_SWINGING);
  EXPECT_TRUE(wnd->m_pLeft->IsShow());
  EXPECT_FALSE(wnd->startButton->IsShow());
  // The swing: one pixel a frame between -31 and 31.
  int lowest = 0, highest = 0;
  // The swing covers 62 pixels each way, so a full cycle takes 124 frames. 200 frames reach both
  // ends whichever way it starts.
  for (int i = 0; i < 200; i++) {
    Frames(1, 10);
    lowest = std::min(lowest, wnd->m_nOffsetX);
    highest = std::max(highest, wnd->m_nOffsetX);
  }
  EXPECT_EQ(lowest, -31);
  EXPECT_EQ(highest, 31);
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pRight));
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pLeft));  // the first guess stays
  // 1 stands for the right side and 0 for no guess yet.
  EXPECT_EQ(wnd->m_nGuess, 1);
  // Before six seconds from the verdict the pig does not fall.
  while (clock.now - wnd->m_dwVerdictTick < 6000) Frames(1, 10);
  EXPECT_EQ(wnd->m_nPhase, CPigPlayLRWnd::PHASE_SWINGING);
  EXPECT_EQ(wnd->m_nFallSide, 0);
  // The loop is bounded, so a pig that never falls fails the assertion below instead of hanging
  // the test.
  for (int i = 0; i < 200 && wnd->m_nPhase == CPigPlayLRWnd::PHASE_SWINGING; i++) Frames(1, 10);
  // The fall side comes from the guess and the verdict together: the guess was right, 1, and the
  // turn is lost, so the pig falls to -1.
  EXPECT_EQ(wnd->m_nFallSide, -1);  // lost: the other side
  ASSERT_EQ(wnd->m_nPhase, CPigPlayLRWnd::PHASE_FALLING);
  EXPECT_EQ(wnd->m_nOffsetX, -85);
  Frame();  // no fall pictures here: the fall has ended
  EXPECT_EQ(wnd->m_nPhase, CPigPlayLRWnd::PHASE_LANDED);
  EXPECT_EQ(wnd->m_nOffsetX, -55);
  EXPECT_EQ(wnd->m_nOffsetY, 75);  // size class 0: the start, less 25, and 100
  ForgetSent();
  Frames(1, 1000);
  EXPECT_EQ(wnd->m_nPhase, CPigPlayLRWnd::PHASE_LANDED);
  Frames(1, 1);
  EXPECT_EQ(wnd->m_nPhase, CPigPlayLRWnd::PHASE_RESULT);
  EXPECT_EQ(PendingPayloads(*net), std::vector<std::string>{gamescript::Message(836, 66, 11, 0, 0, std::string(8, '\0'))});
  std::vector<tagMsgBoxInfo> boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].strText, "很抱歉，你答错了！不过小猪和你玩得非常开心,它还额外获得50点成长度。你是否还继续游戏？");
  EXPECT_EQ(boxes[0].nOkCode, AUTO_PIG_PLAY_LR);
  // OK goes straight back to this window as TYPE_NEW_TURN, whereas the number game sends its
  // restart to the main window.
  EXPECT_EQ(boxes[0].nOkType, CPigPlayLRWnd::TYPE_NEW_TURN);
  Send(AUTO_PIG_PLAY_LR, CPigPlayLRWnd::TYPE_NEW_TURN);
  EXPECT_EQ(wnd->m_nPhase, CPigPlayLRWnd::PHASE_IDLE);
  EXPECT_EQ(g_TreasureBox.sideVerdict, 0);
  EXPECT_TRUE(wnd->startButton->IsShow());
  // The side buttons stay disabled until the next swing, so no guess can be made before a turn is
  // under way.
  EXPECT_FALSE(wnd->m_pRight->IsEnable());
  EXPECT_EQ(wnd->m_nGuess, 0);
}

TEST_F(PigGamesTest, WithoutAGuessThePigSwingsForever) {
  Box(11);
  CPigPlayLRWnd* wnd = Sides();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_bTiredKnown, 1);
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->startButton));
  Box(12);
  // 1500 frames of 20 ms make 30 seconds, far beyond the six after which a pig with a guess may
  // fall.
  Frames(1500, 20);
  EXPECT_EQ(wnd->m_nPhase, CPigPlayLRWnd::PHASE_SWINGING);
  // Closing mid-turn asks first.
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pExit));
  EXPECT_EQ(Alerts(), std::vector<std::string>{"您确定要关闭本窗口吗？"});
  Send(AUTO_PIG_PLAY_LR, CPigPlayLRWnd::TYPE_CLOSE_CONFIRMED);
  EXPECT_EQ(Sides(), nullptr);
  // Closing clears the win and tired flags, as in the number game, so the next opening does not
  // inherit them.
  EXPECT_EQ(g_TreasureBox.sideWon, 0);
  EXPECT_EQ(g_TreasureBox.sideTired, 0);
}

// ---- number guessing ---------------------------------------------------------------

class GuessDigitTest : public PigGamesTest {
 protected:
  void TearDown() override {
    Send(AUTO_GUESS_DIGIT, AUTO_TYPE_CLOSE);
    // The card is removed from the slot that PutCard fills, after the window that uses it has
    // closed.
    m_Player.m_Items[PACKS_BAG + 9].Clear();
    PigGamesTest::TearDown();
  }
  CGuessDigitWnd* Open() {
    Send(AUTO_GUESS_DIGIT, AUTO_TYPE_OPEN);
    return dynamic_cast<CGuessDigitWnd*>(Auto(AUTO_GUESS_DIGIT));
  }
  void PutCard() {
    packwriter::ItemImage card;
    // Start sends this serial as the recog of its use message, which is how the test knows that
    // this card was used.
    card.serial = 4242;
    card.stdMode = CGuessDigitWnd::kCardClass;
    card.shape = CGuessDigitWnd::kCardShape;
    card.amount = 1;
    m_Player.m_Items[PACKS_BAG + 9].SetWire(packwriter::ItemImageBytes(card).data(), 1);
  }
  // 1 means a right guess; 0 and 2 both count as wrong.
  void Verdict(int32_t value) {
    const std::string msg = gamescript::Message(873, value);
    hub.GCL_DoMsg(reinterpret_cast<const BYTE*>(msg.data()), static_cast<int>(msg.size()));
  }
};

// The edges are outside here too: button 0 takes x 12 but neither 11 nor 32, and y runs from 372
// to 396. Between two buttons the answer is -1.
TEST_F(GuessDigitTest, ButtonsAreStrictlyInside) {
  const struct {
    int x, y, button;
  } cases[] = {{12, 380, 0}, {11, 380, -1}, {32, 380, -1}, {39, 372, 1}, {39, 371, -1}, {39, 397, -1},
               {220, 396, 7}, {221, 396, -1}, {35, 380, -1}};
  for (const auto& c : cases) EXPECT_EQ(CGuessDigitWnd::ButtonAt(c.x, c.y), c.button) << c.x << "," << c.y;
}

TEST_F(GuessDigitTest, StartNeedsANumberAndACardAndUsesTheCard) {
  CGuessDigitWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  wnd->Start();
  EXPECT_EQ(Alerts(), std::vector<std::string>{"请您先选择一个数字！"});
  ClickIn(wnd, 100, 380);  // number 3
  // selected keeps the button's index counted from 0, unlike m_nChosen in the pig's number game,
  // which counts from 1.
  EXPECT_EQ(wnd->selected, 3);
  EXPECT_EQ(wnd->hintShown, 0);
  ForgetSent();
  wnd->Start();
  EXPECT_EQ(Alerts(), std::vector<std::string>{"您包裹中没有夺宝卡！"});
  // The card is looked for before anything is sent, so a refused start leaves no message and no
  // roll behind.
  EXPECT_TRUE(Sent().empty());
  PutCard();
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->startButton));
  ASSERT_EQ(SentTypes(), std::vector<WORD>{1000});
  EXPECT_EQ(Sent()[0].recog, 4242);
  // The use target travels in the high byte of p1, hence the shift by eight.
  EXPECT_EQ(Sent()[0].p1 >> 8, CGuessDigitWnd::kUseTarget);
  EXPECT_EQ(wnd->guessState, CGuessDigitWnd::STATE_ROLLING);
  wnd->Start();
  EXPECT_EQ(Alerts(), std::vector<std::string>{"游戏进行中，请稍候再开始！"});
  // A number clicked while rolling changes nothing.
  ClickIn(wnd, 12, 380);
  EXPECT_EQ(wnd->selected, 3);
  // Closing while rolling asks.
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->closeButton));
  EXPECT_EQ(Alerts(), std::vector<std::string>{"您确定要关闭本窗口吗？"});
  // Asking does not close the window; it stays until the question is answered.
  EXPECT_NE(Auto(AUTO_GUESS_DIGIT), nullptr);
}

TEST_F(GuessDigitTest, TheVerdictShowsAfterTheRollAndALossNeverShowsTheChoice) {
  PutCard();
  for (int32_t verdict : {1, 0, 2}) {
    // A right verdict fixes the number, so one seed is enough. A wrong one draws at random, and 30
    // seeds give an accidental hit on the choice a chance to show.
    for (DWORD seed = 1; seed <= (verdict == 1 ? 1u : 30u); seed++) {
      platform::SeedRandom(seed);
      CGuessDigitWnd* wnd = Open();
      ASSERT_NE(wnd, nullptr);
      ClickIn(wnd, 100, 380);
      wnd->Start();
      // Ends the pending use by hand and puts in a new card, so that the next round can start
      // again.
      m_Player.m_SelfHelper.EndSubmit();
      PutCard();
      Verdict(verdict);
      // The number is settled when the verdict arrives, although the roll still hides the outcome.
      EXPECT_EQ(wnd->pigNumber == 3, verdict == 1) << verdict << " " << seed;
      EXPECT_GE(wnd->pigNumber, 0);
      // The roll ends only after more than 5000 ms, even with the verdict already known. The alert
      // comes then, and the outcome stays for another three seconds before the game is idle.
      Frames(1, 5000);
      EXPECT_EQ(wnd->guessState, CGuessDigitWnd::STATE_ROLLING);
      Frames(1, 1);
      EXPECT_EQ(wnd->guessState, CGuessDigitWnd::STATE_OUTCOME);
      EXPECT_EQ(wnd->pigPicture, verdict == 1 ? CGuessDigitWnd::kPigRight : CGuessDigitWnd::kPigWrong);
      EXPECT_EQ(Alerts(), std::vector<std::string>{verdict == 1 ? "恭喜您，猜对了！" : "抱歉，您猜错了！"});
      Frames(1, 3001);
      EXPECT_EQ(wnd->guessState, CGuessDigitWnd::STATE_IDLE);
      EXPECT_EQ(wnd->pigNumber, -1);
      // Idle, the close button closes on the next frame.
      wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->closeButton));
      Frame();
      EXPECT_EQ(Auto(AUTO_GUESS_DIGIT), nullptr);
    }
  }
}

TEST_F(GuessDigitTest, WithoutAVerdictThePigLooksSorryAndSaysNothing) {
  PutCard();
  CGuessDigitWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  ClickIn(wnd, 100, 380);
  wnd->Start();
  Frames(1, 5001);
  EXPECT_EQ(wnd->guessState, CGuessDigitWnd::STATE_OUTCOME);
  EXPECT_EQ(wnd->pigPicture, CGuessDigitWnd::kPigWrong);
  // A missing verdict shares the sorry picture with a loss, but it shows no number and raises no
  // alert, so the player is not told of a wrong guess.
  EXPECT_EQ(wnd->pigNumber, -1);
  EXPECT_TRUE(Alerts().empty());
}

}  // namespace
}  // namespace events_test
