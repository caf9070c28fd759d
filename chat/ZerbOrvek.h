// CZerbOrvek: the adapter of the instant-messaging and voice client.
#pragma once

class CZerbOrvek {
 public:
  // Starts the adapter with the window caption; failures leave messaging off.
  static bool Init(const char* caption);
  static void StopService();
  static bool IsRunning();
};
