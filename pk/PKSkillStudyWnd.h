// CPKSkillStudyNPCWndS (874): the arena skill teacher. It lists the PK skills
// the player knows, active or passive by its flag, with each one's next
// level's requirements and costs, and sends the study request of the
// selected row. The list is rebuilt from the known skills every frame.
#pragma once

#include "gui/CtrlWindowS.h"

class CCtrlButtonS;
class CCtrlMultiEdit;
class CCtrlScroll;

class CPKSkillStudyNPCWndS : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 165)

 public:
  static constexpr int kMaxIds = 128;
  static constexpr int kShownRows = 6;
  static constexpr int kOwnerKind = 2;
  static constexpr int kListTop = 102, kRowHeight = 49;
  static constexpr int kEmptyPicture = 4995;

  // Built with the list the opening code names, so that the scroll range
  // set at creation is that of the list shown.
  CPKSkillStudyNPCWndS() : m_bPassive(s_byOpenPassive) {}
  static inline BYTE s_byOpenPassive = 1;

  void OnCreate() override;
  void Draw() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  bool OnLeftButtonUp(int x, int y) override;
  void OnClickCloseButton() override;

  // Rebuilds the id list from the known skills.
  void UpdateToRealID();
  void SetPassive(bool passive) { m_bPassive = passive ? 1 : 0; }
  // The study request of the selected row; false when none is sent.
  bool Study();
  int ScrollPos() const;

  DWORD m_dwIds[kMaxIds] = {};
  int m_nCount = -1;
  int m_nPortrait = 0;
  CCtrlScroll* m_pScroll = nullptr;
  CCtrlButtonS* m_pHeaders[4] = {};
  CCtrlButtonS* m_pStudy = nullptr;
  CCtrlButtonS* m_pClose = nullptr;
  CCtrlMultiEdit* m_pDesc = nullptr;
  int m_nSelected = -1;
  BYTE m_bPassive = 1;

 private:
  void DrawRow(int row, DWORD id, int hover);
};
