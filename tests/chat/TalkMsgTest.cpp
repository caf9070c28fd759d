// The chat ring: pieces cut at the pane's width, continuation flags, line
// breaks, overwriting the oldest piece and the selection following the lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/chat/TalkMsg.h"

namespace {

// Exercises the ring that stores chat text as pieces cut to the pane's width. Init gives it a
// capacity and a column count, and a push before that stores nothing. Each push cuts its text,
// marks the later pieces as continued and appends them; in a full ring the oldest piece makes
// room, and the selection's line numbers move down with the lines. Reading by index runs from the
// oldest piece to the newest, which is how this helper collects the texts.
std::vector<std::string> Pieces(const CTalkMsg& ring) {
  std::vector<std::string> out;
  for (int i = 0; i < ring.GetCount(); i++) out.push_back(ring.GetLine(i)->pszText);
  return out;
}

const std::string kHan = "\xC4\xE3";     // one two-byte character, 12 pixels
const std::string kFace = "\xFF\x05";    // a face, 16 pixels

std::string Times(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; i++) out += s;
  return out;
}

TEST(TalkMsg, PiecesFitTheWidthInSixPixelCells) {
  const struct {
    const char* name;
    std::string text;
    bool breakAtNewline;
    std::vector<std::string> pieces;
    std::vector<int> continued;
  } cases[] = {
      {"empty", "", false, {}, {}},
      {"70 ASCII at 60", std::string(70, 'a'), false, {std::string(60, 'a'), std::string(10, 'a')}, {0, 1}},
      {"28 Chinese and a face fit 360 pixels", Times(kHan, 28) + kFace, false, {Times(kHan, 28) + kFace}, {0}},
      {"one more Chinese starts a piece", Times(kHan, 28) + kFace + kHan, false,
       {Times(kHan, 28) + kFace, kHan}, {0, 1}},
      {"CR LF breaks when asked", "ab\r\ncd\nef", true, {"ab", "cd", "ef"}, {0, 1, 1}},
      {"line breaks stay otherwise", "ab\ncd", false, {"ab\ncd"}, {0}},
      {"a lead byte before the end ends the text", "ab\xC4", false, {"ab"}, {0}},
  };
  for (const auto& c : cases) {
    CTalkMsg ring;
    // 60 columns of 6 pixels make 360. 28 Chinese characters and a face take 28 * 12 + 16 = 352
    // and fit; one more character would need 364, so it starts a new piece.
    ring.Init(16, 60);
    ring.PushLineMsg(3, c.text.c_str(), 0xFF112233, 1, 0xFF000000, c.breakAtNewline, nullptr);
    EXPECT_EQ(Pieces(ring), c.pieces) << c.name;
    for (int i = 0; i < ring.GetCount(); i++) {
      // 0 marks the first piece of a pushed text and 1 the following ones, whether the width or a
      // line break ended the piece before.
      EXPECT_EQ(ring.GetLine(i)->nContinued, c.continued[i]) << c.name << " " << i;
      EXPECT_EQ(ring.GetLine(i)->nKind, 3);
      EXPECT_EQ(ring.GetLine(i)->dwColor, 0xFF112233u);
      EXPECT_EQ(ring.GetLine(i)->dwColor2, 0xFF000000u);
      EXPECT_EQ(ring.GetLine(i)->nFlags, 1);
    }
  }
}

TEST(TalkMsg, ARingWithoutCapacityStoresNothingAndExtraBytesAreCopied) {
  CTalkMsg ring;
  ring.PushLineMsg(0, "hi", 0, 0, 0, false, nullptr);
  EXPECT_EQ(ring.GetCount(), 0);
  EXPECT_EQ(ring.GetLine(0), nullptr);
  ring.Init(4, 50);
  const BYTE id[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  ring.PushLineMsg(0, "hi", 0, 0, 0, false, id);
  // Without extra bytes the field reads as zero and does not repeat those of the line before.
  ring.PushLineMsg(0, "ho", 0, 0, 0, false, nullptr);
  EXPECT_EQ(ring.GetLine(0)->extra[7], 8);
  EXPECT_EQ(ring.GetLine(1)->extra[7], 0);
  EXPECT_EQ(ring.GetLine(-1), nullptr);
  EXPECT_EQ(ring.GetLine(2), nullptr);
}

TEST(TalkMsg, AFullRingOverwritesTheOldestAndTheSelectionFollows) {
  const struct {
    const char* name;
    CTalkMsg::SSelPoint begin, end;
    CTalkMsg::SSelPoint wantBegin, wantEnd;
  } cases[] = {
      {"both move up", {2, 3, 18}, {5, 1, 6}, {1, 3, 18}, {4, 1, 6}},
      {"a begin on the oldest line keeps line 0 from its start", {0, 4, 24}, {3, 2, 12}, {0, 0, 0}, {2, 2, 12}},
      {"an end on the oldest line clears the selection", {0, 1, 6}, {0, 3, 18}, {-1, -1, -1}, {-1, -1, -1}},
      {"no selection stays none", {-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}},
  };
  for (const auto& c : cases) {
    CTalkMsg ring;
    ring.Init(256, 60);
    for (int i = 0; i < 256; i++) ring.PushLineMsg(0, std::to_string(i).c_str(), 0, 0, 0, false, nullptr);
    ring.SetSelBegin(c.begin.nLine, c.begin.nOffset, c.begin.nX);
    ring.SetSelEnd(c.end.nLine, c.end.nOffset, c.end.nX);
    ring.PushLineMsg(0, "256", 0, 0, 0, false, nullptr);
    ASSERT_EQ(ring.GetCount(), 256) << c.name;
    EXPECT_STREQ(ring.GetLine(0)->pszText, "1") << c.name;
    EXPECT_STREQ(ring.GetLine(255)->pszText, "256") << c.name;
    const auto& b = ring.GetSelBegin();
    const auto& e = ring.GetSelEnd();
    // A point moves as a whole: {2, 3, 18} becomes {1, 3, 18}, with offset and x unchanged. A
    // begin on the dropped line becomes {0, 0, 0}, while an end there leaves nothing selected and
    // sets both points to -1.
    EXPECT_EQ((std::vector<int>{b.nLine, b.nOffset, b.nX, e.nLine, e.nOffset, e.nX}),
              (std::vector<int>{c.wantBegin.nLine, c.wantBegin.nOffset, c.wantBegin.nX, c.wantEnd.nLine,
                                c.wantEnd.nOffset, c.wantEnd.nX}))
        << c.name;
  }
}

TEST(TalkMsg, ClearEmptiesAndTheRingRefillsInOrder) {
  CTalkMsg ring;
  ring.Init(3, 50);
  for (const char* t : {"a", "b", "c", "d"}) ring.PushLineMsg(0, t, 0, 0, 0, false, nullptr);
  EXPECT_EQ(Pieces(ring), (std::vector<std::string>{"b", "c", "d"}));
  ring.SetSelBegin(1, 0, 0);
  ring.Clear();
  EXPECT_EQ(ring.GetCount(), 0);
  EXPECT_EQ(ring.GetSelBegin().nLine, -1);
  // Clear keeps the capacity, so this push needs no new Init, and the piece is found at index 0
  // although the ring had wrapped.
  ring.PushLineMsg(0, "e", 0, 0, 0, false, nullptr);
  EXPECT_EQ(Pieces(ring), (std::vector<std::string>{"e"}));
}

}  // namespace
