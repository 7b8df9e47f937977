// The host's colour calls beyond names: the document's colour list in order, a colour's space and components and
// whether it can be edited, the New Color and Edit Color dialogs (answered from the shell), the conversion for the screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/groups/group_registry.h"

namespace host {

// What the user enters in the next New Color dialog: a name and 8-bit red, green and blue.
struct NewColourAnswer {
  std::string name;
  uint8_t red = 0, green = 0, blue = 0;
};
// Queues an answer, first in first out; with none queued the dialog is cancelled.
void QueueNewColourAnswer(NewColourAnswer answer);

// One run of the host's colour dialogs: "new" (the id made, -1 when cancelled) or "edit" (the colour edited).
struct ColourDialogRun {
  std::string dialog;
  int16_t colour = 0;
};
const std::vector<ColourDialogRun>& ColourDialogsRun();
// The runs since the last take, forgotten.
std::vector<ColourDialogRun> TakeColourDialogsRun();
void ForgetColourDialogs();

void RegisterColourCalls(GroupRegistry& groups);

}  // namespace host
