// Waiting for a server without drawing: the platform's messages (the sockets'
// reads and writes) and the hub's queue are taken as a frame takes them, but
// no frame runs, so the figures' and screens' animations do not move while
// the answer is on its way. What a picture taken afterwards shows depends on
// the frames the test runs, not on how long the server took.
#pragma once

#include <functional>

namespace test {

// True once the condition holds; false after `realMs` of real time.
bool TakeMessagesUntil(const std::function<bool()>& done, int realMs);

// Whether the player's walk or run (with `strikes`, also an attack or a
// work) has played its frames and still waits for the server's answer.
// Frames run meanwhile would move a driven clock on by many seconds in the
// real time the answer takes on a busy machine, past the client's own limit
// for it, and the client would take the action back; a wait that runs frames
// waits for the answer without them.
bool ActionAwaitsServer(bool strikes);

}  // namespace test
