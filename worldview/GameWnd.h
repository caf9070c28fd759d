// CGameWnd: the world view, the root's first child once the game is entered.
// Each frame it recentres on the local player and draws the ground, the
// objects, the ground items, the characters row by row, the show lists, the
// tides, the weather, the light and the overlays, then steps the characters.
// It keeps a 30 x 30 occupancy grid around the player that the movement and
// the casting read, the hover claim of the object under the mouse, and the
// follow and chase records.
//
// The drawings and steppers of the figures, the magic shows, the overlay
// pass, the per-frame stepping and the input in the world are virtual members
// that do nothing until their parts of the world view are built.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "gui/CtrlWindow.h"
#include "world/FigurePainter.h"
#include "world/Looks.h"
#include "platform/win32/Types.h"
#include "world/MapPathFinder.h"
#include "world/PathFinder.h"
#include "world/WorldViewState.h"
#include "worldview/FigureTips.h"

class CAutoMapRouting;
class CMagicShowControl;
struct des_node_t;
struct effect_des_t;
struct magic_ref_count_t;
struct magic_show_t;
class CCtrlTip;
class CSimpleCharacter;
class CTexture;
struct SCurAction;
struct SNextAction;
struct tagGood;
struct tagKnownSkill;
struct tagMapCell;
struct tagMapGood;
struct tex_show_t;

// The view's arithmetic, kept apart so that it can be checked alone.
struct SViewRect {
  int nLeft, nTop, nRight, nBottom;  // tiles drawn, moved by the centre's pixel offset
  int nShiftX, nShiftY;              // screen shift of the left column and top row, -63..0 / -31..0
};

// The view rectangle around the centre tile (x, y) with its pixel offset:
// the left and top are half the view away, and the offset moves both edges
// and the screen shift (a C remainder, so never positive).
SViewRect ComputeViewRect(int x, int y, int offsetX, int offsetY, int halfWidth, int halfHeight, int viewWidth,
                          int viewHeight);
// The centre tile moved by its pixel offset: a positive offset is rounded
// up, a negative one truncated (size 64 across, 32 down).
int RoundCentreTile(int tile, int offset, int size);
// The quake's share of the vertical shift: amplitude x (end - now) /
// duration while the end lies ahead, 0 otherwise.
int QuakeShift(DWORD end, DWORD now, int duration, int amplitude);
// The lift (negative) of a dropping ground item at frame n of its duration.
int DropBounce(int frame, int duration, int speedFactor);

class CGameWnd : public CCtrlWindow, public CFigurePainter, public SWorldViewState {
  DECLARE_TAG_CLASS()

 public:
  // An item on the ground sparkles in the first kSparkleFrames of every
  // kSparkleCycle frames it is drawn, counted from the frame it came in.
  static constexpr int kSparkleCycle = 75, kSparkleFrames = 8;
  // The pick priority of a monster or object under the mouse by its hit
  // result (2 opaque), action, kind and state bits.
  static BYTE MonsterPickPriority(int hit, int action, int kind, DWORD state);
  // A figure painted again from its last frame (pass 1 other players, 2 the
  // own character); 0 when the frame is dropped or the body is missing.
  static int DrawLooksAlpha(int x, int y, const tagAppearance& looks, const tagLooksFrame& frame, DWORD colour,
                            int partnerMount, int pass);

 public:
  enum {
    GRID_SIDE = 30,
    GRID_CELLS = GRID_SIDE * GRID_SIDE,
    GRID_BLOCKED = 0x1,
    ROW_SHOW_LISTS = 25,
    CELL_EFFECTS = 16,
    QUAKE_MAX = 16,           // pixels
    PICKUP_GAP_MS = 1000,     // code 2314 picks up at most this often
    CURSOR_HOLD_MS = 200,     // a held button shows its cursor after this long
    STALE_DISTANCE = 10,      // tiles: a character this far from its bucket's tile is stale
    INTERFACE_TEXTURES = 18,  // pack 3: 2611-2618 and 2641-2650
    OTHERS_TEXTURES = 20,     // pack 6: 10001-10020
    BOX_SETS = 3,
    BOX_PARTS = 10,
  };

