// What a request writer and the handler of the server's answer both use: the
// packs, chat channels and field sizes a request writes and its answer reads,
// and the look-ups of the game state both sides go through, held once so the
// two sides cannot drift apart.
#pragma once

class CTalkMgr;
struct CTradeData;

// The NPC cart's pack: bought or engaged items wait there until sent.
inline constexpr int kNpcCartPack = 13;
// The own offer's pack in a trade with another player.
inline constexpr int kOwnTradeOfferPack = 11;

// The chat channels of the echo of an own sent line and of information lines.
inline constexpr int kSentLineChannel = 7;
inline constexpr int kInfoLineChannel = 12;

// The messenger relay's peer name: 16 bytes, at most 15 of name and a zero.
inline constexpr int kRelayNameField = 16;

// The trade on the table and the chat's lines; none before the game's data is made.
CTradeData* TradeOnTable();
CTalkMgr* TalkLines();
