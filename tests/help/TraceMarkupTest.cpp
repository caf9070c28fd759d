// The trace markup: lines cut at their tags, and what each piece shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "help/TraceMarkup.h"

namespace {

// A cut falls before each "<" and after each ">", whether or not they form a tag, so "a>b" splits
// too. Quotes give no protection: a ">" inside a name breaks the tag in two. An empty line gives
// no pieces.
TEST(TraceMarkupTest, LinesAreCutAtTheirTags) {
  const struct {
    const char* line;
    std::vector<std::string> pieces;
  } cases[] = {
      {"go home", {"go home"}},
      {"<Npc Name=\"a\"/>then", {"<Npc Name=\"a\"/>", "then"}},
      {"x<Npc/><Monster/>y", {"x", "<Npc/>", "<Monster/>", "y"}},
      {"a>b", {"a>", "b"}},
      {"<Npc Name=\"a>b\"/>", {"<Npc Name=\"a>", "b\"/>"}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(CutTracePieces(c.line), c.pieces) << c.line;
}

// Plain text takes the colour passed in, while a tag uses the one of its kind unless it has a
// Color attribute. Tag names are case sensitive, and an unknown or unclosed tag is not shown.
TEST(TraceMarkupTest, PiecesShowTheirNameInTheirColourOrNothing) {
  const struct {
    const char* piece;
    bool shown;
    const char* text;
    DWORD colour;
    int kind;
    bool link;
  } cases[] = {
      {"plain", true, "plain", 0xFF123456, TRACE_TEXT_PLAIN, false},
      {"<Npc Name=\"Ann\"/>", true, "Ann", 0xFF00FF00, TRACE_TEXT_NPC, true},
      {"<Monster Name=\"wolf\" Color=\"FFFF0000\"/>", true, "wolf", 0xFFFF0000, TRACE_TEXT_MONSTER, true},
      {"<Location Name=\"east\"/>", true, "east", 0xFFFFFF00, TRACE_TEXT_PLACE, false},
      {"<Text Name=\"hot\"/>", true, "hot", 0xFFFF7D00, TRACE_TEXT_PLAIN, false},
      {"<npc Name=\"Ann\"/>", false, "", 0xFFFFFFFF, TRACE_TEXT_PLAIN, false},
      {"<Npc Name=\"broken", false, "", 0xFFFFFFFF, TRACE_TEXT_PLAIN, false},
      {"", false, "", 0xFFFFFFFF, TRACE_TEXT_PLAIN, false},
  };
  for (const auto& c : cases) {
    // A fresh piece for each case, so that those not shown reveal the untouched defaults: no text,
    // white, plain, no link.
    STracePiece piece;
    EXPECT_EQ(ReadTracePiece(c.piece, 0xFF123456, piece), c.shown) << c.piece;
    EXPECT_EQ(piece.strText, c.text) << c.piece;
    EXPECT_EQ(piece.dwColor, c.colour) << c.piece;
    EXPECT_EQ(piece.nKind, c.kind) << c.piece;
    EXPECT_EQ(piece.bLink, c.link) << c.piece;
  }
  // An item read before keeps its name; a tag without a colour takes the default again.
  STracePiece piece;
  ReadTracePiece("<Npc Name=\"Bo\" Color=\"FF0000FF\"/>", 0, piece);
  ReadTracePiece("<Npc Name=\"Cy\"/>", 0, piece);
  // The blue left by the first read must not leak into the second, which returns to the NPC green.
  EXPECT_EQ(piece.dwColor, 0xFF00FF00u);
  EXPECT_FALSE(g_TaskTraceParse.ParseTaskXml(""));
}

}  // namespace
