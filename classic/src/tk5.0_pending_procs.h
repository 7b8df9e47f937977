// Procedures that set-up registers or calls before their own code exists (tk5.0_pending_procs.cpp).
#pragma once

#include <cstdint>

int32_t DrawSwatchProc(void* record, void* context);

