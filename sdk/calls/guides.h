// Ruler guides (xtguide). A guide belongs to a page (kind 0, number = the page's sequence number) or to a spread
// (kind 1, number = the spread number) and has a direction (1 vertical, 2 horizontal); indexes count within the
// owner and direction in the order the guides were added. Every call takes the document value first.
//
// Guide list handles of the modern hosts hold consecutive 48-byte entries, vertical guides first, then horizontal
// ones, each in the order of addition: an 8-byte guide id, then the guide's 40-byte record (guidelinerec). The
// classic hosts (host 9 and older) fill the handle with an 8-byte header (classicguidelisthdr) and then the 40-byte
// records themselves, in the same order. The position read from a list is the stored position + 1 pt, so that a
// reader's "position - 1 pt" is the guide's place.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sdk/fixed.h"
#include "sdk/hostcall.h"
#include "sdk/xtypes.h"

// The record that adds or rewrites a guide.
struct guidelinerec {
  Fixed position = 0;      // record coordinates
  uint32_t owner = 0;      // owner tag (FourCC); 0 for the user's guides
  Fixed threshold = 0;     // the view scale from which the guide shows; 0 always
  int16_t masters = 0;     // 4 when master pages are shown, else 0
  int16_t flags = 0;
  uint8_t host[24] = {};   // set by the host; copied unchanged when a record is rewritten
};
static_assert(sizeof(guidelinerec) == 40 && offsetof(guidelinerec, owner) == 4 &&
              offsetof(guidelinerec, threshold) == 8 && offsetof(guidelinerec, masters) == 12 &&
              offsetof(guidelinerec, host) == 16);

// One entry of a guide list.
struct guidelistentry {
  int64_t id = 0;
  guidelinerec record;
};
static_assert(sizeof(guidelistentry) == 48 && offsetof(guidelistentry, record) == 8 &&
              offsetof(guidelistentry, record) + offsetof(guidelinerec, position) == 8);

// The header of a classic guide list: how many records of each direction follow it.
struct classicguidelisthdr {
  int32_t vertical = 0;
  int32_t horizontal = 0;
};
static_assert(sizeof(classicguidelisthdr) == 8);

namespace xtguide {
// Adds a guide (document value, number, direction, kind, record).
XT_HOSTCALL(xtguide, 2626, AddGuide, XTResult, (int32_t, int16_t, int16_t, int16_t, const guidelinerec*))
// Every guide of the owner into the handle, resized to the entries (document value, number, kind, handle).
XT_HOSTCALL(xtguide, 2627, GetAllGuides, XTResult, (int32_t, int16_t, int16_t, XTHandle))
// The number of the owner's guides of a direction (document value, number, direction, kind, out count).
XT_HOSTCALL(xtguide, 2628, CountGuides, XTResult, (int32_t, int16_t, int16_t, int16_t, int16_t*))
// Rewrites a guide (document value, number, direction, index, kind, record); non-zero for an index with no guide.
XT_HOSTCALL(xtguide, 2630, SetGuideByIndex, XTResult,
            (int32_t, int16_t, int16_t, int16_t, int16_t, const guidelinerec*))
// Deletes a guide (document value, number, direction, index, kind); non-zero for an index with no guide.
XT_HOSTCALL(xtguide, 2631, DelGuideByIndex, XTResult, (int32_t, int16_t, int16_t, int16_t, int16_t))
}  // namespace xtguide
