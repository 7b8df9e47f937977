// The palette nib "Tallisk", laid out in code: the floating palette window with its minimise button and its tab view
// of five tabs (Text, Picture, Item, Document, Preferences), the window controller, the tab controllers and the
// globals object, every outlet connected; loading it wakes the window controller.
#pragma once

class TalliskDocument;
class TalliskPicture;
class TalliskText;

// Loads the nib with its owner (the menu object); false when there is no nib. A second load replaces the first
// one's objects.
bool LoadTalliskNib(const void* owner);
bool TalliskNibLoaded();
// Releases every object the nib made, without saving anything; the timer and the key-down monitor go with them.
void ReleaseTalliskNib();

// For tests of the missing-nib path: while set, loading fails as if the bundle held no nib.
void SetTalliskNibMissingForTesting(bool missing);

// The palette window's title and size as the nib lays it out.
inline constexpr const char* kPaletteTitle = "Tallisk";
inline constexpr double kPaletteWidth = 282;
inline constexpr double kPaletteHeight = 480;
