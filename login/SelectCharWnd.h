// The character selection, the screen of game state 770: CSelectCharWndQ
// covers the screen, draws the login scenery scrolled to its second half and
// holds three portraits (CCharWndQ), the information panel of the selected
// character with the enter button (CCharPanelQPlus) and the button panel
// (CCharPanelQ: create, restore, delete, quit). It opens the creation and
// restore windows as its children, shows the character server's verification
// picture with a field for its answer, and plays the rainbow while the game
// server is reached.
#pragma once

#include "gui/CtrlWindowS.h"
#include "world/FigurePainter.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCreateCharWndQ;

// The note a character window sends itself a frame after an alert was
// answered: the alert holds the focus until it closes on that frame, then the
// window's field takes it.
constexpr UINT kCharFocusAfterAlert = 0xFFFF0B01;
class CRecoverCharWnd;
class CTexture;
struct CharSlot;

// A portrait: one slot of the list (mode 0) or the creation window's new
// character (mode 1), animated through the look drawing.
class CCharWndQ : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  enum : int { MODE_SLOT = 0, MODE_PREVIEW = 1 };
  static constexpr int kSlotSize = 87, kPreviewSize = 123;

  explicit CCharWndQ(int mode = MODE_SLOT, int slot = 0) : m_nMode(mode), m_wSlot(static_cast<WORD>(slot)) {}
  using CCtrlWindowS::Create;
  void OnCreate() override;
  bool OnLeftButtonDown(int x, int y) override;
  void Draw() override;

  // The record drawn: the slot's, or the new character's.
  const CharSlot* Source() const;
  bool IsSelected() const;

  int m_nMode;
  WORD m_wSlot;
  SLooksRecord m_Looks;
  int m_nFrameCounter = 0;
  int m_nLastAction = -1;
  int m_nLastLook = -1, m_nLastHairStyle = -1;
  int m_nLooksX = 0, m_nLooksY = 0;  // where the look was drawn last (screen)

 private:
  void DrawChar();
};

// The button panel: create, restore, delete, quit.
class CCharPanelQ : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, kFrame)

 public:
  static constexpr int kFrame = 38;

  CCharPanelQ();
  using CCtrlWindowS::Create;
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  // Once the list arrived: create and restore, and delete with characters.
  void SetBtEnable(bool hasCharacters);

  CCtrlButtonS* m_pCreate = nullptr;
  CCtrlButtonS* m_pRestore = nullptr;
  CCtrlButtonS* m_pDelete = nullptr;
  CCtrlButtonS* m_pQuit = nullptr;
};

// The information panel of the selected character, with the enter button.
class CCharPanelQPlus : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, kFrame)

 public:
  static constexpr int kFrame = 37;

  CCharPanelQPlus();
  using CCtrlWindowS::Create;
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void Draw() override;
  void SetBtEnable(bool hasCharacters);
  // The profession's name, or the style's name when it has none.
  static const char* ProfessionText(const CharSlot& slot);

  CCtrlButtonS* m_pEnter = nullptr;
  DWORD m_dwFadeColor = 0x03FFFFFF;  // white whose alpha rises to 255
};

class CSelectCharWndQ : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kRainbowEnd = 29;  // the connection starts once the counter passes it

  CSelectCharWndQ();
  ~CSelectCharWndQ() override;
  using CCtrlWindowS::Create;
  // Covers the screen.
  bool Create(CControl* parent, int flag) override;
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void Draw() override;
  void OnSetFocus() override;
  // The container swallows the keys and clicks no child took.
  bool OnKeyDown(int, intptr_t) override { return true; }
  bool OnLeftButtonDown(int, int) override { return true; }

  // Shows or hides the panels and portraits (and hides an open sub-window).
  void ShowPanel(bool show);
  void ShowRainbow(bool on);
  // The enter button or Enter in the code field: the selected character,
  // with the picture's answer while a picture is held.
  void EnterWithSelected();

  CCreateCharWndQ* GetCreateWnd() const { return m_pCreate; }
  CRecoverCharWnd* GetRecoverWnd() const { return m_pRecover; }
  CCharWndQ* GetPortrait(int slot) const { return slot >= 0 && slot < 3 ? m_pChars[slot] : nullptr; }
  CCharPanelQ* GetButtonPanel() const { return m_pButtons; }
  CCharPanelQPlus* GetInfoPanel() const { return m_pInfo; }
  CCtrlEdit* GetCodeEdit() const { return m_pCode; }
  bool HasPicture() const { return m_bPictureLoaded; }
  CTexture* GetPicture() const { return m_pPicture; }
  bool IsRainbowOn() const { return m_bRainbow != 0; }
  int GetRainbowCounter() const { return m_nRainbowCounter; }

 private:
  void OnCreateWnd(bool open);
  void OnRestoreWnd();
  void CloseRestoreWnd();
  void OnPicture(const BYTE* bytes, int count);
  void PlacePortraits();
  void DrawRainbow(int base);
  // The answer field under the picture, while a picture is held.
  void PlaceCodeEdit();

  CCreateCharWndQ* m_pCreate = nullptr;
  CRecoverCharWnd* m_pRecover = nullptr;
  BYTE m_bRainbow = 0;
  int m_nRainbowCounter = 1;
  int m_nLastSlot = -1;
  CTexture* m_pPicture = nullptr;
  bool m_bPictureLoaded = false;
  CCharWndQ* m_pChars[3] = {};
  CCharPanelQ* m_pButtons = nullptr;
  CCharPanelQPlus* m_pInfo = nullptr;
  CCtrlEdit* m_pCode = nullptr;
  bool m_bAutoEntered = false;  // the automatic entry of the "内网" group was sent
};
