#include "world/MapArray.h"
#include "world/PlayerSeams.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "engine/core/CrashReport.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/FixedBlockPool.h"
#include "platform/win32/Clock.h"

namespace {

CFixedBlockPool& GoodPool() { return GetNamedPool(POOL_SIMPLEGOODNODE, sizeof(tagMapGood)); }

// The links of one kind of entry: its next and previous members and the list
// head it has in a bucket.
template <class T>
struct SLinks {
  T* T::*next;
  T* T::*prev;
  T* CMapArray::SBucket::*head;
};
const SLinks<CSimpleCharacter> kCharacterLinks = {&CSimpleCharacter::m_pNext, &CSimpleCharacter::m_pPrev,
                                                  &CMapArray::SBucket::pCharacters};
const SLinks<tagMapGood> kGoodLinks = {&tagMapGood::pNext, &tagMapGood::pPrev, &CMapArray::SBucket::pGoods};

template <class T>
void LinkAtHead(CMapArray::SBucket& bucket, T* node, const SLinks<T>& l) {
  T*& head = bucket.*l.head;
  node->*l.prev = nullptr;
  node->*l.next = head;
  if (head) head->*l.prev = node;
  head = node;
}

// Takes the node out of its bucket. A node without a previous link heads a
// bucket: the one of its stored position, or, when that position is stale,
// another found by looking at every head.
template <class T>
bool UnlinkNode(CMapArray::SBucket* buckets, int home, T* node, const SLinks<T>& l) {
  T* next = node->*l.next;
  if (T* prev = node->*l.prev) {
    prev->*l.next = next;
    if (next) next->*l.prev = prev;
    node->*l.next = node->*l.prev = nullptr;
    return true;
  }
  CMapArray::SBucket* bucket = buckets[home].*l.head == node ? &buckets[home] : nullptr;
  for (int i = 0; !bucket && i < CMapArray::BUCKET_COUNT; ++i) {
    if (buckets[i].*l.head == node) bucket = &buckets[i];
  }
  if (!bucket) return false;
  bucket->*l.head = next;
  if (next) next->*l.prev = nullptr;
  node->*l.next = nullptr;
  return true;
}

// Files the entry of that id at the head of the bucket, making it when the id
// is unknown (unless only existing ones may be filed). An entry heading that
// bucket already stays untouched.
template <class T, class Unlink, class Make>
T* FileAtHead(std::map<DWORD, T*>& index, CMapArray::SBucket& bucket, DWORD id, bool onlyExisting,
              const SLinks<T>& l, Unlink unlink, Make make) {
  auto it = index.find(id);
  T* node = it == index.end() ? nullptr : it->second;
  if (!node && onlyExisting) return nullptr;
  if (node) {
    if (!(node->*l.prev) && bucket.*l.head == node) return node;
    if (!unlink(node)) return nullptr;
  } else {
    node = make();
    if (!node) return nullptr;
    index[id] = node;
  }
  LinkAtHead(bucket, node, l);
  return node;
}

}  // namespace

void tagMapGood::SetId(DWORD id) {
  dwId = id;
  if (id) return;
  szName[0] = '\0';
  nPicture = 0;
}

void tagMapGood::SetName(const char* name) {
  szName[0] = '\0';
  if (name && std::strlen(name) < sizeof(szName)) std::snprintf(szName, sizeof(szName), "%s", name);
}

tagMapGood* NewMapGood() {
  tagMapGood* good = static_cast<tagMapGood*>(GoodPool().Alloc());
  if (!good) return nullptr;
  std::memset(good, 0, sizeof(*good));
  good->dwColour = tagMapGood::DEFAULT_COLOUR;
  good->nPhase = platform::Random() * 100 / 32767;
  return good;
}

void FreeMapGood(tagMapGood* good) {
  if (!good) return;
  ClearActionTargets(&good->Action);
  GoodPool().Free(good);
}

CMapArray::CMapArray() { std::memset(m_Buckets, 0, sizeof(m_Buckets)); }

CMapArray::~CMapArray() { Clear(); }

int CMapArray::BucketIndex(int x, int y) {
  int bx = x % BUCKET_SIDE, by = y % BUCKET_SIDE;
  if (bx < 0) bx += BUCKET_SIDE;
  if (by < 0) by += BUCKET_SIDE;
  return bx * BUCKET_SIDE + by;
}

