// The host call behind the legacy group wrapper `boxesingroup` (sdk/glue/LegacyItemWrappers.h), and the item tests
// the Align pane makes: several-items-selected and the kind of a group member.
#pragma once

#include <cstdint>

#include "sdk/hostcall.h"
#include "sdk/xtypes.h"

namespace xtgroup {
// The members of a group item, or the selected items of the temporary group of a multiple selection, in the host's
// order, as a new handle of 32-bit item ids (the caller disposes of it) with their count; null and 0 for an item
// that is neither.
XT_HOSTCALL(xtgroup, 9710, GetGroupMembers, XTHandle, (boxid, int32_t*))
}  // namespace xtgroup

namespace xtinfo {
// Non-zero when the item is the temporary group of several selected items (false for a real group).
XT_HOSTCALL(xtinfo, 765, IsSeveralSelected, uint8_t, (boxid))
}  // namespace xtinfo

namespace xtxtbox {
// The kind of a group member: 2 a group, 1 any other item, 0 an unknown item.
XT_HOSTCALL(xtxtbox, 1800, GetMemberKind, int16_t, (boxid))
}  // namespace xtxtbox
