// The palette nib's geometry: where each of its views lies in the palette and in the sheets and windows the nib
// holds, and the captions that name the controls a person reads without an outlet.
#pragma once

#include "platform/cocoa/Window.h"

// Gives the views of one of the nib's windows (the palette, "Text Count", "Box Insets", "About Tallisk") their
// frames; views it does not know keep theirs.
void LayOutTalliskNibWindow(platform::cocoa::Window& window);
