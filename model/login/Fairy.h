// CFairy: the guide fairy of the login and character screens. She flies along
// a path of way points with smooth acceleration, turns, hovers, leaves a
// trail of sparks and, while hovering with nothing left to fly, shows a
// speech bubble with the help texts of the current step of the login road.
// The login container makes the one fairy on first use and keeps her for the
// program's life, draws and moves her every frame and gives her the way
// points of her entry and exit; the login and character windows set her step.
#pragma once

#include <deque>

#include "platform/win32/Types.h"

class CFairy {
 public:
  // Modes of flight.
  enum : int { MODE_FLY = 1, MODE_TURN = 2, MODE_HOVER = 4 };
  // First pictures of the three animations, 20 frames each.
  enum : int { BASE_FLY = 6340, BASE_TURN = 6360, BASE_HOVER = 6380, ANIM_FRAMES = 20 };
  static constexpr int kSparkCount = 12;
  static constexpr int kStepCount = 10;  // steps 0-9 have texts; 10 or more show no bubble
  static constexpr DWORD kSparkColor = 0xEEFFFFFF;
  static constexpr DWORD kTextChangeMs = 5000;
  static constexpr DWORD kDotMs = 500;

  struct SWayPoint {
    int nX, nY;
    float fVX, fVY;
    int nMode;
  };
  struct SSpark {
    int16_t nX = 0, nY = 0;
    DWORD dwColor = kSparkColor;
    int16_t nPic1 = 0;
    int nOffX1 = 0, nOffY1 = 0;
    int16_t nPic2 = 0;
    int nOffX2 = 0, nOffY2 = 0;
  };

  CFairy();

  // Back to the start of the entry flight at the screen's width.
  void InitFairy();
  // Appends a way point; its vertical speed is corrected so that the
  // vertical motion arrives together with the horizontal one. A new way
  // point silences her.
  void AddPath(int x, int y, float vx, float vy, int mode);
  // One frame of motion; with nothing left to fly, the idle behaviour.
  void UpdateSelf();
  void WaitForCmd();
  void DrawSelf();
  void DrawSpark();
  // The bubble with its top left corner at (x, y).
  void FairyTalk(int x, int y);
  // One frame of the turn animation, forward (toward hovering) or back.
  void TurnStep(bool forward);
  void MoveStep();

  // The texts of a step: index 0 is the title, 1-3 the texts; empty when
  // none. The support hotline sentence names the hotline of the settings
  // (none without a number).
  static const char* StepText(int step, int index);

  int m_bTalking = 0;
  int m_nSpread = 20;  // spark spread; negative for the exit flight, never 0
  float m_fAX = 0, m_fAY = 0;
  float m_fVX = 0, m_fVY = 0;
  float m_fX = 0, m_fY = 0;
  int m_nBase = BASE_FLY;
  int m_nFrame = 0;
  int m_nMode = MODE_FLY;
  int m_nNextMode = MODE_FLY;
  BYTE m_bFullRate = 0;
  int m_nCalls = 0;
  int m_nStep = 0;
  std::deque<SWayPoint> m_Path;
  SSpark m_Sparks[kSparkCount];
  int16_t m_nSparkIndex = 0;

  // The bubble's text index and the time it last changed, shared by all
  // steps (and by every fairy).
  static int s_nTextIndex;
  static DWORD s_dwTextChange;

 private:
  void NewSpark(int16_t x, int16_t y);
};

class CTexture;
// A spark born at (x, y): full colour, random pictures, and sub-sparks below
// the fairy spread over `spread` pixels (behind her when it is negative).
void BornFairySpark(CFairy::SSpark& s, int16_t x, int16_t y, int spread);
// Fades each spark by one step and draws its two sub-sparks, glowing, moved
// by (ox, oy); picture gives the interface pack's pictures.
void DrawFairySparks(CFairy::SSpark* sparks, int count, int ox, int oy, CTexture* (*picture)(int image));

// The fairy, null until the login screen first needs her.
extern CFairy* g_pFairy;
