// CFigurePainter: draws a figure (a player from its layers, a monster, an NPC
// or an object) from its look record, its mount layers and its after-image
// trails, and tests the cursor on it. It needs no window: the world view, the
// magic shows and every window that shows a figure call it.
#pragma once

#include "platform/win32/Types.h"
#include "world/Looks.h"

class CTexture;

// What the look drawing draws of a figure in a window: its kind (5: a
// portrait), look, sex, appearance bytes, colour, action, animation frame and
// scale, and the last frame the drawing keeps in it (cleared when the look
// changes).
struct SLooksRecord {
  int nKind = 0;
  int nLook = 0;
  int nSex = 0;
  BYTE byAppearance[13] = {};
  DWORD dwColor = 0xFFFFFFFF;
  int nAction = 0;
  int nFrame = 0;
  float fScale = 1.0f;
  int nDir = 0;
  tagLooksFrame LastFrame;
  int nHitResult = 0;  // out: 2 with the cursor over an opaque pixel of the figure
  int nLoaded = 0;     // out: set once the figure was drawn
};

class CFigurePainter {
 public:
  // Draws a window's figure from its look record at a screen position (the
  // second looks value drawn as the profession) and tests the cursor on it.
  static void DrawLooks(int x, int y, SLooksRecord& record, int partnerMount);

  // The figure painter: draws the figure of the record with its canvas corner
  // at (x, y); 1 when drawn (or skipped by the record's flag bit 31), 0 when
  // nothing could be drawn. Writes the record's outputs and, by the body and
  // object rules, its frame, sex, direction and action. Needs no window.
  static int DrawLooks(int x, int y, tagDrawLooksInfo* info, int partnerMount);
  // One layer picture zoomed at (x, y); directions 5-7 flipped about the
  // canvas centre column (the clothes' second part by its header word).
  static void DrawTex5(BYTE part, int dir, int x, int y, CTexture* picture, float scaleX, float scaleY, DWORD colour,
                       const RECT* clip = nullptr);
  // The mouse over the picture drawn at (x, y), flip and scale undone.
  static int HitTestFigure(CTexture* picture, int dir, float scale, int x, int y);
  // How far bodies 52 and 53 are drawn above their place (negative: up), and
  // what stands over them with them; 0 for the others.
  static int BodyLift(int body);
  // The after-image trails: copies of the figure of the record behind it in
  // the colours of the trail key; a picture trail with or without figure copies.
  static void DrawFadeShadow(int x, int y, tagDrawLooksInfo* info, int key);
  static void DrawFadeNewShadow(int x, int y, tagDrawLooksInfo* info, int figureKey, int pictureKey, bool copies);
  // The mount layers under and over a mounted figure.
  static void DrawFlyBottom(int x, int y, int dir, int groundAction, int mount, DWORD flags, DWORD colour);
  static void DrawFlyTop(int x, int y, int dir, int groundAction, int mount, DWORD flags, DWORD colour,
                         int partnerMount);
  // A pet's glow effect over its figure drawn with its canvas corner at
  // (x, y): the effect's picture of the figure's direction and frame, at 1.2
  // times the figure's scale (the pet window draws it too).
  static void DrawPetGlowPicture(int x, int y, int effect, int dir, int frame, float scale);

 protected:
  // The figure painter's procedures by appearance kind.
  static int DrawPlayerLooks(int x, int y, tagDrawLooksInfo& info, int partnerMount);
  static int DrawMonsterLooks(int x, int y, tagDrawLooksInfo& info);
  static int DrawNpcLooks(int x, int y, tagDrawLooksInfo& info);
  static int DrawObjectLooks(int x, int y, tagDrawLooksInfo& info);
  static void DrawGlow(tagDrawLooksInfo& info, int weapon, int offset, int& remembered, int dir, int x, int y,
                       bool front);
  static void DrawLayer(BYTE part, int dir, int x, int y, CTexture* picture, float scaleX, float scaleY, DWORD colour,
                        const RECT* clip, const int* offsetX);
};
