// The quest list (code 821): the player's missions of one kind, ten a page,
// asked of the server a page at a time, with a line's detail in a small panel
// beside it (code 832) whose link abandons the mission or opens a help page.
#pragma once

#include <string>

#include "gui/CtrlWindowS.h"
#include "gui/TextContext.h"
#include "model/help/MissionMgr.h"

class CCtrlButtonS;
class CCtrlRadioGroup;
class CRichTextViewer;

class CMissionWndQ final : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kLines = 10;
  static constexpr int kWidth = 225, kHeight = 400;
  static constexpr int kLineY = 129, kLineStep = 23;
  static constexpr DWORD kRequestWaitMs = 10000;
  static constexpr int kHintParameter = 100;
  // Colour indexes of a line: a finished mission, one with a guide, one without.
  static constexpr BYTE kDoneColour = 131, kGuideColour = 255, kPlainColour = 87;

  CMissionWndQ();
  ~CMissionWndQ() override = default;
  using CCtrlWindowS::Create;
  bool Create(CControl* parent, int flag) override;
  void OnCreate() override;
  void Draw() override;
  bool OnMouseMove(int x, int y) override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;
  // Open parameter 100 points an arrow at the first line.
  void ProcessParameter(intptr_t parameter);

  // Nothing expected, or the last request is 10 s old.
  bool CanRequest() const;
  // Shows the current page from the list, or asks the server for the
  // records it lacks (273).
  void QueryMissionList(int ask, int lastId, int count);
  void AddSingleInfo(int line, const CMissionData& record);
  void SetLineBTText_Color(int line, int level, const char* name, const char* status, BYTE colour);
  void SetLineBTEnable(int line, bool enabled);
  void EnableAllBT(bool enabled, int count);
  static BYTE SetTaskDetailDemand(const CMissionData& record);

  // The kind chosen last (0 the task list ... 6 the others); outlives the window.
  static int& ListKind();

  CMissionMgr* m_pMissions = nullptr;
  CMissionMgr::SList* m_pCurrentList = nullptr;
  int m_nSelectedLine = -1;
  int m_nFilledLines = 0;
  bool m_bRefreshing = false;
  int m_nExpected = 10;
  DWORD m_dwRequestTick = 0;
  bool m_bHint = false;
  int m_nMouseX = -1, m_nMouseY = -1;  // the pointer in the window's own coordinates

  CCtrlRadioGroup* m_pKinds = nullptr;
  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pTrace = nullptr;
  CCtrlButtonS* m_pNext = nullptr;
  CCtrlButtonS* m_pLevel[kLines] = {};
  CCtrlButtonS* m_pName[kLines] = {};
  CCtrlButtonS* m_pStatus[kLines] = {};

 private:
  void ReceiveMission(const BYTE* message, int length);
  void Refreshed(const CMissionData& record);
  void OnAbandonResult();
  void OnLineClick(int line);
  void Deselect();
  // The record shown on a line of the current page; null when none.
  CMissionData* RecordOfLine(int line);
  int LineOf(const CControl* control) const;

  std::string m_strDetail;  // the detail's demand byte and text while it is posted
};

class CMissionWndQPlus final : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kWidth = 178, kHeight = 123;
  static constexpr int kLinkX = 100, kLinkY = 105;
  enum : BYTE { DEMAND_NONE = 0, DEMAND_ABANDON = 1, DEMAND_MONSTERS = 2, DEMAND_LEVEL_PAGE = 3 };

  ~CMissionWndQPlus() override;
  using CCtrlWindowS::Create;
  bool Create(CControl* parent, int flag) override;
  void OnCreate() override;
  void OnDraw() override;
  bool OnMouseMove(int x, int y) override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool SetFocus() override;
  // The demand byte, then the guide text.
  void SetEditText(const char* data);
  // Whether a point of the window lies on the link.
  static bool OnLink(int x, int y);

  BYTE m_byDemand = DEMAND_NONE;
  std::string m_strLink;
  bool m_bPressed = false;
  int m_nMouseX = -1, m_nMouseY = -1;  // the pointer in the window's own coordinates
  CTextContext m_Context;
  CRichTextViewer* m_pViewer = nullptr;

 private:
  void OpenHelpPage(const char* page);
};

// The result word of the last mission answer (400): the body's bytes 8 to 11,
// noted only from a message long enough to hold them.
void NoteMissionResult(const BYTE* message, int length);
const std::string& MissionResult();
