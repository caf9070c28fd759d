// The paged windows. CCtrlWindowQ: a window drawn from pictures, four a page
// (normal picture and overlay, switched picture and overlay), with page tabs
// that switch pages on a click, a switch and a close button, dragged by its
// body. CCtrlWindowR: one picture chosen from a frame base by page, state and
// colour variant, six palette colours, the controls still drawn while the
// window is switched, and the focus item slots.
#pragma once

#include <vector>

#include "gui/ControlContainer.h"

struct tagGood;

class CCtrlWindowQ : public CControlContainer {
  DECLARE_TAG_CLASS()

 public:
  CCtrlWindowQ();
  ~CCtrlWindowQ() override;
  using CControlContainer::Create;

  bool OnMouseMove(int x, int y) override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool Msg(UINT code, intptr_t param, intptr_t data) override;
  void Draw() override;

  virtual void SetSwitchButton(int x, int y, int picBase);
  virtual void SetCloseButton(int x, int y, int picBase);
  // Deletes every child but the switch and close buttons.
  virtual void RemoveBodyChildControl();
  virtual void SwitchToPage(int page);
  // The page whose tab zone holds the point; -1 above the first picture's
  // height, -2 below it or without a first picture.
  virtual int PointInPage(int x, int y);
  virtual bool Create(CControl* parent, int x, int y, int firstPic, int pageCount, int page);
  virtual void OnClickSwitchButton();
  virtual void OnClickCloseButton() {}

  // Replaces the tab zone of a page; pages outside the count are ignored.
  void SetPageRect(int page, int left, int top, int right, int bottom);

  enum { STATE_NORMAL = 1, STATE_SWITCHED = 2 };
  // The four pictures of a page.
  enum { PIC_NORMAL, PIC_NORMAL_OVERLAY, PIC_SWITCHED, PIC_SWITCHED_OVERLAY, PICS_PER_PAGE };

  int m_nLastPointerX = 0, m_nLastPointerY = 0;
  BYTE m_bDragging = 0;
  int m_nState = STATE_NORMAL;
  int m_nPageCount = 0;
  int m_nCurPage = -1;
  std::vector<CTexture*> m_Pictures;
  std::vector<RECT> m_PageRects;
  CControl* m_pQSwitchButton = nullptr;
  CControl* m_pQCloseButton = nullptr;

 protected:
  CTexture* PagePicture(int kind) const;
  // The page whose tab zone holds the point; -1 for none.
  int PageZoneAt(int x, int y) const;
  // A click from the close or the switch button runs its hook; true then.
  bool ClickedFrameButton(UINT code, intptr_t data, const CControl* closeButton, const CControl* switchButton);
  // Tab zones of equal width over the full height, one a page.
  void SplitPageRects(int width, int height);
  // Deletes every child but the given buttons.
  void DeleteChildrenBut(const CControl* keep1, const CControl* keep2);
  // The control colour the player chose for this window's kind.
  int KindControlColor() const;
  // The pointer moved by (dx, dy) since the last call, in screen pixels.
  bool PointerMoved(int& dx, int& dy);
  void ReleaseReleasedButtons();
};

class CCtrlWindowR : public CCtrlWindowQ {
  DECLARE_TAG_CLASS()

 public:
  CCtrlWindowR();
  ~CCtrlWindowR() override;
  using CCtrlWindowQ::Create;

  bool Msg(UINT code, intptr_t param, intptr_t data) override;
  void Draw() override;
  void SetSwitchButton(int, int, int) override {}
  void SetCloseButton(int, int, int) override {}
  void RemoveBodyChildControl() override;
  void SwitchToPage(int page) override;
  int PointInPage(int x, int y) override;
  bool Create(CControl* parent, int x, int y, int ignored, int pageCount, int page) override;
  void OnClickSwitchButton() override;

  virtual void AddAlwaysDraw(CControl* control);
  // None empties the list.
  virtual void RemoveAlwaysDraw(CControl* control);
  virtual void SetFocusGood(tagGood* good, BYTE clearWhenEmpty);
  virtual void SetFocusGoodEx(void* record, BYTE clearWhenEmpty);
  virtual void ClearFocusGood();
  virtual tagGood* GetFocusGood() { return m_pFocusGood; }
  virtual void* GetFocusGoodEx() { return m_pFocusGoodEx; }
  virtual void OnPageLoaded(int) {}

  void LoadPage();

  // The palette colours of the text kinds 6, 4, 0, 1, 2 and 3.
  enum { COLOR_KIND6, COLOR_KIND4, COLOR_KIND0, COLOR_KIND1, COLOR_KIND2, COLOR_KIND3, COLOR_COUNT };

  int m_nFrameBase = 0;
  int m_nVariantCount = 4;
  int m_nVariant = 0;
  DWORD m_dwColors[COLOR_COUNT] = {};
  CControl* m_pSwitchButton = nullptr;
  CControl* m_pCloseButton = nullptr;
  std::vector<CControl*> m_AlwaysDraw;
  tagGood* m_pFocusGood = nullptr;
  void* m_pFocusGoodEx = nullptr;

 protected:
  void UpdateVariant();
  int PagePictureId() const;
  void DrawAlwaysDrawn();
};
