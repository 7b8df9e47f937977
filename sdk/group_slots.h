// Every group an XTension holds a handle for, as one closed set. Standard groups have fixed ids; component groups
// have their 32-bit ids; the other XTensions' groups get their ids from the host at set-up.
#pragma once

#include <cstdint>

#include "sdk/func_groups.h"
#include "sdk/standard_groups.h"

// The other XTensions' groups and the component groups, with the handle names the XTensions use.
#define XT_OTHER_GROUP_SLOTS(X)   \
  X(gXUnicodeConvFuncGrpH)        \
  X(gXUnicodePropFuncGrpH)        \
  X(gXUnicodeNormFuncGrpH)        \
  X(gXUnicodeMiscFuncGrpH)        \
  X(gXGXIDrawFuncGrpH)            \
  X(gXGXIGraphicsPathFuncGrpH)    \
  X(gXGXIImageContainerFuncGrpH)  \
  X(gXGXIOffScreenFuncGrpH)       \
  X(gXGXITileFuncGrpH)            \
  X(gXGXICompositorFuncGrpH)      \
  X(gXGXIImageHeaderFuncGrpH)     \
  X(gXGXINColorFuncGrpH)          \
  X(gXGXIImageStreamFuncGrpH)     \
  X(gXGXIUtilityFuncGrpH)         \
  X(gXGXIColorTableFuncGrpH)      \
  X(gXGXILookupTableFuncGrpH)     \
  X(gQXStringArrayFuncGrpH)       \
  X(gQXMutableStringFuncGrpH)     \
  X(gQXAccessorStringFuncGrpH)    \
  X(gXOpenTypeFuncGrpH)           \
  X(gTableFuncHndl)               \
  X(gDropShadowFunc1Hndl)         \
  X(gLayerUIFunc1Hndl)            \
  X(gCMFuncGroupH)                \
  X(gCMOutputSetupFuncGroupH)     \
  X(gCMSourceSetupFuncGroupH)     \
  X(gCMProfileFuncGroupH)         \
  X(gDPBaseFuncH)                 \
  X(gDPMetadataFuncH)             \
  X(gDPReFlowViewFuncH)           \
  X(gWebFuncGroupH)               \
  X(gWebFormsFuncGroupH)          \
  X(gWebFunc2GroupH)              \
  X(gWebFunc3GroupH)              \
  X(gWebFunc4GroupH)

enum class GroupSlot : uint16_t {
#define XT_SLOT_STD(name, builds) name,
  XT_STANDARD_GROUPS(XT_SLOT_STD)
#undef XT_SLOT_STD
  kFirstOther,
  kBeforeOther = kFirstOther - 1,  // the first other slot takes kFirstOther's value
#define XT_SLOT_OTHER(name) name,
  XT_OTHER_GROUP_SLOTS(XT_SLOT_OTHER)
#undef XT_SLOT_OTHER
  kCount
};

inline constexpr int kStandardGroupCount = static_cast<int>(GroupSlot::kFirstOther);
inline constexpr int kGroupSlotCount = static_cast<int>(GroupSlot::kCount);
static_assert(kStandardGroupCount == 131);

constexpr int SlotIndex(GroupSlot s) { return static_cast<int>(s); }

constexpr bool IsStandardGroup(GroupSlot s) { return static_cast<int>(s) < kStandardGroupCount; }

// Standard groups are acquired under 'XT' followed by their position in the glue's list.
constexpr uint32_t StandardGroupId(GroupSlot s) { return 0x58540000u + static_cast<uint32_t>(s); }

struct StandardGroupInfo {
  const char* name;
  uint8_t builds;
};

inline constexpr StandardGroupInfo kStandardGroups[kStandardGroupCount] = {
#define XT_INFO_STD(name, builds) {#name, groupbuilds::builds},
    XT_STANDARD_GROUPS(XT_INFO_STD)
#undef XT_INFO_STD
};