  // A sprite queued during a row and drawn at its end.
  struct SZoomEntry {
    int nX, nY;
    CTexture* pTex;
    DWORD dwColour;
    DWORD dwBlend;
    float fScale;  // negative: flipped left to right
  };
  // A tall object of the rows below the screen.
  struct STallEntry {
    int nX, nY;  // tile
    CTexture* pTex;
    DWORD dwColour;
    DWORD dwBlend;
    float fScale;
  };
  struct SCellEffect {
    int nDx, nDy;
    DWORD dwColour;
  };
  // Following (or chasing) another character.
  struct SFollowRecord {
    int bOn = 0;
    int bStarted = 0;
    int bFound = 0;
    char szName[128] = {};
    DWORD dwTarget = 0;
    CSimpleCharacter* pTarget = nullptr;
  };
  // The request of code 2321 that the monster drawing and the next step read.
  struct SClickRequest {
    int bOn = 0;
    int nValue = 0;
    DWORD dwTime = 0;
    CControl* pControl = nullptr;
  };
  // A fly effect asked for by a character's talk line (code 2322).
  struct SFlyEffect {
    DWORD dwKey;
    DWORD dwValue;
    intptr_t nControl;
    DWORD dwTick;
  };

  CGameWnd();
  ~CGameWnd() override;
  using CCtrlWindow::Create;

  // The view's geometry from the renderer's width (800: 13 x 19 tiles, half
  // 6 x 10; else 16 x 24, half 8 x 12), the player's idle action, the 38
  // interface pictures and the default light; the control covers the screen.
  bool Create(CControl* parent);
  void OnCreate() override;
  // Window codes 2305-2322; every other code goes to the window base.
  bool Msg(UINT code, intptr_t data, intptr_t control) override;
  // The frame.
  void Draw() override;
  void InitCellEffectTable();

  // ---- the occupancy grid (cell (i, j) at j x 30 + i; bit 0 blocked)
  // 2 outside 0-29, else bit 0 of the cell.
  int IsGridBlocked(int x, int y) const;
  void SetGridBlocked(int x, int y, bool on);
  // With `set` the eight tiles around (x, y) that lie on the map are saved
  // (nine values shared by the program) and each one a player stands on is
  // marked; without it the saved marks are put back.
  void MarkPlayersAroundGoal(int x, int y, bool set);
  const DWORD* GetGrid() const { return m_dwGrid; }
  int GetGridOriginX() const { return m_nGridX; }
  int GetGridOriginY() const { return m_nGridY; }

  // ---- own movement
  // One step of the player from (x, y) towards the record's goal; on success
  // the record's kind is 1 (walk) or 2 (run) and the request is sent.
  bool PlayerMove(SNextAction* record, int x, int y, int mode, bool stopShort);
  // The straight fallback: n free tiles towards the goal (or the mouse when
  // the goal is (0, 0)); the last of them in (outX, outY).
  bool GoTileXY(int goalX, int goalY, int& outX, int& outY, int n);
  // A walk (mode 1) or run to a tile known to be free.
  void SelfGoTileXYImmediate(int x, int y, int goalX, int goalY, int mode);
  // Queues an attack on a character (a mage tries its bolts first).
  void SelfAttackTileXY(DWORD id, int x, int y);
  // The step of the player has run its course; false keeps it going.
  bool DealStepEnd();
  // Both false while the player may not run; see the source for the test.
  bool CanRun() const;
  bool CanRunFast() const;
  // 3 fast run, 2 run, 1 walk.
  int GetMoveMode() const;

