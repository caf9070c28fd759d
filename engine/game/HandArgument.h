// A hand-managed window that takes the argument its window code's row gives
// (the type word, the data word, ...) before it is created, as its
// constructor's argument.
#pragma once

#include <cstdint>

class IHandArgument {
 public:
  virtual ~IHandArgument() = default;
  virtual void TakeHandArgument(intptr_t arg) = 0;
};
