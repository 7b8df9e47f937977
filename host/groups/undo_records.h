// The host's undo steps (xtundo): records and batches nest, each outermost one that changed the current layout's
// boxes or text becomes one step. The shell's `undo` reverts the last step.
#pragma once

#include <string>
#include <vector>

#include "host/model/model.h"

namespace host {

// The host's own commands bracket their changes as the XTensions' records do.
void BeginHostUndo(const char* kind);
void EndHostUndo();
// Reverts the last step of the model; false when there is none.
bool UndoLastStep(model::Model& m);
// Steps kept for the model, and how deep records are open now.
int UndoStepCount(const model::Model& m);
int OpenUndoDepth(const model::Model& m);
// The last step's kind (the undo kind 5-8 of the record it began with, 1 for a batch) and number; false when
// there is none.
bool TopUndoStep(const model::Model& m, int16_t* kind, int32_t* id);
// Drops the step with that number, leaving the model as it is; false when there is none.
bool DiscardUndoStep(model::Model& m, int32_t id);
// The kinds each step joined ("font", "text", "paragraph", "geometry", "batch"), oldest step first.
std::vector<std::vector<std::string>> UndoStepKinds(const model::Model& m);

}  // namespace host
