// The trade on the table with another player, and the own money on it, given
// back when the trade ends or fails.
#pragma once

struct CTradeData;

// The game data's trade, or null before the game data exists.
CTradeData* TradeOnTable();

// The own currency-0 money on the table goes back to the purse, added as the
// purse's 32-bit field adds (the server's amounts may be anything).
void ReturnOwnTradeMoney(CTradeData& trade);
