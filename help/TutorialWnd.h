// The newcomer tutorial (code 817): the newcomer pages one after another in a
// script box whose links open the linked newcomer page, with a next button
// that disappears on the last page. Closing it tells the server the tutorial
// lock and queues the notice of the tutorial's end.
#pragma once

#include "gui/CtrlWindowS.h"

class CCtrlButtonS;
class CCtrlScriptBox;

class CTutorialWndQ final : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kWidth = 225, kHeight = 380;
  static constexpr int kBoxX = 25, kBoxY = 60, kBoxWidth = 175, kBoxHeight = 280;
  static constexpr int kNextX = 20, kNextY = 340, kNextStyle = 198;
  static constexpr int kCloseX = 125, kCloseY = 340, kCloseStyle = 199;
  static constexpr int kTitlePack = 3, kTitlePicture = 2619, kTitleX = 60, kTitleBottom = 70;
  // The notice queued when the tutorial closes: the end of the tutorial.
  static constexpr int kEndHelpId = 22, kEndHelpSubId = 1, kEndHelpKind = 2;
  static constexpr DWORD kTutorialLockBit = 1u << 8;
  static constexpr DWORD kTutorialLock = 8;

  using CCtrlWindowS::Create;
  bool Create(CControl* parent, int flag) override;
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;

  int m_nPage = 1;
  CCtrlScriptBox* m_pScriptBox = nullptr;
  CCtrlButtonS* m_pNext = nullptr;
};
