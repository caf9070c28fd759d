// CFaceWndQ: the picker of the chat bar. Four pages put faces, actions,
// stickers and emotes into the chat line: a face as its two-byte code, an
// action bound to Ctrl and a digit, an owned sticker as "#301"-"#323", an
// emote command with its expansion previewed.
#pragma once

#include <memory>
#include <string>

#include "gui/CtrlWindowS.h"

class CCtrlButtonS;
class CCtrlRadioGroup;
class CRichTextViewer;
class CTextContext;

class CFaceWndQ : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  enum { PAGE_FACES, PAGE_ACTIONS, PAGE_STICKERS, PAGE_EMOTES, PAGES };
  static constexpr int kFaces = 156;
  static constexpr int kStickers = 23;
  static constexpr int kFirstStickerCode = 301;
  static constexpr int kWidth = 330, kHeight = 335;
  static constexpr int kSlotUnbind = 10;
  // The picker is open (a bit of g_dwOpenPickers).
  static constexpr DWORD kOpenFlag = 0x4000;

  // The grid of a page: origin, cell size, cell spacing, columns, rows a
  // sub-page (0: one sub-page) and item count.
  struct SGrid {
    int nX, nY, nCellW, nCellH, nStepX, nStepY, nColumns, nRows, nItems;
  };
  static const SGrid& Grid(int page);
  // The face code shown at position i (0-155), 0 outside.
  static int FaceCode(int position);
  // The time left of a sticker: "%d天%d时", "%d时%d分" or "%d分%d秒".
  static std::string StickerTimeText(int seconds);

  // Forgets the place, page and sub-page kept across openings.
  static void ForgetRemembered() { s_bPlaced = false, s_nLastPage = PAGE_FACES, s_nLastSubPage = 0; }

  CFaceWndQ();
  ~CFaceWndQ() override;
  void OnCreate() override;
  void SwitchToPage(int page) override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void Draw() override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnMouseMove(int x, int y) override;
  void OnClickCloseButton() override;
  // The emote preview: "name: text" expanded, with the hint after it.
  void SetPreviewText(const char* text);
  const std::string& PreviewText() const { return m_strPreview; }
  // The item index under a point of the current page's grid, -1 for none.
  int ItemAt(int x, int y) const;
  int GetCtrlTexIndex(int i) const { return 501 + i; }
  int GetAltTexIndex(int i) const { return 3180 + i; }

  int m_nPage = PAGE_FACES;
  int m_nSubPage = 0;
  int m_nHoverFace = -1;
  int m_nHoverItem = -1;
  int m_nSelectedEmote = -1;
  DWORD m_dwHighlight = 0xFFDE9B41;
  CCtrlRadioGroup* m_pTabs = nullptr;
  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pNext = nullptr;
  CRichTextViewer* m_pPreview = nullptr;

 private:
  void ShowPage(int page);
  void LeftButtonDownInFace(int position);
  void LeftButtonDownInAction(int index);
  void LeftButtonOnBlock(int index);
  void LeftButtonOnEmote(int index);
  void DrawInIcon();
  void DrawInFaceAndAction();
  void DrawBlockBlock();
  void DrawEmote();
  void CellOrigin(int slot, int& x, int& y) const;
  bool ActionAllowed(int index) const;

  std::unique_ptr<CTextContext> m_pPreviewDoc;
  std::string m_strPreview;
  std::string m_strSent;  // the text handed to the chat bar (lives past the call)

  // Kept across openings.
  static inline bool s_bPlaced = false;
  static inline int s_nX = 0, s_nY = 0;
  static inline int s_nLastPage = PAGE_FACES, s_nLastSubPage = 0;
};

// Bits of the pickers open now.
extern DWORD g_dwOpenPickers;
