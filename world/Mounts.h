// Mounts and flying forms: the mount layers drawn under and over a figure,
// whether a figure shows riding, and how far a mounted figure is lifted.
#pragma once

#include "platform/win32/Types.h"

struct tagAppearance;
class CSimpleCharacter;

// Record flags of a shared mount.
enum : DWORD { LOOKS_PASSENGER = 0x800, LOOKS_DRIVER = 0x1000, LOOKS_MOUNT_ANY = 0x20000 };

// No appearance: true; a figure other than a player: false; otherwise the
// riding mount kinds (any kind with flag 0x20000).
bool IsMountedAppearance(const tagAppearance* looks, DWORD flags);
// Whether a figure of that action, appearance and record flags shows riding,
// once its state has allowed it.
bool CanFlyWith(int action, const tagAppearance* looks, DWORD flags);
// Whether the character (null: the own character) shows riding: its state
// allows it (no TieRen costume, none of the own states that ground it) and
// CanFlyWith holds for the action, appearance and record flags.
bool CanFly(const CSimpleCharacter* c, int action, const tagAppearance* looks, DWORD flags);
// The lift of a mount kind without the flying test, and with it (the overlay
// and tip passes).
int GetFlyLift(int mount);
int GetFlyHeightOf(int mount);
// A passenger's lift on its driver's mount kind.
int GetRideLift(int mount, int partnerMount);
// The mount a passenger sits on, its driver's: for another character the own
// player's when the own player carries it, else that of its partner found by
// id; for the own player (null) its ride partner's. known is false (and the
// result 0) when the driver is neither.
int DriverMountOf(const CSimpleCharacter* c, bool& known);
// Mount kinds under which a name or label moves 60 pixels lower: 167, 169,
// 174, 175 and 181, and 173, 180 and 182 for a passenger whose driver is known.
bool LowersName(int mount, bool driverKnown);
// Where a passenger sits relative to its driver, by direction.
POINT GetSeatOffset(int dir);
