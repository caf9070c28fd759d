// The folder tree: layout of closed and open folders, the root's scroll range
// and margin, the strict line bands, the single pick, the click rectangle,
// the menu and double-click codes by pick kind, and the silent opening.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/chat/TalkMgr.h"
#include "engine/core/GbkText.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlScroll.h"
#include "mainwnd/HudFixture.h"
#include "social/CtrlFolderR.h"

namespace {

// A page of fixed lines of one pick kind, picked with a held button.
class CLinesPage : public CCtrlFolderR {
 public:
  explicit CLinesPage(std::vector<std::string> lines, int kind = FOLDER_PICK_FRIEND)
      : m_Lines(std::move(lines)), m_nKind(kind) {}
  tagFolderExtent DrawFolder() override {
    CFolderLineList list(*this, m_nKind, CFolderLineList::PICK_HELD);
    for (const std::string& line : m_Lines) list.Add(line.c_str(), Colour(COLOUR_NORMAL), 6 * static_cast<int>(line.size()));
    m_Last = list.Result();
    return m_Last;
  }
  std::vector<std::string> m_Lines;
  int m_nKind;
  tagFolderExtent m_Last;
};

class FolderTest : public hud_test::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    host = AddWindow("host", false, 100, 100);
    host->ReSize(300, 400);
    view = new CControl;
    host->AddControl(view, -1);
    view->Create(host, 10, 5, 200, kViewHeight, CS_NOBACK, 0, nullptr);
    scroll = new CCtrlScroll(SCROLL_DEFAULT_SKIN);
    host->AddControl(scroll, -1);
    scroll->Create(host, 220, 0, 20, 300, 0);
    root = new CCtrlFolderR;
    host->AddControl(root, 0);
    root->SetPos(10, 5);
    root->Create(host, "Root", 0);
    root->SetView(view);
    root->SetScroll(scroll);
  }
  CLinesPage* AddPage(CCtrlFolderR* parent, std::vector<std::string> lines, int kind = FOLDER_PICK_FRIEND) {
    auto* page = new CLinesPage(std::move(lines), kind);
    page->Create(parent, "page", 252);
    return page;
  }
  void Frame() { root->Draw(); }
  static std::vector<std::string> Lines(int n) {
    std::vector<std::string> lines;
    for (int i = 0; i < n; i++) lines.push_back("L" + std::to_string(i));
    return lines;
  }
  std::string Events() {
    std::string out = test::JoinEvents();
    test::EventLog().clear();
    return out;
  }

  static constexpr int kViewHeight = 100;
  mainwnd_test::CodeProbe* host = nullptr;
  CControl* view = nullptr;
  CCtrlScroll* scroll = nullptr;
  CCtrlFolderR* root = nullptr;
};

TEST_F(FolderTest, AClosedFolderTakesItsHeaderOnlyAndAnOpenOneLaysOutLinesAndChildren) {
  CLinesPage* page = AddPage(root, Lines(3));
  CLinesPage* child = AddPage(page, Lines(2));
  ASSERT_NE(page->Header(), nullptr);
  const int header = page->Header()->m_nHeight;
  Frame();
  EXPECT_EQ(page->m_nExtent, header);
  EXPECT_EQ(child->m_nExtent, 0);  // never laid out
  EXPECT_EQ(root->m_nExtent, header);
  page->SetOpen(true);
  Frame();
  // The child sits at (indent, under the lines) and stays closed.
  EXPECT_EQ(child->m_nX, CCtrlFolderR::kIndent);
  EXPECT_EQ(child->m_nY, header + 3 * 16);
  EXPECT_EQ(page->m_nExtent, header + 3 * 16 + header);
  EXPECT_EQ(page->m_nWidth, std::max(page->Header()->m_nWidth, child->m_nWidth + CCtrlFolderR::kIndent));
  page->SetOpen(false);
  Frame();
  EXPECT_EQ(root->m_nExtent, header);
}

