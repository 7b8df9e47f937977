// The actions behind the Picture pane's popups: reveal the picture file or one of its folders in the Finder, open
// the picture with its creator application or one the user chooses, update every modified picture, align the
// picture to an edge of its box, and find the sibling XTension's item in the Utilities menu.
#pragma once

#include <cstdint>

#include "platform/carbon/Files.h"
#include "platform/carbon/LaunchServices.h"
#include "sdk/xtypes.h"

// The FSSpec of the path prefix of a row of the path popup: row 0 the file, the last row the volume.
int16_t MyMakeFolderFSSpec(platform::carbon::FSSpec* out, int16_t row, const Str255& path);
// Has the Finder reveal and select the item; a failure beeps.
void MyRevealFolder(const platform::carbon::FSSpec* item);
// Asks for an application; userCanceledErr (-128) when the user cancels.
int16_t GetApplicationToEditWith(platform::carbon::FInfo* info, platform::carbon::FSSpec* application);
// Opens the document with the application; a failure beeps and says "Cannot open this picture.".
int32_t MyLaunchApplication(const platform::carbon::FSSpec& application, const platform::carbon::FSRef& document);
// Re-imports every modified picture of the current document and reports how many the host took.
void UpdateAllModifiedPictures();
// Rows 5-8 of the tools popup: the picture to the left, top, right or bottom edge of its box.
void AlignPicture(int32_t row);
// The item of the sibling XTension in the host's Utilities menu; 0 when there is none.
int16_t GetZentrovaMenuPosition();
