// CGardenResearchWnd: the plant research function window of the garden. The
// player spends gene points on a research (38); the server's answer (526,
// reaching the window as 4453/34) is staged as three gene slots that open one
// after the other, then a success or failure effect with a tip, or the plant
// level-up window. Gene fragments pay for integrations: primary and
// intermediate ask the server for a level-up chance (46), the advanced one
// opens the level-up window over all plants at once.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/gfx/TextureD3D.h"
#include "gui/CtrlWindowSAuto.h"

class CCtrlButtonS;
class CPlantLvlUpWnd;

class CGardenResearchWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 305)

 public:
  // The panel without its frame picture.
  static constexpr int kPanelWidth = 770, kPanelHeight = 540;
  static constexpr int kSlots = 3, kAnimations = 14, kGainFrames = 50, kTail = 100;
  enum : int { ANIM_A = 0, ANIM_B = 3, ANIM_C = 6, ANIM_D = 9, ANIM_SUCCESS = 12, ANIM_FAILURE = 13 };
  enum : int { BTN_START = 866, BTN_RULE = 865, BTN_INFO = 867, BTN_SLOT = 864, BTN_AUTO = 506, BTN_INTEGRATE = 881 };
  static constexpr UINT kConfirmFlags = 0x224;
  // The inner origin: the window's own texts, pictures and hover areas are
  // placed from this point of the window.
  static constexpr int kInnerX = 85, kInnerY = 74;

  DECLARE_HELP_FLAG(false)
  ~CGardenResearchWnd() override;
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;
  void OnDrawTop() override;
  void DrawControls() override;
  bool OnMouseEnterChild(CControl* child) override;
  bool OnMouseMove(int x, int y) override;

  void StartResearch();
  void EnableResearch(bool on);
  void CheckNewbieGene();
  void OnGardenNewbie();
  // j = rand() mod n; entries j and n - 1 swap; entry n - 1 is the pick.
  static int PickRandom(std::vector<int>& list, int n);
  // "折扣：…" of today's research count.
  static const char* DiscountText(DWORD count);
  // The hover tip lines {colour index, text} over window point (x, y).
  static std::vector<std::pair<int, std::string>> HoverLines(int x, int y);

  // Text and pictures at positions from the inner origin.
  void TextOutInner(int x, int y, const char* text, DWORD colour, int opt1, int opt2, int opt3, int opt4);
  void TextOutAlignInner(int x, int y, int width, const char* text, int align, DWORD colour, int opt1, int opt2,
                         int opt3, int opt4);
  void DrawTexInner(int x, int y, int picture, DWORD colour);
  // Whether window point (x, y) lies in the area at (left, top) from the
  // inner origin (x < px <= x + w, as every area of the windows).
  static bool HitTestInner(int x, int y, int left, int top, int width, int height);

  int SlotState(int i) const { return m_SlotState[static_cast<size_t>(i)]; }
  int SlotPicture(int i) const { return m_SlotPic[static_cast<size_t>(i)]; }
  int ShownFragments() const { return m_nShownFragments; }
  int TargetFragments() const { return m_nTargetFragments; }
  int GainCountdown() const { return m_nGainCountdown; }
  int Gain() const { return m_nGain; }
  CPlantLvlUpWnd* LevelUpWnd() const { return m_pLvlUp; }
  CTexAnimation& Animation(int i) { return m_Anim[static_cast<size_t>(i)]; }
  CCtrlButtonS* m_pStart = nullptr;
  CCtrlButtonS* m_pRule = nullptr;
  CCtrlButtonS* m_pInfo = nullptr;
  CCtrlButtonS* m_pAuto = nullptr;
  std::array<CCtrlButtonS*, kSlots> m_pSlot{};
  std::array<CCtrlButtonS*, 3> m_pIntegrate{};

 private:
  void OnResearchAnswer();
  void PickSlotPictures(int kind);
  void OpenLvlUp(int width, int height);
  void CloseLvlUp();
  void DrawGeneSlot(int i);
  void DrawFragment();
  bool AutoTicked() const;

  CPlantLvlUpWnd* m_pLvlUp = nullptr;
  std::array<int, kSlots> m_SlotState{};
  std::array<int, kSlots> m_SlotPic{};
  std::array<CTexAnimation, kAnimations> m_Anim;
  int m_nShownFragments = 0, m_nTargetFragments = 0;
  int m_nGainCountdown = 0, m_nGain = 0;
  // The random pools, kept between answers.
  std::vector<int> m_SlotPool{0, 1, 2};
  std::vector<int> m_PicturePool{7939, 7940, 7941, 7942, 7943, 7944};
};
