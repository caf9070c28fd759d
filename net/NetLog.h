// Where the network layer's log lines go.
#pragma once

// A frame or message from the server that was dropped (over-long frame, short
// or garbled record): one line in the exception log.
void LogDroppedFrame(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A connection to a server that could not be made or broke: one line in the
// exception log naming the server (the player's alert says only that it failed).
void LogConnectionFailed(const char* address, int port, int error);

// A debug text for the developer (queue overflow, short payload): the
// debugger output of the program, standard error here when ORVEK_DEBUG is set.
void NetDebugText(const char* text);
