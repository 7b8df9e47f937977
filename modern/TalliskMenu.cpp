#include "modern/TalliskMenu.h"

// The menu item and its callbacks come with the palette window.
TalliskMenu::TalliskMenu() = default;
TalliskMenu::~TalliskMenu() = default;
