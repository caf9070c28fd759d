// CTreasureBoxMgr: the client side of the treasure cards, the lucky wheel and
// the capsule machine, and the result flags of the two fortune-pig games.
// Two instances: the box (cards, wheel, pig flags) and the capsule machine.
// The server owns every result; the manager stores what it sends.
#pragma once

#include <string>
#include <vector>

#include "data/Good.h"
#include "pk/StreamBlock.h"

// One prize of a game: the tag that made it (25 item, 26 empty, 27 pet), its
// picture, whether it is shown, and its record.
struct TreasureBoxRecord {
  int nKind = 0;
  int nPicture = 0;
  BYTE bPresent = 0;
  tagGood item;
};

class CTreasureBoxMgr : public CStreamBlockBase {
 public:
  enum { PRIZE_ITEM = 25, PRIZE_EMPTY = 26, PRIZE_PET = 27, TAG_VALUE = 28, TAG_CARD_EXP = 30, TAG_WHEEL = 50 };
  static constexpr int kEmptyPrizePicture = 2100;

  // Takes every element (so the walk runs to the end of the body).
  bool ParseData(BYTE tag, int length, const BYTE* payload, BYTE extra) override;
  // Empties the prizes and zeroes the card, wheel and number-game state;
  // the card EXP, the capsule data and the left/right game's flags stay.
  void Clear() override;
  // Appends {u16 remaining, u16 total} pairs while four bytes remain.
  void ParseCapsuleCounts(const BYTE* body, int length);
  // A u16 length and the title, two bytes, then the notice.
  void ParseCapsuleTexts(const BYTE* body, int length);

  std::vector<TreasureBoxRecord> prizeRecords;
  int cardExp = 0, cardExpFull = 0;
  int keyItem = 0, cardMode = 0, modePicture = 0, cardSerial = 0;
  BYTE dataArrived = 0;
  BYTE cardActive = 0;
  // The two pig games: the number game and the left/right game.
  BYTE numberWon = 0, numberVerdict = 0, numberTired = 0;
  BYTE sideWon = 0, sideVerdict = 0, sideTired = 0;
  int wheelStatus = 0, wheelValue = 0;
  std::vector<std::pair<WORD, WORD>> capsuleCounts;
  std::string capsuleTitle, capsuleNotice;
  WORD machineKind = 0;
};

extern CTreasureBoxMgr g_TreasureBox;
extern CTreasureBoxMgr g_CapsuleBox;
