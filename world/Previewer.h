// The looks previewers. CLooksPreviewer keeps a figure's looks (the player's
// own, another character's on the map, or the viewed player's), puts items
// on it, records when an item does not suit the figure's profession, sex or
// pet, and draws the figure with a caption. CPreviewerNew derives the looks an
// item gives the player, or the default looks of a profession and sex.
#pragma once

#include <cstdint>
#include <string>

#include "data/Good.h"
#include "platform/win32/Types.h"
#include "world/ShowPlayer.h"

class CLooksPreviewer {
 public:
  enum ETarget { TARGET_HUMAN = 0, TARGET_PET = 1, TARGET_PICTURE = 2, TARGET_NONE = 3 };
  // What one item does to the preview: the target, the 16-bit field of its
  // looks record (above 11 an extra value of the human), the value and the
  // colour, and what the figure lacks for it.
  struct tagLooksPart {
    int32_t nTarget = TARGET_NONE;
    int32_t nOffset = -1;  // negative: not previewable
    int32_t nValue = 0;
    BYTE byColour = 0;
    int32_t nProfession = 9;  // the profession needed; 9 none
    int32_t nSex = -1;        // the sex needed; -1 none
    int32_t nPetLooks = 0;    // a pet item's looks when the figure has no such pet
    int32_t nPetPicture = 0;
    int32_t nPictureKind = 0;  // the picture target's kind
    bool Dismatches() const { return nProfession != 9 || nSex != -1 || nPetLooks != 0; }
  };

  static constexpr int kLooksSize = CShowPlayer::kLooksSize;
  static constexpr int kNameSize = 16;  // at most 15 bytes and a terminator
  static constexpr int kAnyProfession = 9;
  static constexpr int kFigureX = 128, kFigureY = 148;  // the human figure's anchor from DrawMe's corner
  static constexpr int kCaptionAbove = 122, kItemTextAbove = 108;
  // A speech frame tried on: its tail this far above the anchor, the item's
  // name centred above that.
  static constexpr int kTalkFrameAbove = 102, kItemNameAbove = 122, kTalkFrameRows = 2;
  static constexpr DWORD kCaptionColour = 0xFF00FF00;
  static constexpr DWORD kShowNameColour = 0xC0591340;
  static constexpr DWORD kNameCardColour = 0xFFFFFFFF;
  // The house mode and the house states in which the own preview takes the
  // house scene's name instead of the player's.
  static constexpr int kHouseNameMode = 1;

  enum EFigure { FIGURE_HUMAN = 0, FIGURE_PET = 1, FIGURE_MOUNT = 2, FIGURE_NONE = 3 };
  enum { LAYER_NONE = -1, LAYER_NEEDS_PET = -2 };
  enum EDismatch { DISMATCH_PROFESSION = 0, DISMATCH_SEX = 1, DISMATCH_PET = 2, DISMATCH_ANY = 3 };

  // What does not suit: the profession or sex an item needs, or the pet (by
  // its looks) a pet item is for.
  struct tagDismatchInfo {
    int32_t nProfession = kAnyProfession;  // 9: suits
    int32_t nSex = -1;                     // -1: suits
    int32_t nPet = 0;                      // 0: suits
    int32_t nPetLooks = 0;

    void Reset() { *this = tagDismatchInfo{}; }
    bool IsDismatch(int type) const;
    static const char* GetDismatchCaption(int type);
    // "与当前" and the captions of the recorded mismatches joined by ",", then
    // "不符"; empty with none.
    std::string MakeCaption() const;
    // The default looks for a mismatched human item: the profession and sex
    // the record needs replace the figure's kind and sex.
    void GetLooks(int kind, int sex, BYTE* looks) const;
  };

  // What CheckPreview finds for an item.
  struct tagPreviewResult {
    int32_t nFigure = FIGURE_NONE;
    int32_t nLayer = LAYER_NONE;
    int32_t nSubLayer = -1;
    int32_t nValue = 0;
    tagDismatchInfo Dismatch;
    BYTE byLooks[kLooksSize] = {};  // the last byte: the colour in its high nibble
  };

  CLooksPreviewer() { ClearLooks(); }
  virtual ~CLooksPreviewer() = default;

