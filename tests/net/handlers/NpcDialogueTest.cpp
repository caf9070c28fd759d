// The NPC dialogue: the dialogue text from a table of menu texts to the
// record and the window codes posted, the picture forms with their memory
// files, the end of a talk, and the talk requests byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Good.h"
#include "model/house/HouseData.h"
#include "net/handlers/DialogueText.h"
#include "net/handlers/WorldMsgFixture.h"
#include "model/shop/ExchangeState.h"
#include "tools/packwriter/ImageWriter.h"

namespace npc_dialogue_test {

using namespace world_msg_test;

// The lines as "|"-separated lines of "+"-separated segments, a link as
// "<label/command>".
std::string Lines(const std::vector<SDialogueLine>& lines) {
  std::string out;
  for (size_t i = 0; i < lines.size(); i++) {
    if (i) out += "|";
    for (size_t s = 0; s < lines[i].size(); s++) {
      const SDialogueSegment& seg = lines[i][s];
      if (s) out += "+";
      // A segment is taken for a link by its command alone, and separators go in around empty
      // segments too, so a link that ends its line leaves a trailing "+": "Buy
      // something+<Buy/buy>+" stands for three segments, the last one empty.
      out += seg.strCommand.empty() ? seg.strText : "<" + seg.strText + "/" + seg.strCommand + ">";
    }
  }
  return out;
}

class NpcDialogueTest : public WorldMsgTest {
 protected:
  // The exchange state is reached through a global accessor and outlives a test, so it is reset
  // here; otherwise a talk target or list left by one test would show in the next.
  void SetUp() override {
    WorldMsgTest::SetUp();
    *GetExchangeState() = SExchangeState();
  }
  SExchangeState& State() { return *GetExchangeState(); }
  // A text menu of NPC 901 of dialogue kind 3 and NPC class `npcClass`.
  void Menu(const std::string& text, WORD npcClass = 12) {
    Feed(Message(643, 901, 0, 3, npcClass, text + std::string(1, '\0')));
  }
};

constexpr char kTextMenuCodes[] = "781/0/0 782/0/0 4404/0/0 780/1/0 813/0/0";

TEST_F(NpcDialogueTest, MenuTextsBecomeNameLinesAndLinks) {
  const std::string fifty(50, 'a');
  const std::string label41 = std::string(39, 'l') + "\xB0\xA1";
  struct Case {
    const char* what;
    std::string text;
    std::string name, main, extra;
  } cases[] = {
      {"a plain line and a link line", "Elder/Hello\\Buy something<Buy/buy>", "Elder", "Hello|Buy something+<Buy/buy>+", ""},
      {"no space in 50 letters: one line", "N/" + fifty, "N", fifty, ""},
      {"wrapped at the last space of the first 40 bytes",
       "N/" + std::string(30, 'a') + " " + std::string(30, 'b') + " ccccc", "N",
       std::string(30, 'a') + "|" + std::string(30, 'b') + " ccccc", ""},
      {"a TAB escape becomes two bytes", "\tB0A1/x", "\xB0\xA1", "x", ""},
      {"a TAB an escape yields starts the next escape", "N/\t0941\t4241q", "N", "\nB41q", ""},
      {"a TAB with fewer than four bytes after it stays", "N/ab\tB0A", "N", "ab\tB0A", ""},
      {"the extra part after $$", "Name/Line$$Extra", "Name", "Line", "Extra"},
      {"extra lines are cut and linked too", "N/a$$b\\<Go/go>", "N", "a", "b|+<Go/go>+"},
      {"brackets without a slash add nothing", "N/x<y>z", "N", "x+z", ""},
      {"a line feed after a backslash is skipped", "N/a\\\nb\\", "N", "a|b|", ""},
      {"without a slash the whole text is name and line", "Hello", "Hello", "Hello", ""},
      {"a '>' before the next '<' drops the rest", "N/a<L/c>b>c<d", "N", "a+<L/c>", ""},
      {"a label is cut at 40 bytes, never inside a character", "N/<" + label41 + "/c>", "N",
       "+<" + std::string(39, 'l') + "/c>+", ""},
      {"plain pieces of link lines are cut the same way", "N/" + label41 + "<L/c>", "N",
       std::string(39, 'l') + "+<L/c>+", ""},
  };
  // Two rows need tracing. The wrapped text has 67 bytes after the slash, with spaces at 30 and
  // 61; only the first lies within 40 bytes, so the line breaks there and the remaining 36 bytes
  // fit on one line. In the chained escape, 0941 yields a TAB and an 'A'; that TAB takes the next
  // four bytes, where 'A' with the following TAB reads as 0x0A and 42 as 'B', leaving 41q as text.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    root.codes.clear();
    // A leftover entry goes in first, so a row without an extra part also shows that the list is
    // emptied.
    State().listC = {{{"stale", ""}}};
    Menu(c.text);
    EXPECT_EQ(State().menuText, c.name);
    EXPECT_EQ(Lines(State().listB), c.main);
    EXPECT_EQ(Lines(State().listC), c.extra);
    EXPECT_EQ(State().talkTargetId, 901u);
    EXPECT_EQ(State().menuWordB, 3);
    EXPECT_EQ(State().nTalkMode, 0);
    EXPECT_EQ(root.Joined(), kTextMenuCodes);
  }
}

