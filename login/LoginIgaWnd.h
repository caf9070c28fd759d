// CLoginIgaWnd: one advertisement picture on the login screen, read from the
// compressed file data/help/iga_bmp.pkt and shown stretched to 320 x 240. A
// missing, unreadable, too large or damaged file shows no picture. The window
// takes no input.
#pragma once

#include "gui/CtrlWindowS.h"

class IDirect3DTexture8;

class CLoginIgaWnd : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr const char* kPicturePath = "../data/help/iga_bmp.pkt";
  // The file is read whole into the shared work buffer: a larger one is refused.
  static constexpr long kMaxFileBytes = 159776;
  static constexpr int kPictureX = 14, kPictureY = 36, kPictureWidth = 320, kPictureHeight = 240;
  static constexpr int kPanelWidth = kPictureX * 2 + kPictureWidth, kPanelHeight = kPictureY + kPictureHeight + kPictureX;

  CLoginIgaWnd();
  ~CLoginIgaWnd() override;
  using CCtrlWindowS::Create;
  bool Create(CControl* parent, int page) override;
  bool Msg(UINT, intptr_t, intptr_t) override { return false; }
  void Draw() override;

  // Loads the picture of a compressed file; false (no picture) when it fails.
  bool LoadTgaFile(const char* path);
  void ReleasePicture();

  IDirect3DTexture8* m_pPicture = nullptr;
  bool m_bLoaded = false;
  DWORD m_dwStartTick = 0;
};
