// Small helpers with which the palette nib lays out its views in code: each makes a view with its outlet name, adds
// it to a parent and answers it, so that the nib keeps the outlet.
#pragma once

#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <utility>

#include "platform/cocoa/Button.h"
#include "platform/cocoa/PopUpButton.h"
#include "platform/cocoa/TextField.h"
#include "platform/cocoa/View.h"

namespace nib {

// A view of type T made with the arguments, added to the parent.
template <class T, class... Args>
T* Add(platform::cocoa::View& parent, Args&&... args) {
  auto view = std::make_shared<T>(std::forward<Args>(args)...);
  T* raw = view.get();
  parent.addSubview(view);
  return raw;
}

inline platform::cocoa::View* Group(platform::cocoa::View& parent, std::string outlet) {
  return Add<platform::cocoa::View>(parent, std::move(outlet));
}

// A text that is not editable, empty until its tab fills it.
inline platform::cocoa::TextField* Label(platform::cocoa::View& parent, std::string outlet, std::string text = {}) {
  return Add<platform::cocoa::TextField>(parent, std::move(outlet), std::move(text), false);
}

inline platform::cocoa::TextField* Field(platform::cocoa::View& parent, std::string outlet) {
  return Add<platform::cocoa::TextField>(parent, std::move(outlet), std::string(), true);
}

inline platform::cocoa::Button* PushButton(platform::cocoa::View& parent, std::string outlet, std::string title) {
  return Add<platform::cocoa::Button>(parent, std::move(outlet), std::move(title), platform::cocoa::ButtonType::Push);
}

inline platform::cocoa::Button* CheckBox(platform::cocoa::View& parent, std::string outlet, std::string title) {
  return Add<platform::cocoa::Button>(parent, std::move(outlet), std::move(title),
                                      platform::cocoa::ButtonType::CheckBox);
}

// A pop-up button; a pull-down gets its title item as row 0.
inline platform::cocoa::PopUpButton* PopUp(platform::cocoa::View& parent, std::string outlet,
                                           std::span<const char* const> rows) {
  auto* popUp = Add<platform::cocoa::PopUpButton>(parent, std::move(outlet));
  for (const char* row : rows) popUp->addItem(row);
  return popUp;
}
inline platform::cocoa::PopUpButton* PopUp(platform::cocoa::View& parent, std::string outlet,
                                           std::initializer_list<const char*> rows = {}) {
  return PopUp(parent, std::move(outlet), std::span<const char* const>(rows.begin(), rows.size()));
}

}  // namespace nib
