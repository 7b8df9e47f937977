#include "classic/editions/tk3.2_shell.h"

#include "classic/editions/tk4.01_shell.h"
#include "classic/src/tk5.0_build.h"
#include "classic/src/tk5.0_functions.h"
#include "classic/src/tk5.0_globals.h"
#include "classic/src/tk5.0_preferences.h"

static_assert(build::kHost6, "the host-6 edition's own pieces");

int32_t AddMyPreferencesTab(void*, void*) { return 0; }

int32_t Wap_Tabs(void*, void*) { return 0; }

void PositionTabsWindow() {}

void ContractTextEditFields(int16_t) {}

void CheckButtonSetStateExtended(int32_t item, int32_t state) {
  int16_t label = 0;
  switch (item) {
    case 1: label = 151; break;
    case 14: label = 114; break;
    case 15: label = 113; break;
    case 18: label = 115; break;
    case 19: label = 116; break;
    default: break;
  }
  SetIconCheckBox(item, state, label);
}
