// The script box: local links and the window actions they name, the help
// folder's guard, the scroll range, how a page's lines are drawn, and what a
// release over a pressed link follows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/CtrlScriptBox.h"
#include "engine/core/SharedTables.h"
#include "engine/game/GlobalData.h"
#include "gui/CtrlScroll.h"
#include "gui/TextContext.h"
#include "model/help/ScriptData.h"
#include "model/help/ScriptPicture.h"
#include "platform/win32/Shell.h"
#include "support/app/GuiHarness.h"
#include "controls/ScriptPageFixture.h"

namespace script_box_test {

using test::DrawLog;
using test::EventLog;

constexpr int kBoxX = 100, kBoxY = 50, kBoxWidth = 200, kBoxHeight = 192;  // 12 lines of 16

using script_page_test::AddPageLine;
using script_page_test::PageItem;

void NoteOpenedPage(const char* address, void* context) {
  static_cast<std::vector<std::string>*>(context)->push_back(address);
}

// The sizes of the fake pictures, without loading them: a page's layout does
// not make a picture ready before the box asks for it.
bool FakePictureSize(int package, int index, int& width, int& height) {
  const auto found = test::FakeImages().find(test::ImageKey(package, index));
  const test::FakeImage image = found == test::FakeImages().end() ? test::FakeImage() : found->second;
  width = image.width;
  height = image.height;
  return true;
}

bool Logged(const std::string& entry) {
  for (const std::string& e : DrawLog())
    if (e == entry) return true;
  return false;
}

class ScriptBoxTest : public test::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    global = std::make_unique<CGlobalData>();
    g_pGlobalData = global.get();
    savedShareText = g_pShareText;
    savedShareSize = g_nShareTextSize;
    g_pShareText = shareText;
    g_nShareTextSize = sizeof shareText;
    platform::SetWebPageHook(&NoteOpenedPage, &opened);
    g_pfnScriptPictureSize = &FakePictureSize;
  }
  void TearDown() override {
    g_pfnScriptPictureSize = &DefaultScriptPictureSize;
    platform::SetWebPageHook(nullptr, nullptr);
    g_pShareText = savedShareText;
    g_nShareTextSize = savedShareSize;
    GuiTest::TearDown();
    g_pGlobalData = nullptr;
  }

  CCtrlScriptBox* MakeBox(CScriptData* page, int sourceKind = SCRIPT_BOX_LINKED_HELP) {
    auto* box = new CCtrlScriptBox;
    m_pRoot->AddControl(box, 0);
    EXPECT_TRUE(box->Create(m_pRoot, kBoxX, kBoxY, kBoxWidth, kBoxHeight, page, sourceKind));
    return box;
  }
  // A press at a point of the box, the frame that draws it, and the release.
  void PressDrawRelease(int x, int y, int releaseX = -1, int releaseY = -1) {
    Feed(262, kBoxX + x, kBoxY + y);
    DrawFrame();
    Feed(263, kBoxX + (releaseX < 0 ? x : releaseX), kBoxY + (releaseY < 0 ? y : releaseY));
  }
  const std::string& LinkedText() { return global->m_ImportHelp.GetLinkedHelp(); }

  std::unique_ptr<CGlobalData> global;
  char shareText[16] = {};
  char* savedShareText = nullptr;
  int savedShareSize = 0;
  std::vector<std::string> opened;
};

