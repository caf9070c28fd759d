// The two small markup languages that turn one line of GBK text into a
// paragraph ready for layout:
// - angle-bracket tags (CSimpleBuilder): "<C12 red text>" colours, "<U1 ...>"
//   underlines, "<K1 ...>" blinks, "<B5 ...>" backgrounds, "<I5>" a picture;
// - hash codes (CSimpleBuilder2), which every chat line and notice uses: "#R"
//   and the other colours, "#n" back to the base style, "#r" a line break,
//   "#12" a picture, item ("#I"), sale ("#j") and NPC ("#p") links ended by
//   "#t"; in front of the text the channel label, the speaker's clickable name
//   and status mark, and behind it an optional time stamp.
// Each call starts from a cleared state and hands a new paragraph to the
// caller; the builders fill its text and buffer blocks, never its layout.
#pragma once

#include <deque>
#include <string>

#include "gui/RichBlock.h"

class CRichParagraph;
class CSimpleBuilder;
struct SChatSpeaker;

// An open tag: its letter and the number written after it.
class CSimpleParser : public CCtrlBaseTag {
  DECLARE_TAG_CLASS()

 public:
  virtual void OnPush(CSimpleBuilder*) {}
  virtual void OnPop(CSimpleBuilder*) {}

  int m_nCode = 0;
  int m_nValue = 0;
};

// B (background), C (colour), K (blink) and U (underline).
class CSimpleStyleParser : public CSimpleParser {
  DECLARE_TAG_CLASS()

 public:
  void OnPush(CSimpleBuilder* builder) override;
  void OnPop(CSimpleBuilder* builder) override;
};

// I (a picture of pack 4).
class CSimpleImageParser : public CSimpleParser {
  DECLARE_TAG_CLASS()

 public:
  void OnPush(CSimpleBuilder* builder) override;
};

class CSimpleBuilder : public CSimpleParser {
  DECLARE_TAG_CLASS()

 public:
  static const int kRunSize = 512;

  CSimpleBuilder() { Clear(); }
  ~CSimpleBuilder() override;
  CSimpleBuilder(const CSimpleBuilder&) = delete;
  CSimpleBuilder& operator=(const CSimpleBuilder&) = delete;

  // A new paragraph of the angle-bracket text; null for null text.
  virtual CRichParagraph* ParseRawText(const char* text);

  void Clear();
  // Back to the bottom (base) style.
  void ResetStyle();
  void PushStyle(const CTextBlock& style) { m_Styles.push_back(style); }
  void PopStyle();
  // The top style, or the default style when none is pushed.
  const CTextBlock& GetLastStyle() const;
  void PushParser(CSimpleParser* parser) { m_Parsers.push_back(parser); }
  void PopParser();
  // Appends a byte to the run; bytes past 511 are dropped.
  void PushChar(char c);
  void SetTextMode(int mode);
  // Zeroes the run's buffer.
  void ClearRun();
  // Ends the run: in value mode it is the innermost tag's number; in text mode
  // it becomes text of the paragraph with a block over it in the current style
  // (or the open link's block).
  void EndBuf();
  void AddImage(int picture);
  void AddTypeMark(int type, int imMarker, int markKind);
  void AddName(int start, const char* name, const CTextBlock* style);
  void AddTypeMarkOO(DWORD statusFlags, int picture);

  std::deque<CSimpleParser*> m_Parsers;  // owned; innermost at the back
  std::deque<CTextBlock> m_Styles;       // current at the back
  char m_szRun[kRunSize] = {};
  int m_nRunLen = 0;
  int m_bTextMode = 1;
  CRichParagraph* m_pParagraph = nullptr;  // handed to the caller, never deleted here
  std::string m_strItem;                   // the 156-byte item image while an item link is open
  std::string m_strSaleId;                 // the sale id's decimal text while a sale link is open
  std::string m_strNpcName;                // the NPC's name while an NPC link is open
  int m_nTypeMarkIndent = 16;
};

class CSimpleBuilder2 : public CSimpleBuilder {
  DECLARE_TAG_CLASS()

 public:
  // The picture number of the messenger mark (interface pack).
  static const int kIMMarkPicture = 3152;

  using CSimpleBuilder::ParseRawText;
  // A new paragraph of a chat line or notice of a line kind (type) in a base
  // palette colour; null for null text. speakerKey: two values naming the
  // speaker to the messenger, or none; fontMode 2 draws the line in font 2;
  // markKind picks the channel label with the type. length is not used.
  virtual CRichParagraph* ParseRawText(const char* text, int type, int color, DWORD flags, const int* speakerKey,
                                       int length, int fontMode, int markKind);
  // Pushes a copy of the top style (the default one first on an empty stack)
  // and returns the copy to be changed.
  CTextBlock& AddStyle();
  void AddNewLine();

 private:
  // The base style of a line kind; sets the messenger mark and time stamp.
  CTextBlock BaseStyle(int type, int color, DWORD flags, const int* speakerKey, int fontMode,
                       const SChatSpeaker& speaker, bool named, int& imMarker, bool& timeStamp);
  // Acts on the code after a "#"; the new walk position, or null to end the walk.
  const char* HashCode(const char* code, const char* end, bool& skip);
  const char* ItemLink(const char* lengthByte, const char* end, bool& skip);
  void AppendTimeStamp();
};
