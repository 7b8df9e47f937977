// The palette window controller.
#pragma once

// Stops the palette's timer and, when the palette is open, closes it and saves it as open, so that it opens again
// at the next start.
void CloseTalliskPaletteIfOpen();
