// A run without a window that plays by itself: the client connects at start, as the player's Play
// Online would, answers each server dialog (over the world or the world select menu, a battle's too)
// as a player would: with its first button of any kind that takes a press, once that has stood a
// moment, and with the next one should a press leave the dialog open; it asks to end once it has run
// a number of frames in a world with its local player and no dialog open.
#pragma once

#include <cstdint>

// Off by default. `worldFrames` 0 never asks to end: the run's own bound ends it.
void SetHeadlessPlay(bool playing, uint32_t worldFrames);
bool IsHeadlessPlay();
// Once per game update, in a world or not; the frames in a world are counted and the exit is asked
// for once.
void CountHeadlessPlayFrame(bool inWorld);
