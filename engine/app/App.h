// The start-up pieces, the frame loop and the window procedures of the
// program; the state they share is in engine/core/AppState.h.
#pragma once

#include "engine/core/AppState.h"

// Start-up pieces (WinMain runs them in order).
void FindGameDirectory();
DWORD MakeWindowTitle(const char* version);
void ReadVersionText(char* out, int size);
bool RegisterMainWindowClass(HINSTANCE instance);
bool InitInstance(HINSTANCE instance, int show);
void FirstInitGame();
bool InitGame(HWND wnd, int width, int height, BYTE fullScreen, int marginFlag);
int GetTextureBudget(int* mode);
// The budget of GetTextureBudget from the physical memory in MB and the
// "MemoryCost" text (lower-cased): bytes, and the mode through `mode`.
int TextureBudgetFor(unsigned memoryMb, const char* cost, int* mode);

// The frame loop. RunFramePass returns false when WM_QUIT was taken (exit code in *exitCode).
bool RunFramePass(int* exitCode);
void RunFrame();
int DayOfYear(const SYSTEMTIME& t);  // 0 for the first of January
// Window procedures and the chat side window.
LRESULT WndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ChatWndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
bool CreateChatWindow(HINSTANCE instance);
void Shutdown();
void DeleteGame();
void CreateBlankCursor(HINSTANCE instance);
void DestroyBlankCursor();
bool WriteLastRunRegistry();
// The number of class registration files the program holds (every one, since
// counting them refers to each).
int CountRegistrationFiles();
