// The magic cases: skills that move their caster while they play (a back
// stab that vanishes, dashes behind its target and strikes, a charge, a leap,
// single strikes with an action of their own). A case is a chain of stages;
// each stage sets up the case's action, moves, hides or shows the caster each
// frame, adjusts how its figure is drawn and draws images after it. The
// named cases fill their stages from the cast record; NewMagicCase picks the
// class by skill id.
#pragma once

#include "world/Action.h"
#include "world/MagicCase.h"
#include "world/MagicShow.h"

class CSimpleCharacter;
struct tagDrawLooksInfo;

// The caster of a case: another character, or the local player (null).
class CCaster {
 public:
  explicit CCaster(CSimpleCharacter* c) : m_pChar(c) {}
  bool IsPlayer() const { return m_pChar == nullptr; }
  CSimpleCharacter* Character() const { return m_pChar; }
  int X() const;
  int Y() const;
  BYTE Dir() const;
  void SetDir(BYTE dir);
  void SetHidden(bool hidden);
  int Kind() const;
  BYTE Mode() const;
  // Moves the caster (and another character's index entry) to the tile with that pixel offset.
  void Place(int x, int y, int offsetX, int offsetY);
  SCurAction* Action() const;

 private:
  CSimpleCharacter* m_pChar;
};

// A stage of a case.
class CStageNull {
 public:
  virtual ~CStageNull() = default;
  // Sets up the action, turns the caster towards the end tile, shows it.
  void Init(CCaster& caster, SCurAction& action);
  // False once the stage has ended.
  virtual bool Deal(CCaster& caster, SCurAction& action, magic_ref_count_t& cast, int speed) = 0;
  virtual void AdjustDraw(CCaster&, SCurAction&, tagDrawLooksInfo&) {}
  virtual bool PostDraw(CCaster&, SCurAction&, int, int, tagDrawLooksInfo&) { return true; }

  BYTE bActive = 0;
  int nFrames = 0;
  WORD wAction = 0, wSubAction = 0;
  WORD wPose = 2, wSubPose = 1;
  WORD wEffect = 0;
  WORD wShowKey = 0;
  BYTE bShowStarted = 0;
  int nStartX = 0, nStartY = 0, nEndX = 0, nEndY = 0;

 protected:
  // The stage's effect after the caster, at image m of its direction; its
  // sound starts on the stage's first frame.
  void DrawEffect(CCaster& caster, const SCurAction& action, int x, int y, int dir, int image);
  // The effect's sound, heard at the player's tile from the caster's, at n = 1.
  void PlayEffectSound(CCaster& caster, const SCurAction& action);
};

class CStageHide : public CStageNull {
 public:
  bool Deal(CCaster& caster, SCurAction& action, magic_ref_count_t& cast, int speed) override;
  void AdjustDraw(CCaster&, SCurAction&, tagDrawLooksInfo& info) override;
  bool PostDraw(CCaster&, SCurAction&, int, int, tagDrawLooksInfo&) override { return false; }
};

class CStageFlash : public CStageNull {
 public:
  bool Deal(CCaster& caster, SCurAction& action, magic_ref_count_t& cast, int speed) override;
  void AdjustDraw(CCaster&, SCurAction&, tagDrawLooksInfo& info) override;
  bool PostDraw(CCaster& caster, SCurAction& action, int x, int y, tagDrawLooksInfo& info) override;
  int nPeriod = 2, nSecond = 4;
};

class CStageRunning : public CStageNull {
 public:
  bool Deal(CCaster& caster, SCurAction& action, magic_ref_count_t& cast, int speed) override;
  void AdjustDraw(CCaster&, SCurAction& action, tagDrawLooksInfo& info) override;
  bool PostDraw(CCaster& caster, SCurAction& action, int x, int y, tagDrawLooksInfo& info) override;
};

class CStageFlyCurve : public CStageRunning {
 public:
  bool Deal(CCaster& caster, SCurAction& action, magic_ref_count_t& cast, int speed) override;
  void AdjustDraw(CCaster&, SCurAction&, tagDrawLooksInfo& info) override;
  bool PostDraw(CCaster& caster, SCurAction& action, int x, int y, tagDrawLooksInfo& info) override;
  int nSavedFlags = -1;
};

class CStageAttack : public CStageNull {
 public:
  bool Deal(CCaster& caster, SCurAction& action, magic_ref_count_t& cast, int speed) override;
  void AdjustDraw(CCaster&, SCurAction& action, tagDrawLooksInfo& info) override;
  bool PostDraw(CCaster& caster, SCurAction& action, int x, int y, tagDrawLooksInfo& info) override;
};

// The base of every case: the running flag, total frames, speed factor, the
// cast record and the case's action.
class CMagicBaseCase : public IMagicCase {
 public:
  CMagicBaseCase();
  ~CMagicBaseCase() override;
  const char* GetName() override { return "Magic Base Case"; }
  bool Finish(CSimpleCharacter* caster) override;
  // Restart: the skill (number) toward (x, y), `destination` y << 16 | x.
  bool Start(CSimpleCharacter* caster, int number, int x, int y, DWORD destination) override;
  // Binds the case to the caster and fills the cast record from its action.
  virtual bool Attach(CSimpleCharacter* caster);
  virtual bool Init(CCaster&) { return false; }
  bool IsRunning() const { return m_bRunning != 0; }
  const magic_ref_count_t& GetInfo() const { return m_Cast; }
  const SCurAction& GetAction() const { return m_Action; }
  int GetTotal() const { return m_nTotal; }

 protected:
  virtual void Run() { m_bRunning = 1; }

