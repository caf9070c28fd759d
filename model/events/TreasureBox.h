// CTreasureBoxMgr: the client side of the treasure cards, the lucky wheel and
// the capsule machine, and the result flags of the two fortune-pig games.
// Two instances: the box (cards, wheel, pig flags) and the capsule machine.
// The server owns every result; the manager stores what it sends.
#pragma once

#include <string>
#include <vector>

#include "data/Good.h"
#include "model/pk/StreamBlock.h"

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
  enum { STDMODE_CARD = 174, STDMODE_KEY = 175, STDMODE_KEY2 = 182 };
  enum { PRIZE_ITEM = 25, PRIZE_EMPTY = 26, PRIZE_PET = 27, TAG_VALUE = 28, TAG_CARD_EXP = 30, TAG_WHEEL = 50 };
  static constexpr int kEmptyPrizePicture = 2100;
  // Prizes stay until a window clears them, so a server could send them
  // without end: past this many (far more than any window places, the card's
  // 19 and the machine's 10) further ones are dropped.
  static constexpr size_t kMaxPrizes = 256;

  // Takes every element (so the walk runs to the end of the body).
  bool ParseData(BYTE tag, int length, const BYTE* payload, BYTE extra) override;
  // Empties the prizes and zeroes the card, wheel and number-game state;
  // the card EXP, the capsule data and the left/right game's flags stay.
  void Clear() override;
  // Zeroes the left/right game's three flags.
  void ClearResult();
  // The card kind of a card's shape (1-5; 2 becomes 6 when the bag holds a
  // shape-6 key of class 175 and no shape-2 key): mode, key and picture.
  // Another shape keeps everything but the serial.
  void SetOpenMode(int shape, int serial);
  // The two quick-open settings of data/config.ini: on exactly for "yes"
  // (any case); set ones are written at once.
  bool LoadQuickOpen1();
  bool LoadQuickOpen4();
  void SetQuickOpen1(bool on);
  void SetQuickOpen4(bool on);
  // Indices outside the prizes are ignored.
  void SetRecordPresent(int index, BYTE present);
  // A present prize moves into another place, leaving its own.
  void MoveRecord(int to, int from);
  // The texts' name of a card kind ("" outside 1-6; 6 is kind 2's second key).
  static const char* ModeName(int mode);
  // A key of the current kind: class 175 or 182 and the kind as its shape.
  bool IsFittingKey(const tagGood& good) const;
  // The bag slot (0-42) of the first fitting key, -1 when none.
  int FindKeySlot() const;
  // Appends {u16 remaining, u16 total} pairs while four bytes remain.
  void ParseCapsuleCounts(const BYTE* body, int length);
  // A u16 length and the title, two bytes, then the notice.
  void ParseCapsuleTexts(const BYTE* body, int length);

  std::vector<TreasureBoxRecord> prizeRecords;
  int cardExp = 0, cardExpFull = 0;
  int keyItem = 0, cardMode = 0, modePicture = 0, cardSerial = 0;
  BYTE dataArrived = 0;
  BYTE cardActive = 0;
  BYTE quickOpen1 = 0, quickOpen4 = 0;
  // The two pig games: the number game and the left/right game.
  BYTE numberWon = 0, numberVerdict = 0, numberTired = 0;
  BYTE sideWon = 0, sideVerdict = 0, sideTired = 0;
  int wheelStatus = 0, wheelValue = 0;
  std::vector<std::pair<WORD, WORD>> capsuleCounts;
  std::string capsuleTitle, capsuleNotice;
  WORD machineKind = 0;
};

// The bag's 43 records, or null without a player.
tagGood* TreasureBag();

extern CTreasureBoxMgr g_TreasureBox;
extern CTreasureBoxMgr g_CapsuleBox;
