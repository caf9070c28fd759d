// Virtual-key codes, the key state table and character translation.
#include <SDL.h>

#include <cstring>

#include "platform/win32/Window.h"
#include "platform/win32/WindowSystem.h"

namespace platform {
namespace {

struct KeyMapping {
  SDL_Keycode sdl;
  UINT vk;
};

// Keys outside the runs a-z, 0-9 and F1-F12, which are mapped by arithmetic.
const KeyMapping kKeys[] = {
    {SDLK_BACKSPACE, VK_BACK},       {SDLK_TAB, VK_TAB},
    {SDLK_RETURN, VK_RETURN},        {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_LSHIFT, VK_SHIFT},         {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},        {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LALT, VK_MENU},            {SDLK_RALT, VK_MENU},
    {SDLK_PAUSE, VK_PAUSE},          {SDLK_CAPSLOCK, VK_CAPITAL},
    {SDLK_ESCAPE, VK_ESCAPE},        {SDLK_SPACE, VK_SPACE},
    {SDLK_PAGEUP, VK_PRIOR},         {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_END, VK_END},              {SDLK_HOME, VK_HOME},
    {SDLK_LEFT, VK_LEFT},            {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},          {SDLK_DOWN, VK_DOWN},
    {SDLK_PRINTSCREEN, VK_SNAPSHOT}, {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},        {SDLK_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDLK_SCROLLLOCK, VK_SCROLL},    {SDLK_KP_0, VK_NUMPAD0},
    {SDLK_KP_1, VK_NUMPAD0 + 1},     {SDLK_KP_2, VK_NUMPAD0 + 2},
    {SDLK_KP_3, VK_NUMPAD0 + 3},     {SDLK_KP_4, VK_NUMPAD0 + 4},
    {SDLK_KP_5, VK_NUMPAD0 + 5},     {SDLK_KP_6, VK_NUMPAD0 + 6},
    {SDLK_KP_7, VK_NUMPAD0 + 7},     {SDLK_KP_8, VK_NUMPAD0 + 8},
    {SDLK_KP_9, VK_NUMPAD0 + 9},     {SDLK_KP_MULTIPLY, VK_MULTIPLY},
    {SDLK_KP_PLUS, VK_ADD},          {SDLK_KP_MINUS, VK_SUBTRACT},
    {SDLK_KP_PERIOD, VK_DECIMAL},    {SDLK_KP_DIVIDE, VK_DIVIDE},
    {SDLK_SEMICOLON, VK_OEM_1},      {SDLK_EQUALS, VK_OEM_PLUS},
    {SDLK_COMMA, VK_OEM_COMMA},      {SDLK_MINUS, VK_OEM_MINUS},
    {SDLK_PERIOD, VK_OEM_PERIOD},    {SDLK_SLASH, VK_OEM_2},
    {SDLK_BACKQUOTE, VK_OEM_3},      {SDLK_LEFTBRACKET, VK_OEM_4},
    {SDLK_BACKSLASH, VK_OEM_5},      {SDLK_RIGHTBRACKET, VK_OEM_6},
    {SDLK_QUOTE, VK_OEM_7},
};

struct KeyCharacter {
  UINT vk;
  char plain;
  char shifted;
};

// Characters of the US layout (letters are handled apart: Shift and Caps Lock).
const KeyCharacter kCharacters[] = {
    {'0', '0', ')'},           {'1', '1', '!'},           {'2', '2', '@'},
    {'3', '3', '#'},           {'4', '4', '$'},           {'5', '5', '%'},
    {'6', '6', '^'},           {'7', '7', '&'},           {'8', '8', '*'},
    {'9', '9', '('},           {VK_SPACE, ' ', ' '},      {VK_OEM_1, ';', ':'},
    {VK_OEM_PLUS, '=', '+'},   {VK_OEM_COMMA, ',', '<'},  {VK_OEM_MINUS, '-', '_'},
    {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'},      {VK_OEM_3, '`', '~'},
    {VK_OEM_4, '[', '{'},      {VK_OEM_5, '\\', '|'},     {VK_OEM_6, ']', '}'},
    {VK_OEM_7, '\'', '"'},     {VK_MULTIPLY, '*', '*'},   {VK_ADD, '+', '+'},
    {VK_SUBTRACT, '-', '-'},   {VK_DECIMAL, '.', '.'},    {VK_DIVIDE, '/', '/'},
};

// Keys that give a control character whether or not text input is on: SDL's
// text input never delivers these.
const KeyCharacter kControlCharacters[] = {
    {VK_BACK, 8, 8}, {VK_TAB, 9, 9}, {VK_RETURN, 13, 13}, {VK_ESCAPE, 27, 27},
};

// The state as the input arrived (GetAsyncKeyState, the MK_ bits of mouse
// messages) and the state as of the last input message taken from the queue
// (GetKeyState, TranslateMessage): a key read from the queue is judged by the
// keys held when it was typed, not by what was typed after it.
BYTE g_asyncState[256];
BYTE g_keyState[256];

void SetKey(BYTE* table, UINT vk, bool down) {
  BYTE& s = table[vk & 0xFF];
  if (down) {
    if (!(s & 0x80)) s ^= 1;
    s |= 0x80;
  } else {
    s &= static_cast<BYTE>(~0x80);
  }
}

struct ButtonMessage {
  UINT msg;
  UINT vk;
  bool down;
};

const ButtonMessage kButtonMessages[] = {
    {WM_LBUTTONDOWN, VK_LBUTTON, true},   {WM_LBUTTONDBLCLK, VK_LBUTTON, true}, {WM_LBUTTONUP, VK_LBUTTON, false},
    {WM_RBUTTONDOWN, VK_RBUTTON, true},   {WM_RBUTTONDBLCLK, VK_RBUTTON, true}, {WM_RBUTTONUP, VK_RBUTTON, false},
    {WM_MBUTTONDOWN, VK_MBUTTON, true},   {WM_MBUTTONDBLCLK, VK_MBUTTON, true}, {WM_MBUTTONUP, VK_MBUTTON, false},
};

bool HeldWhenRead(UINT vk) { return (g_keyState[vk & 0xFF] & 0x80) != 0; }

int PrintableCharacter(UINT vk) {
  bool shift = HeldWhenRead(VK_SHIFT);
  if (vk >= 'A' && vk <= 'Z') {
    bool upper = shift != ((g_keyState[VK_CAPITAL] & 1) != 0);
    return upper ? static_cast<int>(vk) : static_cast<int>(vk - 'A' + 'a');
  }
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return static_cast<int>('0' + vk - VK_NUMPAD0);
  for (const KeyCharacter& k : kCharacters) {
    if (k.vk == vk) return shift ? k.shifted : k.plain;
  }
  return 0;
}

}  // namespace

UINT VirtualKeyFromSdl(int32_t key) {
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<UINT>('A' + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<UINT>('0' + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<UINT>(VK_F1 + (key - SDLK_F1));
  for (const KeyMapping& k : kKeys) {
    if (k.sdl == key) return k.vk;
  }
  return 0;
}

void NoteKeyState(UINT vk, bool down) { SetKey(g_asyncState, vk, down); }

void NoteInputRead(const MSG& m) {
  switch (m.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
      if ((m.lParam >> 16) & 0xFF) SetKey(g_keyState, static_cast<UINT>(m.wParam), (m.lParam & (1u << 31)) == 0);
      return;
    default:
      for (const ButtonMessage& b : kButtonMessages) {
        if (b.msg == m.message) SetKey(g_keyState, b.vk, b.down);
      }
  }
}

bool KeyIsDown(UINT vk) { return (g_asyncState[vk & 0xFF] & 0x80) != 0; }

void ResetKeyboard() {
  memset(g_asyncState, 0, sizeof g_asyncState);
  memset(g_keyState, 0, sizeof g_keyState);
}

}  // namespace platform

short GetKeyState(int virtualKey) {
  BYTE s = platform::g_keyState[virtualKey & 0xFF];
  return static_cast<short>(((s & 0x80) ? 0x8000 : 0) | (s & 1));
}

short GetAsyncKeyState(int virtualKey) {
  return static_cast<short>((platform::g_asyncState[virtualKey & 0xFF] & 0x80) ? 0x8000 : 0);
}

BOOL GetKeyboardState(BYTE* state256) {
  if (!state256) return FALSE;
  memcpy(state256, platform::g_keyState, sizeof platform::g_keyState);
  return TRUE;
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg || msg->message != WM_KEYDOWN) return FALSE;
  if (((msg->lParam >> 16) & 0xFF) == 0) return FALSE;  // not read from the keyboard
  UINT vk = static_cast<UINT>(msg->wParam);
  int ch = 0;
  for (const platform::KeyCharacter& k : platform::kControlCharacters) {
    if (k.vk == vk) ch = k.plain;
  }
  bool modified = platform::HeldWhenRead(VK_CONTROL) || platform::HeldWhenRead(VK_MENU);
  if (!ch && !modified && !platform::TextInputActive()) ch = platform::PrintableCharacter(vk);
  if (!ch) return FALSE;
  // The character is read before anything queued after the key, as on Windows.
  platform::PostToFront(msg->hwnd, WM_CHAR, static_cast<WPARAM>(ch), msg->lParam);
  return TRUE;
}
