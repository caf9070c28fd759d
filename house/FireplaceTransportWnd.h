// The magic fireplace (4376): search for friends and houses around a point of
// the fireplace's own map (tab 0, free) or of another map (tab 1, paid with a
// bamboo dragonfly before the hits show), then follow a player or enter a
// house. The device introduction (4384) shows where a house device stands.
#pragma once

#include <memory>

#include "model/house/TransportData.h"
#include "house/TransportMapWnd.h"

class CChoiceEdit;
class CCtrlRadioGroup;
class CDoodad;

class CFireplaceTransportWnd : public CTransportMapWnd {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kWidth = 530, kHeight = 480;
  enum { HOUSE_ICON = 7317, PLAYER_ICON = 2609 };

  CFireplaceTransportWnd();
  ~CFireplaceTransportWnd() override;

  SMapPicture GetMapPicture() const override;
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void Draw() override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool OnRightButtonDown(int x, int y) override;
  bool OnMouseMove(int x, int y) override;

  void SwitchTab();
  void PopMapChoices();
  void ChooseSearchMap(const char* name);
  bool PickSearchCentre(int x, int y);
  void DrawTargets();

  int m_nTab = 0;
  BYTE m_bCrossMap = 0;
  BYTE m_bTargetHovered = 0;
  STransportTarget m_Hovered;
  CCtrlRadioGroup* m_pTabs = nullptr;
  CChoiceEdit* m_pMapEdit = nullptr;
  CCtrlButtonS* m_pMapDrop = nullptr;

 private:
  // The player's own cell, or the town's centre on the town map.
  void CentreOnStart(int mapId, int mapFile);
};

class CFireplaceIntroWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kWidth = 340, kHeight = 210;
  enum { TYPE_RECORD = 6 };

  CFireplaceIntroWnd();
  ~CFireplaceIntroWnd() override;
  void OnCreate() override;
  void ProcessParameter(intptr_t data) override { m_nKind = static_cast<int>(data); }
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void Draw() override;

  int m_nKind = 0;  // 0 the magic fireplace, 1 the crystal ball, 2 the mystic gate
  std::unique_ptr<CDoodad> m_pDoodad;
  DWORD m_dwOpenTime = 0;
};
