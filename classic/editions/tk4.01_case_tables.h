// The older builds' own case conversion of Mac OS Roman characters, used where the newer hosts' case mapping is
// not there to ask.
#pragma once

#include <cstdint>

// Replaces the character by its other case and answers true, or leaves it and answers false: 'a'-'z' and the 27
// accented pairs of Mac OS Roman; every other character (ø, ÿ among them) keeps its case.
bool ConvertCharToUpperCase(uint16_t* c);
bool ConvertCharToLowerCase(uint16_t* c);