  // ---- magic shows
  // Starts a show: the record and the nodes of its first stage; the last
  // node made, or null.
  magic_show_t* CreateMagic(WORD key, DWORD kind, DWORD owner, DWORD target);
  // One frame of a node; false when it was finished.
  bool ShowMagic(int a, int b, int c, int d, magic_show_t* node);
  magic_show_t* NextMagicStage(magic_show_t* node);
  void FinishMagic(magic_show_t* node);
  void PushTexStore(magic_show_t* node, tex_show_t* record, int base);
  bool GetDirBetween(DWORD id1, DWORD id2, int& dir);
  static void GetFlyOffset(WORD key, int dir, int& x, int& y);
  static bool IsOwnerSex(DWORD id, int sex);
  static bool IsPlayerCharacter(DWORD id);
  // The key of a strike show by the weapon the player holds.
  static WORD WeaponShowKey(WORD key, DWORD owner);
  // A missile's frame; false finishes it at once.
  bool DealMagicFlying(magic_show_t* node, bool& ending);
  void RefleshFlyObject(magic_show_t* node, float slowness, bool homing);
  bool WillBlast(magic_show_t* node);
  // The digits of a value (and its sign) from x; the width drawn.
  int EffectDigital(int x, int y, int value, DWORD colour, bool withSign);
  // The draw kinds 1-10 of the stages that follow their owner, one entry
  // point each: (x, y) is the point the stage dispatch gives the kind; true
  // keeps the node, false finishes it.
  bool EffectThrownNumber(int x, int y, magic_show_t* node, const effect_des_t* e) { return NumberKind(1, x, y, node, e); }
  bool EffectTwoBars(int x, int y, magic_show_t* node, const effect_des_t* e);
  bool EffectBarGrow(int x, int y, magic_show_t* node, const effect_des_t* e) { return BarKind(3, x, y, node, e); }
  bool EffectValueList(int x, int y, magic_show_t* node, const effect_des_t* e);
  bool EffectBarShrink(int x, int y, magic_show_t* node, const effect_des_t* e) { return BarKind(5, x, y, node, e); }
  bool EffectBarBlink(int x, int y, magic_show_t* node, const effect_des_t* e) { return BarKind(6, x, y, node, e); }
  bool EffectMissBoardLarge(int x, int y, magic_show_t* node, const effect_des_t* e) {
    return MissBoardKind(7, x, y, node, e);
  }
  // The darkened screen covers the whole view whatever the point.
  bool EffectBlackScreen(int x, int y, magic_show_t* node, const effect_des_t* e);
  bool EffectPopNumber(int x, int y, magic_show_t* node, const effect_des_t* e) { return NumberKind(9, x, y, node, e); }
  bool EffectMissBoardSmall(int x, int y, magic_show_t* node, const effect_des_t* e) {
    return MissBoardKind(10, x, y, node, e);
  }

  // ---- the other characters and sliding ground items
  // One frame of a sliding ground item, once a view frame.
  void DealGoodMove(tagMapGood* good);

  // ---- the per-frame stepping of the player and the drivers that move it
  // True when nothing else may move the player this frame.
  bool DealInitiativeAttack();
  // One step along a route; false when there is nothing to walk.
  bool DealRoute(CAutoMapRouting* route);
  // 0 within a tile already, 1 a step was taken, 2 no path.
  int DealFollowTileXY(int x, int y);
  int DealFollow(CSimpleCharacter* character);
  int DealFollowAttack(CSimpleCharacter* character);
  int DealAutoSendMail(CAutoMapRouting* route);
  int DealAutoFight();
  void UpdatePetGuideRoute();
  // The attack hint's countdown: the hint comes at 0, then every sixth attack.
  int m_nAttackHint = 0;

