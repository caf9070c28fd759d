// Fixed tables of the item tooltip, shared with the restaurant item tip and
// the item windows: equipment slots by class, the sex a class is made for,
// profession and material names, and the hint texts.
#pragma once

// Slot 0-17 of a class; 19 for a class that is not worn.
int GetStdModeEquipSlot(int stdMode);
// The equipment slot's name; null outside 0-17.
const char* GetEquipSlotName(int slot);
// 1 male (classes 10 and 28), 2 female (11 and 29), else 0.
int GetStdModeSex(int stdMode);
// "", "男", "女" by the value of GetStdModeSex; "" otherwise.
const char* GetSexWord(int sex);
// The sex line of a value 1 or 2; "" otherwise.
const char* GetSexLineText(int sex);
// The profession of a requirement byte (taken modulo 11); "" for none.
const char* GetNeedProfessionName(int need);
// The mould or material kind of a class, or null.
const char* GetMaterialKindName(int stdMode);

enum {
  TIP_HINT_INLAY = 0,       // how a gem is inlaid
  TIP_HINT_JOB_GEM = 1,     // who may wear equipment with a job gem
  TIP_HINT_UNIDENTIFIED = 2,  // furniture not identified yet
  TIP_HINT_UPGRADE = 3,     // identified furniture can be improved
};
const char* GetItemTipHint(int hint);

// Whether a pet's looks id is one of the ride pets' (the pet tooltip then adds
// the ride-pet lines). The two sets of ids are not given, so none is listed.
bool IsListedSkillId(int id);
