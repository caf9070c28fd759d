/*
 * Tries an item on a copy of a player's looks, or on the pet's, and draws the outcome with names
 * and a mismatch caption. InitLooks must run first: it fills the human and pet records and saves a
 * copy of both. PreviewItem then asks MakeLooksPart where the item's value belongs, writes it
 * there and goes back to the saved copy when needed; DrawMe shows whichever target was set last.
 * CheckPreview judges an item from a table and changes nothing in the previewer. BuildGoodLooks
 * and MakeItemLooks run a whole preview just to take out the human record.
 */
#include "world/Previewer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "data/ItemTemplates.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/TexManage.h"
#include "model/house/HouseMiscMgr.h"
#include "model/house/HouseScene.h"
#include "platform/bytes/ByteReader.h"
#include "world/Character.h"
#include "world/MapArray.h"
#include "world/NameLabels.h"
#include "world/OPInfo.h"
#include "world/PictureFit.h"
#include "world/SelfHelper.h"
#include "world/SimpleCharacter.h"
#include "world/ViewShared.h"

namespace {

// Offsets in a looks record.
constexpr int kLooksKindByte = 0;
constexpr int kLooksBodyWord = 2, kLooksClothesWord = 4, kLooksWeaponWord = 6, kLooksHeadWord = 8;
constexpr int kLooksHeadColourByte = 10, kLooksClothesColourByte = 11, kLooksLastByte = 12;
constexpr BYTE kPetFigureKind = 3;  // a pet's looks are drawn as an object
// The viewed player's record: its looks, a byte, then sex and profession.
constexpr int kOPInfoSex = 14, kOPInfoProfession = 15;
// Text types of the owner's lines.
constexpr int kNameText = 0, kTitleText = 2, kGuildText = 5, kRankText = 6;
// The item's colour byte, which the dress previews tint the clothes with.
constexpr int kGoodColourOffset = 140;
// A pet record of a previewed pet item: the second word of its extra value.
constexpr int kGoodSecondNumber = GOOD_OFS_EXTRA_VALUE + 2;
constexpr int kPreviewFont = 1;
constexpr DWORD kOwnerLineColour = 0xFFFFFFFF;
constexpr int kOwnerLineGap = 16;

// The rules of the item classes that can be previewed.
enum : BYTE {
  RULE_SEX_NOT_0 = 1,     // sex mismatch 0 when the figure's sex is not 0
  RULE_SEX_IS_0 = 2,      // sex mismatch 1 when the figure's sex is 0
  RULE_COLOUR = 4,        // the item's colour byte tints the clothes
  RULE_NEEDS_PET = 8,     // only on a figure with a pet
  RULE_PET_LOOKS = 16,    // a mismatch when the figure's pet has other looks
  RULE_PET_NUMBER = 32,   // the value is the item's pet number
  RULE_SECOND = 64,       // the value is the item's second number
};

// One row an item class, read by CheckPreview. PreviewItem does not use it: MakeLooksPart has the
// same classes in a switch, with byte offsets in place of layers, so a new class needs an entry in
// both.
struct SPreviewClass {
  WORD wStdMode;
  BYTE byFigure;
  int8_t nLayer;
  int8_t nSubLayer;
  BYTE byRules;
};

const SPreviewClass kPreviewClasses[] = {
    {24, 0, 5, -1, RULE_SEX_NOT_0},
    {28, 0, 2, -1, RULE_SEX_NOT_0 | RULE_COLOUR},
    {29, 0, 2, -1, RULE_SEX_IS_0 | RULE_COLOUR},
    {33, 0, 5, -1, RULE_SEX_IS_0},
    {34, 0, 9, -1, 0},
    {35, 0, 10, -1, 0},
    {36, 1, 9, -1, RULE_NEEDS_PET},
    {37, 0, 4, -1, 0},
    {48, 1, 10, -1, 0},
    {51, 1, 4, -1, RULE_PET_LOOKS},
    {209, 2, 10, 2, RULE_PET_NUMBER},
    {248, 2, 10, 0, 0},
    {250, 1, 2, -1, RULE_SECOND | RULE_PET_LOOKS},
};

const SPreviewClass* FindPreviewClass(int stdMode) {
  for (const SPreviewClass& c : kPreviewClasses) {
    if (c.wStdMode == stdMode) return &c;
  }
  return nullptr;
}

// Where a layer's value goes: a 16-bit word of the figure's looks record, or
// one of the previewer's extra values.
struct SLayerSlot {
  BYTE byFigure;
  int8_t nLayer;
  int8_t nLooksOffset;  // -1: the extra value below
  int8_t nExtra;
};

const SLayerSlot kLayerSlots[] = {
    {0, 2, kLooksClothesWord, -1}, {0, 4, kLooksWeaponWord, -1}, {0, 5, kLooksHeadWord, -1},
    {0, 9, -1, 0},                 {0, 10, -1, 1},               {1, 2, 2, -1},
    {1, 4, 4, -1},                 {1, 9, 9, -1},                {1, 10, 10, -1},
    {2, 10, -1, 2},
};

const SLayerSlot* FindLayerSlot(int figure, int layer) {
  for (const SLayerSlot& s : kLayerSlots) {
    if (s.byFigure == figure && s.nLayer == layer) return &s;
  }
  return nullptr;
}

WORD LooksWord(const BYTE* looks, int offset) {
  ByteReader r(looks + offset, 2);
  return r.U16();
}

void PutLooksWord(BYTE* looks, int offset, int value) {
  ByteWriter w(looks + offset, 2);
  w.U16(static_cast<WORD>(value));
}

void CopyName(char (&out)[CLooksPreviewer::kNameSize], const char* name) {
  BoundedGbkCopy(out, CLooksPreviewer::kNameSize, name ? name : "");
}

// x is the middle of the text, so half its width is taken off; the width must be measured in the
// font it is drawn with.
void DrawCentred(int x, int y, const char* text, DWORD colour) {
  if (!g_pFontCache || !text || !text[0]) return;
  g_pFontCache->DrawTextA(x - STRLEN(text, kPreviewFont) / 2, y, text, colour, kPreviewFont, 0, 0, 0);
}

// The default looks' body pictures: sex 0 takes 27 or 25 (by the
// profession's parity) with 3, sex 1 takes 30 or 26 with 13.
struct SDefaultHead {
  WORD wEven, wOdd;
  BYTE byColour;
};
// GetLooks puts these into the head word and the head colour byte: sex 0 with profession 1 takes
// 25 and colour 3.
const SDefaultHead kDefaultHeads[2] = {{27, 25, 3}, {30, 26, 13}};

// CPreviewerNew's default looks: (weapon word, body word) by profession and sex.
struct SDefaultLooks {
  int nProfession;
  WORD wPair[2][2];  // by sex
};
// GetDefaultLooks below gives the same numbers for kinds 0, 1 and 9, so the two have to change
// together.
const SDefaultLooks kDefaultLooks[] = {
    {0, {{3, 6}, {3, 7}}},
    {1, {{4, 8}, {4, 9}}},
    {9, {{0, 0}, {0, 3}}},
};

constexpr int kInterfacePicturePack = 3, kPetPicturePack = 6;

// In a house of mode 1 whose state is 0 or 3 the own figure goes under the
// name the house scene keeps.
bool UsesHouseName() {
  if (!CHouseScene::IsInHouse() || CHouseMiscMgr::HouseMode() != CLooksPreviewer::kHouseNameMode) return false;
  const int state = CHouseMiscMgr::HouseState();
  return state == 0 || state == 3;
}

void DrawPreviewPicture(int pack, int image, int x, int y) {
  if (!g_pTexManage || !g_pGraphic) return;
  if (CTexture* tex = g_pTexManage->GetTex(0, pack, image, 0, 0)) g_pGraphic->DrawTextureNL(x, y, tex, 0xFFFFFFFF);
}

}  // namespace

