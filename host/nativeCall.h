#pragma once

#include "host/gameTypes.h"

// One native call is beginNative, one push per argument in declaration order, then one of the
// two finishing calls.
void beginNative(unsigned long long hash);

void pushInt(int value);
void pushHash(Hash value);
void pushFloat(float value);
void pushString(const char* text);

void callNative();
int callNativeForInt();
