// The picture view that both transport windows share: a map picture that
// zooms (between 0.3 and the scale at which the whole picture fits one
// direction) and drags, scrolls when the pointer nears its edge, turns window
// points into map cells, and shows a marker that glides after the pointer
// until a point is picked. The windows give it their view's place and their
// manager's picture.
#pragma once

#include <string>
#include <vector>

#include "gui/CtrlWindowSAuto.h"
#include "world/TexShow.h"

class CChoiceEdit;
class CTexture;
struct STransportMap;

// A message box with OK and Cancel codes and a time-out that stops the
// marker while it is up: Cancel (flag 32) when a cancel code is given, a
// time-out bar (flag 1) when a time-out is given.
void PopTransportConfirm(const char* text, intptr_t okCode, intptr_t cancelCode, uint32_t timeoutMs);

class CTransportMapWnd : public CCtrlWindowSAuto {

 public:
  static constexpr float kMinScale = 0.3f;
  enum { EDGE_SCROLL = 64, EDGE_STEP = 4, SCROLL_CURSOR = 3, MARKER_EFFECT = 3879, MARKER_SHIFT = 8 };
  enum { HINT_PICTURE = 2285, ZOOM_IN_LOOK = 111, ZOOM_OUT_LOOK = 112, ZOOM_SOUND = 15, DROP_LOOK = 405 };
  // The window point whose cell a zoom keeps in view.
  static constexpr int kZoomAnchorX = 247, kZoomAnchorY = 284;
  static constexpr int kGlideDivisor = 16;
  // The town's cell, where both windows centre their view on the town.
  static constexpr int kTownCellX = 546, kTownCellY = 480;

  // The picture and map the view shows (the manager's fields).
  struct SMapPicture {
    CTexture* pTex = nullptr;
    int nWidth = 0, nHeight = 0;        // pixels
    int nMapWidth = 0, nMapHeight = 0;  // cells
  };

  explicit CTransportMapWnd(int viewX = 0, int viewY = 0);
  ~CTransportMapWnd() override;

  virtual SMapPicture GetMapPicture() const { return {}; }

  // The shown part of the picture from the centre and the scale, kept inside the picture.
  void UpdateViewRect();
  // Centres on the cell at the scale where the picture fits.
  void TargetXY(int cellX, int cellY);
  // The map cell under a window point; false outside the view or without a map.
  bool ScreenToMap(int x, int y, int& cellX, int& cellY) const;
  void DrawMarker();
  // The scale at which the whole picture fits the view in one direction.
  float FitScale() const;
  void ZoomBy(float factor);
  bool InView(int x, int y) const;
  // The map cell's picture point.
  void CellToPicture(int cellX, int cellY, int& px, int& py) const;

  int m_nViewX, m_nViewY;
  int m_nViewW = 493, m_nViewH = 375;
  int m_nOffsetX = 0, m_nOffsetY = 0;
  float m_fScale = 1.0f;
  int m_nCentreX = 0, m_nCentreY = 0;
  RECT m_Shown = {-1, -1, -1, -1};
  int m_nDragX = -1, m_nDragY = -1;
  int m_nDragCentreX = 0, m_nDragCentreY = 0;
  BYTE m_bOutsidePress = 0;
  BYTE m_bMarkerActive = 0;
  int m_nMarkerX = 0, m_nMarkerY = 0;
  CMagicEffectPlayer m_MarkerEffect;
  BYTE m_bHintShown = 1;
  RECT m_HintRect = {264, 231, 306, 273};
  BYTE m_bEdgeScroll = 1;
  CCtrlButtonS* m_pZoomIn = nullptr;
  CCtrlButtonS* m_pZoomOut = nullptr;

 protected:
  // The pointer relative to the window.
  void PointerInWindow(int& x, int& y) const;
  bool ModalChildUp() const;
  void CreateZoomButtons(int x, int y);
  // A press on the view: outside it only noted; inside a drag starts, and a
  // press strictly inside the start picture starts the marker.
  void ViewPress(int x, int y);
  // The drag follows the pointer inside the view; outside the view it is dropped (false).
  bool ViewDrag(int x, int y);
  void DrawMapPicture();
  // "x:y" of the cell under the pointer at the window point.
  void DrawPointerCell(int x, int y);
  // The marker glides a sixteenth of the way (at least a cell) to the
  // pointer's cell, or to the view's centre cell with the pointer outside.
  void FollowPointer();
  void EdgeScroll();
  // The maps' names as the choices of the edit's drop-down list.
  static void PopMapNames(const std::vector<STransportMap>& maps, CChoiceEdit* edit);
};
