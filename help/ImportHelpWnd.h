// The important-help window (code 824): the article of the next queued
// notice in a script box whose links open the linked help page, with a
// "显示下一篇" button while a notice of kind 2 waits behind it. It stands
// beside the feature window its notice names.
#pragma once

#include "gui/CtrlWindowS.h"
#include "model/help/ImportHelpMgr.h"

class CCtrlButtonS;
class CCtrlScriptBox;

class CImportHelpQ final : public CCtrlWindowS, public SImportHelpAside {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kWidth = 230, kHeight = 370;
  static constexpr int kBoxX = 25, kBoxY = 60, kBoxWidth = 175, kBoxHeight = 265;
  static constexpr int kNextX = 75, kNextY = 337, kNextStyle = 602;
  static constexpr int kCloseX = 203, kCloseY = 28, kCloseStyle = 1;
  // Notices of these ids name a feature window: number sub-id, plus 32 for 42.
  static constexpr int kBesideWindow = 23, kBesideWindowHigh = 42, kHighWindowBase = 32;

  ~CImportHelpQ() override;
  using CCtrlWindowS::Create;
  bool Create(CControl* parent, int flag) override;
  void OnCreate() override;
  void Draw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;

  CCtrlScriptBox* m_pScriptBox = nullptr;
  CCtrlButtonS* m_pNext = nullptr;
  int m_nTopKind = 0;  // the front notice's kind at the last draw
  SImportHelpNotice m_Notice;  // the notice shown

 private:
  void PlaceBeside(int id, int subId);
};

// The open important-help window; null while none is.
extern CImportHelpQ* g_pImportHelpWnd;