  // ---- casting and the mouse
  // False when the skill has no record.
  bool FireMagic(const tagKnownSkill* entry);
  // The first living character of a suitable kind on the tiles around the
  // mouse, tried in the order of the mouse's quadrant of its tile.
  bool FindTargetNearMouse(DWORD& id, int& x, int& y, DWORD flags);
  static bool IsTargetKind(DWORD flags, int kind);
  static bool IsMagicCaseSkill(int id);
  void GetMouseTile(int& x, int& y) const;
  // Direction 0-7 from the player's screen point to (x, y); 8 for the same point.
  int GetMouseDir(int x, int y) const;
  void GoToMouseTile(int value);

  // ---- the frame's view state
  int GetCentreX() const { return m_nCentreX; }
  int GetCentreY() const { return m_nCentreY; }
  int GetHalfWidth() const { return m_nHalfWidth; }
  int GetHalfHeight() const { return m_nHalfHeight; }
  int GetViewWidth() const { return m_nViewWidth; }
  int GetViewHeight() const { return m_nViewHeight; }
  DWORD GetLight() const { return m_dwLight; }
  void SetMouse(int x, int y) {
    m_nMouseX = x;
    m_nMouseY = y;
  }

  // ---- the small painters of the world (ground items, map effects, bubbles)
  void DrawGood(int x, int y, tagMapGood* good);
  void DrawEffect(int x, int y, const tagMapCell* cell);
  void DrawFadeEffect(int x, int y, int picture);
  // Null for the own character.
  bool IsHeadTalkShown(CSimpleCharacter* character);
  void DrawTalkBox(int x, int y, int rows, int columns, int rowStep, int columnStep, int style, DWORD colour,
                   int tailX, int tailY);
  void DrawTalkEx(int x, int y, const char* lines, DWORD colour, int textWidth, int textHeight, bool own,
                  int frameStyle, int boxStyle);

  // ---- drawn and stepped by the parts of the world view still to come
  virtual void DrawHuman(int x, int y, CSimpleCharacter* passenger);
  virtual void DrawHumanAlpha(int x, int y, CSimpleCharacter* character, DWORD colour);
  virtual void DrawOtherHuman(int x, int y, CSimpleCharacter* character);
  virtual void DrawDoubleFlyHuman(int x, int y, CSimpleCharacter* driver, CSimpleCharacter* passenger);
  virtual void DrawNpc(int x, int y, CSimpleCharacter* npc);
  virtual void DrawNpcAlpha(int x, int y, CSimpleCharacter* npc, DWORD colour);
  virtual void DrawMonster(int x, int y, CSimpleCharacter* monster);
  virtual void DrawMonsterAlpha(int x, int y, CSimpleCharacter* monster, DWORD colour);
  virtual void DealMagic(int col0, int row0, int x0, int y0);
  // Names, titles, health and talk over the object rectangle.
  virtual void DrawOverlayPass(int col0, int colN, int row0, int rowN, int x0, int y0);
  virtual void PreReadMapTex(int x, int y);
  virtual void DealPlayer();
  virtual void DealCharacter(int x, int y);
  virtual void DealCache(int x, int y);
  virtual void CharDoNextStep(CSimpleCharacter* character);
  virtual void PlayerDoNextStep();
  // Pick-up requests for the tiles around the centre that hold ground items.
  virtual bool GetDropedObject();
  // Follows a player or pet (true); anything else changes nothing (false).
  virtual bool StartFollow(CSimpleCharacter* character);

  // ---- the mouse in the world: walking, attacking, talking and dropping
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool OnLeftButtonDClick(int x, int y) override;
  // What a plain click (menu 0) or a double click (menu 1) on an object does;
  // false when no character or ground item has the id.
  bool ClickObject(DWORD id, int menu);
  // The click marker on the ground under the mouse.
  int CreateMouseWave();
  // Ctrl+click: sets the private chat's target to the character and opens the chat input.
  void ChooseTalkTarget(CSimpleCharacter& c);
  bool OnRightButtonDown(int x, int y) override;
  bool OnRightButtonUp(int x, int y) override;
  bool OnRightButtonDClick(int x, int y) override;
  bool OnMouseMove(int x, int y) override;
  // A button held on the world view: pressed here (its capture flag) and
  // still down. A press on a window in front of the view does not walk the
  // player, and a release over such a window does not leave it walking.
  bool IsLeftHeldHere() const;
  bool IsRightHeldHere() const;
  // The look request for the character under the mouse.
  bool OnRClickChar();