TEST_F(NpcDialogueTest, AnUnclosedLinkEndsTheMessageWithoutWindowCodes) {
  // The break lies on the first line, on the second line and in the part after $$; in the last row
  // the main part is already stored by then, which is why listB holds "ok" after the loop.
  for (const char* text : {"N/a<b", "N/first\\a>b<c", "N/ok$$x>y<z"}) {
    SCOPED_TRACE(text);
    root.codes.clear();
    State().talkTargetId = 5;
    State().nTalkMode = 1;
    Menu(text);
    EXPECT_EQ(root.Joined(), "");
    EXPECT_EQ(State().talkTargetId, 5u);  // not stored
    EXPECT_EQ(State().nTalkMode, 1);
    EXPECT_NE(Log().find("MSG_Exchange_Talk_Menu"), std::string::npos);
  }
  EXPECT_EQ(Lines(State().listB), "ok");  // what came before stays
}

TEST_F(NpcDialogueTest, KeptServiceWindowAndTheFurnitureNpc) {
  tagGood used;
  used.SetSerial(77);
  CFurUpgradeMgr::SetUsedItem(&used);
  Menu("Carpenter/Hi", 12);  // another NPC leaves the upgrade alone
  EXPECT_EQ(CFurUpgradeMgr::TargetSerial(), 0u);
  root.codes.clear();
  // The flag and NPC class 8011 act together here: against kTextMenuCodes, 782/0/0 and 4404/0/0
  // are missing, 780 carries 0 instead of 1, and two 4404 codes follow at the end.
  State().bKeepServiceWnd = 1;
  Menu("Carpenter/Hi", 8011);
  EXPECT_EQ(root.Joined(), "781/0/0 780/0/0 813/0/0 4404/1/0 4404/6/0");
  EXPECT_EQ(CFurUpgradeMgr::TargetSerial(), 77u);  // the furniture used last is upgraded
  // Nothing used: the upgrade starts without a target.
  CFurUpgradeMgr::SetUsedItem(nullptr);
  Menu("Carpenter/Hi", 8011);
  EXPECT_EQ(CFurUpgradeMgr::TargetSerial(), 0u);
}