// ---- the mismatch record -------------------------------------------------

bool CLooksPreviewer::tagDismatchInfo::IsDismatch(int type) const {
  switch (type) {
    // 0 is a real profession and a real sex, so "no mismatch" needs values of its own here:
    // kAnyProfession and -1. The pet entry is a plain flag.
    case DISMATCH_PROFESSION: return nProfession != kAnyProfession;
    case DISMATCH_SEX: return nSex != -1;
    case DISMATCH_PET: return nPet != 0;
    case DISMATCH_ANY: return IsDismatch(0) || IsDismatch(1) || IsDismatch(2);
    default: return false;
  }
}

const char* CLooksPreviewer::tagDismatchInfo::GetDismatchCaption(int type) {
  static const char* const kCaptions[] = {"职业", "性别", "宠物"};
  return type >= 0 && type < 3 ? kCaptions[type] : "";
}

// Joins the captions of the needs that are not met: profession and sex together give "与当前职业,性别不符".
// An empty string means that everything fits, and DrawMe relies on that. The loop needs the three
// types to be consecutive numbers.
std::string CLooksPreviewer::tagDismatchInfo::MakeCaption() const {
  if (!IsDismatch(DISMATCH_ANY)) return std::string();
  std::string caption = "与当前";
  bool first = true;
  for (int type = DISMATCH_PROFESSION; type <= DISMATCH_PET; type++) {
    if (!IsDismatch(type)) continue;
    if (!first) caption += ",";
    caption += GetDismatchCaption(type);
    first = false;
  }
  return caption + "不符";
}

