// The host-6 edition's JPEG facts as the older picture information shows them.
#pragma once

#include <cstdint>

#include "classic/editions/tk4.01_picture_texts.h"

// The colour model, resolution and effective-resolution texts of the JPEG in `record->fileSpec`, shown at the box's
// scales (16.16, 1.0 = 100 %); a file whose facts cannot be read leaves the texts as they were.
void ApplyJPEGTexts(edition::picinfo* record, int32_t scaleH, int32_t scaleV);
