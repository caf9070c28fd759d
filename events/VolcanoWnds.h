// The volcano island's explanation windows: one script text of the volcano
// file in a fixed rectangle, an optional side picture, and a button or a
// number of their own. CVolcanoScriptBassWnd is the shared base; the members
// set their size, place, text rectangle, script and side picture in their
// constructors. None of them is re-created by a second opening request except
// the quick purchase window, whose every request shows afresh.
#pragma once

#include <string>

#include "gui/CtrlWindowSAuto.h"
#include "model/events/VolcanoIsland.h"

class CCtrlButtonS;
class CCtrlTemplateIcon;
class CTexture;
struct PopNoticeData;

class CVolcanoScriptBassWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr DWORD kBackColour = 0xFFFFF7C3;
  static constexpr int kFirstFramePicture = 2771;
  static constexpr int kCloseLook = 455;
  static constexpr int kLeftPicture = 7703, kTopPicture = 7704;
  static constexpr int kScreenMargin = 20;
  enum { SIDE_NONE = -1, SIDE_LEFT = 0, SIDE_TOP = 1 };
  enum : intptr_t { TYPE_TARGET_NAME = kVolcanoTargetNameType };

  CVolcanoScriptBassWnd();
  ~CVolcanoScriptBassWnd() override;
  void SetSize(int width, int height) { m_nWndWidth = width, m_nWndHeight = height; }
  void SetPos(int x, int y) { m_nPosX = x, m_nPosY = y; }
  void SetTextRect(int x, int y, int width, int height) { m_rcText = {x, y, width, height}; }
  void SetSidePicture(int kind) { m_nSideKind = kind; }

  // A nonzero word: x in its low, y in its high 16 bits.
  void ProcessParameter(intptr_t data) override;
  void OnCreate() override;
  void OnDraw() override;
  void Draw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;

  // Every occurrence of `tag` in the display text replaced by `value`.
  void ReplaceTag(const char* tag, const std::string& value);
  // This window's opening position as a word (y high, x low).
  intptr_t PosWord() const;
  void CloseSelf();

  struct SRect {
    int x = 0, y = 0, w = 0, h = 0;
  };
  std::string m_strTargetName;
  SRect m_rcText;
  int m_nPosX = 0, m_nPosY = 0;
  int m_nWndWidth = 232, m_nWndHeight = 165;
  int m_nScript = -1;
  int m_nSideDx = 0, m_nSideDy = 0;
  int m_nSideWidth = 0, m_nSideHeight = 0;
  int m_nSideKind = SIDE_NONE;
  CTexture* m_pSidePicture = nullptr;
  std::string m_strText;
};

// 4410: the soul-gathering gem and its stored experience.
class CSoleBallWnd : public CVolcanoScriptBassWnd {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  CSoleBallWnd();
  void OnDraw() override;
  // The experience this window shows.
  virtual DWORD Experience() const;
};

// 4416: the altar's public soul ball and its stored experience.
class CPubSoulBallExpWnd : public CSoleBallWnd {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  CPubSoulBallExpWnd();
  DWORD Experience() const override;
};

// 4411: the altar explained.
class CAltarBasicWnd : public CVolcanoScriptBassWnd {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  CAltarBasicWnd();
  void OnDraw() override;
};

// 4412: the closed altar with the minutes until it opens; closes itself at 0.
class CPubSoulBallCloseWnd : public CVolcanoScriptBassWnd {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr DWORD kRefreshMs = 1000;
  CPubSoulBallCloseWnd();
  void OnCreate() override;
  void OnDraw() override;
  // The script with "[AltarTIME]" as whole minutes, rounded up; the minutes.
  DWORD UpdateAltarText();

  DWORD m_dwUpdateTick = 0;
};

// 4413: the open altar, the same window under its own code.
class CPubSoulBallOpenWnd : public CPubSoulBallCloseWnd {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  CPubSoulBallOpenWnd();
};

// 4423: a text of the server, for a life time counted from the window's
// first creation (0: until closed).
class CCommonVolcanoMsgWnd : public CVolcanoScriptBassWnd {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  enum : intptr_t { TYPE_TEXT = 8, TYPE_LIFE = 9 };
  CCommonVolcanoMsgWnd();
  void ProcessParameter(intptr_t) override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;

  DWORD m_dwCreated = 0;
  DWORD m_dwLife = 0;  // ms
};

// 4414: one item template offered for sale with one buy button.
class CAutoSaleWnd : public CVolcanoScriptBassWnd {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kBuyLook = 732;
  static constexpr int kMaxText = 255;
  static constexpr int kIconX = 85, kIconY = 87;
  static constexpr int kIconFrame = 7398;

  CAutoSaleWnd();
  // The request is a PopNoticeData.
  void ProcessParameter(intptr_t data) override;
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;

  WORD m_wItem = 0;
  CCtrlButtonS* m_pBuy = nullptr;
  int m_nButtonLook = kBuyLook;
  CCtrlTemplateIcon* m_pIcon = nullptr;
};