// Builds a default figure that could use the item. The needs in this record replace the caller's
// profession and sex, and what is not needed stays the caller's. Profession 1 with a needed sex of
// 1 gives body 9, weapon 4, clothes 0, head 26 and head colour 13. A profession without default
// looks leaves the record zeroed.
void CLooksPreviewer::tagDismatchInfo::GetLooks(int kind, int sex, BYTE* looks) const {
  std::memset(looks, 0, kLooksSize);
  if (nProfession != kAnyProfession) kind = nProfession;
  if (nSex != -1) sex = nSex;
  int body = 0, weapon = 0, clothes = 0;
  // Profession 0 skips the table of triples, so the kind alone chooses the looks.
  if (!GetDefaultLooks(kind, 0, sex, body, weapon, clothes)) return;
  PutLooksWord(looks, kLooksBodyWord, body);
  PutLooksWord(looks, kLooksWeaponWord, weapon);
  PutLooksWord(looks, kLooksClothesWord, clothes);
  if (kind == 0 || kind == 1) {
    const SDefaultHead& head = kDefaultHeads[sex ? 1 : 0];
    PutLooksWord(looks, kLooksHeadWord, kind ? head.wOdd : head.wEven);
    looks[kLooksHeadColourByte] = head.byColour;
  }
}

// A profession from 1 to 4 decides alone; otherwise the kind does. On false the third output is 0
// and the first two keep what the caller had in them.
bool GetDefaultLooks(int kind, int profession, int sex, int& out1, int& out2, int& out3) {
  static const BYTE kTriples[8][3] = {{37, 22, 29}, {49, 39, 62}, {16, 44, 63}, {10, 25, 60},
                                      {11, 38, 57}, {21, 23, 50}, {24, 24, 39}, {12, 33, 76}};
  const int bit = sex & 1;
  if (profession >= 1 && profession <= 4) {
    // Two rows a profession, one for each sex: profession 2 with sex 1 reads row 3 and yields 25,
    // 10, 60. The first two columns are swapped on the way out.
    const BYTE* t = kTriples[2 * (profession - 1) + bit];
    out1 = t[1];
    out2 = t[0];
    out3 = t[2];
    return true;
  }
  out3 = 0;
  switch (kind) {
    case 0: out1 = bit ? 7 : 6, out2 = 3; return true;
    case 1: out1 = bit ? 9 : 8, out2 = 4; return true;
    case 9: out1 = bit ? 3 : 0, out2 = 0; return true;
    default: return false;
  }
}

// ---- CLooksPreviewer ------------------------------------------------------

void CLooksPreviewer::ClearLooks() {
  std::memset(m_byFigure, 0, sizeof m_byFigure);
  m_nLastFigure = FIGURE_NONE;
  std::memset(m_nExtra, 0, sizeof m_nExtra);
  m_Pet.SetWire(nullptr, 1);
  m_szShowName[0] = '\0';
  m_Dismatch.Reset();
  m_LastResult = tagPreviewResult{};
  m_bySex = 0;
  m_byProfession = kAnyProfession;
  m_szName[0] = '\0';
  m_strTitle.clear();
  m_strGuild.clear();
  m_strRank.clear();
  m_nItemIndex = 0;
  m_szItemName[0] = '\0';
  std::memset(m_bySaved, 0, sizeof m_bySaved);
  m_nTarget = TARGET_HUMAN;
  m_nPictureKind = m_nPictureValue = 0;
  std::memset(m_nPreviewSlot, 0, sizeof m_nPreviewSlot);
  m_LastPart = tagLooksPart{};
}

