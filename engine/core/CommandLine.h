// The command line: pairs written -key:value, separated by blanks.
#pragma once

struct SCommandLine {
  bool bGiven = false;        // a non-empty command line was parsed
  char szIp[16] = {};
  int nPort = 0;
  char szServerName[32] = {};
  char szUser[32] = {};
  char szPassword[32] = {};   // never logged; wiped from the command line text
  char szAreaName[32] = {};
  int nImEnable = 0;
  int nFollow = 0;
};

extern SCommandLine g_CommandLine;

// Parses the text into g_CommandLine. The text is writable: the password's value
// is overwritten in it once stored, so no copy of it stays in the command line.
void ParseCommandLine(char* text);

// Copies the characters between `open` (which must start the text) and `close`
// (or the end) into out (bounded by outSize) and returns the position of the
// closing character or of the end; 0 when there is no token.
int ExtractToken(const char* text, char open, char close, char* out, int outSize);

// Blanks the value of every "-password:" argument in argv so that it does not
// show in the process list.
void WipePasswordArguments(int argc, char** argv);
