// What the host does for the user's own events: the host state byte cleared at each event, and the arrow keys
// moving the selected items after the before-box-move callbacks have had their say.
#pragma once

#include "sdk/fixed.h"

namespace host {

class HostApp;

// The user's arrow keys, as the host handles them when no window takes the key.
enum class ArrowKey { kLeft, kRight, kUp, kDown };

// The host's own step: 1 pt, or 0.1 pt with Option.
Fixed HostArrowStep(bool option);

// Starts a user event: the host state byte goes back to 0.
void BeginUserEvent(HostApp& app);

// Moves the current layout's selected items by the arrow's step, after callback 407 has been sent with the deltas;
// the move uses the deltas the callbacks leave. Answers false when nothing is selected.
bool MoveSelectionByArrow(HostApp& app, ArrowKey key, bool option);

}  // namespace host