// Takes the looks from the first source that applies: the character with this id on the map, the
// record of the viewed player, or the own character for id 0 or without global data. With no
// source at all the human record stays zeroed.
void CLooksPreviewer::InitLooks(DWORD id) {
  GUARD("CLooksPreviewer::InitLooks");
  ClearLooks();
  // Generic because the three sources are different types that share only the call. A null text
  // has to become "", since a std::string can't be assigned from null.
  auto takeTexts = [this](auto& who) {
    m_strTitle = who.GetInfoText(kTitleText) ? who.GetInfoText(kTitleText) : "";
    m_strGuild = who.GetInfoText(kGuildText) ? who.GetInfoText(kGuildText) : "";
    m_strRank = who.GetInfoText(kRankText) ? who.GetInfoText(kRankText) : "";
  };
  const CSimpleCharacter* other =
      id && g_pGlobalData ? g_pGlobalData->m_MapArray.FindCharacter(id) : nullptr;
  if (other) {
    std::memcpy(m_byFigure[FIGURE_HUMAN], other->m_byInfo + CHAR_KIND, kLooksSize);
    m_bySex = other->GetSex();
    m_byProfession = other->GetProfession();
    CopyName(m_szName, other->GetInfoText(kNameText));
    takeTexts(*other);
  } else if (id && g_pGlobalData) {
    // The record is used as it stands, without comparing it with the id, so it must already hold
    // that player.
    const COPInfo& info = g_pGlobalData->m_OPInfo;
    std::memcpy(m_byFigure[FIGURE_HUMAN], info.m_byInfo, kLooksSize);
    m_bySex = info.m_byInfo[kOPInfoSex];
    m_byProfession = info.m_byInfo[kOPInfoProfession];
    CopyName(m_szName, info.GetInfoText(kNameText));
    takeTexts(info);
  } else if (g_pCharacter) {
    std::memcpy(m_byFigure[FIGURE_HUMAN], g_pCharacter->GetInfo() + PLAYER_LOOKS, kLooksSize);
    m_bySex = g_pCharacter->GetSex();
    m_byProfession = g_pCharacter->GetProfession();
    CopyName(m_szName, UsesHouseName() ? CHouseScene::GetOwner().c_str() : g_pCharacter->GetName());
    takeTexts(*g_pCharacter);
  }
  // The pet comes from the helper whatever the id, so another player's figure is also paired with
  // the helper's current pet.
  if (CSelfHelper* helper = GetSelfHelper()) {
    if (const tagGood* pet = helper->FindCurPet()) {
      m_Pet.CopyFrom(*pet);
      m_byFigure[FIGURE_PET][kLooksKindByte] = kPetFigureKind;
      PutLooksWord(m_byFigure[FIGURE_PET], kLooksBodyWord, pet->GetLooks());
    }
  }
  m_Figure.SetLooks(m_byFigure[FIGURE_HUMAN], m_bySex, m_byProfession, 0, CShowPlayer::kFacingViewer, 0, 0);
  m_PetFigure.SetLooks(m_byFigure[FIGURE_PET], 0, 0, 0, CShowPlayer::kFacingViewer, 0, 0);
  // Saved last, once the pet is in the records; PreviewItem's restore would otherwise wipe the pet
  // along with the tried items.
  std::memcpy(m_bySaved, m_byFigure, sizeof m_bySaved);
}

void CLooksPreviewer::SetName(const char* name) { CopyName(m_szName, name); }

void CLooksPreviewer::SetShowName(const char* text) { CopyName(m_szShowName, text); }

