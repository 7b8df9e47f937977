#include "modern/TalliskWindow.h"

// The palette window arrives with its own controller; until then there is nothing open to close.
void CloseTalliskPaletteIfOpen() {}
