// CCtrlTip: the tooltip control. It shows one caption (caption mode) or a list
// of coloured lines (line mode), sizes itself to its text, draws a filled,
// framed box and, when asked to, follows the pointer. The main window keeps
// one shared instance that the Dump* builders fill from the hovered object
// each frame.
#pragma once

#include <bitset>
#include <string>
#include <vector>

#include "data/TipLines.h"
#include "gui/Control.h"

class CDoodad;
class CSimpleCharacter;
struct CRestaurantGoodEntry;
struct tagGood;

// At most n bytes of a GBK text, never half a character, and "..." when the
// text goes on and withDots is set; the target needs n + 4 bytes.
void CopyClippedName(const char* source, char* target, int n, bool withDots);

class CCtrlTip : public CControl, public ITipLines {
  DECLARE_TAG_CLASS()

 public:
  struct SLine {
    std::string strText;
    DWORD dwColor;
    BYTE bCentred;
    BYTE bOutlined;
  };

  explicit CCtrlTip(bool followMouse = false);
  using CControl::Create;

  // Hidden, at (0, 0), 1 x 1, filled and sized to its text.
  bool Create(CControl* parent);
  void OnCreate() override;
  void OnAutoSize() override;
  bool Msg(UINT, intptr_t, intptr_t) override { return false; }
  void Draw() override;

  // Caption mode.
  void SetText(const char* text, BYTE outlined, BYTE centred);
  using CControl::SetText;
  // Line mode: a null or empty text changes nothing; colour 0 is the normal
  // text colour. Shows the tip.
  int AddText(const char* text, DWORD color, BYTE centred, BYTE outlined) override;
  // Removes every line and the marks of shown properties; size, mode and
  // visibility stay.
  void ClearLines();
  const std::vector<SLine>& Lines() const { return m_Lines; }
  // Line i modulo the count; an empty line when there is none.
  SLine GetLine(int i) const;
  void SetLineColor(int i, DWORD color) {
    if (i >= 0 && i < static_cast<int>(m_Lines.size())) m_Lines[i].dwColor = color;
  }
  // One centred line for each line-feed-separated part of a text.
  void AddTextLines(const char* text, DWORD color);
  // The skill tips' look: normal text colour, colour index 27, shown.
  void FinishSkillTip();
  // The default background and frame, then shown.
  void ShowDefaultLook() {
    DefaultLook();
    SetShow(1);
  }

  // The properties an item has, marked before its stat lines are written so
  // that a stat raised by one takes the property colour. Groups 0 (permanent)
  // and 1 (timed); codes 0-154; anything else is ignored or reads false.
  void MarkShownProp(int group, int code);
  bool IsPropShown(int group, int code) const;
  void ClearShownProps();
  // Group 0 or 1 of the item's property pairs: marks them (write false) or
  // adds their lines (write true). Classes 49 and above have none.
  void DumpProps(const tagGood* item, int group, bool write);

  // The builders. Each rebuilds the tip from scratch and leaves it shown or
  // hidden.
  void DumpControl(const char* text);
  void DumpLinkText(const char* text) { DumpControl(text); }
  void DumpValueTips();
  void DumpUidName();
  void DumpCtrlAction(intptr_t index);
  void DumpGameNameStatus(void* object);
  // The whole description of an item or pet record.
  void DumpInfo(const tagGood* item);
  // An item of the restaurant pack, against the chosen employee.
  void DumpRestaurantGood(const tagGood* item);
  // Two warning lines of furniture used or traded by others (flag word bits
  // 0 and 2) or that would become so.
  void DumpSecondHandFurniture(DWORD furnitureFlags);
  // What furniture shows of its state, as an item or placed: the second-hand
  // lines unless tip flag bit 0; unless bit 1, the identification hint or,
  // when not worn, the feng-shui line; a growth rate other than 0.
  struct SFurnitureState {
    DWORD flags = 0;  // the furniture flag word
    bool worn = false;
    int elements[5] = {};
    double rate = 0;
  };
  void DumpFurnitureState(const SFurnitureState& state, int tipsFlags, DWORD normal);
  // The type description of a class, or null.
  static const char* GetTypeDisc(int stdMode);
  void DumpSkill(void* button);
  void DumpPetSkill(void* button);
  void DumpPKSkill(void* button);
  void DumpPsvPetSkill(void* button);
  void DumpGuildSkill(void* button);
  // A placed piece of furniture: its name, templates and state.
  void DumpDoodad(const CDoodad* doodad);
  // An ingredient or garden fruit (cell kind 1) of the restaurant's windows.
  void DumpRestaurantInfo(const CRestaurantGoodEntry* good, int kind);
  // A character or a ground item of the map by its id; hidden when the id
  // names none.
  void DumpChar(int id);
  // A player label centred on x with its top at y: the name line with an
  // optional icon, and a second line on a box coloured by the grade (no tip
  // of its own: the looks previewer draws its name card with it too).
  static void DrawHumanInfo(int x, int y, DWORD color, const char* line1, const char* line2, int title, int iconKind,
                            int grade);
  void DrawNPCInfo_Title(CSimpleCharacter* npc);
  void DrawCharLabel(CSimpleCharacter* character);
  // The restaurant champion's panel (codes 1157-1160) or the city's first
  // builder (1248) in a talk bubble at (x, y); other codes draw nothing.
  void DrawCharChampionNpc(int code, int x, int y);
  void DumpDropGood(int id);

  BYTE m_bFollowMouse;
  int m_nContentKind = 0;  // 0 nothing, 1 an item, 2 a skill, 3 a control text, 5 a ground item, 8 a stall
  DWORD m_dwContentKey = 0;  // item serial, ground item id or stall owner's id
  // The last skill property (codes 36-47) met while marking, and its level.
  int m_nSkillPropCode = 0;
  int m_nSkillPropLevel = 0;
  DWORD m_dwColors[8] = {};

 private:
  void Rebuild();
  void DefaultLook();
  void ShowCaptionTip(const char* text);
  std::vector<std::string> CaptionPieces() const;
  int Border() const { return m_nMargin + m_nFrameWidth; }
  int LineHeight() const;

  // The goods a stall owner sells, asked of the server once per stall.
  void DumpStallStock(const CSimpleCharacter& owner);

  std::vector<SLine> m_Lines;
  std::bitset<155> m_ShownProps[2];
  BYTE m_bLineMode = 0;
  BYTE m_bCaptionOutlined = 0, m_bCaptionCentred = 0;
  int m_nMargin = 3;
};
