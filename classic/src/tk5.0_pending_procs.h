// Procedures that set-up registers or calls before their own code exists (tk5.0_pending_procs.cpp).
#pragma once

#include <cstdint>

int32_t AddGuidesWap(void* record, void* context);
int32_t AddHorGuidesWap(void* record, void* context);
int32_t AddVerGuidesWap(void* record, void* context);
int32_t DrawSwatchProc(void* record, void* context);