  // ---- the keys in the world
  bool OnKeyDown(int high, intptr_t param) override;
  bool OnKeyUp(int high, intptr_t param) override;
  // F<n> (n 1-7): the skill bound to the key; false when refused at once.
  bool SkillKey(int n);
  // The chase starts or pauses (the chased target selected again).
  void ToggleChase();
  bool ToggleChaseOrFollow();
  // Ctrl+W: only the NPCs are shown, or everything again.
  bool SwitchOnlyShowNPC();
  // The frame time of the last turn made by dragging with the right button (0: none yet).
  DWORD m_dwLastTurnTime = 0;
  // The TieRen costumes of a character (null: the own player, whose mode the
  // arrows follow) into the record's flags.
  void DealTieRen(CSimpleCharacter* c, tagDrawLooksInfo& info);
  // The mount bits of the record from the character's state word.
  void DealFly(const DWORD* state, tagDrawLooksInfo& info, CSimpleCharacter* c);
  void DealFlyEffect(const DWORD* state, tagDrawLooksInfo& info, CSimpleCharacter* c);
  // 1 while the cast's glow goes on, 0 when the caller is to clear the magic.
  int DrawSwearLight(int x, int y, DWORD owner, SCurAction* action, BYTE dir);
  void PlayActionSounds(CSimpleCharacter* c, const SCurAction& action, const tagDrawLooksInfo& info, int kind);
  void DrawVoiceLevel(int x, int top, CSimpleCharacter* c);
  // The direction and frame of a pose two partners hold together (actions
  // 11, 12 and 14): the frame to draw.
  int PairPose(CSimpleCharacter* c, int kind, tagDrawLooksInfo& info, int frame);
  void DrawOwnIdleTrail(int ax, int ay, const tagAppearance& looks, const tagLooksFrame& last);
  void DrawOwnerName(int x, int y, int nameY, CSimpleCharacter* c, const char* name);
  // The love shows of a pair on a player figure (null: the own player).
  void DealLoveEffect(CSimpleCharacter* c);
  // The number, badge, title and mark over a player's head, at its figure
  // point (x, y) and canvas corner (ax, ay).
  void DrawHeadShow(int x, int y, int ax, int ay, CSimpleCharacter* c, const tagDrawLooksInfo& info);
  // A looping effect of the magic catalogue at (x, y): its picture of the
  // frame counter (`counter`), with `plusOne` the pictures from base + 1;
  // with `requestAll` every picture of it is asked for when one is missing.
  static void DrawLoopEffect(int effect, int x, int y, DWORD counter, bool plusOne, bool requestAll = false);
  // The monster pass's mark on the ground, and what follows its figure: a pet
  // stall's sign and name or a state picture, and the action sounds.
  void DrawGroundMark(int x, int y, CSimpleCharacter* c, tagDrawLooksInfo& info);
  void DrawMonsterExtras(int x, int y, CSimpleCharacter* c, const tagDrawLooksInfo& info);
  void PlayMonsterSounds(CSimpleCharacter* c);
  void DrawTreasureProgress(int x, int y, CSimpleCharacter* c, int body);
  void DrawPetGlow(int x, int y, CSimpleCharacter* c, const tagDrawLooksInfo& info);
  // The NPC pass's pet-evolve balloon, quest mark and title.
  void DrawNpcExtras(int x, int y, CSimpleCharacter* c, const tagDrawLooksInfo& info);

