// The activity bulletin queue and its three windows: one bulletin shown at a
// time, announced a frame ahead; the windows' fade, life and removal, the
// stack's placement and the animation's frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "model/events/ActivityBulletin.h"
#include "events/ActivityBulletinWnd.h"
#include "events/EventsFixture.h"
#include "mainwnd/ExtraMsgWnd.h"

namespace events_test {
namespace {

class ActivityBulletinTest : public EventsTest {
 protected:
  CActivityBulletinMgr& Mgr() { return global.m_ActivityBulletin; }
  CActivityBulletinWndQ* Shown(size_t i = 0) {
    return i < Mgr().m_Windows.size() ? static_cast<CActivityBulletinWndQ*>(Mgr().m_Windows[i]) : nullptr;
  }
};

TEST_F(ActivityBulletinTest, TheQueueShowsOneBulletinAtATime) {
  // Two kinds in one frame: only the first is announced.
  Mgr().PushActivity("picture", 3, 7, 0);
  Mgr().PushActivity("words", 3, 0, 0);
  EXPECT_EQ(PendingFrameMsgs(WND_ACTIVITY_BULLETIN, 2, 0), 1);
  EXPECT_EQ(PendingFrameMsgs(WND_ACTIVITY_BULLETIN, 1, 0), 0);
  Frame();
  ASSERT_EQ(Mgr().m_Windows.size(), 1u);
  EXPECT_TRUE(Shown()->IsKindOf(&CActivityBulletinPicWndQ::s_TagClass));
  EXPECT_STREQ(Shown()->m_Bulletin.GetWords(), "picture");
  EXPECT_EQ(Mgr().m_Queue.size(), 1u);
  Frames(3, 100);
  EXPECT_EQ(Mgr().m_Windows.size(), 1u);  // the text bulletin waits
  EXPECT_EQ(PendingFrameMsgs(WND_ACTIVITY_BULLETIN, 1, 0), 0);

  // The close button removes it; the next is shown on the following frame.
  CControl* first = Shown();
  Shown()->OnClickCloseButton();
  EXPECT_EQ(PendingFrameMsgs(WND_ACTIVITY_BULLETIN, 0, reinterpret_cast<intptr_t>(first)), 1);
  EXPECT_TRUE(m_pRoot->HasChild(first));
  Frame();  // deleted, the next announced
  EXPECT_FALSE(m_pRoot->HasChild(first));
  EXPECT_TRUE(Mgr().m_Windows.empty());
  EXPECT_EQ(PendingFrameMsgs(WND_ACTIVITY_BULLETIN, 1, 0), 1);
  Frame();
  ASSERT_EQ(Mgr().m_Windows.size(), 1u);
  EXPECT_EQ(Shown()->GetTagClass(), &CActivityBulletinWndQ::s_TagClass);
  EXPECT_STREQ(Shown()->m_Bulletin.GetWords(), "words");
}

// A server that announces without end fills the waiting queue and no more;
// the waiting bulletins keep their order.
TEST_F(ActivityBulletinTest, TheWaitingQueueHasABound) {
  for (size_t i = 0; i < CActivityBulletinMgr::kMaxWaiting + 10; i++) Mgr().PushActivity(std::to_string(i).c_str(), 3, 0, 0);
  EXPECT_EQ(Mgr().m_Queue.size(), CActivityBulletinMgr::kMaxWaiting);
  EXPECT_STREQ(Mgr().m_Queue.front().GetWords(), "0");
  EXPECT_STREQ(Mgr().m_Queue.back().GetWords(), std::to_string(CActivityBulletinMgr::kMaxWaiting - 1).c_str());
  Frame();
  ASSERT_EQ(Mgr().m_Windows.size(), 1u);
  Mgr().PushActivity("later", 3, 0, 0);
  EXPECT_STREQ(Mgr().m_Queue.back().GetWords(), "later") << "a bulletin shown makes room";
}

TEST_F(ActivityBulletinTest, BulletinRecords) {
  const struct {
    const char* name;
    int colour, picture, cartoon;
    int kind;
    DWORD argb;
  } cases[] = {
      {"plain", 5, 0, 0, 1, g_pGameData->GetColor(5)},
      {"picture", 7, 3, 0, 2, g_pGameData->GetColor(7)},
      {"picture and cartoon take the cartoon window", 7, 3, 9, 3, g_pGameData->GetColor(7)},
      {"colour index 300 is palette entry 44", 300, 0, 0, 1, g_pGameData->GetColor(44)},
  };
  for (const auto& c : cases) {
    Mgr().m_Queue.clear();
    Mgr().PushActivity(c.name, c.colour, c.picture, c.cartoon);
    CActivityBulletin b = Mgr().PopActivity();
    EXPECT_EQ(b.Kind(), c.kind) << c.name;
    EXPECT_EQ(b.m_dwColor, c.argb) << c.name;
    EXPECT_STREQ(b.GetWords(), c.name);
  }
  EXPECT_EQ(Mgr().CreateWnd(4), nullptr);
  EXPECT_EQ(Mgr().CreateWnd(0), nullptr);
  EXPECT_TRUE(Mgr().m_Windows.empty());
}

TEST_F(ActivityBulletinTest, AnEmptiedQueueShowsTheDefaultBulletin) {
  Mgr().PushActivity("gone", 1, 0, 0);
  Mgr().m_Queue.clear();  // cleared after the announcement
  Frame();
  ASSERT_NE(Shown(), nullptr);
  EXPECT_STREQ(Shown()->m_Bulletin.GetWords(), "活动看板");
  EXPECT_EQ(Shown()->m_Bulletin.m_dwColor, 0xFFFF00FFu);
}

TEST_F(ActivityBulletinTest, ClearingWhileOpenAnnouncesNothingFurther) {
  Mgr().PushActivity("one", 1, 0, 0);
  Mgr().PushActivity("two", 1, 0, 0);
  Frame();
  ASSERT_EQ(Mgr().m_Windows.size(), 1u);
  CControl* wnd = Shown();
  Mgr().Clear();
  EXPECT_FALSE(m_pRoot->HasChild(wnd));
  EXPECT_TRUE(Mgr().m_Windows.empty());
  EXPECT_TRUE(Mgr().m_Queue.empty());
  EXPECT_EQ(PendingFrameMsgs(WND_ACTIVITY_BULLETIN, 1, 0), 0);
}

TEST_F(ActivityBulletinTest, WindowLives) {
  const struct {
    const char* name;
    int picture, cartoon;
    DWORD life;  // ms from creation to the removal request
  } cases[] = {{"text", 0, 0, 32000}, {"picture", 4, 0, 7000}, {"cartoon", 0, 12, 7000}};
  for (const auto& c : cases) {
    Mgr().PushActivity(c.name, 1, c.picture, c.cartoon);
    Frame();
    ASSERT_EQ(Mgr().m_Windows.size(), 1u) << c.name;
    CActivityBulletinWndQ* wnd = Shown();
    const DWORD born = wnd->m_dwCreatedTick;
    clock.now = born + 500;
    Frame();
    EXPECT_EQ(wnd->m_nLifeState, CActivityBulletinWndQ::LIFE_FADING_IN) << c.name;
    EXPECT_EQ(wnd->m_dwBackColor >> 24, 127u) << c.name;
    clock.now = born + 1000;
    Frame();
    EXPECT_EQ(wnd->m_nLifeState, CActivityBulletinWndQ::LIFE_SHOWN) << c.name;
    EXPECT_EQ(wnd->m_dwBackColor, 0xFFFFFFFFu);
    clock.now = born + c.life - 1000;
    Frame();
    EXPECT_EQ(wnd->m_nLifeState, CActivityBulletinWndQ::LIFE_FADING_OUT) << c.name;
    const int y = wnd->m_nY;
    clock.now = born + c.life - 1;
    Frame();
    EXPECT_EQ(wnd->m_dwBackColor >> 24, 0u) << c.name;
    EXPECT_EQ(PendingFrameMsgs(WND_ACTIVITY_BULLETIN, 0, reinterpret_cast<intptr_t>(wnd)), 0) << c.name;
    clock.now = born + c.life;
    Frame();
    EXPECT_EQ(PendingFrameMsgs(WND_ACTIVITY_BULLETIN, 0, reinterpret_cast<intptr_t>(wnd)), 1) << c.name;
    EXPECT_EQ(wnd->m_nY, y - wnd->m_nHeight) << c.name;  // glided up by its height
    Frame();
    EXPECT_TRUE(Mgr().m_Windows.empty()) << c.name;
    EXPECT_FALSE(m_pRoot->HasChild(wnd)) << c.name;
  }
}

TEST_F(ActivityBulletinTest, TheStackGlidesIntoTheLowerRightCorner) {
  Mgr().PushActivity("text", 1, 0, 0);
  Frame();
  CActivityBulletinWndQ* text = Shown();
  ASSERT_NE(text, nullptr);
  const int w = text->m_nWidth, h = text->m_nHeight;
  EXPECT_EQ(text->m_nX, m_pRoot->m_nWidth - 50);  // starts at the right edge
  EXPECT_EQ(text->m_nTargetX, m_pRoot->m_nWidth - w - 50);
  EXPECT_EQ(text->m_nTargetY, m_pRoot->m_nHeight - 60 - h);
  clock.Advance(1000);
  Frame();
  EXPECT_EQ(text->m_nX, m_pRoot->m_nWidth - w - 50);
  EXPECT_EQ(text->m_nY, m_pRoot->m_nHeight - 60 - h);

  // A cartoon window made while the text window is open moves the whole stack to margin 164.
  CControl* cartoon = Mgr().CreateWnd(3);
  m_pRoot->AddControl(cartoon, -1);
  static_cast<CCtrlWindowS*>(cartoon)->Create(m_pRoot, 0);
  EXPECT_EQ(CActivityBulletinWndQ::s_nMargin, 164);
  const int x = m_pRoot->m_nWidth - cartoon->m_nWidth - 164;
  EXPECT_EQ(text->m_nTargetX, x);
  EXPECT_EQ(static_cast<CActivityBulletinWndQ*>(cartoon)->m_nTargetX, x);
  EXPECT_EQ(static_cast<CActivityBulletinWndQ*>(cartoon)->m_nTargetY,
            m_pRoot->m_nHeight - 60 - 2 * cartoon->m_nHeight);
  // 866 type 4 glides a window aside; other types are taken and do nothing.
  EXPECT_TRUE(text->Msg(WND_ACTIVITY_BULLETIN, 4, 0));
  EXPECT_EQ(text->m_nTargetX, 4);
  EXPECT_EQ(text->m_nTargetY, 0);
}

// Over a game panel taller than the bottom margin the stack rests on the
// panel's top edge, where its function buttons stand; over a lower one, on the
// margin.
TEST_F(ActivityBulletinTest, TheStackRestsAboveATallGamePanel) {
  CGamePanelWndQ* panel = OpenPanel();
  for (int panelHeight : {40, 60, 93}) {
    panel->m_nHeight = panelHeight;
    Mgr().PushActivity("text", 1, 0, 0);
    Frame();
    CActivityBulletinWndQ* text = Shown();
    ASSERT_NE(text, nullptr) << panelHeight;
    EXPECT_EQ(text->m_nTargetY + text->m_nHeight, m_pRoot->m_nHeight - std::max(60, panelHeight)) << panelHeight;
    Mgr().Clear();
    Frame();
  }
}

// The cartoon's wide margin puts the stack over the chat box's right end on a
// narrow screen, where the box's channel buttons stand: the stack stands
// right of the box where it fits, else on the box's top edge; a stack clear
// of the box keeps its place.
TEST_F(ActivityBulletinTest, TheStackKeepsClearOfTheChatBox) {
  const int w = m_pRoot->m_nWidth, h = m_pRoot->m_nHeight, chatTop = h - 120;
  // The chat box's right end, from the bulletin's own place (x0) and width.
  const struct {
    const char* name;
    bool cartoon;
    int (*chatRight)(int x0, int width, int screen);
    bool beside, above;  // where the stack goes; neither: its own place
  } cases[] = {
      {"a cartoon over the box's right end stands beside it", true,
       [](int x0, int, int) { return x0 + 10; }, true, false},
      {"a cartoon with no room beside the box stands above it", true,
       [](int, int width, int screen) { return screen - width / 2; }, false, true},
      {"a text bulletin clear of the box keeps its place", false,
       [](int x0, int, int) { return x0 - 10; }, false, false},
  };
  for (const auto& c : cases) {
    Mgr().PushActivity(c.name, 1, 0, c.cartoon ? 12 : 0);
    Frame();
    CActivityBulletinWndQ* shown = Shown();
    ASSERT_NE(shown, nullptr) << c.name;
    const int x0 = shown->m_nTargetX, y0 = shown->m_nTargetY;
    ASSERT_EQ(x0, w - shown->m_nWidth - (c.cartoon ? 164 : 50)) << c.name;
    const int right = c.chatRight(x0, shown->m_nWidth, w);
    // The chat box's own class, standing where a narrow screen has it.
    CControl* chat = new CExtraMsgWnd;
    m_pRoot->AddControl(chat, -1);
    chat->Move(0, chatTop);
    chat->ReSize(right, 52);
    chat->SetShow(1);
    ASSERT_EQ(chat->m_nWidth, right) << c.name;
    Mgr().ArrangeWndPos();
    EXPECT_EQ(shown->m_nTargetX, c.beside ? right : x0) << c.name;
    EXPECT_EQ(shown->m_nTargetY, c.above ? chatTop - shown->m_nHeight : y0) << c.name;
    const bool meets = shown->m_nTargetX < right && shown->m_nTargetY + shown->m_nHeight > chatTop;
    EXPECT_FALSE(meets) << c.name << ": the bulletin lies over the chat box";
    m_pRoot->RemoveControl(&chat);
    Mgr().Clear();
    Frame();
  }
}

TEST_F(ActivityBulletinTest, AnimationFrames) {
  const struct {
    const char* name;
    int frames, cycle;  // the description: frame count, draws of one cycle
    bool smooth;
    int draws;      // draws before the frame is read
    int frame;      // the frame shown
    WORD counter;   // the counter after reading
  } cases[] = {
      {"first frame", 4, 12, false, 0, 0, 0},
      {"each frame three draws", 4, 12, false, 5, 1, 5},
      {"smooth 2: frame 1 after six draws", 4, 12, true, 6, 1, 6},
      {"smooth 2: still frame 0 after five", 4, 12, true, 5, 0, 5},
      {"past the last frame wraps to the first", 4, 12, false, 12, 0, 1},
      {"smooth 2 wraps after 24 draws", 4, 12, true, 24, 0, 1},
  };
  for (const auto& c : cases) {
    WORD counter = static_cast<WORD>(c.draws);
    EXPECT_EQ(CActivityBulletinCartoonWndQ::FrameOf(counter, c.frames, c.cycle, c.smooth), c.frame) << c.name;
    EXPECT_EQ(counter, c.counter) << c.name;
  }
}

}  // namespace
}  // namespace events_test
