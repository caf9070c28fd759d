// The colour indices a kind of character is drawn with before it has played:
// the portraits of new characters and of characters of level 0 take them.
#pragma once

struct CharSlot;

// True with three colour indices for the look, profession and sex. Until the
// character windows' table of looks exists every kind has the plain colours.
bool GetDefaultLooks(int look, int profession, int sex, int& a, int& b, int& c);

// Gives a character record the default colours of its look, profession and
// sex: the first index to its first colour, the third to its second, the
// second to its third. False, leaving them, when there are none.
bool ApplyDefaultLooks(CharSlot& slot);