// What a local link's name does: the three window actions (others nothing),
// or a page file of the help folder, refused outside it.
TEST_F(ScriptBoxTest, LocalNamesRunTheirActionOrLoadAPlainFileOfTheHelpFolder) {
  m_dir.Write("data/help/a.txt", "page a");
  m_dir.Write("data/secret.txt", "not a help page");
  m_dir.Write("data/help/big.txt", std::string(CCtrlScriptBox::kMaxLocalPage + 1, 'x'));
  const char* const kError = "文件打开错误";
  const struct {
    const char* name;
    const char* events;  // window codes the root received
    const char* page;    // the linked page afterwards
    const char* shared;  // the shared text afterwards
  } cases[] = {
      {"@1", "root:864(1,0)", "before", ""},
      {"@2", "root:867(0,1)", "before", ""},
      {"@3@hello", "root:800(1,0) root:800(3,5)", "before", "hello"},
      {"@3@a text longer than the buffer", "root:800(1,0) root:800(3,5)", "before", "a text longer t"},
      {"@3@abcdefghijklmn中", "root:800(1,0) root:800(3,5)", "before", "abcdefghijklmn"},  // no half character
      {"@01", "root:864(1,0)", "before", ""},
      {"@99999999999999999999", "", "before", ""},
      {"@3", "", "before", ""},
      {"@3x@y", "", "before", ""},
      {"@9", "", "before", ""},
      {"@", "", "before", ""},
      {"a.txt", "", "page a", ""},
      {"help/a.txt", "", "page a", ""},
      {"missing.txt", "", kError, ""},
      {"../secret.txt", "", kError, ""},
      {"help/../secret.txt", "", kError, ""},
      {"/etc/passwd", "", kError, ""},
      {"sub/a.txt", "", kError, ""},
      {"..\\secret.txt", "", kError, ""},
      {"a..txt", "", kError, ""},
      {"", "", kError, ""},
      {"big.txt", "", kError, ""},
  };
  for (const auto& c : cases) {
    EventLog().clear();
    shareText[0] = 0;
    global->m_ImportHelp.SetLinkedHelp("before");
    CCtrlScriptBox::URLGetLocal(c.name, SCRIPT_BOX_LINKED_HELP);
    EXPECT_EQ(test::JoinEvents(), c.events) << c.name;
    EXPECT_EQ(LinkedText(), c.page) << c.name;
    EXPECT_STREQ(shareText, c.shared) << c.name;
  }
}

TEST_F(ScriptBoxTest, AFileGoesToThePageOfItsKind) {
  m_dir.Write("data/help/a.txt", "page a");
  for (int kind = 0; kind < 4; kind++) {
    CCtrlScriptBox::URLGetLocal("a.txt", kind);
    ASSERT_NE(CCtrlScriptBox::PageOfKind(kind), nullptr);
    EXPECT_EQ(CCtrlScriptBox::PageOfKind(kind)->GetScript(), "page a") << kind;
  }
  EXPECT_EQ(global->m_ImportHelp.LinkedNewBiePage().m_nWidth, 175);
  EXPECT_EQ(CCtrlScriptBox::PageOfKind(4), nullptr);
  CCtrlScriptBox::URLGetLocal("a.txt", 4);  // nothing to load into
}

TEST_F(ScriptBoxTest, TheHelpSettingNamesTheFirstHelpPage) {
  m_dir.Write("data/game.ini", "[Config]\r\nHelp=Start.txt\r\n");
  m_dir.Write("data/help/Start.txt", "first page");
  CCtrlScriptBox* box = MakeBox(nullptr, SCRIPT_BOX_HELP);
  EXPECT_EQ(box->GetScript(), &g_pGameData->m_NoticeScript[0]);
  EXPECT_EQ(box->GetScript()->GetScript(), "first page");
  EXPECT_EQ(box->m_nWidth, kBoxWidth + CCtrlScriptBox::kScrollWidth);
  EXPECT_EQ(box->GetScrollBar()->m_nX, kBoxWidth + 4);
  EXPECT_EQ(MakeBox(nullptr, SCRIPT_BOX_SECOND_HELP)->GetScript(), &g_pGameData->m_NoticeScript[1]);
}

TEST_F(ScriptBoxTest, TheScrollBarShowsOnlyWhenTheLinesOverflowTheBox) {
  const struct {
    int lines;
    bool shown;
    int range;
  } cases[] = {{30, true, 18}, {12, false, 0}, {13, true, 1}};
  for (const auto& c : cases) {
    CScriptData page;
    for (int i = 0; i < c.lines; i++) AddPageLine(page, {PageItem(SCRIPT_TEXT, "line " + std::to_string(i))});
    CCtrlScriptBox* box = MakeBox(&page);
    DrawFrame();
    EXPECT_EQ(box->GetScrollBar()->IsShow(), c.shown) << c.lines;
    if (c.shown) {
      EXPECT_EQ(box->GetScrollBar()->m_nRange, c.range) << c.lines;
    }
    m_pRoot->RemoveControl(&box);
  }
}