TEST_F(FolderTest, TheScrollRangeFollowsExtentViewAndMargin) {
  CLinesPage* page = AddPage(root, Lines(2));
  page->SetOpen(true);
  const int header = page->Header()->m_nHeight;
  // Shorter than the view: no range, offset 0, the root at its base.
  Frame();
  EXPECT_EQ(scroll->m_nRange, 0);
  EXPECT_EQ(root->m_nScrollOffset, 0);
  EXPECT_EQ(root->m_nY, 5);

  // Longer, with margin 5: positions 0 to 5 keep offset 0; the last scrolls
  // 5 past the end.
  root->m_nMargin = 5;
  page->m_Lines = Lines(20);
  Frame();
  const int extent = header + 20 * 16;
  ASSERT_EQ(scroll->m_nRange, 10 + extent - kViewHeight);
  for (int pos : {0, 3, 5}) {
    scroll->SetPos(pos);
    Frame();
    EXPECT_EQ(root->m_nScrollOffset, 0) << pos;
  }
  scroll->SetPos(scroll->m_nRange);
  Frame();
  EXPECT_EQ(root->m_nScrollOffset, extent - kViewHeight + 5);
  EXPECT_EQ(root->m_nY, 5 - root->m_nScrollOffset);

  // Shrinking while scrolled sets the new range and puts the bar back on the
  // kept offset.
  const int kept = root->m_nScrollOffset;
  page->m_Lines = Lines(15);
  Frame();
  const int shorter = 10 + header + 15 * 16 - kViewHeight;
  EXPECT_EQ(scroll->m_nRange, shorter);
  EXPECT_EQ(root->m_nScrollOffset, kept);
  EXPECT_EQ(scroll->GetPos(), std::min(kept, shorter));
  Frame();  // from here the root follows the bar again
  EXPECT_EQ(root->m_nScrollOffset, shorter - 5);
}

TEST_F(FolderTest, LinesAreDrawnOnlyStrictlyInsideTheViewButAllCounted) {
  CLinesPage* page = AddPage(root, Lines(10));
  page->SetOpen(true);
  const int header = page->Header()->m_nHeight;
  // Line i's text top: header + 16 (i + 1) - 14, font 12.
  struct {
    int viewTop, viewHeight, drawn;
  } cases[] = {
      {0, 400, 10},                                  // all inside
      {header + 2, 400, 9},                          // t of line 0 equals the view top: out
      {header + 1, 400, 10},                         // one pixel above: in
      {0, header + 2 + 16 * 2 + 12, 2},              // t + F of line 2 equals the bottom: out
      {0, header + 2 + 16 * 2 + 13, 3},
  };
  for (const auto& c : cases) {
    view->Move(view->m_nX, c.viewTop + 5);
    view->ReSize(200, c.viewHeight);
    root->m_pScroll = nullptr;  // keep the root in place
    Frame();
    EXPECT_EQ(page->m_Last.nDrawn, 16 * c.drawn) << c.viewTop << "," << c.viewHeight;
    EXPECT_EQ(page->m_Last.nHeight, 16 * 10);
  }
}

TEST_F(FolderTest, AHeldButtonInTheStrictBandPicksTheLine) {
  CLinesPage* page = AddPage(root, {"Ann", "Bob"});
  page->SetOpen(true);
  Frame();
  const int header = page->Header()->m_nHeight;
  const int t1 = page->m_nScreenY + header + 16 * 2 - 14;  // Bob's text top
  const int x = page->m_nScreenX + 3;
  // Pointer on the band's edge: nothing; inside it with the button held: Bob.
  Feed(INPUT_MOUSEMOVE, x, t1);
  Feed(INPUT_LBUTTONDOWN, x, t1);
  Frame();
  EXPECT_EQ(root->GetCurPick().pFolder, nullptr);
  Feed(INPUT_MOUSEMOVE, x, t1 + 1);
  Frame();
  tagFolderPick pick = root->GetCurPick();
  EXPECT_EQ(pick.pFolder, page);
  EXPECT_EQ(pick.nIndex, 1);
  EXPECT_EQ(pick.nKind, FOLDER_PICK_FRIEND);
  EXPECT_EQ(pick.strName, "Bob");
  Feed(INPUT_LBUTTONUP, x, t1 + 1);
  // Without a held button hovering picks nothing new.
  Feed(INPUT_MOUSEMOVE, x, t1 - 16 + 1);
  Frame();
  EXPECT_EQ(root->GetCurPick().nIndex, 1);
  // Closing the folder drops its pick.
  page->SetOpen(false);
  EXPECT_EQ(root->GetCurPick().pFolder, nullptr);
}

