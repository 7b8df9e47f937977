// The toggle of the document's greek-pictures preference (the host-6 View pane's item 18; the host-7 build carries
// it without a caller).
#pragma once

#include <cstdint>

void HandleClickOnGreekAllPictures(int32_t item);
// The preference the toggle changes, as it stands now.
bool GreekPicturesShown();
