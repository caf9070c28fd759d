// CCommonDlgWnd: a dialog the server describes whole in one message (2812): a
// text, up to two buttons, an edit line or a choice list, and a countdown that
// presses a button for the player. Its reply (2015) carries the button, the
// edit's text and the server's reply data back as property records. Several
// can be open at once; the root keeps them in its set of general dialogs.
#pragma once

#include <cstdint>
#include <string>

#include "gui/CtrlWindowS.h"
#include "mainwnd/ScrollText.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlMultiEdit;

// What the server's message gives the dialog: the property data (the body),
// its length and the header's 32-bit value, which names the dialog in the reply.
struct SCommonDlgDesc {
  int32_t nLength = 0;
  int32_t nDialogId = 0;
  const BYTE* pData = nullptr;
};

// The style flags of property 0.
enum : uint32_t {
  CDLG_OK = 0x1,
  CDLG_SECOND = 0x2,
  CDLG_EDIT = 0x4,          // with CDLG_CHOICE: the choice edit also takes typing
  CDLG_CHOICE = 0x8,
  CDLG_CAPTURE = 0x100,     // takes the input first while focused
  CDLG_FOCUS = 0x10000,
  CDLG_NO_SPACE = 0x40000,  // the edit refuses the space character
};

// The reply's and the style's property tags.
enum : WORD {
  CDLG_TAG_FLAGS = 0,
  CDLG_TAG_TEXT = 1,
  CDLG_TAG_CHOICES = 2,
  CDLG_TAG_TIMEOUT_BUTTON = 3,
  CDLG_TAG_COUNTDOWN = 4,
  CDLG_TAG_REPLY_DATA = 5,
  CDLG_TAG_EDIT_TEXT = 6,
  CDLG_TAG_BUTTON = 7,
};

// The x of the OK and the second button on a dialog of the given width; a
// width below 0 is a missing button (its x is left alone).
void LayoutCommonDlgButtons(int dialogWidth, int okWidth, int secondWidth, int& okX, int& secondX);

class CCommonDlgWnd : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, kFrame)

 public:
  static constexpr int kFrame = 44;
  static constexpr int kEditFrame = 45;
  enum : DWORD { SCROLL_WAITING = SScrollText::WAITING, SCROLL_RUNNING = SScrollText::RUNNING };

  struct tagWndStyle {
    uint32_t dwFlags = CDLG_OK;
    std::string strText;     // default "无标题"
    std::string strChoices;  // entries separated by NUL bytes, or the edit's first text
    std::string strReply;    // sent back unchanged
    WORD wTimeOutButton = 2;  // 1: the OK button first
    WORD wCountdown = 0;      // seconds; 0 none
    int32_t nDialogId = 0;

    tagWndStyle();
    // Reads the property data; stops at a tag beyond 5 or at the first record
    // that does not fit what is left. The number of records taken.
    int InitialData(const SCommonDlgDesc& desc);
    bool HasEdit() const { return (dwFlags & (CDLG_EDIT | CDLG_CHOICE)) != 0; }
  };

  CCommonDlgWnd();
  ~CCommonDlgWnd() override;

  void SetWndStyle(const SCommonDlgDesc& desc);
  void OnCreate() override;
  bool OnLeftButtonUp(int x, int y) override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;

  // The reply of a button (1 OK, 2 the second): the property records 7, 6 and 5.
  std::string BuildReply(WORD button) const;
  void ToggleScroll();

  const tagWndStyle& Style() const { return m_Style; }
  int ScrollOffset() const { return m_Scroll.nOffset; }
  DWORD ScrollState() const { return m_Scroll.dwState; }

  CCtrlMultiEdit* m_pTextArea = nullptr;
  CCtrlButtonS* m_pOkButton = nullptr;
  CCtrlButtonS* m_pSecondButton = nullptr;
  CCtrlEdit* m_pEdit = nullptr;

 private:
  // Sends the reply of a button once and asks the root to close the dialog.
  void Answer(WORD button);
  void Close();
  void PressForPlayer();

  tagWndStyle m_Style;
  DWORD m_dwCountdownStart = 0;
  SScrollText m_Scroll;
  bool m_bClosing = false;
};
