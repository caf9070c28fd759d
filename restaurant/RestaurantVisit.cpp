// The restaurant requests of the HUD: the own restaurant and a visit.
#include <cstring>

#include "net/GameControl.h"
#include "restaurant/RestaurantMgr.h"

namespace {

constexpr WORD kEnterRestaurant = 1;
constexpr WORD kVisitRestaurant = 5;

void AskForRestaurant(WORD subOperation, const char* owner) {
  if (!g_pGameControl || !owner) return;
  MsgHeader head;
  head.param1 = subOperation;
  g_pGameControl->SEND_Restaurant(head, owner, static_cast<int>(strlen(owner)));
}

}  // namespace

void EnterRestaurant(const char* owner) { AskForRestaurant(kEnterRestaurant, owner); }

void VisitRestaurant(const char* owner) { AskForRestaurant(kVisitRestaurant, owner); }
