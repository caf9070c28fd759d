// IMagicCase: a magic case attached to a character, which replaces its
// ordinary action while a skill moves it around. The characters own their
// case and end it; the cases themselves are built with the world view.
#pragma once

#include "platform/win32/Types.h"

class CSimpleCharacter;
struct tagDrawLooksInfo;

class IMagicCase {
 public:
  virtual ~IMagicCase() = default;
  virtual const char* GetName() = 0;
  // Ends the case: leaves the caster where the case puts it and applies the
  // cast's pending hits. The caster is null for the local player.
  virtual bool Finish(CSimpleCharacter* caster) = 0;
  // Starts the case on the caster (number, toward the tile x, y; `packed` is
  // y << 16 | x). False when the case does not run.
  virtual bool Start(CSimpleCharacter*, int, int, int, DWORD) { return false; }
  // The server's answer to the player's cast: the show kind, the two values
  // of the action and the magic id.
  virtual void OnActionResult(int, int, int, DWORD) {}
  // One frame of the case while its action runs; false when the case is over
  // and the action is to end.
  virtual bool Deal() { return true; }
  // Around the figure's drawing: before it (and a chance to move the figure
  // by its draw record), and after a drawn figure.
  virtual void PreDraw(int, int, tagDrawLooksInfo*, CSimpleCharacter*) {}
  virtual void AdjustDraw(int, int, tagDrawLooksInfo*, CSimpleCharacter*) {}
  virtual void PostDraw(int, int, tagDrawLooksInfo*, CSimpleCharacter*) {}
};

// Takes the case out of its slot, ends it with the caster and deletes it.
inline void EndMagicCase(IMagicCase*& slot, CSimpleCharacter* caster) {
  IMagicCase* magicCase = slot;
  if (!magicCase) return;
  slot = nullptr;
  magicCase->Finish(caster);
  delete magicCase;
}
