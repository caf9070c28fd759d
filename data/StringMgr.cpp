/*
 * Points the shared shop texts at string literals, which need no freeing.
 */
#include "data/StringMgr.h"

const CStringMgr g_StringMgr;

CStringMgr::CStringMgr()
    : m_szPointName("点券"),
      m_szMallName("商城"),
      m_szNoMoney("您的金钱不够哟，再准备一下吧。\n现在，你可以通过商城购买“临时邮递员证书”，它能帮你快速赚钱，购买这件道具!：）"),
      m_szNoVoucher("您的货币凭证点数不够，再准备一下吧！") {}
