// The bundle's shared library: the whole XTension comes from its static library; this unit only names the entry
// so that the linker keeps it.
#include "classic/src/tk5.0_main.h"

[[maybe_unused]] static const auto kEntry = &XTActivateCallback;