  // ---- members (the frame's; the movement's and casting's below)
  int m_nViewWidth = 0, m_nViewHeight = 0;
  int m_nHalfWidth = 0, m_nHalfHeight = 0;
  int m_nCentreScreenX = 0, m_nCentreScreenY = 0;
  int m_nTideFactor = 1;
  int m_nMouseX = 0, m_nMouseY = 0;
  int m_bLeftReleased = 0;
  int m_bAutoRun = 0, m_bAutoRunSaved = 0;
  int m_bMouseOver = 0;
  int m_bFirstItem = 1;
  int m_nAreaMode = 0;  // 1 battle area, 4 siege area
  // The community framework's draw switches: the other characters hidden
  // (the scene and the characters drawn: SWorldViewState).
  BYTE m_bHideOthers = 0;
  SClickRequest m_ClickRequest;
  DWORD m_dwGrid[GRID_CELLS] = {};
  DWORD m_dwFrameTime = 0;
  int m_nRoundX = 0, m_nRoundY = 0;
  int m_nGridX = 0, m_nGridY = 0;
  int m_nCentreX = 0, m_nCentreY = 0;
  int m_nCentreOffX = 0, m_nCentreOffY = 0;
  int m_nNextStep[2] = {};
  int m_nCache[2] = {};
  DWORD m_dwLight = 0xFFFFFFFF;
  DWORD m_dwSavedLight = 0;
  int m_nTallCacheX = -1, m_nTallCacheY = -1;
  int m_nKeyMagic = 0;
  CPathFinder m_PathFinder;
  CMapPathFinder m_MapPathFinder;
  CCtrlTip* m_pHoverTip = nullptr;
  // What the figure passes ask of the tooltips: through the hover tip.
  CHoverFigureTips m_HoverTips{&m_pHoverTip};
  IFigureTips* m_pFigureTips = &m_HoverTips;
  const tagMapCell* m_pTallCacheCells = nullptr;
  BYTE m_byHoverPriority = 0;
  WORD m_wHoverKey = 0;
  SFollowRecord m_Follow;
  SFollowRecord m_Chase;
  std::vector<DWORD> m_RemovedChars;
  std::vector<SZoomEntry> m_ZoomList;
  std::vector<STallEntry> m_TallCache;
  SCellEffect m_CellEffects[CELL_EFFECTS] = {};
  tex_show_t* m_pBottomShows = nullptr;
  tex_show_t* m_pTopShows = nullptr;
  tex_show_t* m_pRowShows[ROW_SHOW_LISTS] = {};
  DWORD m_dwButtonDownTime = 0;
  DWORD m_dwKeyMagicTime = 0;
  CTexture* m_pInterfaceTex[INTERFACE_TEXTURES] = {};
  CTexture* m_pOthersTex[OTHERS_TEXTURES] = {};
  DWORD m_dwDefaultLight = 0xFFFFFFFF;
  DWORD m_dwLastLight = 0xFFFFFFFF;
  DWORD m_dwQuakeEnd = 0;
  int m_nQuakeDuration = 0;
  int m_nQuakeAmplitude = 0;
  std::map<DWORD, SFlyEffect> m_FlyEffects;

  int m_nSmooth = 1;  // 1 or 2, from the settings window
  // Movement: frames the current step lasts and frames counted since it
  // began; 2 at 50 frames a second, else 1.
  int m_nStepLength = 0;
  int m_nStepFrames = 0;
  // Casting: the last toggle of a toggle skill, and the marker of skill 37.
  DWORD m_dwToggleTime = 0;
  int m_bSkill37 = 0;
  // The ground items: the one-shot highlight under the next item drawn, and
  // the point of the item that took the pick.
  int m_bItemHighlight = 0;
  POINT m_PickedDrop = {0, 0};
  // Code 2314's last pick-up (0: none yet).
  DWORD m_dwLastPickup = 0;
  int m_bPickedUp = 0;
  // The frame's pre-read on the map "1" while walking: when it last ran.
  DWORD m_dwLastPreRead = 0;
  int m_bTallCacheRetry = 0;
  int m_bHadTeam = 0;  // the team list was not empty last frame
  // The figure passes' draw record and the appearance it points at.
  tagDrawLooksInfo m_LooksInfo;
  tagAppearance m_Appearance;

