// The task and activity trace titles the trace panels draw; the server's trace
// message fills them, leaving the game empties them.
#pragma once

class CTraceTaskTitle {
 public:
  static void Reset() {}
};

class CTraceActivityTitle {
 public:
  static void Reset() {}
};
