/*
 * Drives a control container and the root window with logging probes: how the child list is kept
 * and drawn, how keys, mouse, wheel and popup requests find their control, and how windows drag
 * and close. Probes hang under the fixture's root and append to a shared event log and draw log,
 * so a test clears the event log before the phase it wants to compare. The list runs from front to
 * back while drawing runs from back to front, so an expected draw log reads as the reverse of the
 * expected order. Later tests cover the frame timers and the keyboard layout that follows the
 * focus.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "gui/MsgTimer.h"
#include "engine/core/SharedTables.h"
#include "gui/CtrlMenuWndQ.h"
#include "gui/MenuManager.h"
#include "platform/win32/KeyboardLayout.h"
#include "support/app/GuiHarness.h"

namespace {

using test::DrawLog;
using test::EventLog;
using test::GuiTest;
using test::JoinEvents;
using test::Probe;

// The names of a container's children from the front.
std::string Order(const CControlContainer& c) {
  std::string out;
  // The cast holds only for containers whose children are all probes; a child of another type must
  // not be passed through here.
  for (CControl* child = c.FirstChild(); child; child = child->m_pNext) {
    out += (out.empty() ? "" : ",") + static_cast<Probe*>(child)->m_strName;
    // The forward walk alone would miss a bad back link, so a mismatch is written into the result
    // and makes the string comparison fail.
    if (child->m_pNext && child->m_pNext->m_pPrev != child) out += "!broken";
  }
  return out;
}

class ContainerTest : public GuiTest {};

TEST_F(ContainerTest, AddControlInsertsByPositionInFrontOfPinned) {
  // Positions count from the front, and both -1 and a number past the end mean the end. A
  // bottom-pinned child stops the insertion: with a pinned at the very front, position 2 would
  // fall between b and c, yet n still lands before a.
  const struct {
    bool pinnedFirst;  // the list "a,b,c" with a (else c) bottom-pinned
    int position;
    const char* expected;
  } cases[] = {
      {false, 0, "n,a,b,c"},  {false, 1, "a,n,b,c"}, {false, -1, "a,b,n,c"},
      {false, 99, "a,b,n,c"}, {true, 0, "n,a,b,c"},  {true, -1, "n,a,b,c"},
      {true, 2, "n,a,b,c"},
  };
  for (const auto& c : cases) {
    Probe* box = AddProbe(m_pRoot, "box", 0, 0, 100, 100);
    Probe* a = AddProbe(box, "a", 0, 0, 1, 1);
    AddProbe(box, "b", 0, 0, 1, 1);
    Probe* last = new Probe("c");
    box->AddControl(last, -1);
    (c.pinnedFirst ? a : last)->m_bBottomPinned = 1;
    // The new probe is linked but not created, because the test looks at nothing but its place in
    // the list.
    box->AddControl(new Probe("n"), c.position);
    EXPECT_EQ(Order(*box), c.expected) << c.pinnedFirst << "/" << c.position;
    m_pRoot->RemoveAll();
  }
}

TEST_F(ContainerTest, RemovalsUnlinkAndDelete) {
  Probe* box = AddProbe(m_pRoot, "box", 0, 0, 100, 100);
  Probe* a = AddProbe(box, "a", 0, 0, 1, 1);
  Probe* b = AddProbe(box, "b", 0, 0, 1, 1);
  Probe* c = AddProbe(box, "c", 0, 0, 1, 1);
  // DeleteControl returns the neighbour a caller can continue from: the child in front, or the new
  // first child when the head went. The third call gets null because a is no longer in the list.
  int index = -1;
  EXPECT_TRUE(box->GetControlIndex(c, index));
  EXPECT_EQ(index, 2);
  EXPECT_FALSE(box->GetControlIndex(box, index));
  EXPECT_EQ(box->DeleteControl(b), a);  // the child in front of it
  EXPECT_EQ(box->DeleteControl(a), c);  // the new first child
  EXPECT_EQ(box->DeleteControl(a), nullptr);
  Probe* d = new Probe("d");
  EXPECT_TRUE(box->InsertControlAfter(c, d));
  // A null anchor is refused and leaves the list alone, so d stays linked once and the order is
  // still c,d.
  EXPECT_FALSE(box->InsertControlAfter(nullptr, d));
  EXPECT_EQ(Order(*box), "c,d");
  // RemoveControl takes the address of the caller's pointer and sets it to null on success. The
  // root is not a child of box, so the same call with it is refused.
  CControl* variable = d;
  EXPECT_TRUE(box->RemoveControl(&variable));
  EXPECT_EQ(variable, nullptr);
  CControl* stranger = m_pRoot;
  EXPECT_FALSE(box->RemoveControl(&stranger));
  // One child is left, so index 1 is out of range and index 0 empties the list.
  EXPECT_FALSE(box->DeleteControlAt(1));
  EXPECT_TRUE(box->DeleteControlAt(0));
  EXPECT_EQ(box->FirstChild(), nullptr);
}

TEST_F(ContainerTest, ChildrenDrawBackToFrontAfterTheirParent) {
  Probe* box = AddProbe(m_pRoot, "box", 0, 0, 100, 100);
  AddProbe(box, "front", 0, 0, 1, 1);
  Probe* hidden = AddProbe(box, "hidden", 0, 0, 1, 1);
  AddProbe(box, "back", 0, 0, 1, 1);
  hidden->SetShow(0);
  EXPECT_EQ(DrawFrame(), "draw(box) draw(back) draw(front)");
}

TEST_F(ContainerTest, ChildThatThrowsWhileDrawingIsTakenOutNotDeleted) {
  Probe* box = AddProbe(m_pRoot, "box", 0, 0, 100, 100);
  AddProbe(box, "front", 0, 0, 1, 1);
  Probe* bad = AddProbe(box, "bad", 0, 0, 1, 1);
  AddProbe(box, "back", 0, 0, 1, 1);
  bad->m_bThrowOnDraw = true;
  // The walk goes back, bad, front. The throw ends it for this frame, which is why front is
  // missing here and returns in the next frame.
  EXPECT_EQ(DrawFrame(), "draw(box) draw(back)");  // the rest of the list waits a frame
  EXPECT_EQ(Order(*box), "front,back");
  EXPECT_EQ(DrawFrame(), "draw(box) draw(back) draw(front)");
  // The container has given up the child without deleting it, so the test owns it again and has to
  // free it.
  delete bad;
}

// Two windows that take the focus whenever they draw (as notices do) raise
// themselves in turn while the root walks its list: each is drawn once and
// the frame ends (a walk that followed the moving links drew them forever).
class FocusTaker : public Probe {
 public:
  // The budget is shared by the takers through a pointer and counts their draws together. Throwing
  // when it runs out gives an endless walk a way to stop, and the negative count then fails the
  // test.
  FocusTaker(const char* name, int* budget) : Probe(name), m_pBudget(budget) {}
  void Draw() override {
    if (--*m_pBudget < 0) throw std::runtime_error("drawn over and over");
    Probe::Draw();
    SetFocus();
  }
  int* m_pBudget;
};

TEST_F(ContainerTest, ChildrenThatRaiseThemselvesWhileDrawingAreDrawnOnce) {
  int budget = 10;
  for (const char* name : {"a", "b"}) {
    auto* taker = new FocusTaker(name, &budget);
    m_pRoot->AddControl(taker, 0);
    taker->Create(m_pRoot, 0, 0, 10, 10, CS_NOBACK, 0xFFFFFFFF, nullptr);
  }
  AddProbe(m_pRoot, "plain", 0, 0, 10, 10, -1);
  // Both takers went in at position 0, so b is ahead of a. Drawing a raises it to a,b,plain, then
  // drawing b raises that one to b,a,plain, which is the starting order again after two draws.
  ASSERT_EQ(Order(*m_pRoot), "b,a,plain");
  EXPECT_EQ(DrawFrame(), "draw(plain) draw(a) draw(b)");
  EXPECT_EQ(Order(*m_pRoot), "b,a,plain");
  EXPECT_GE(budget, 0);
}

TEST_F(ContainerTest, MovingAContainerMovesItsSubtree) {
  Probe* box = AddProbe(m_pRoot, "box", 10, 10, 100, 100);
  Probe* inner = AddProbe(box, "inner", 5, 5, 10, 10);
  Probe* leaf = AddProbe(inner, "leaf", 1, 2, 3, 3);
  // The screen position is the sum down the chain: 100 + 5 + 1 = 106 and 200 + 5 + 2 = 207. The
  // grandchild must be updated too, not just the direct child.
  box->Move(100, 200);
  EXPECT_EQ(leaf->m_nScreenX, 106);
  EXPECT_EQ(leaf->m_nScreenY, 207);
  EXPECT_EQ(leaf->m_nDepth, 3);
}

// ---- routing through the root ---------------------------------------------

TEST_F(ContainerTest, KeysWalkFromTheFocusUpToTheRoot) {
  Probe* window = AddProbe(m_pRoot, "w", 0, 0, 200, 200);
  Probe* edit = AddProbe(window, "e", 10, 10, 50, 20);
  // The window takes keys and the edit does not, so each key is offered to the edit first and then
  // to its parent. Once the edit takes them as well, the window is no longer asked.
  window->m_bTakeKeys = true;
  ASSERT_TRUE(edit->SetFocus());
  EventLog().clear();
  Key('A');
  Feed(259, 'a');
  EXPECT_EQ(JoinEvents(), "e:key65 w:key65 e:char97 w:char97");
  edit->m_bTakeKeys = true;
  EventLog().clear();
  Key('B');
  EXPECT_EQ(JoinEvents(), "e:key66");
}

// A root of its own to see its handlers.
class ClosingRoot : public CCtrlMainWin {
 public:
  void OnClose() override { closed++; }
  int closed = 0;
};

TEST_F(ContainerTest, KeyWithoutFocusGoesToTheRootsOwnHandlers) {
  ClosingRoot root;
  root.Create();
  Probe* child = new Probe("child");
  root.AddControl(child, -1);
  child->Create(&root, 0, 0, 10, 10, CS_NOBACK, 0xFFFFFFFF, nullptr);
  // 27 is Esc. With no control focused, the root handles it itself and the child is not offered
  // the key, hence the empty log.
  EXPECT_TRUE(root.Msg(257, 27, 0));
  EXPECT_EQ(root.closed, 1);
  EXPECT_EQ(JoinEvents(), "");
}

TEST_F(ContainerTest, ButtonUpGoesBackToTheFocusHolderThatTookTheDown) {
  Probe* edit = AddProbe(m_pRoot, "edit", 0, 0, 100, 100);
  AddProbe(m_pRoot, "other", 200, 0, 100, 100);
  // The press focuses edit and marks it as held. The release at 250,50 lies over the other probe
  // but is delivered to edit, which turns it into a click.
  Feed(262, 50, 50);
  Feed(263, 250, 50);
  EXPECT_EQ(JoinEvents(), "edit:focus edit:down@50,50 edit:click");
  // A control that passes the focus to its parent gets no such capture.
  Probe* inner = AddProbe(edit, "inner", 10, 10, 20, 20);
  inner->m_bFocusToParent = 1;
  EventLog().clear();
  Feed(262, 15, 15);
  Feed(263, 250, 50);
  EXPECT_EQ(JoinEvents(), "edit:focus inner:down@5,5 edit:blur other:focus");
  // The focus holder was edit while the press was taken by inner, so the release went to the
  // control under the pointer. inner did not see it and its flag stays set.
  EXPECT_TRUE(inner->m_bLeftHeld);
}

TEST_F(ContainerTest, RightButtonCaptureMirrorsTheLeft) {
  Probe* edit = AddProbe(m_pRoot, "edit", 0, 0, 100, 100);
  AddProbe(m_pRoot, "other", 200, 0, 100, 100);
  Feed(265, 50, 50);
  EXPECT_TRUE(edit->m_bRightHeld);
  // The release lies over the other probe, yet it clears the flag on edit and leaves the focus
  // there.
  Feed(266, 250, 50);
  EXPECT_FALSE(edit->m_bRightHeld);
  EXPECT_EQ(m_pRoot->GetFocusControl(), edit);
}

TEST_F(ContainerTest, EveryMouseCodeReachesTheControlUnderThePointer) {
  const struct {
    int code;
    const char* handler;  // the probe logs the ones it overrides
  } cases[] = {{262, "p:down@5,5"}, {264, ""}, {265, ""}, {267, ""}, {268, ""}, {269, ""}};
  Probe* p = AddProbe(m_pRoot, "p", 10, 10, 50, 50);
  AddProbe(m_pRoot, "elsewhere", 100, 10, 50, 50);
  // Focusing p beforehand keeps a focus event out of the log of the first case.
  ASSERT_TRUE(p->SetFocus());
  for (const auto& c : cases) {
    EventLog().clear();
    // The press of an earlier case leaves a held flag behind, which could redirect the next code,
    // so both are reset.
    p->m_bLeftHeld = p->m_bRightHeld = 0;
    EXPECT_TRUE(m_pRoot->Msg(c.code, PackXY(15, 15), 0)) << c.code;
    EXPECT_EQ(JoinEvents(), c.handler) << c.code;
  }
  EXPECT_EQ(m_pRoot->GetFocusControl(), p);
}

TEST_F(ContainerTest, ClickRaisesItsWindowUnlessBottomPinned) {
  Probe* back = AddProbe(m_pRoot, "back", 0, 0, 100, 100);
  AddProbe(m_pRoot, "front", 200, 0, 100, 100, 0);
  Probe* pinned = AddProbe(m_pRoot, "pinned", 400, 0, 100, 100);
  pinned->m_bBottomPinned = 1;
  Probe* inside = AddProbe(back, "inside", 10, 10, 10, 10);
  ASSERT_EQ(Order(*m_pRoot), "front,back,pinned");
  // The point lies in a child of back. The child takes the focus, but it is the top-level window
  // around it that moves to the front.
  Click(15, 15);
  EXPECT_EQ(m_pRoot->GetFocusControl(), inside);
  EXPECT_EQ(Order(*m_pRoot), "back,front,pinned");
  Click(450, 50);
  EXPECT_EQ(m_pRoot->GetFocusControl(), pinned);
  EXPECT_EQ(Order(*m_pRoot), "back,front,pinned");
  EXPECT_EQ(DrawFrame(), "draw(pinned) draw(front) draw(back) draw(inside)");
}

TEST_F(ContainerTest, HoverFollowsMovesAndTakesTheWheel) {
  Probe* a = AddProbe(m_pRoot, "a", 0, 0, 100, 100);
  Probe* b = AddProbe(m_pRoot, "b", 200, 0, 100, 100);
  Feed(260, 50, 50);
  EXPECT_EQ(m_pRoot->GetHoverWnd(), a);
  EXPECT_EQ(m_pRoot->m_nPointerX, 50);
  EXPECT_EQ(m_pRoot->m_pLastMoveTaker, a);
  // A wheel code carries a distance and no position, so the root sends it to the control that the
  // last move made the hover control.
  Feed(261, -120);
  Feed(260, 250, 50);
  EXPECT_EQ(m_pRoot->GetHoverWnd(), b);
  EXPECT_FALSE(a->m_bPointerInside);
  Feed(261, 120);
  EXPECT_EQ(JoinEvents(), "a:wheel-120 b:wheel120");
  // A control that refuses moves does not become the hover control.
  b->m_bTakeMoves = false;
  Feed(260, 260, 60);
  EXPECT_EQ(m_pRoot->GetHoverWnd(), b);
}

TEST_F(ContainerTest, PopupMenuClosesOnClicksElsewhereButNotInside) {
  // The menu's entries lie in the shared work buffer.
  struct SharedText {
    // Tying the buffer to a scope frees it even when an ASSERT leaves the test early.
    SharedText() { BuildShareText(); }
    ~SharedText() { FreeShareText(); }
  } shared;
  Probe* target = AddProbe(m_pRoot, "target", 400, 400, 100, 100);
  CMenuManager& menus = g_pGameData->m_MenuManager;
  // Entries are added between BeginMenu and EndMenu, and code 526 then opens the finished table at
  // m_nX, m_nY. That puts the menu at 10,10, so 20,20 lies inside it and 450,450 outside.
  menus.BeginMenu();
  menus.AddItem(tagMenuItem{}.Set(700, 0, 0, "one"));
  menus.AddItem(tagMenuItem{}.Set(700, 1, 0, "two"));
  menus.EndMenu();
  menus.m_nX = menus.m_nY = 10;
  EXPECT_TRUE(m_pRoot->Msg(526, 1, 0));
  CCtrlMenuWndQ* menu = m_pRoot->m_pPopupMenu;
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(CCtrlMenuWndQ::GetOpenMenu(), menu);
  EXPECT_EQ(menu->m_nHeight, 40);
  Feed(265, 20, 20);  // inside the menu
  EXPECT_EQ(CCtrlMenuWndQ::GetOpenMenu(), menu);
  Feed(266, 20, 20);
  Feed(265, 450, 450);  // elsewhere: closes and still reaches the target
  EXPECT_EQ(CCtrlMenuWndQ::GetOpenMenu(), nullptr);
  EXPECT_EQ(m_pRoot->m_pPopupMenu, nullptr);
  EXPECT_TRUE(target->m_bRightHeld);
  // An empty menu table opens nothing and is cleared.
  menus.BeginMenu();
  menus.EndMenu();
  EXPECT_TRUE(m_pRoot->Msg(526, 1, 0));
  EXPECT_EQ(m_pRoot->m_pPopupMenu, nullptr);
}

// A plain window counting its closes.
class ClosingWindow : public CCtrlWindow {
 public:
  void OnClose() override { closed++; }
  int closed = 0;
};

TEST_F(ContainerTest, WindowDragsWithTheButtonHeldUnlessFixed) {
  for (BYTE fixed : {0, 1}) {
    auto* window = new ClosingWindow;
    window->m_bFixed = fixed;
    m_pRoot->AddControl(window, 0);
    window->Create(m_pRoot, 100, 100, 200, 100, CS_NOBACK, 0xFFFFFFFF, nullptr);
    // The window keeps its distance to the grab point: the pointer goes from 150,150 to 180,170,
    // so a free window moves by 30 and 20 to 130,120.
    Feed(260, 150, 150);
    Feed(262, 150, 150);
    Feed(260, 170, 160);
    Feed(260, 180, 170);
    EXPECT_EQ(window->m_nX, fixed ? 100 : 130) << int(fixed);
    EXPECT_EQ(window->m_nY, fixed ? 100 : 120) << int(fixed);
    Feed(263, 180, 170);
    Feed(260, 250, 250);  // released: no more dragging
    EXPECT_EQ(window->m_nX, fixed ? 100 : 130);
    m_pRoot->RemoveAll();
  }
}

TEST_F(ContainerTest, WindowClosesOnEscAndOnItsCloseButton) {
  auto* window = new ClosingWindow;
  m_pRoot->AddControl(window, 0);
  window->Create(m_pRoot, 0, 0, 200, 100, CS_NOBACK, 0xFFFFFFFF, nullptr);
  Probe* close = AddProbe(window, "x", 180, 0, 20, 20);
  window->m_pCloseButton = close;
  // The window recognises its close button by address in the notice, so a plain probe can play the
  // part. OnClose merely counts here, so the window survives for the Esc that follows.
  EXPECT_TRUE(window->Msg(513, 0, reinterpret_cast<intptr_t>(close)));
  ASSERT_TRUE(window->SetFocus());
  Key(27);
  EXPECT_EQ(window->closed, 2);
  Key(28);
  EXPECT_EQ(window->closed, 2);
}

// Records the window codes the main window receives.
class CodeRoot : public CMainWnd {
 public:
  bool Msg(UINT code, intptr_t type, intptr_t data) override {
    // The tick is stored with the code, so one string shows both what fired and when: code 1001 on
    // tick 5 becomes 1@5.
    if (code >= 1000) codes.push_back(std::to_string(code - 1000) + "@" + std::to_string(tick));
    return CMainWnd::Msg(code, type, data);
  }
  std::vector<std::string> codes;
  int tick = 0;
};

TEST(MsgTimerTest, TimersFireAfterTheirFramesAsOftenAsRepeated) {
  CodeRoot root;
  // The timers are kept in static state shared by the whole program, so the list is emptied before
  // and after.
  CMsgTimer::Clear();
  // The first argument is the delay in frames and the last one the number of firings. Delay 0 with
  // repeat 0 still fires once, on the first tick, while delay 5 with repeat 3 fires on ticks 5, 10
  // and 15. Timers that are used up leave the list, so the count ends at 0.
  CMsgTimer::AddTimer(0, 1000, 0, 0, 0);
  CMsgTimer::AddTimer(5, 1001, 0, 0, 3);
  CMsgTimer::AddTimer(2, 1002, 0, 0, 1);
  for (root.tick = 1; root.tick <= 20; root.tick++) CMsgTimer::OnTick();
  std::string fired;
  for (const std::string& c : root.codes) fired += c + " ";
  EXPECT_EQ(fired, "0@1 2@2 1@5 1@10 1@15 ");
  EXPECT_EQ(CMsgTimer::Count(), 0);
  CMsgTimer::Clear();
}

TEST_F(ContainerTest, KeyboardLayoutFollowsTheFocusedEdit) {
  char name[KL_NAMELENGTH];
  GetKeyboardLayoutNameA(name);
  EXPECT_STREQ(name, "00000804");  // the root activated the plain layout
  Probe* edit = AddProbe(m_pRoot, "edit", 0, 0, 50, 20);
  Probe* button = AddProbe(m_pRoot, "button", 100, 0, 50, 20);
  edit->m_nKind = CTRL_EDIT;
  ASSERT_TRUE(edit->SetFocus());
  SwitchKeyboardLayout();
  GetKeyboardLayoutNameA(name);
  EXPECT_STREQ(name, kInputMethodLayout);  // the user's layout came back
  EXPECT_TRUE(platform::InputMethodLayoutActive());
  ASSERT_TRUE(button->SetFocus());
  SwitchKeyboardLayout();
  // A second call with the focus unchanged must leave the plain layout in place.
  SwitchKeyboardLayout();
  GetKeyboardLayoutNameA(name);
  EXPECT_STREQ(name, "00000804");
  // The layout the user had in the edit is the one restored next time.
  LoadKeyboardLayoutA("00000409", KLF_ACTIVATE);
  ASSERT_TRUE(edit->SetFocus());
  SwitchKeyboardLayout();
  // This layout is picked while the edit has the focus, unlike 00000409, which was loaded with the
  // button focused. Leaving the edit stores it, and coming back restores it.
  LoadKeyboardLayoutA("E0020804", KLF_ACTIVATE);
  ASSERT_TRUE(button->SetFocus());
  SwitchKeyboardLayout();
  ASSERT_TRUE(edit->SetFocus());
  SwitchKeyboardLayout();
  GetKeyboardLayoutNameA(name);
  EXPECT_STREQ(name, "E0020804");
  // A layout name has eight hexadecimal digits, so the short one is refused with null.
  EXPECT_EQ(LoadKeyboardLayoutA("0804", KLF_ACTIVATE), nullptr);
}

}  // namespace
