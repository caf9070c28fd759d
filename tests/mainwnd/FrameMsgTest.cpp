// Deferred window messages, delivered while the root draws: by frame count and
// in the order of queueing, to their target or the root; a message queued
// during a frame's delivery waits for the next frame; messages to or about a
// destroyed control, or to a main window that is gone, are dropped.
#include "gui/ChoiceEdit.h"
#include "gui/FrameMsg.h"
#include "support/app/MainWndFixture.h"

namespace {

using mainwnd_test::CodeProbe;
using test::EventLog;
using test::JoinEvents;

class FrameMsgTest : public mainwnd_test::MainWndTest {
 protected:
  // What the frame delivered.
  std::string Frame() {
    EventLog().clear();
    DrawFrame();
    return JoinEvents();
  }
};

TEST_F(FrameMsgTest, MessagesWaitTheirFramesAndKeepTheirOrder) {
  CodeProbe* w = AddWindow("w");
  CSelfHelper::PushFrameMsg(901, 1, 2, w, 3);
  CSelfHelper::PushFrameMsg(902, 0, 0, nullptr, 1);
  CSelfHelper::PushFrameMsg(903, 0, 0, w, 0);
  CSelfHelper::PushFrameMsg(904, 0, 0, w, 2);
  EXPECT_EQ(Frame(), "root:902(0,0) w:903");
  EXPECT_EQ(Frame(), "w:904");
  EXPECT_EQ(Frame(), "w:901");
  EXPECT_EQ(Frame(), "");
  EXPECT_TRUE(CSelfHelper::FrameMsgs().empty());
}

// A window that queues its code again each time it hears it.
class Repeater : public CodeProbe {
 public:
  using CodeProbe::CodeProbe;
  bool Msg(UINT code, intptr_t type, intptr_t data) override {
    CodeProbe::Msg(code, type, data);
    if (code >= 769) CSelfHelper::PushFrameMsg(code, type, data, this, 1);
    return true;
  }
};

TEST_F(FrameMsgTest, AMessageQueuedDuringDeliveryWaitsForTheNextFrame) {
  Repeater* r = AddWindow<Repeater>("r");
  CSelfHelper::PushFrameMsg(905, 0, 0, r, 1);
  for (int frame = 0; frame < 3; frame++) EXPECT_EQ(Frame(), "r:905") << frame;
  EXPECT_EQ(CSelfHelper::FrameMsgs().size(), 1u);
}

// A window that deletes another one when it hears its code.
class Closer : public CodeProbe {
 public:
  using CodeProbe::CodeProbe;
  bool Msg(UINT code, intptr_t type, intptr_t data) override {
    CodeProbe::Msg(code, type, data);
    if (code >= 769 && m_pVictim) static_cast<CControlContainer*>(m_pParent)->RemoveControl(&m_pVictim);
    return true;
  }
  CControl* m_pVictim = nullptr;
};

TEST_F(FrameMsgTest, MessagesToOrAboutADestroyedControlAreDropped) {
  Closer* closer = AddWindow<Closer>("closer");
  CodeProbe* victim = AddWindow("victim");
  CodeProbe* other = AddWindow("other");
  closer->m_pVictim = victim;
  CSelfHelper::PushFrameMsg(906, 0, 0, closer, 1);
  // Queued behind the deleting one, in the same frame: to it, and about it.
  CSelfHelper::PushFrameMsg(907, 0, 0, victim, 1);
  CSelfHelper::PushFrameMsg(908, 0, reinterpret_cast<intptr_t>(victim), other, 1);
  CSelfHelper::PushFrameMsg(909, 0, 0, other, 2);
  EXPECT_EQ(Frame(), "closer:906");
  EXPECT_EQ(Frame(), "other:909");

  // Outside a frame the destructor drops them at once.
  CodeProbe* gone = AddWindow("gone");
  CSelfHelper::PushFrameMsg(910, 0, 0, gone, 1);
  CSelfHelper::PushFrameMsg(911, 0, reinterpret_cast<intptr_t>(gone), nullptr, 1);
  CSelfHelper::PushFrameMsg(912, 0, 0, other, 1);
  CControl* held = gone;
  m_pRoot->RemoveControl(&held);
  ASSERT_EQ(CSelfHelper::FrameMsgs().size(), 1u);
  EXPECT_EQ(Frame(), "other:912");
}

// A choice edit that goes with the main window queues the close of the list
// to it; the next main window neither hears that nor closes its own list.
TEST_F(FrameMsgTest, MessagesToTheMainWindowGoWithIt) {
  CodeProbe* old = AddWindow("old");
  auto* gone = new CChoiceEdit;
  old->AddControl(gone, -1);
  ASSERT_TRUE(gone->Create(old, 1, -1, 0xFFFFFFFF, CS_NOBACK, 0, 0, 100, 14));
  CSelfHelper::PushFrameMsg(916, 0, 0, nullptr, 1);
  CodeProbe elsewhere("elsewhere");  // under no main window
  CSelfHelper::PushFrameMsg(917, 0, 0, &elsewhere, 1);
  delete m_pRoot;
  g_pMainWnd = m_pRoot = new test::LoggingRoot;
  m_pRoot->Create();
  m_pRoot->m_nGameState = GAMESTATE_GAME;

  CodeProbe* parent = AddWindow("parent");
  auto* edit = new CChoiceEdit;
  parent->AddControl(edit, -1);
  ASSERT_TRUE(edit->Create(parent, 1, -1, 0xFFFFFFFF, CS_NOBACK, 0, 0, 100, 14));
  CEditPoper::PushChoice("A", 0xFFFFFFFF);
  Send(WND_CHOICE_LIST, 1, reinterpret_cast<intptr_t>(edit));
  ASSERT_NE(m_pRoot->m_pEditPoper, nullptr);
  EXPECT_EQ(Frame(), "elsewhere:917");
  EXPECT_TRUE(m_pRoot->m_pEditPoper->IsShow()) << "the list of the new main window stays open";
  EXPECT_EQ(m_pRoot->m_pEditPoper->GetOwner(), edit);
  CEditPoper::ClearChoice();
}

TEST_F(FrameMsgTest, ClearingTheQueueDuringDeliveryDropsTheRestOfTheFrame) {
  struct Clearer : CodeProbe {
    using CodeProbe::CodeProbe;
    bool Msg(UINT code, intptr_t type, intptr_t data) override {
      CodeProbe::Msg(code, type, data);
      if (code >= 769) {
        CSelfHelper::ClearFrameMsgs();
        CSelfHelper::PushFrameMsg(914, 0, 0, this, 1);
      }
      return true;
    }
  };
  Clearer* c = AddWindow<Clearer>("c");
  CSelfHelper::PushFrameMsg(913, 0, 0, c, 1);
  CSelfHelper::PushFrameMsg(915, 0, 0, c, 1);
  EXPECT_EQ(Frame(), "c:913");
  EXPECT_EQ(Frame(), "c:914");
}

}  // namespace
