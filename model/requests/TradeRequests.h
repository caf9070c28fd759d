// The own money on a trade's table, given back when the trade ends or fails.
#pragma once

struct CTradeData;

// The own currency-0 money on the table goes back to the purse, added as the
// purse's 32-bit field adds (the server's amounts may be anything).
void ReturnOwnTradeMoney(CTradeData& trade);
