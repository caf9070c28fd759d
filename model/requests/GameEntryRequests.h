// The game server's connection, shared by entering the game, leaving it and
// a switch of server.
#pragma once

// Connects slot 0 to the address set on it, through the proxy of
// "data/game.ini" when it says so.
void ConnectSlot0();