// The result is reset first, so one object can serve many calls. An item class without a row gets
// only its shape as the value and keeps the defaults for the rest.
CLooksPreviewer::tagPreviewResult& CLooksPreviewer::CheckPreview(tagPreviewResult& result, const tagGood& item) const {
  result = tagPreviewResult{};
  result.nValue = item.GetShape();
  const SPreviewClass* rule = FindPreviewClass(item.GetStdMode());
  if (!rule) return result;
  result.nFigure = rule->byFigure;
  result.nLayer = rule->nLayer;
  result.nSubLayer = rule->nSubLayer;
  tagDismatchInfo& d = result.Dismatch;
  if ((rule->byRules & RULE_SEX_NOT_0) && m_bySex != 0) d.nSex = 0;
  if ((rule->byRules & RULE_SEX_IS_0) && m_bySex == 0) d.nSex = 1;
  BYTE colour = 0;
  if (rule->byRules & RULE_COLOUR) colour = item.GetByte(kGoodColourOffset);
  if ((rule->byRules & RULE_NEEDS_PET) && !HasPet()) result.nLayer = LAYER_NEEDS_PET;
  if (rule->byRules & RULE_PET_NUMBER) result.nValue = item.GetLooks();
  if (rule->byRules & RULE_SECOND) result.nValue = item.GetWord(kGoodSecondNumber);
  if (rule->byRules & RULE_PET_LOOKS) {
    // Without a pet the looks count as 0, so an item made for a pet with non-zero looks is a
    // mismatch.
    const int petLooks = HasPet() ? LooksWord(m_byFigure[FIGURE_PET], kLooksBodyWord) : 0;
    if (petLooks != item.GetLooks()) {
      d.nPet = 1;
      d.nPetLooks = item.GetLooks();
    }
  }
  if (item.IsItem() && result.nLayer >= 0) {
    // Needs are stored one higher than the profession or sex they mean, with 0 for no limit. A
    // need of 3 on a figure of profession 0 reports profession 2. The item's own sex, when it
    // conflicts, replaces the one set by the class rule above.
    const int need = item.GetNeed();
    if (need && need != m_byProfession + 1) d.nProfession = need - 1;
    const int sex = item.GetSex();
    if (sex && sex != m_bySex + 1) d.nSex = sex - 1;
  }
  if (result.nFigure != FIGURE_NONE) std::memcpy(result.byLooks, m_byFigure[result.nFigure], kLooksSize);
  // The low four bits of the colour move into the high half of the byte: colour 5 becomes 0x50.
  result.byLooks[kLooksLastByte] = static_cast<BYTE>(colour << 4);
  return result;
}

// Works out where the item's value goes and what does not fit, without touching the figures.
// PreviewItem carries the answer out and refuses a part with a negative offset.
CLooksPreviewer::tagLooksPart CLooksPreviewer::MakeLooksPart(const tagGood& item) const {
  tagLooksPart part;
  part.nValue = item.GetShape();
  const int petLooks = HasPet() ? LooksWord(m_byFigure[FIGURE_PET], kLooksBodyWord) : 0;
  auto human = [&](int offset) {
    part.nTarget = TARGET_HUMAN;
    part.nOffset = offset;
  };
  switch (item.GetStdMode()) {
    case 24: human(kLooksHeadWord); if (m_bySex != 0) part.nSex = 0; break;
    case 28:
    case 29:
      human(kLooksClothesWord);
      if (item.GetStdMode() == 28 && m_bySex != 0) part.nSex = 0;
      if (item.GetStdMode() == 29 && m_bySex == 0) part.nSex = 1;
      part.byColour = static_cast<BYTE>(item.GetByte(kGoodColourOffset) << 4);
      break;
    case 33: human(kLooksHeadWord); if (m_bySex == 0) part.nSex = 1; break;
    // 12 and 13 are not places in the looks record here: PreviewItem takes 12 off and uses the
    // rest as an index into m_nExtra.
    case 34: human(12); break;
    case 35: human(13); break;
    case 36:
      // Returns before target and offset are set, as there is no pet to put the value on.
      if (!HasPet()) return part;
      part.nTarget = TARGET_PET;
      part.nOffset = 9;
      break;
    case 37: human(kLooksWeaponWord); break;
    case 48: part.nTarget = TARGET_PET, part.nOffset = 10; break;
    case 51:
      part.nTarget = TARGET_PET, part.nOffset = 4;
      // Remembers the pet looks the item is made for, so that PreviewItem can build a substitute
      // pet of that kind.
      if (!HasPet() || petLooks != item.GetLooks()) part.nPetLooks = item.GetLooks();
      break;
    case 209: part.nTarget = TARGET_PICTURE, part.nOffset = 10, part.nPictureKind = 2, part.nValue = item.GetLooks(); break;
    case 248: part.nTarget = TARGET_PICTURE, part.nOffset = 10, part.nPictureKind = 0; break;
    case 250:
      part.nTarget = TARGET_PET, part.nOffset = 2;
      part.nValue = item.GetWord(kGoodSecondNumber);
      if (!HasPet() || petLooks != item.GetLooks()) part.nPetLooks = part.nValue;
      break;
    default: return part;
  }
  if (part.nPetLooks) part.nPetPicture = GetLooksTextureId(part.nPetLooks);
  if (item.IsItem() && part.nOffset >= 0) {
    // Coded as in CheckPreview: 0 is no limit, other values are one higher than the profession or
    // sex.
    const int need = item.GetNeed();
    if (need && need != m_byProfession + 1) part.nProfession = need - 1;
    const int sex = item.GetSex();
    if (sex && sex != m_bySex + 1) part.nSex = sex - 1;
  }
  return part;
}