// The lines from the scroll position, as many as the box shows; texts and
// links 6 pixels a byte, a picture by its scaled size (a taller one pushes
// the next line down), a picture still loading as its label.
TEST_F(ScriptBoxTest, LinesAreDrawnFromTheScrollPositionItemAfterItem) {
  CScriptData page;
  const DWORD picture = (3u << 16) | 77;
  const DWORD halfPicture = (32u << 24) | picture;
  test::FakeImages()[test::ImageKey(3, 77)] = {60, 40};
  AddPageLine(page, {PageItem(SCRIPT_TEXT, "skipped")});
  AddPageLine(page, {PageItem(SCRIPT_COLOR_TEXT, "red", "", 0xFFFF0000), PageItem(SCRIPT_LINK_LOCAL, "go", "a.txt"),
                 PageItem(SCRIPT_PICTURE, "@=3,77", "", picture), PageItem(SCRIPT_AREA, "ignored")});
  AddPageLine(page, {PageItem(SCRIPT_PICTURE, "@=3,77,0.5", "", halfPicture), PageItem(SCRIPT_TEXT, "after")});
  AddPageLine(page, {PageItem(SCRIPT_TEXT, "third")});
  CCtrlScriptBox* box = MakeBox(&page);
  box->Msg(CN_SCROLL, 1, reinterpret_cast<intptr_t>(box->GetScrollBar()));
  EXPECT_EQ(box->GetScrollPos(), 1);
  const DWORD link = g_pGameData->GetColor(CTextColor::GetColorIndex(1));
  const DWORD plain = g_pGameData->GetColor(CTextColor::GetColorIndex(0));
  char expected[3][80];
  snprintf(expected[0], sizeof expected[0], "text(red)@100,50#FFFF0000/f1");
  snprintf(expected[1], sizeof expected[1], "text(go)@118,50#%08X/f1", static_cast<unsigned>(link));
  snprintf(expected[2], sizeof expected[2], "text([@=3,77:196685])@130,50#%08X/f1", static_cast<unsigned>(plain));
  DrawFrame();  // the pictures are asked for
  for (int i = 0; i < 3; i++) EXPECT_TRUE(Logged(expected[i])) << expected[i] << "\n" << test::JoinDrawLog();
  EXPECT_FALSE(Logged("text(skipped)@100,50#FFFFFFFF/f1"));
  EXPECT_FALSE(Logged("text(ignored)@130,50#FFFFFFFF/f1"));

  LoadQueuedTextures();
  LoadPicture(picture);
  DrawFrame();
  // The 60 x 40 picture moves the next line 24 pixels down; the half-size one
  // there is 30 x 20: "after" follows it, and the next line is 4 pixels lower.
  EXPECT_TRUE(Logged("text(after)@130,90#FFFFFFFF/f1")) << test::JoinDrawLog();
  EXPECT_TRUE(Logged("text(third)@100,110#FFFFFFFF/f1")) << test::JoinDrawLog();
  EXPECT_FALSE(Logged(expected[2]));
}

