// CIGFCallBack: the program's side of the in-game community framework: the
// callback object through which the framework uses the game's connection,
// pictures, texts, portraits, figures and packs; one object, built on first
// use and kept for the run. CIGFDrawCharacter: a figure the framework asks
// the program to draw.
#pragma once

#include <string>

#include "platform/modules/Modules.h"
#include "controls/DrawCharacter.h"

class CIGFDrawCharacter : public IIGFDrawCharacter {
 public:
  static constexpr int kLooksBytes = 12;  // what the framework hands over

  // Bytes 0-7 as they are, byte 8 widened to a 16-bit word at 8, bytes 9-11 at 10-12.
  void SetLooks(const BYTE* block, int length) override;
  void SetSex(int sex) override { m_Figure.SetSex(sex); }
  void SetAction(int action) override { m_Figure.SetAction(action); }
  bool IsLoaded() override { return m_Figure.IsLoaded(); }
  void Draw(int x, int y) override { m_Figure.Draw(x, y); }

  CDrawCharacter m_Figure;
};

class CIGFCallBack : public IIGFCallBack {
 public:
  static constexpr int kVisitDelayFrames = 3;

  void SendToServer(const BYTE* buffer, int length) override;
  void GetTextureSize(int image, int pack, int* width, int* height) override;
  void DrawTexture(int x, int y, int image, int pack, DWORD colour, int alignX, int alignY) override;
  void DrawTextureZoom(int x, int y, int image, int pack, float scaleX, float scaleY, DWORD colour) override;
  bool HitTest(int x, int y, int image, int pack) override;
  void DrawText(int x, int y, const char* text, DWORD colour, int align, int unused, int wordA, int wordB, int fontMode,
                int wordC) override;
  void DrawRect(DWORD colour, int x, int y, int width, int height) override;
  void FillRect(DWORD colour, int x, int y, int width, int height) override;
  int GetScreenWidth() override;
  int GetScreenHeight() override;
  const char* GetPlayerName() override;
  IIGFDrawCharacter* CreateDrawCharacter() override;
  void DeleteDrawCharacter(IIGFDrawCharacter* figure) override;
  void VisitRestaurant(const char* owner) override;
  void VisitGarden(const char* owner) override;
  void StartTextureAnimation(int image, int pack, int msPerFrame, int repeats) override;
  void StopTextureAnimation(int image, int pack) override;
  void UpdateTextureAnimation(int image, int pack) override;
  void SetTextureFrame(int image, int pack, int flag, int frame) override;
  void DrawSector(int x, int y, int radius, float angle, DWORD colour) override;
  void DrawOwnPortrait(int x, int y) override;
  void DrawPortrait(int x, int y, WORD look0, WORD look1, BYTE sex) override;
  int CountItemsByLook(int look) override;
  int GetPlayerLevel() override;
  void ShowWorld(bool show) override;
  void FeedMouseMove(LPARAM position) override;
  bool PackHasItemClass(int pack, int itemClass) override;
  bool PackHasItemClassShape(int pack, int itemClass, int shape) override;
  bool PackHasItemInList(int pack, const WORD* indices, int count) override;
  bool PackHasItemId(int pack, int index) override;
};

inline CIGFCallBack* GetIGFCallBack() {
  static CIGFCallBack callback;
  return &callback;
}