// Items that fit add up: each writes its own word, and those tried before stay on. A mismatch
// replaces the whole figure by a default one, and the next fitting item first brings the saved
// looks back.
void CLooksPreviewer::PreviewItem(const tagGood& item) {
  GUARD("CLooksPreviewer::PreviewItem");
  const tagLooksPart part = MakeLooksPart(item);
  // Nothing has been changed yet, so a refused item leaves the earlier preview standing.
  if (part.nOffset < 0) return;
  m_nTarget = part.nTarget;
  m_nLastFigure = part.nTarget;
  m_nItemIndex = item.IsItem() ? item.GetIndex() : 0;
  item.GetName(m_szItemName, sizeof m_szItemName);
  m_LastResult = tagPreviewResult{};
  // Brings back both figures as InitLooks left them. The extra values are not part of this and
  // stay.
  auto restore = [this] {
    std::memcpy(m_byFigure, m_bySaved, sizeof m_byFigure);
    m_Dismatch.Reset();
  };
  // The human's extras and the pictures hold a value of their own.
  if (part.nOffset > 11 || part.nTarget == TARGET_PICTURE) {
    if (part.nTarget == TARGET_PICTURE) {
      m_nPictureKind = part.nPictureKind;
      m_nPictureValue = part.nValue;
      m_nExtra[2] = part.nValue;
    } else {
      // Offset 13 lands in m_nExtra[1].
      m_nExtra[part.nOffset - 12] = part.nValue;
    }
    restore();
    m_LastPart = part;
    return;
  }
  BYTE* looks = m_byFigure[part.nTarget];
  if (part.Dismatches()) {
    if (part.nTarget == TARGET_HUMAN) {
      // The whole record is rebuilt, so items tried before are gone; the item itself is written in
      // below, after both branches.
      tagDismatchInfo need;
      need.nProfession = part.nProfession;
      need.nSex = part.nSex;
      need.GetLooks(m_byProfession, m_bySex, looks);
    } else {
      std::memset(looks, 0, kLooksSize);
      looks[kLooksKindByte] = kPetFigureKind;
      PutLooksWord(looks, kLooksBodyWord, part.nPetLooks);
      // Without a pet DrawMe draws the pet figure only while preview slot 1 is set.
      if (!HasPet()) SetPreviewSlot(1, 1);
    }
    m_Dismatch.nProfession = part.nProfession;
    m_Dismatch.nSex = part.nSex;
    m_Dismatch.nPet = part.nPetLooks ? 1 : 0;
    m_Dismatch.nPetLooks = part.nPetLooks;
  } else if (m_Dismatch.IsDismatch(DISMATCH_ANY)) {
    // The figure still wears the default looks of an earlier mismatch. They must go before the new
    // value is written, or the restore would erase it.
    restore();
  }
  PutLooksWord(looks, part.nOffset, part.nValue);
  if (part.nTarget == TARGET_HUMAN && part.nOffset == kLooksClothesWord) {
    // Only the high half is the item's tint; the low half keeps its value. 0x23 with a tint of
    // 0x50 becomes 0x53.
    looks[kLooksClothesColourByte] = static_cast<BYTE>((looks[kLooksClothesColourByte] & 0x0F) | (part.byColour & 0xF0));
  }
  m_LastPart = part;
  m_Figure.m_nFrame = 0;
}