TEST_F(NpcDialogueTest, PicturesAreAskedForOnceKeptAndShown) {
  const DWORD picture = 0x10000042;
  // The steps build on one another and cannot be reordered: the file's state goes from 1, asked
  // for, to 2 once a valid image has come, and form 2 acts on what it finds.
  Feed(Message(643, 901, 2, 4, 0, U32(picture)));  // missing: reserved and asked for
  EXPECT_EQ(root.Joined(), "781/0/0 782/0/0");
  EXPECT_EQ(Sent(), std::vector<std::string>{Message(977, 901, 0, 0, 1, U32(picture))});
  EXPECT_EQ(g_pStream->FindMappedFile(picture), 1);

  root.codes.clear();
  Feed(Message(643, 901, 1, 4, 0, U32(picture) + "not a picture"));  // counts as missing
  EXPECT_EQ(root.Joined(), "");
  EXPECT_EQ(g_pStream->FindMappedFile(picture), 1);
  EXPECT_EQ(State().bPicture, 0);

  const packwriter::Bytes image = packwriter::SolidImageRecord(8, 8, 0xF00F);
  // The body is the four-byte picture id followed by the image record. The request went out for
  // NPC 901, yet the talk target becomes 902, the NPC of the message that brought the image.
  Feed(Message(643, 902, 1, 4, 0, U32(picture) + std::string(image.begin(), image.end())));
  EXPECT_EQ(root.Joined(), "780/1/0");
  EXPECT_EQ(g_pStream->FindMappedFile(picture), 2);
  EXPECT_EQ(State().dwPictureId, picture);
  EXPECT_EQ(State().talkTargetId, 902u);
  EXPECT_EQ(State().bPicture, 1);
  EXPECT_EQ(State().nTalkMode, 1);

  root.codes.clear();
  State().nTalkMode = 0;
  Feed(Message(643, 903, 2, 5, 0, U32(picture)));  // kept: shown at once
  EXPECT_EQ(root.Joined(), "781/0/0 782/0/0 780/1/0");
  EXPECT_EQ(State().menuWordB, 5);
  EXPECT_EQ(State().nTalkMode, 1);
  EXPECT_EQ(Sent().size(), 1u);

  root.codes.clear();
  Feed(Message(643, 903, 7));  // another form: nothing
  Feed(Message(643, 903, 2, 5, 0, U16(1)));  // too short for the picture id
  Feed(Message(644, 903));
  EXPECT_EQ(root.Joined(), "780/0/0");
}

TEST_F(NpcDialogueTest, TalkRequestsCarryTheirFields) {
  control.SEND_Exchange_Goin(901);
  control.SEND_Exchange_Menu_Click(901, "@exit");
  control.SEND_Exchange_Menu_Click(0, "@dianquan", 7);
  control.SEND_Exchange_Menu_Click(901, "x", 7);  // the value goes only without an NPC
  // The numeric form puts a 1 in the field after the NPC and packs its three numbers as four, two
  // and two bytes.
  control.SEND_Exchange_Menu_Click(901, 0x01020304u, 5, 6);
  control.SEND_Exchange_Get_Tex(901, 0x10000001);
  const std::vector<std::string> expected = {
      Message(1010, 901),
      Message(1011, 901, 0, 0, 0, "@exit"),
      Message(1011, 0, 0, 0, 7, "@dianquan"),
      Message(1011, 901, 0, 0, 0, "x"),
      Message(1011, 901, 1, 0, 0, U32(0x01020304) + U16(5) + U16(6)),
      Message(977, 901, 0, 0, 1, U32(0x10000001)),
  };
  EXPECT_EQ(Sent(), expected);
}

TEST(DialogueText, EscapesEndAtAZeroByte) {
  // Each pair of digits is one byte, and a zero byte ends the text at once: 0041 drops both the
  // 'A' and the b, while 4100 keeps the 'A' before its zero.
  EXPECT_EQ(UnescapeDialogueText("a\t0041b"), "a");
  EXPECT_EQ(UnescapeDialogueText("a\t4100b"), "aA");
  EXPECT_EQ(UnescapeDialogueText("a\tzz41b"), "a");  // no hexadecimal digit: a zero byte
  // The length 7 is given because a string built from the literal alone would stop at its own zero
  // byte.
  EXPECT_EQ(UnescapeDialogueText(std::string("x\0\tB0A1", 7)), "x");
}

}  // namespace npc_dialogue_test
