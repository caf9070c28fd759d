// The restaurant requests of the holder: the own restaurant, a visit,
// leaving, the friends' restaurants; and the one way every restaurant
// request leaves.
#include <cstring>

#include "net/GameControl.h"
#include "model/restaurant/RestaurantMgr.h"
#include "world/Character.h"

namespace {

// Requests have their own numbering: 5 asks for a visit here, while an incoming 5 is
// RRP_GOOD_DATA.
constexpr WORD kEnterRestaurant = 1;
constexpr WORD kVisitRestaurant = 5;
constexpr WORD kLeaveRestaurant = 6;
constexpr WORD kFriendList = 31;

// The name travels without its terminator, so the body length alone marks its end.
void AskForRestaurant(WORD subType, const char* owner) {
  if (!owner) return;
  SendRestaurantRequest(subType, 0, 0, 0, owner, static_cast<int>(strlen(owner)));
}

}  // namespace

// Returns 0 and sends nothing while there is no g_pGameControl.
int SendRestaurantRequest(WORD subType, int32_t recog, WORD first, WORD second, const void* body, int length) {
  if (!g_pGameControl) return 0;
  MsgHeader head;
  head.recog = recog;
  head.param1 = subType;
  head.param2 = first;
  head.param3 = second;
  return g_pGameControl->SEND_Restaurant(head, body, length);
}

void EnterRestaurant(const char* owner) { AskForRestaurant(kEnterRestaurant, owner); }

void VisitRestaurant(const char* owner) { AskForRestaurant(kVisitRestaurant, owner); }

void CRestaurantMgr::LeaveRestaurant() { SendRestaurantRequest(kLeaveRestaurant, 0, 0, 0, nullptr, 0); }

void CRestaurantMgr::RequestFriendList(int kind) {
  if (kind < 0 || kind > 2) return;
  // Emptied before the answer arrives, so friends of the kind asked for earlier are not shown
  // under the new one. A rejected kind leaves the list alone.
  m_Friends.clear();
  const char* name = g_pCharacter ? g_pCharacter->GetName() : "";
  SendRestaurantRequest(kFriendList, 0, static_cast<WORD>(kind), 0, name, static_cast<int>(strlen(name)));
}