// Draws the current target at the panel position x, y. Later parts cover earlier ones, so the
// order of the calls decides what lies on top.
void CLooksPreviewer::DrawMe(int x, int y) {
  GUARD("CLooksPreviewer::DrawMe");
  const int ax = x + kFigureX, ay = y + kFigureY;
  if (m_nTarget == TARGET_PICTURE) {
    if (m_nPictureKind == 2) {
      DrawDoodadImage(static_cast<WORD>(m_nPictureValue), RECT{x + 40, y + 5, x + 206, y + 193}, true);
    } else {
      DrawPreviewPicture(kInterfacePicturePack, (m_nPictureKind == 1 ? 4460 : 3967) + m_nPictureValue, x + 40, y - 2);
    }
    // A picture stands alone: no figure, name or caption goes with it.
    return;
  }
  const bool pet = m_nTarget == TARGET_PET;
  // Drawn before the pet so that it lies behind it; the human's talk frame comes after the figure.
  if (pet && m_nExtra[EXTRA_TALK_FRAME]) DrawPreviewPicture(kPetPicturePack, 6000 + m_nExtra[EXTRA_TALK_FRAME], x + 42, y - 2);
  CShowPlayer& figure = pet ? m_PetFigure : m_Figure;
  // A weapon tried on is shown in use.
  const bool weapon = m_LastPart.nTarget == TARGET_HUMAN && m_LastPart.nOffset == kLooksWeaponWord;
  if (!pet) m_Figure.m_nAction = weapon ? (m_bySex == 1 ? 4 : 3) : 0;
  // The records are copied on every draw, which is how changes made by PreviewItem reach the
  // figure.
  std::memcpy(figure.m_byLooks, m_byFigure[pet ? FIGURE_PET : FIGURE_HUMAN], kLooksSize);
  if (pet && !HasPet() && !m_nPreviewSlot[1]) {
    figure.Advance();  // no pet to show
  } else {
    figure.Draw(x, y);
  }
  if (!pet && m_nExtra[EXTRA_TALK_FRAME]) {
    // Wide enough for the name plus a margin, in steps of 32 and at least 2: a width of 90 gives 4
    // columns, a width of 10 gives 2.
    const int columns = std::max(2, (STRLEN(m_szItemName, kPreviewFont) + 38) / 32);
    DrawTalkFrame(ax, ay - kTalkFrameAbove, columns, kTalkFrameRows, m_nExtra[EXTRA_TALK_FRAME]);
    DrawCentred(ax, ay - kItemNameAbove, m_szItemName, kShowNameColour);
  }
  // One form of the name is shown: the name card goes first, then the show name, then the own name
  // with title and guild.
  if (!pet && m_nExtra[EXTRA_NAME_CARD]) {
    const std::string line1 = NameCardLine1(), line2 = NameCardLine2();
    DrawPlayerLabel(ax, ay, kNameCardColour, line1.c_str(), line2.empty() ? nullptr : line2.c_str(),
                    m_nExtra[EXTRA_NAME_CARD], 0, 0);
  } else if (m_szShowName[0]) {
    DrawCentred(ax, ay + kOwnerLineGap, m_szShowName, kShowNameColour);
  } else if (m_szName[0]) {
    char line[96];
    std::snprintf(line, sizeof line, "%s %s", m_szName, m_strTitle.c_str());
    DrawCentred(ax, ay + kOwnerLineGap, line, kOwnerLineColour);
    const std::string guild = NameCardLine2();
    if (!guild.empty()) DrawCentred(ax, ay + 2 * kOwnerLineGap, guild.c_str(), kOwnerLineColour);
  }
  const std::string caption = m_Dismatch.MakeCaption();
  // The item's text below belongs to the caption, so neither appears when the item fits.
  if (caption.empty()) return;
  DrawCentred(ax, ay - kCaptionAbove, caption.c_str(), kCaptionColour);
  if (const CXmlSimItem* text = m_nItemIndex ? g_XmlSimItemMgr.FindItem(m_nItemIndex) : nullptr)
    DrawCentred(ax, ay - kItemTextAbove, text->m_strName.c_str(), kCaptionColour);
}

std::string CLooksPreviewer::NameCardLine1() const {
  // The show name, when set, takes the place of the player's name.
  const char* name = m_szShowName[0] ? m_szShowName : m_szName;
  char line[96];
  if (m_strTitle.empty()) {
    std::snprintf(line, sizeof line, "%s %s", m_strTitle.c_str(), name);
  } else {
    std::snprintf(line, sizeof line, "%s %s", name, m_strTitle.c_str());
  }
  return line;
}

