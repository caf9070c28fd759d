// What the local player's stepping asks of automatic play: the auto-fight's
// frame, pick-up search and fight step, the routers' legs and path steps, and
// the auto-mail's state. Automatic play fills the driver with its own
// objects; until then the stand-in answers "nothing to do" everywhere, so the
// player moves only by its own input.
#pragma once

#include "platform/win32/Types.h"

class CAutoMapRouting;
struct tagFindPathParam;

class IAutoPlayDriver {
 public:
  virtual ~IAutoPlayDriver() = default;

  // ---- auto-fight
  virtual void Tick() {}
  virtual bool IsFightRunning() { return false; }
  // The nearby ground items the pick filter wants, around the request's tile.
  virtual void PickNearGoods(tagFindPathParam&) {}
  // A ground item to pick up within `range` tiles (mode 1 beside the player,
  // 2 to walk to); its id and tile, or 0.
  virtual DWORD FindPickTarget(tagFindPathParam&, int /*mode*/, int /*range*/, int& /*x*/, int& /*y*/) { return 0; }
  // 1 an attack or magic is queued, 2 walk to the target, 3 nothing to fight,
  // 4 busy; 0 nothing.
  virtual int FightStep(tagFindPathParam&) { return 0; }
  virtual bool UpdateTargetPos(int& /*x*/, int& /*y*/) { return false; }
  virtual void SetFailedTarget() {}
  virtual bool IsPatrolRouting() { return false; }
  virtual CAutoMapRouting* GetPatrol() { return nullptr; }
  virtual void Wander() {}
  virtual void CheckEquipDura(int) {}
  virtual void CombineGoods(int) {}

  // ---- routers
  // Next leg of a route from (x, y) on the map: above 0 nothing to walk, -2 a
  // near step may be taken at once, other values walk the path.
  virtual int AdvanceLegs(CAutoMapRouting*, int /*mapNo*/, int /*x*/, int /*y*/) { return 1; }
  // The route's next step; false (or -1) when there is none.
  virtual bool GetNextStep(CAutoMapRouting*, int& /*x*/, int& /*y*/) { return false; }
  virtual bool PopNextStep(CAutoMapRouting*) { return false; }
  virtual bool HasPath(CAutoMapRouting*) { return false; }
  virtual bool GetNextJumpPoint(CAutoMapRouting*, int& /*x*/, int& /*y*/) { return false; }
  virtual void OnArrived(CAutoMapRouting*) {}
  virtual void ClearRoute(CAutoMapRouting*) {}
  virtual bool IsDelaying(CAutoMapRouting*) { return false; }

  // ---- auto-mail (g_AutoSendMail)
  virtual bool IsMailRunning() { return false; }
  virtual CAutoMapRouting* GetMailRouting() { return nullptr; }
  virtual bool MailHasTargetEntry() { return false; }
  virtual bool IsMailNpcName(const char*) { return false; }
  virtual bool IsMailSending() { return false; }
  // The name of the mail's receiver (or null) for a carried mail's text.
  virtual const char* FindMailNpc(const char* /*mail*/) { return nullptr; }
  virtual bool MailRouteToTarget(const char* /*name*/, int /*mapNo*/, int /*x*/, int /*y*/) { return false; }
  // The carried mail's text (null: none) and whether postage is carried.
  virtual const char* CarriedMail() { return nullptr; }
  virtual bool HasPostage() { return false; }
};

// The game's automatic play: the auto-fight (CAutoFight), the routers the
// stepping hands in, the patrol and the auto-mail (g_AutoSendMail). It keeps
// no state of its own; the world view installs it when it is made.
class CAutoPlayDriver final : public IAutoPlayDriver {
 public:
  void Tick() override;
  bool IsFightRunning() override;
  void PickNearGoods(tagFindPathParam& request) override;
  DWORD FindPickTarget(tagFindPathParam& request, int mode, int range, int& x, int& y) override;
  int FightStep(tagFindPathParam& request) override;
  bool UpdateTargetPos(int& x, int& y) override;
  void SetFailedTarget() override;
  bool IsPatrolRouting() override;
  CAutoMapRouting* GetPatrol() override;
  void Wander() override;
  void CheckEquipDura(int force) override;
  void CombineGoods(int force) override;

  int AdvanceLegs(CAutoMapRouting* route, int mapNo, int x, int y) override;
  bool GetNextStep(CAutoMapRouting* route, int& x, int& y) override;
  bool PopNextStep(CAutoMapRouting* route) override;
  bool HasPath(CAutoMapRouting* route) override;
  bool GetNextJumpPoint(CAutoMapRouting* route, int& x, int& y) override;
  void OnArrived(CAutoMapRouting* route) override;
  void ClearRoute(CAutoMapRouting* route) override;
  bool IsDelaying(CAutoMapRouting* route) override;

  bool IsMailRunning() override;
  CAutoMapRouting* GetMailRouting() override;
  bool MailHasTargetEntry() override;
  bool IsMailNpcName(const char* text) override;
  bool IsMailSending() override;
  const char* FindMailNpc(const char* mail) override;
  bool MailRouteToTarget(const char* name, int mapNo, int x, int y) override;
  const char* CarriedMail() override;
  bool HasPostage() override;
};

// The one game driver, installed by InstallAutoPlay.
CAutoPlayDriver& GameAutoPlay();
void InstallAutoPlay();

// The driver the world view asks; never null (the stand-in until automatic
// play sets its own). Setting null puts the stand-in back.
IAutoPlayDriver& AutoPlay();
void SetAutoPlayDriver(IAutoPlayDriver* driver);
