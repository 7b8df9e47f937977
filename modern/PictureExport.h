// The missing-picture preview: the box's picture exported by the host's PNG filter into the XTension's cache folder.
#pragma once

#include <string>

#include "sdk/xtypes.h"

// True when the box's preview was written as a PNG file of that name in the parent of the text-files working
// folder. The host state of xtsystem 1341 is cleared for the export and put back on every path.
bool exportBoxThumbnail(boxid box, const std::string& fileName);