// Empty without a guild; DrawMe then hands the label a null second line, or leaves the guild line
// out. An empty rank still leaves its brackets.
std::string CLooksPreviewer::NameCardLine2() const {
  if (m_strGuild.empty()) return std::string();
  char line[96];
  std::snprintf(line, sizeof line, "%s [%s]", m_strGuild.c_str(), m_strRank.c_str());
  return line;
}

// ---- goods worn ----------------------------------------------------------

void BuildGoodLooks(const tagGood& goods, tagGoodLooks& out) {
  GUARD("BuildGoodLooks");
  out = tagGoodLooks{};
  // One figure serves every call: building one empties its records, which
  // refreshes the player's windows.
  static CLooksPreviewer preview;
  // Needed on every call: the figure is static and would otherwise still wear the item of the call
  // before.
  preview.InitLooks(0);
  preview.PreviewItem(goods);
  std::memcpy(out.bytes, preview.GetFigureLooks(CLooksPreviewer::FIGURE_HUMAN), CLooksPreviewer::kLooksSize);
  const CLooksPreviewer::tagDismatchInfo& need = preview.m_Dismatch;
  // After a mismatch the record holds the default looks of the needed profession and sex, so those
  // must be reported with it and not the player's own.
  const int profession = need.nProfession != CLooksPreviewer::kAnyProfession ? need.nProfession : preview.m_byProfession;
  const int sex = need.nSex != -1 ? need.nSex : preview.m_bySex;
  out.bytes[tagGoodLooks::kProfession] = static_cast<BYTE>(profession);
  out.bytes[tagGoodLooks::kSex] = static_cast<BYTE>(sex);
  for (int i = 0; i < 2; i++) {
    const int at = i ? tagGoodLooks::kSecondExtra : tagGoodLooks::kFirstExtra;
    // Low byte first: 0x0123 is stored as 0x23, 0x01.
    out.bytes[at] = static_cast<BYTE>(preview.m_nExtra[i] & 0xFF);
    out.bytes[at + 1] = static_cast<BYTE>((preview.m_nExtra[i] >> 8) & 0xFF);
  }
}

// ---- CPreviewerNew --------------------------------------------------------

void CPreviewerNew::GetDefaultLooks(int sex, int profession, BYTE* looks) {
  std::memset(looks, 0, kLooksSize);
  for (const SDefaultLooks& d : kDefaultLooks) {
    // The sex is checked because it indexes the pair. Another sex, or a profession not in the
    // table, leaves the record zeroed.
    if (d.nProfession != profession || sex < 0 || sex > 1) continue;
    PutLooksWord(looks, kLooksWeaponWord, d.wPair[sex][0]);
    PutLooksWord(looks, kLooksBodyWord, d.wPair[sex][1]);
  }
}

// Serves only the classes worn by the human figure. On false, for another class or without a
// player, the caller's buffer is untouched.
bool CPreviewerNew::MakeItemLooks(const tagGood& item, BYTE* looks) {
  static const WORD kLooksClasses[] = {24, 28, 29, 33, 34, 35, 37};
  bool listed = false;
  for (WORD c : kLooksClasses) listed = listed || c == item.GetStdMode();
  if (!listed || !g_pCharacter) return false;
  CLooksPreviewer preview;
  preview.InitLooks(0);
  CLooksPreviewer::tagPreviewResult result;
  preview.CheckPreview(result, item);
  // An item for another profession or sex is not shown at all: the result is then the default
  // looks of the player's own profession and sex, and still counts as success. Checking first also
  // keeps PreviewItem from building the figure of the other profession.
  if (result.Dismatch.IsDismatch(CLooksPreviewer::DISMATCH_PROFESSION) ||
      result.Dismatch.IsDismatch(CLooksPreviewer::DISMATCH_SEX)) {
    GetDefaultLooks(g_pCharacter->GetSex(), g_pCharacter->GetProfession(), looks);
    return true;
  }
  preview.PreviewItem(item);
  std::memcpy(looks, preview.GetFigureLooks(CLooksPreviewer::FIGURE_HUMAN), kLooksSize);
  return true;
}