bool CMapArray::Unlink(CSimpleCharacter* character) {
  if (UnlinkNode(m_Buckets, BucketIndex(character->m_nX, character->m_nY), character, kCharacterLinks)) return true;
  if (!m_bReported) {
    m_bReported = true;
    char text[64];
    std::snprintf(text, sizeof(text), "%s(%d):MapArray错误!", ".\\MapArray", 272);
    PostBugReport(text);
  }
  return false;
}

bool CMapArray::Unlink(tagMapGood* good) {
  return UnlinkNode(m_Buckets, BucketIndex(good->nX, good->nY), good, kGoodLinks);
}

CSimpleCharacter* CMapArray::AddCharacter(int x, int y, DWORD id, bool onlyExisting) {
  GUARD("CMapArray::AddCharacter");
  auto unlink = [this](CSimpleCharacter* c) { return Unlink(c); };
  auto make = [id] {
    CSimpleCharacter* c = NewSimpleCharacter();
    if (c) {
      c->SetId(id);
      c->m_dwAppearTick = GetTickCount();
    }
    return c;
  };
  return FileAtHead(m_Characters, Bucket(x, y), id, onlyExisting, kCharacterLinks, unlink, make);
}

tagMapGood* CMapArray::AddGood(int x, int y, DWORD id, bool onlyExisting) {
  GUARD("CMapArray::AddGood");
  auto unlink = [this](tagMapGood* g) { return Unlink(g); };
  auto make = [id] {
    tagMapGood* g = NewMapGood();
    if (g) g->SetId(id);
    return g;
  };
  return FileAtHead(m_Goods, Bucket(x, y), id, onlyExisting, kGoodLinks, unlink, make);
}

void CMapArray::DeleteCharacter(DWORD id) {
  GUARD("CMapArray::DeleteCharacter");
  auto it = m_Characters.find(id);
  if (it == m_Characters.end()) return;
  CSimpleCharacter* character = it->second;
  if (!Unlink(character)) return;
  if (character->GetKind() == KIND_PLAYER) PlayerSeams().ZerbDisappear(character->GetInfoText(0));
  // Out of the map first: hits applied while it is released can't find it.
  m_Characters.erase(it);
  FreeSimpleCharacter(character);
}

void CMapArray::DeleteGood(DWORD id) {
  GUARD("CMapArray::DeleteGood");
  auto it = m_Goods.find(id);
  if (it == m_Goods.end()) return;
  tagMapGood* good = it->second;
  if (!Unlink(good)) return;
  m_Goods.erase(it);
  FreeMapGood(good);
}

CSimpleCharacter* CMapArray::FindCharacter(DWORD id) const {
  auto it = m_Characters.find(id);
  return it == m_Characters.end() ? nullptr : it->second;
}

tagMapGood* CMapArray::FindGood(DWORD id) const {
  auto it = m_Goods.find(id);
  return it == m_Goods.end() ? nullptr : it->second;
}

CSimpleCharacter* CMapArray::FindCharacterByName(const char* name, int kind) const {
  if (!name || !*name) return nullptr;
  for (const auto& [id, character] : m_Characters) {
    if (character->GetKind() == kind && std::strcmp(character->GetInfoText(0), name) == 0) return character;
  }
  return nullptr;
}

void CMapArray::Clear() {
  GUARD("CMapArray::Clear");
  // Emptied before anything is released, so hits applied on the way find
  // none of the characters going away.
  std::map<DWORD, CSimpleCharacter*> characters;
  std::map<DWORD, tagMapGood*> goods;
  characters.swap(m_Characters);
  goods.swap(m_Goods);
  for (const auto& [id, character] : characters) {
    if (character->GetKind() == KIND_PLAYER) PlayerSeams().ZerbDisappear(character->GetInfoText(0));
  }
  for (const auto& [id, character] : characters) FreeSimpleCharacter(character);
  for (const auto& [id, good] : goods) FreeMapGood(good);
  std::memset(m_Buckets, 0, sizeof(m_Buckets));
  // The pools' chunks go back unless another owner still holds a block of them.
  if (SimpleCharacterPool().GetInUse() == 0) SimpleCharacterPool().FreeAll();
  if (GoodPool().GetInUse() == 0) GoodPool().FreeAll();
}

void CMapArray::SetTileBoard(int x, int y, void* board) {
  if (x < 0 || y < 0) return;
  Bucket(x, y).pBoard = board;
}

void CMapArray::SetTileMark(int x, int y, int bit, bool on) {
  if (x < 0 || y < 0) return;
  const DWORD mask = 1u << (static_cast<unsigned>(bit) % 32);
  DWORD& mark = Bucket(x, y).dwMark;
  mark = on ? mark | mask : mark & ~mask;
}
