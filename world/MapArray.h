// CMapArray: the characters other than the local player and the ground items
// of the map, indexed twice: by id, and by tile in 900 buckets, one for each
// (x mod 30, y mod 30). The world view only asks for tiles within 30 x 30 of
// the player, where a bucket is one tile. Held by the game-wide object.
#pragma once

#include <map>

#include "platform/win32/Types.h"
#include "world/Action.h"
#include "world/SimpleCharacter.h"

// A ground item or placed object, from the pool "CSimpleGoodNode".
struct tagMapGood {
  enum { NAME_SIZE = 32, DEFAULT_COLOUR = 0xff800080 };

  DWORD dwId;
  int nPicture;
  int nX, nY;
  char szName[NAME_SIZE];  // at most 31 bytes
  DWORD dwColour;
  int nPhase;              // random 0-99, drawn when the record is taken
  int nValue;              // the world view's sparkle counter
  SCurAction Action;       // animates the drop
  // A slide to another tile: state 1 while it runs, the start tile, the
  // pixel delta, the drawn offset, its frames, and the view frame that last
  // stepped it.
  struct SMove {
    int nState;
    int nStartX, nStartY;
    int nDeltaX, nDeltaY;
    int nOffsetX, nOffsetY;
    int nElapsed, nTotal;
    DWORD dwFrame;
  } Move;
  tagMapGood* pNext;
  tagMapGood* pPrev;

  // A zero id also empties the name and the picture.
  void SetId(DWORD id);
  // A name longer than 31 bytes, or none, is stored empty.
  void SetName(const char* name);
  void SetColour(DWORD colour) { dwColour = colour; }
  void SetPicture(int picture) { nPicture = picture; }
  void SetPos(int x, int y) {
    nX = x;
    nY = y;
  }
};

tagMapGood* NewMapGood();
void FreeMapGood(tagMapGood* good);

class CMapArray {
 public:
  enum { BUCKET_SIDE = 30, BUCKET_COUNT = 900 };

  struct SBucket {
    tagMapGood* pGoods;
    CSimpleCharacter* pCharacters;
    DWORD dwMark;    // bit 0: the world view draws a tile marker
    void* pBoard;    // a bulletin board standing here
  };

  CMapArray();
  ~CMapArray();
  CMapArray(const CMapArray&) = delete;
  CMapArray& operator=(const CMapArray&) = delete;

  // Files the character in the bucket of (x, y), creating it for an unknown
  // id unless `onlyExisting`. The position is not stored: the caller moves the
  // character there next, and the next call finds the old bucket by it.
  CSimpleCharacter* AddCharacter(int x, int y, DWORD id, bool onlyExisting);
  tagMapGood* AddGood(int x, int y, DWORD id, bool onlyExisting);
  // Unlinks, releases and frees; nothing when the character is in no bucket.
  void DeleteCharacter(DWORD id);
  void DeleteGood(DWORD id);
  CSimpleCharacter* FindCharacter(DWORD id) const;
  tagMapGood* FindGood(DWORD id) const;
  // The lowest id of that kind whose name is exactly `name`.
  CSimpleCharacter* FindCharacterByName(const char* name, int kind) const;
  // Releases everything and returns the pools' memory.
  void Clear();

  // Negative coordinates are ignored.
  void SetTileBoard(int x, int y, void* board);
  void SetTileMark(int x, int y, int bit, bool on);

  static int BucketIndex(int x, int y);
  SBucket& Bucket(int x, int y) { return m_Buckets[BucketIndex(x, y)]; }
  // The ground items of the bucket of (x, y), null when it holds none.
  tagMapGood* GetTileGoods(int x, int y) { return Bucket(x, y).pGoods; }
  const std::map<DWORD, CSimpleCharacter*>& Characters() const { return m_Characters; }
  const std::map<DWORD, tagMapGood*>& Goods() const { return m_Goods; }
  int CharacterCount() const { return static_cast<int>(m_Characters.size()); }

 private:
  // Takes the character out of its bucket; false when it heads none. The first
  // failure of the program's run is reported once.
  bool Unlink(CSimpleCharacter* character);
  bool Unlink(tagMapGood* good);

  SBucket m_Buckets[BUCKET_COUNT];
  std::map<DWORD, CSimpleCharacter*> m_Characters;
  std::map<DWORD, tagMapGood*> m_Goods;
  bool m_bReported = false;
};
