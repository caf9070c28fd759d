// The help index: a small window of clickable entries. Mode 1 lists the help
// topics (only "基本说明" opens the help viewer); mode 2 shows a notice text
// kept from its first opening, with "不再提示" to let it go. Created by name
// it has mode 0 and shows only its scroll bar.
#pragma once

#include <string>
#include <vector>

#include "gui/CtrlWindowS.h"

class CCtrlMultiEdit;
class CCtrlScroll;

class CHelpIndexWndQ final : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  enum : int { MODE_NONE = 0, MODE_LIST = 1, MODE_NOTICE = 2 };
  static constexpr int kWidth = 150, kHeight = 220;
  static constexpr BYTE kColorIndex = 179;
  static constexpr int kCloseX = 122, kCloseY = 4, kCloseStyle = 1;
  static constexpr int kScrollX = 130, kScrollY = 33, kScrollWidth = 13, kScrollHeight = 177, kScrollStyle = 115;
  static constexpr int kTextX = 14, kTextY = 14, kTextColumns = 19, kTextLines = 8;
  static constexpr int kFontSize = 12;
  static constexpr DWORD kPressedColor = 0xFFFF0000, kHoverColor = 0xFFFF00FF;
  static constexpr intptr_t kNoMoreType = 13;

  struct SEntry {
    std::string strText;
    UINT nCode = 0;  // 0: not clickable
    intptr_t nType = 0, nData = 0;
    int x = 0, y = 0, right = 0, bottom = 0;
  };

  ~CHelpIndexWndQ() override;
  using CCtrlWindowS::Create;
  bool Create(CControl* parent, int flag) override;
  void OnCreate() override;
  void OnDraw() override;
  bool OnMouseMove(int x, int y) override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;

  // Before the window is created.
  void SetMode(int mode) { m_nMode = mode; }
  // "不再提示": the kept text goes, and the window with it.
  void OnNoMoreHints();
  // A new index window of the mode under the root (an open one stays).
  static CHelpIndexWndQ* Open(int mode);
  // The notice text kept between openings, and whether it is kept.
  static std::string& KeptText();
  static bool& TextKept();

  int m_nMode = MODE_NONE;
  std::vector<SEntry> m_Entries;
  int m_nHover = -1;
  BYTE m_bDown = 0;
  CCtrlScroll* m_pScroll = nullptr;
  CCtrlMultiEdit* m_pText = nullptr;

 private:
  void AddEntry(const char* text, int x, int y, UINT code, intptr_t type, intptr_t data);
  int EntryAt(int x, int y) const;
};

// The open help index; null while none is.
extern CHelpIndexWndQ* g_pHelpIndexWnd;
