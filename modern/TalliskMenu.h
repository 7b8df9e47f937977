// The palette's menu item in the host's menus.
#pragma once

class TalliskMenu {
 public:
  // Registers the add-menu-items and update-menu-items callbacks (6 and 7).
  TalliskMenu();
  // Takes both registrations back.
  ~TalliskMenu();
  TalliskMenu(const TalliskMenu&) = delete;
  TalliskMenu& operator=(const TalliskMenu&) = delete;
};