  BYTE m_bRunning = 0;
  int m_nTotal = 0;
  int m_nSpeed = 2;
  magic_ref_count_t m_Cast = {};
  SCurAction m_Action = {};
  CSimpleCharacter* m_pCaster = nullptr;  // null: the local player
  bool m_bAttached = false;
};

// A case of up to 12 stages played in order.
class CMagicStageAttack : public CMagicBaseCase {
 public:
  enum { MAX_STAGES = 12 };
  ~CMagicStageAttack() override;
  bool Deal() override;
  void AdjustDraw(int, int, tagDrawLooksInfo* info, CSimpleCharacter*) override;
  void PostDraw(int x, int y, tagDrawLooksInfo* info, CSimpleCharacter*) override;
  bool Finish(CSimpleCharacter* caster) override;
  bool Start(CSimpleCharacter* caster, int number, int x, int y, DWORD destination) override;
  int StageCount() const { return m_nStages; }
  int CurrentStage() const { return m_nCurrent; }
  CStageNull* Stage(int i) const { return i >= 0 && i < m_nStages ? m_pStages[i] : nullptr; }

 protected:
  void Run() override;
  // Appends a stage (owned by the case).
  template <class T>
  T* AddStage() {
    T* s = new T;
    if (m_nStages < MAX_STAGES) {
      m_pStages[m_nStages++] = s;
    } else {
      delete s;
      s = nullptr;
    }
    return s;
  }
  // The common end of every Init: the total and the first stage's set-up.
  bool FinishInit(CCaster& caster);
  static void Fill(CStageNull* s, int action, int sub, int frames, int sx, int sy, int ex, int ey);

  int m_nStages = 0;
  int m_nCurrent = 0;
  CStageNull* m_pStages[MAX_STAGES] = {};
  BYTE m_bRelocates = 0;
};

// ---- the named cases ---------------------------------------------------------

// One attack stage from the start to the target tile, with the class's action
// code, sub-code, effect and show key (3, 0, 0, 0 unless a class says else).
class CMagicSingleStageAttack : public CMagicStageAttack {
 public:
  CMagicSingleStageAttack();
  bool Init(CCaster& caster) override;
  WORD ActionCode() const { return m_wAction; }
  WORD SubCode() const { return m_wSubAction; }
  WORD EffectId() const { return m_wEffect; }
  WORD ShowKey() const { return m_wShowKey; }

 protected:
  CMagicSingleStageAttack(WORD action, WORD sub, WORD effect, WORD showKey);
  // Fills the stage with this action and sub-code; its frames are those of the class's action code.
  bool InitAttack(CCaster& caster, int action, int sub);

  WORD m_wAction = 3;
  WORD m_wSubAction = 0;
  WORD m_wEffect = 0;
  WORD m_wShowKey = 0;
};

class CMagicZhansha : public CMagicSingleStageAttack {  // skill 64
 public:
  CMagicZhansha() : CMagicSingleStageAttack(3, 0, 0, 372) {}
  const char* GetName() override { return "斩杀"; }
};

class CMagicZhenji : public CMagicSingleStageAttack {  // skill 65
 public:
  CMagicZhenji() : CMagicSingleStageAttack(3, 2, 0, 65) {}
  const char* GetName() override { return "震击"; }
};

class CMagicZhimingsheji : public CMagicSingleStageAttack {  // skill 66
 public:
  CMagicZhimingsheji() : CMagicSingleStageAttack(3, 2, 115, 371) {}
  const char* GetName() override { return "致命射击"; }
};

class CMagicChuancisheji : public CMagicSingleStageAttack {  // skill 67
 public:
  CMagicChuancisheji() : CMagicSingleStageAttack(3, 2, 114, 366) {}
  const char* GetName() override { return "穿刺射击"; }
};

class CMagicKuileizhadan : public CMagicSingleStageAttack {  // skill 68
 public:
  CMagicKuileizhadan() : CMagicSingleStageAttack(7, 0, 0, 0) {}
  const char* GetName() override { return "傀儡炸弹"; }
};

// The small snowball: a single strike that adds nothing of its own.
class CMagicXiaoxueqiu : public CMagicSingleStageAttack {
 protected:
  using CMagicSingleStageAttack::CMagicSingleStageAttack;
};

// The big snowball (skill 101): its action follows the caster's mode.
class CMagicDaxueqiu : public CMagicXiaoxueqiu {
 public:
  CMagicDaxueqiu() : CMagicXiaoxueqiu(3, 2, 0, 101) {}
  const char* GetName() override { return "大雪球"; }
  bool Init(CCaster& caster) override;
};

// The back stab (skill 52): hide, flash, run behind the target, flash, strike.
class CMagicBackThrust : public CMagicStageAttack {
 public:
  CMagicBackThrust();
  const char* GetName() override { return "背刺"; }
  bool Init(CCaster& caster) override;
};

// The charge (skill 63): flash, run to the destination, flash.
class CMagicChongZhuang : public CMagicStageAttack {
 public:
  CMagicChongZhuang();
  const char* GetName() override { return "冲撞"; }
  bool Init(CCaster& caster) override;
};

// The leap (skill 580, and monsters leaping into or out of view).
class CMagicFlyCurve : public CMagicStageAttack {
 public:
  CMagicFlyCurve();
  const char* GetName() override { return "背刺"; }
  bool Init(CCaster& caster) override;
  bool Deal() override;
};

// The case of a skill (52, 63-68, 101, 580), not attached; null for any other.
IMagicCase* NewMagicCase(int skill);
// The case made and bound to its caster (null: the local player); null when
// the skill has none.
IMagicCase* CreateNamedMagicCase(DWORD owner, CSimpleCharacter* caster, int skill);
