// The newbie guides: five global guides (basic, house, volcano, garden and
// restaurant), each a list of numbered steps built from its table, of which
// one is current. A step shows a hint and an arrow and waits for one event (a
// window opened or closed, an item put down or picked up, a walk to an NPC, a
// furniture event); the basic and house guides report a finished step to the
// server, which answers with the step to go to. The GUI reads the current
// step of four of them to aim arrows and draw tip panels.
#pragma once

#include <memory>
#include <string>

#include "platform/win32/Types.h"
#include "world/AutoMapRouting.h"

// One guide step. Bit 0 of the flags is the step's done mark; bit 1 puts the
// garden and restaurant tip panel below its target.
class CNewBieGuideSeq {
 public:
  enum : WORD { KIND_PLAIN = 0, KIND_WALK = 1, KIND_WINDOW = 2, KIND_PUT = 3, KIND_PICK = 4, KIND_FURNITURE = 5 };
  static constexpr WORD kAnySlot = 0xFFFF;

  WORD m_wStep = 0;
  WORD m_wKind = 0;
  std::string m_strTarget;  // walk steps: an NPC's name, or a step number
  int m_nValue1 = 0;        // window code, or place
  int m_nValue2 = 0;        // opened (1) or closed (0), or item kind
  std::string m_strText;
  WORD m_wArrowX = 0, m_wArrowY = 0;  // item steps: pack and slot (kAnySlot: where the item is)
  int m_nState = 0;
  DWORD m_dwFlags = 0;
};

class CNewBieGuide {
 public:
  enum Table { TABLE_BASIC, TABLE_HOUSE, TABLE_VOLCANO, TABLE_GARDEN, TABLE_RESTAURANT, TABLE_NONE };
  static constexpr int kMaxSteps = 48;

  explicit CNewBieGuide(Table table = TABLE_NONE) : m_eTable(table) {}
  virtual ~CNewBieGuide();
  // Makes the guide's steps from its table and starts it.
  virtual void Build();
  virtual void Clear();

  bool IsActive() const { return m_nActive != 0; }
  // The step whose number is the current step; null while idle.
  CNewBieGuideSeq* GetCurStep();
  // Builds the guide at step 2 or when idle, makes step n current and begins
  // it; a step the guide lacks ends the guide (0).
  virtual int GotoStep(int step);
  // Takes ownership; false when the list is full.
  bool AddStep(CNewBieGuideSeq* step);

  // The events of the steps; each completes the current step when it is the
  // one the step waits for.
  void CheckGoodStep(int place, int kind);
  int CheckPickGoodStep(int place, int kind);
  bool CheckMsgStep(int a, int b, int c, int d);
  bool CheckWndStep(int code, int opened);
  void OnRouteArrive(const char* name);
  // Whether the item of that kind at (pack, slot) is the current step's arrow target.
  bool IsAimGood(int itemKind, int pack, int slot);
  // A number jumps to that step; a name routes the player to the NPC of that
  // name (on the current map first, else on any listed map) with the guide's
  // own router, which becomes the world view's active route.
  void GoTo(const char* target);
  const std::string& RouteTarget() const { return m_strRouteTarget; }
  // The guide's router (made by Build of the basic guide or by GoTo); null
  // while the guide has none.
  CAutoMapRouting* Route() const { return m_pRoute.get(); }

  int m_nActive = 0;
  int m_nCurStep = 0;
  int m_nStepCount = 0;
  CNewBieGuideSeq* m_pSteps[kMaxSteps] = {};

 protected:
  CNewBieGuideSeq* FindStep(int number);
  // Makes step n current and begins it, once the guide is built; a step the
  // guide lacks ends the guide (0).
  int EnterStep(int step);
  // What beginning a step does: the step's own posts, then its walk.
  virtual int Begin(CNewBieGuideSeq& step);
  // A finished step: the basic guide reports the next step to the server, the
  // house guide too (but step 12 goes on to 13 by itself).
  virtual int OnDone(CNewBieGuideSeq& step);

  Table m_eTable;
  std::string m_strRouteTarget;  // the NPC the player is walking to

 private:
  // Frees the steps and nothing else (what the destructor may do at exit).
  void DeleteSteps();
  void MakeRoute();
  // Drops the router, and the world view's pointer to it.
  void DropRoute();
  static void OnRouteArrived(const tagRouteTarget& target);

  std::unique_ptr<CAutoMapRouting> m_pRoute;
  // The router keeps a pointer to its table: the one entry lives here.
  tagRouteTableEntry m_RouteEntry = {};
  // Set by a route start, taken by the first arrival: the world view reports
  // an arrival both from the leg walk and when it ends the route.
  bool m_bArrivalDue = false;
};

// The house and volcano guides: the basic engine on their own step tables.
class CNewBieGuide_House : public CNewBieGuide {
 public:
  CNewBieGuide_House() : CNewBieGuide(TABLE_HOUSE) {}
};

class CNewBieGuide_Volcano : public CNewBieGuide {
 public:
  CNewBieGuide_Volcano() : CNewBieGuide(TABLE_VOLCANO) {}
};

// The garden and restaurant guides advance themselves when a step is done.
class CNewBieGuide_Garden : public CNewBieGuide {
 public:
  explicit CNewBieGuide_Garden(Table table = TABLE_GARDEN) : CNewBieGuide(table) {}
  // Builds only when idle.
  int GotoStep(int step) override;
  // Ends the current step and starts the next number, or ends the guide.
  virtual void NextStep();

 protected:
  int OnDone(CNewBieGuideSeq&) override { return 1; }
};

class CNewBieGuide_Restaurant : public CNewBieGuide_Garden {
 public:
  CNewBieGuide_Restaurant() : CNewBieGuide_Garden(TABLE_RESTAURANT) {}
};

// The item kind the basic guide's item steps wait for: 533, or 558 once the
// guide was built for a player of job 1.
extern WORD g_wGuideItemKind;

extern CNewBieGuide g_NewBieGuide;
extern CNewBieGuide_House g_HouseGuide;
extern CNewBieGuide_Volcano g_VolcanoGuide;
extern CNewBieGuide_Garden g_GardenGuide;
extern CNewBieGuide_Restaurant g_RestaurantGuide;

// A window of the guides was created (opened 1) or destroyed (0): the pack
// windows, the equipment, pet, compose and mall windows report to the basic
// guide, the house detail, house edit and furniture content windows to the
// house guide (both house windows as the house edit window).
void ReportGuideWindow(int code, int opened);

// The guides the controls aim at, by the guide numbers of gui/NewbieAim.h:
// basic, house, garden, restaurant (anything else: the restaurant guide).
CNewBieGuide& GuideOf(int guide);