  void ClearLooks();
  // Takes the looks, sex, profession and name of the character `id` on the
  // map, else (an id not on the map) of the viewed player, else (0) of the
  // local player (in a house of mode 1 and state 0 or 3 under the house's
  // name); then the local player's current pet with its looks.
  void InitLooks(DWORD id);
  void SetName(const char* name);
  void SetShowName(const char* text);  // null empties it
  tagPreviewResult& CheckPreview(tagPreviewResult& result, const tagGood& item) const;
  // The part an item gives by its class, with the profession and sex it
  // needs when they differ from the figure's.
  tagLooksPart MakeLooksPart(const tagGood& item) const;
  void PreviewItem(const tagGood& item);
  void SetPreviewSlot(int value, int index) { m_nPreviewSlot[((index % 3) + 3) % 3] = value; }
  // Draws the figure with its canvas corner at (x, y); a speech frame or a
  // name card tried on about its anchor, else the owner's lines or the shown
  // name; and the mismatch caption with the item's text.
  void DrawMe(int x, int y);
  // The name card's two lines: the name with the title ("%s %s"; the title
  // first when it is empty) and, with a guild, the guild and its title.
  std::string NameCardLine1() const;
  std::string NameCardLine2() const;

  const BYTE* GetFigureLooks(int figure) const { return m_byFigure[figure]; }
  bool HasPet() const { return m_Pet.GetSerial() != 0; }

  BYTE m_byFigure[3][kLooksSize] = {};  // the human figure, the pet, the mount
  BYTE m_bySaved[3][kLooksSize] = {};   // the three as InitLooks took them
  int32_t m_nTarget = TARGET_HUMAN;
  int32_t m_nPictureKind = 0, m_nPictureValue = 0;
  int32_t m_nPreviewSlot[3] = {};
  tagLooksPart m_LastPart;
  int32_t m_nLastFigure = FIGURE_NONE;
  enum { EXTRA_TALK_FRAME = 0, EXTRA_NAME_CARD = 1, EXTRA_PICTURE = 2 };
  int32_t m_nExtra[3] = {};  // the human's two styles beyond the figure, the mount's picture
  tagGood m_Pet;
  char m_szShowName[kNameSize] = {};
  tagDismatchInfo m_Dismatch;
  tagPreviewResult m_LastResult;
  BYTE m_bySex = 0;
  BYTE m_byProfession = kAnyProfession;
  char m_szName[kNameSize] = {};
  std::string m_strTitle, m_strGuild, m_strRank;
  int m_nItemIndex = 0;  // the template of the previewed item, for its text
  char m_szItemName[GOOD_NAME_SIZE] = {};  // the previewed item's name, shown in a speech frame
  CShowPlayer m_Figure;
  CShowPlayer m_PetFigure;
};

// The one previewer under its older name.
using CPreviewerGoods = CLooksPreviewer;

// The looks record of goods as worn, for a figure that shows them (the
// mall's cloth shelves): the 13 looks bytes of the figure wearing them, the
// figure's profession and sex, and the two extra pictures of the human
// (a class 34 and a class 35 value). Zeroed before it is filled.
struct tagGoodLooks {
  static constexpr int kSize = 20;
  static constexpr int kProfession = 13;
  static constexpr int kSex = 14;
  static constexpr int kFirstExtra = 16;   // u16
  static constexpr int kSecondExtra = 18;  // u16
  BYTE bytes[kSize] = {};

  const BYTE* Looks() const { return bytes; }
  int Profession() const { return bytes[kProfession]; }
  int Sex() const { return bytes[kSex]; }
  int FirstExtra() const { return bytes[kFirstExtra] | bytes[kFirstExtra + 1] << 8; }
  int SecondExtra() const { return bytes[kSecondExtra] | bytes[kSecondExtra + 1] << 8; }
};
// The player's figure (a default figure without one) with the goods put on
// as the previewer puts them: goods the player's profession or sex cannot
// wear show on the default figure of the profession and sex they need.
void BuildGoodLooks(const tagGood& goods, tagGoodLooks& out);

// The picture id of a pet's looks value.
inline int GetLooksTextureId(int id) { return id + 60000; }
// Three default looks values of a kind (0, 1, 9), profession (1-4 from the
// table of eight triples) and sex; false for another kind.
bool GetDefaultLooks(int kind, int profession, int sex, int& out1, int& out2, int& out3);

class CPreviewerNew {
 public:
  static constexpr int kLooksSize = CShowPlayer::kLooksSize;

  CPreviewerNew() = default;
  // Profession 0, 1 and 9 by sex; other combinations stay zero.
  static void GetDefaultLooks(int sex, int profession, BYTE* looks);
  // The looks an item of class 24, 28, 29, 33, 34, 35 or 37 gives the player:
  // the player's own when the item suits its sex and profession, else the
  // default looks; false for another class.
  static bool MakeItemLooks(const tagGood& item, BYTE* looks);
};