 protected:
  // The frame's steps.
  bool BeginFrame();
  void DrawGround(const SViewRect& view);
  void DrawGroundCell(int col, int row, int x, int y, tagMapCell& cell);
  void DrawTidesAndWeather(const SViewRect& view, int layer, int col0, int row0, int x0, int y0);
  void DrawCorpsesAndTargets(int col0, int row0, int x0, int y0);
  void DrawRow(int row, int rowIndex, int col0, int colN, int x0, int y);
  void DrawRowObjects(int col, int row, int x, int y);
  void DrawRowCharacters(int col, int row, int x, int y);
  void DrawDriversPassenger(int x, int y, CSimpleCharacter& driver);
  void DrawZoomList();
  void DrawTallObjectsBelow(int col0, int colN, int rowN, const SViewRect& view, int x0, int y0, int row0);
  void DrawHoverHighlight(int col0, int row0, int x0, int y0);
  void DrawSelfSilhouette();
  void DrawSandOverlay(const SViewRect& view);
  void UpdateCursor();
  void DrawStatusTexts();
  void DrawFollowText(SFollowRecord& record, int lift, const char* const texts[3]);
  void DrawAutoMailText();
  void DeleteStaleEntries();
  // Whether the character `c` draws in the character sweeps.
  bool IsFinishedCorpse(const CSimpleCharacter* c) const;

  // Stale index entries met during the passes, deleted after them.
  std::vector<DWORD> m_StaleGoods;
  std::vector<DWORD> m_StaleCharacters;
  // The pictures of the sweeps, kept for the frame: a list walked while it
  // changes would lose its place.
  std::vector<CSimpleCharacter*> m_RowCharacters;