// A press on a link draws it in the pressed colour; the release over it
// follows it once; the records go with the release.
TEST_F(ScriptBoxTest, AReleaseOverThePressedLinkFollowsItOnce) {
  m_dir.Write("data/help/a.txt", "page a");
  CScriptData& page = global->m_ImportHelp.LinkedHelpPage();
  AddPageLine(page, {PageItem(SCRIPT_TEXT, "see "), PageItem(SCRIPT_LINK_LOCAL, "here", "a.txt")});
  CCtrlScriptBox* box = MakeBox(&page);
  Feed(262, kBoxX + 30, kBoxY + 5);
  DrawFrame();
  DrawFrame();  // held over two frames: still one record
  const DWORD pressed = g_pGameData->GetColor(CTextColor::GetColorIndex(2));
  char entry[80];
  snprintf(entry, sizeof entry, "text(here)@124,50#%08X/f1", static_cast<unsigned>(pressed));
  EXPECT_TRUE(Logged(entry)) << test::JoinDrawLog();
  ASSERT_EQ(box->LinkRecords().size(), 1u);
  const CCtrlScriptBox::SLinkRecord& record = box->LinkRecords()[0];
  EXPECT_EQ(record.strTarget, "a.txt");
  EXPECT_EQ(record.left, 24);
  EXPECT_EQ(record.right, 48);
  Feed(263, kBoxX + 30, kBoxY + 5);
  EXPECT_EQ(LinkedText(), "page a");
  EXPECT_EQ(box->History().size(), 1u);
  EXPECT_EQ(box->GetScript(), &page);
  EXPECT_TRUE(box->LinkRecords().empty());
  EXPECT_EQ(page.m_nWidth, kBoxWidth);

  // A press elsewhere, released over the link, follows nothing.
  global->m_ImportHelp.SetLinkedHelp("before");
  PressDrawRelease(5, 5, 30, 5);
  EXPECT_EQ(LinkedText(), "before");
  EXPECT_EQ(box->History().size(), 1u);
}

TEST_F(ScriptBoxTest, AnActionLinkKeepsThePageAndBackReturnsToTheLastOne) {
  std::string pageB;
  for (int i = 0; i < 20; i++) pageB += "<back/back:x>\r\n";
  m_dir.Write("data/help/b.txt", pageB);
  CScriptData first;
  CScriptData& linked = global->m_ImportHelp.LinkedHelpPage();
  AddPageLine(first, {PageItem(SCRIPT_LINK_LOCAL, "help", "@1")});
  AddPageLine(first, {PageItem(SCRIPT_LINK_LOCAL, "next", "b.txt")});
  CCtrlScriptBox* box = MakeBox(&first);
  PressDrawRelease(3, 3);
  EXPECT_EQ(test::JoinEvents(), "root:864(1,0)");
  EXPECT_EQ(box->GetScript(), &first);

  PressDrawRelease(3, 19);
  EXPECT_EQ(box->GetScript(), &linked);
  EXPECT_EQ(LinkedText(), pageB);
  EXPECT_EQ(linked.m_Lines.size(), 20u);
  ASSERT_EQ(box->History().size(), 2u);  // the action link noted the page too
  box->Msg(CN_SCROLL, 3, 0);
  PressDrawRelease(3, 3);
  EXPECT_EQ(box->GetScript(), &first);
  EXPECT_EQ(box->History().size(), 1u);
  EXPECT_EQ(box->GetScrollPos(), 0);

  // Back with an empty history keeps the page, but still scrolls to the top.
  CCtrlScriptBox* other = MakeBox(&linked);
  other->Msg(CN_SCROLL, 3, 0);
  PressDrawRelease(3, 3);
  EXPECT_EQ(other->GetScript(), &linked);
  EXPECT_EQ(other->GetScrollPos(), 0);
}

// Browser links open plain web addresses through the safe opener; anything
// else is refused.
TEST_F(ScriptBoxTest, BrowserLinksOpenOnlyWebAddresses) {
  const struct {
    const char* target;
    bool opens;
  } cases[] = {
      {"http://www.example/help", true},     {"https://www.example/", true}, {"/etc/passwd", false},
      {"file:///etc/passwd", false},         {"c:\\game\\x.exe", false},    {"http://a b", false},
      {"javascript:alert(1)", false},
  };
  for (const auto& c : cases) {
    opened.clear();
    CScriptData page;
    AddPageLine(page, {PageItem(SCRIPT_LINK_BROWSER, "web", c.target)});
    CCtrlScriptBox* box = MakeBox(&page);
    PressDrawRelease(3, 3);
    EXPECT_EQ(opened, c.opens ? std::vector<std::string>{c.target} : std::vector<std::string>{}) << c.target;
    m_pRoot->RemoveControl(&box);
  }
}

}  // namespace script_box_test
