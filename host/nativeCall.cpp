#include "host/nativeCall.h"

#include "host/scriptHost.h"

static_assert(sizeof(float) == 4 && sizeof(const char*) == 8 && sizeof(unsigned long long) == 8,
              "argument slots hold 32-bit values or 64-bit addresses");

void beginNative(unsigned long long hash)
{
    nativeInit(hash);
}

// Zero-extended: the game reads only the low four bytes, but the upper four must be clean.
void pushHash(Hash value)
{
    nativePush64(static_cast<unsigned long long>(value));
}

void pushInt(int value)
{
    pushHash(static_cast<unsigned int>(value));
}

// The game takes single precision; widening to double would send the wrong bits.
void pushFloat(float value)
{
    unsigned int bits;
    __builtin_memcpy(&bits, &value, sizeof bits);
    pushHash(bits);
}

void pushString(const char* text)
{
    nativePush64(reinterpret_cast<unsigned long long>(text));
}

void callNative()
{
    nativeCall();
}

// Only the low four bytes carry the answer; whatever sits above them is not ours to read.
int callNativeForInt()
{
    int result;
    __builtin_memcpy(&result, nativeCall(), sizeof result);
    return result;
}
