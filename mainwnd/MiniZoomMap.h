// The enlarged map (CMiniZoomMapQ): the current map's picture in a large
// viewport that zooms and drags, with the player, the team, the marked member's
// halo, the current route and a few fixed places. A right click routes the
// player to the tile; with Ctrl, clicks add and remove patrol waypoints. It
// replaces the mini map while open.
#pragma once

#include <string>
#include <vector>

#include "gui/CtrlWindowS.h"

class CCtrlButtonS;
class CGameMap;

class CMiniZoomMapQ : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 174)

 public:
  static constexpr int VIEW_X = 22, VIEW_Y = 38, VIEW_WIDTH = 493, VIEW_HEIGHT = 375;
  enum { PIC_MEMBER = 2610, PIC_SELF = 2608, PIC_SELF_FEMALE = 2609, PIC_HALO = 3195, PIC_ROUTE = 2606 };
  enum { EDGE_SCROLL = 64, HOVER_DISTANCE = 6, PATROL_REMOVE_DISTANCE = 8 };
  static constexpr float kMinZoom = 0.3f;

  CMiniZoomMapQ();
  ~CMiniZoomMapQ() override;

  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;
  void Draw() override;
  void OnClickCloseButton() override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool OnRightButtonDown(int x, int y) override;
  bool OnMouseMove(int x, int y) override;

  // The largest zoom at which the view stays within the picture on both axes.
  float FillZoom() const;
  // Multiplies the zoom, keeps it within 0.3 and the fill value, centres on
  // the self and clamps.
  void ZoomBy(float factor);
  // Centres on the tile at the fill zoom.
  void TargetXY(int x, int y);
  // Keeps the visible rectangle inside the picture.
  void Clamp();
  // Zooms in once after each opening.
  void SetFocusIn();
  // Marks the team member of that index (none for another index) and centres on it.
  void SetMarkMember(int index);
  // The tile under a window point of the viewport; false outside it.
  bool TileFromPoint(int x, int y, int& tx, int& ty) const;
  // The viewport point of a tile (relative to the viewport's corner).
  void TileToView(int tx, int ty, int& vx, int& vy) const;
  // Right-click routing to a tile of the current map.
  void RouteToTile(int tx, int ty);

  // The class-wide picture colour and first-opening flag.
  static DWORD& PictureColour();
  static BYTE& CentreOnFirstOpen();

  float m_fZoom = 1.0f;
  int m_nOffsetX = 0, m_nOffsetY = 0;  // drawing offset inside the viewport
  int m_nCentreX = 0, m_nCentreY = 0;
  RECT m_Visible = {-1, -1, -1, -1};
  int m_nPressX = -1, m_nPressY = -1;
  int m_nPressCentreX = 0, m_nPressCentreY = 0;
  BYTE m_bDragging = 0;
  BYTE m_bPressedOutside = 0;
  int m_nSelfX = 0, m_nSelfY = 0;
  int m_nSelfViewX = 0, m_nSelfViewY = 0;
  int m_nHoverMember = -1;
  char m_szMarkedName[16] = {};
  BYTE m_bZoomedInOnce = 0;
  std::vector<POINT> m_SpecialPoints;  // picture points of map 1
  CCtrlButtonS* m_pZoomIn = nullptr;
  CCtrlButtonS* m_pZoomOut = nullptr;
  CCtrlButtonS* m_pAlpha = nullptr;
  CCtrlButtonS* m_pNpcList = nullptr;
  CCtrlButtonS* m_pHome = nullptr;

 private:
  bool InView(int x, int y) const;
  bool PictureSize(int& width, int& height) const;
  void DrawName();
  void DrawMembers();
  void DrawPlaces();
  void DrawRoute();
  // A picture whose bottom lies 6 pixels below the point, centred across.
  void DrawFigure(int vx, int vy, int image, bool halo);
};