TEST_F(FolderTest, TheSamePickKeepsItsNameAndValues) {
  CLinesPage* page = AddPage(root, {"Ann"});
  const DWORD pair[2] = {7, 8}, other[2] = {1, 2};
  page->SetCurPick(page, 0, 4, "Ann", pair);
  page->SetCurPick(page, 0, 4, "Zed", other);
  tagFolderPick pick = root->GetCurPick();
  EXPECT_EQ(pick.strName, "Ann");
  EXPECT_EQ(pick.dwValue[1], 8u);
  page->SetCurPick(page, 1, 4, "Bob");
  EXPECT_EQ(root->GetCurPick().strName, "Bob");
  EXPECT_EQ(root->GetCurPick().dwValue[1], 8u);  // values only when given
  CCtrlFolderR loose;
  EXPECT_EQ(loose.GetCurPick().nIndex, -1);  // no root: the empty pick
  EXPECT_FALSE(loose.SetScroll(scroll));
}

TEST_F(FolderTest, TheSoundPairOpensSilentlyAndRestoresTheSound) {
  CLinesPage* page = AddPage(root, {});
  CCtrlButtonS* header = page->Header();
  const int sound = header->m_nClickSound;
  ASSERT_NE(sound, 0);
  page->DisableSwitchSound();
  page->DisableSwitchSound();  // a second call keeps the saved sound
  EXPECT_EQ(header->m_nClickSound, 0);
  page->SetOpen(true);
  page->EnableSwitchSound();
  EXPECT_EQ(header->GetState(), 1);
  EXPECT_EQ(header->m_nClickSound, sound);
  EXPECT_EQ(page->m_nSavedSound, 0);
}

TEST_F(FolderTest, DoubleClicksSpeakToPeopleOnlyAndRightClicksPostTheMenu) {
  CLinesPage* page = AddPage(root, {"Ann"});
  page->SetOpen(true);
  Frame();
  const struct {
    int kind;
    bool talks;
  } kinds[] = {{0, true}, {1, false}, {2, false}, {4, true}, {5, true}, {6, false}, {7, true}};
  for (const auto& k : kinds) {
    root->ClearCurPick();
    page->SetCurPick(page, 0, k.kind, "Ann");
    Events();
    page->OnLeftButtonDClick(3, 3);
    EXPECT_EQ(Events(), k.talks ? "root:2055(0,0)" : "") << k.kind;
  }
  // Right click: a pick elsewhere or no menu code posts nothing.
  CLinesPage* other = AddPage(root, {"Bob"});
  page->m_nMenuCode = 3593;
  other->m_nMenuCode = 3593;
  root->ClearCurPick();
  page->SetCurPick(page, 0, 0, "Ann");
  other->OnRightButtonUp(3, 3);
  EXPECT_EQ(Events(), "");
  page->OnRightButtonUp(3, 3);
  EXPECT_EQ(Events(), "root:3593(0," + std::to_string(reinterpret_cast<intptr_t>(page)) + ")");
  page->m_nMenuCode = 0;
  page->OnRightButtonUp(3, 3);
  EXPECT_EQ(Events(), "");
}

TEST_F(FolderTest, TheClickRectangleIsStrict) {
  CLinesPage* page = AddPage(root, {});
  page->SetClickMsg(0, 3626, 0, 0);
  page->SetClickMsg(3, 9999, 0, 0);  // ignored
  page->m_ClickRect[0] = 10, page->m_ClickRect[1] = 20, page->m_ClickRect[2] = 30, page->m_ClickRect[3] = 40;
  const struct {
    int x, y;
    bool posts;
  } clicks[] = {{10, 30, false}, {11, 21, true}, {29, 39, true}, {30, 30, false}, {20, 40, false}};
  for (const auto& c : clicks) {
    Events();
    page->OnLeftButtonUp(c.x, c.y);
    EXPECT_EQ(Events(), c.posts ? "root:3626(0,0)" : "") << c.x << "," << c.y;
  }
  page->SetClickMsg(0, 0, 0, 0);
  page->OnLeftButtonUp(20, 30);
  EXPECT_EQ(Events(), "");
}

}  // namespace