 private:
  void LoadInterfaceTextures();
  void FreeInterfaceTextures();
  void OnQuake(intptr_t data);
  // The step's end of PlayerMove once its tile is chosen.
  void StartStep(const SNextAction& record, int x, int y, int nx, int ny);
  // The next step: pops one action and carries it out; true when a magic
  // turned into a chase asks for the next step again.
  bool TakeNextStep();
  void StandPlayer();
  // The current action ends: no pause, stand, and the next step.
  void EndPlayerAction();
  void ServerWalk(SNextAction& record, int x, int y);
  void AttackStep(SNextAction& record, int x, int y);
  void OpenTreasure(CSimpleCharacter& box);
  void CountAttackHint();
  bool MagicStep(SNextAction& record, int x, int y);
  void ChaseInstead(DWORD target);
  void DeathStep(SNextAction& record);
  // Step 3 of DealPlayer: the end of a run-out step and who moves the
  // player; `stepEnd` keeps DealStepEnd's answer (-1 not asked).
  void DecidePlayerStep(int& stepEnd);
  // Steps 7-10 of the frame by the current action's kind; true when the frame is over.
  bool AdvancePlayerAction();
  void MovePlayerAlong(const SCurAction& action);
  // A whole-map path's first step from (x, y) towards (gx, gy): 1 a step or
  // an attack, 0 neither, -1 no path. `adjacentOnly`: the free step is taken
  // only at a Manhattan distance of 1.
  int StepByMapPath(int x, int y, int gx, int gy, bool adjacentOnly);
  void ArriveNpcRoute();
  // The other characters: one next action (true: take another at once, a
  // kind-20 jump), its moves and casts, one character's frame, an ended action.
  bool CharTakeNextStep(CSimpleCharacter& c);
  void CharMove(CSimpleCharacter& c, SNextAction& record, int x0, int y0, int dir);
  void CharChargeOrFly(CSimpleCharacter& c, SNextAction& record, int magic);
  // The timing of a magic action (`magicAction`) and the show or case of the magic of an attack or magic.
  void CharCast(CSimpleCharacter& c, SNextAction& record, bool magicAction);
  void StepCharacter(CSimpleCharacter& c);
  void EndCharAction(CSimpleCharacter& c);
  // Asks the cache for the ground and overlay tiles of the cells (clamped to
  // the map) and for the objects of the same columns down to `objectRows`
  // rows further.
  void RequestCells(int x0, int x1, int y0, int y1, DWORD tileFlags, int objectRows, DWORD objectFlags);
  std::vector<DWORD> m_PassIds;  // the characters of this frame's pass
  // Magic shows: a stage's node, where it is drawn, its sound and picture,
  // the rings of keys 215 and 216, the draw kinds.
  magic_show_t* AddStageNode(CMagicShowControl& shows, magic_ref_count_t* record, des_node_t* stage, float x,
                             float y, int dir);
  bool IsFar(int n, int m) const;
  void PlayStageSound(magic_show_t* node, const effect_des_t* e, DWORD mask, int soundX, int soundY);
  void PushStageImage(magic_show_t* node, const effect_des_t* e, DWORD mask, int n, int m);
  void StartRing(magic_ref_count_t& record, WORD key, bool hits);
  bool DrawKindStage(int kind, int x, int y, magic_show_t* node, const effect_des_t* e, bool ending);
  // What the kinds that differ only in their motion share: the numbers (1
  // thrown, 9 popping), the bars (3 growing, 5 shrinking, 6 blinking) and the
  // "miss" boards (7 large, 10 small).
  bool NumberKind(int kind, int x, int y, magic_show_t* node, const effect_des_t* e);
  bool BarKind(int kind, int x, int y, magic_show_t* node, const effect_des_t* e);
  bool MissBoardKind(int kind, int x, int y, magic_show_t* node, const effect_des_t* e);
  // Variants 394, 395 and 398 of the value list: fixed icons and values at (x, y).
  void FixedListKind(int x, int y, magic_show_t* node, int spacing, int length);
  std::vector<magic_show_t*> m_DealNodes;  // the nodes of this frame's pass; null once finished
  int m_bBlackScreenDrawn = 0;
  int m_nOneChildCounter = 0;  // key 365 picks its stage by this counter
  // The pass of FireMagic that picks a target and queues the cast; true when
  // FireMagic ends with it.
  bool AimMagic(const tagKnownSkill* entry, int pass, CSimpleCharacter* preferred);
  bool ToggleMagic(int id, DWORD now);
  void SpeakIdleLine(CSimpleCharacter* npc, DWORD now, DWORD life);
  // Whether the overlay pass shows health bars: the setting, the player's
  // status bit and an arena map.
  bool OverlayBarsShown() const;
  void DrawGroundItemOverlays(int col0, int row0, int x0, int y0);
  // The window's draw record filled from a character on the map.
  void FillLooksRecord(CSimpleCharacter* c);
  bool TakePick(DWORD id, BYTE priority, int height, bool allowed, int cursor);
  void PickMonster(CSimpleCharacter* c, const tagDrawLooksInfo& info, int body);
  static int DrawPlayerAlpha(int x, int y, const tagAppearance& looks, const tagLooksFrame& frame, DWORD colour,
                             int partnerMount, int pass);
};

// Forgets the last quick-skill and house-skill requests and the last warning,
// which limit how often they go (a new game, or a test).
void ResetCastLimits();

// The frame counter of the world view.
extern DWORD g_dwViewFrame;

// The drawing position of a character (the player or one on the map): its
// tile and its pixel offset plus (32, 16); tile (-1, -1) and false when it
// is not there.
bool getXYFromID(DWORD id, int& tileX, int& tileY, int& pixelX, int& pixelY);

