// The buttons. CCtrlButton: a six-image texture button with an optional
// toggle. CCtrlButtonR: a button whose states cycle on clicks, three faces a
// state, with command records, a click sound and an appended text.
// CCtrlButtonS: the skinned button most windows use; its look comes from a
// skin type, it can act as a check box and works with the newbie guides.
#pragma once

#include "gui/Control.h"

// The interface picture of piece `piece` of skin type `type`.
int GetSkinTexId(int type, int piece);
// The first picture of a window style's frame set; -1 for an unknown style.
int GetStyleTexId(int style);

class CCtrlButton : public CControl {
 public:
  CCtrlButton();
  ~CCtrlButton() override;

  bool OnClick(int index) override;
  void Draw() override;
  virtual bool Create(CControl* parent, int x, int y, int texBase, BYTE checkable);
  virtual void ReleaseButtonTex();
  virtual void LoadButtonTex(int& width, int& height);
  virtual bool IsOn() const { return m_bCheckable && m_bOn; }
  virtual void ReloadTex(int texBase);
  virtual void SetState(BYTE on);
  using CControl::Create;

  BYTE m_bCheckable = 0;
  BYTE m_bOn = 0;
  CTexture* m_pTex[6] = {};
  int m_nTexBase = -1;

 private:
  void Reload();
};

class CCtrlButtonR : public CControl {
  DECLARE_TAG_CLASS()

 public:
  struct SStateMsg {
    int nCode = 0;  // 0: none
    intptr_t nType = 0;
    intptr_t nData = 0;
    BYTE bFlag = 0;
  };

  CCtrlButtonR();
  ~CCtrlButtonR() override;

  bool OnRightButtonUp(int x, int y) override;
  bool OnClick(int index) override;
  void Draw() override;
  virtual bool Create(CControl* parent, int x, int y, int texBase, int maxState);
  virtual int GetState() const { return m_nState; }
  virtual void SetState(int state);
  virtual bool IsOn() const { return m_nState != 0; }
  virtual void RelaseseTex();
  virtual bool LoadTex();
  using CControl::Create;

  // Refuses an index above 2 and the code 513.
  bool SetStateMsg(int index, int code, intptr_t type, intptr_t data, BYTE flag);
  void SetClickSound(int id);
  void SetAppText(const char* text);

  int m_nVariantStride = 4;
  int m_nVariant = 0;
  int m_nTexBase = 0;
  int m_nState = -1;
  int m_nMaxState = 0;
  BYTE m_bRightClick = 0;
  CTexture* m_pFace[3] = {};
  CControl* m_pClipCtrl = nullptr;
  int m_nDefaultWidth = 0, m_nDefaultHeight = 0;
  char* m_szAppText = nullptr;
  SStateMsg m_StateMsg[3];
  int m_nClickSound = 5;

 protected:
  // Enables the button when it lies inside its clip control (or covers it)
  // on both axes, else disables it; true when it is to be drawn.
  bool PassClip();
  bool CanDraw() const;
  bool MouseOver() const;
  int ControlColor() const;
};

class CCtrlButtonS : public CCtrlButtonR {
  DECLARE_TAG_CLASS()

 public:
  CCtrlButtonS();
  ~CCtrlButtonS() override;

  void SetEnable(BYTE enable) override;
  bool OnMouseMove(int, int) override { return true; }
  bool OnClick(int index) override;
  void Draw() override;
  bool AnalyseNewbieAim() override;
  bool AnalyseHomeGuideNewbieAim() override;
  bool AnalyseGardenGuideNewbieAim() override;
  bool AnalyseRestaurantGuideNewbieAim() override;
  void SetState(int state) override;
  void RelaseseTex() override;
  bool LoadTex() override;
  virtual bool Create(CControl* parent, int x, int y, int skinType, int stateCount);
  using CCtrlButtonR::Create;

  void ChangeType(int type);

  int m_nSkinType = 0;
  CTexture* m_pTex[3] = {};
  BYTE m_bCheckBox = 0;
  BYTE m_bFollowScheme = 1;
  BYTE m_bBlink = 0;
  BYTE m_bHighlight = 0;
  int m_nCaptionOffsetY = 0, m_nCaptionOffsetX = 0;
  int m_nAppOffsetX = 0, m_nAppOffsetY = 0;
  BYTE m_bAbsCaption = 0;
  int m_nCurFace = 0;
  DWORD m_dwNormalColor = 0xFFFFFFFF;
  DWORD m_dwHoverColor = 0xFFFFFFFF;
  DWORD m_dwPressedColor = 0xFFFFFFFF;

 private:
  void DrawPulse();
  void DrawCaption(int face);
};
