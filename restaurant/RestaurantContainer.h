// CRestaurantContainer: the base of the restaurant's sub-windows. It draws one
// background picture of the interface pack (by page), may carry a close
// button, is dragged inside its parent together with the containers it holds
// as tab targets, and takes the focus through the restaurant window. It never
// closes itself directly: the restaurant window or its parent removes it.
#pragma once

#include <list>
#include <map>
#include <string>
#include <vector>

#include "gui/ControlContainer.h"

class CCtrlButtonS;
struct CurvePoint;

class CRestaurantContainer : public CControlContainer {
  DECLARE_TAG_CLASS()

 public:
  CRestaurantContainer() = default;
  ~CRestaurantContainer() override;

  bool SetFocus() override;
  bool OnMouseMove(int x, int y) override;
  bool OnLeftButtonDown(int x, int y) override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void Draw() override;

  virtual void SetBotton(CCtrlButtonS*& button, BYTE show, BYTE enable);
  virtual void SetCloseButton(int x, int y, int style);
  // Asks the restaurant window, on the next frame, to close this container.
  virtual void OnCloseButton();
  virtual void OnCloseSelfControl();
  virtual void OnCloseChildControl(CControl* child);

  void MoveScreen(int x, int y);
  void MoveToParentCenter();
  // The page's picture is the first one recorded for it.
  void SetPageTex(int picture, int page);
  bool SwitchToPage(int page);
  void RemoveBodyChildControl();
  void SetTabHolder(CRestaurantContainer* holder);
  bool AddTabTarget(CRestaurantContainer* target);
  void MoveDelta(int dx, int dy);
  void DrawHBar(int x, int y, int width, DWORD colour);
  void DrawProgressBar(int x, int y, int width, int height, float ratio);
  // Without its page picture, the plain panel (opaque) of the container's size.
  void DrawPlainPanel();
  // The tip of an income curve's point: of yesterday's seven blocks (the
  // first the day before's last four hours) or of a day or week.
  static std::string PayoffTip(int index, DWORD value, bool daily);
  // The first point the cursor lies less than 5 pixels from in both
  // directions, or -1.
  static int HitCurvePoint(const std::vector<CurvePoint>& points, size_t values);
  // The hit point's tip becomes this container's and the main window shows it.
  void DrawPointTips(const std::vector<CurvePoint>& points, const std::vector<DWORD>& values, bool daily);

  int GetPage() const { return m_nPage; }
  int GetPageTexOf(int page) const;
  const std::list<CRestaurantContainer*>& TabTargets() const { return m_TabTargets; }
  CRestaurantContainer* TabHolder() const { return m_pTabHolder; }
  CCtrlButtonS* CloseButton() const { return m_pCloseButton; }

 protected:
  int m_nPressX = 0, m_nPressY = 0;
  int m_nPage = 0, m_nPageCount = 0;
  std::map<int, WORD> m_PageTex;
  CCtrlButtonS* m_pCloseButton = nullptr;
  std::list<CRestaurantContainer*> m_TabTargets;
  CRestaurantContainer* m_pTabHolder = nullptr;
};
