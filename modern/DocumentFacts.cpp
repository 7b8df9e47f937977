/*
 * Supplies facts about the current document as values or display text: view scale, file dates and
 * size, version names, unit codes and guides. The view scale uses the document id stored in
 * G_DOCSTATUS and so depends on an earlier GetDocStatus, whereas the guide functions ask the host
 * for the current document at each call. The text and unit functions work from their arguments and
 * constant tables alone.
 */
#include "modern/DocumentFacts.h"

#include <cstdio>

#include "modern/BuildConstants.h"
#include "modern/DocStatus.h"
#include "modern/HostWrappers.h"
#include "platform/cocoa/FileMetadata.h"
#include "sdk/calls/documents.h"
#include "sdk/calls/guides.h"
#include "sdk/glue/xtglue.h"

using platform::cocoa::FileMetadata;

namespace {

int32_t CurrentDocValue() {
  int16_t id = -1;
  id = XTCall<xtdoc::GetCurDocID>();
  return XTCall<xtdoc::GetDocValue>(id);
}

struct UnitItem {
  uint8_t code;
  const char* title;
};
// The position is the menu item and the code is the host's, and the two differ: item 1 has code 5,
// while code 1 belongs to item 4.
constexpr UnitItem kUnitItems[kUnitItemCount] = {
    {0, "Inches"},      {5, "Inches Decimal"}, {3, "Picas"},    {4, "Points"},
    {1, "Millimeters"}, {7, "Centimeters"},    {6, "Ciceros"}, {10, "Agates"},
};

}  // namespace

Fixed GetCurrentViewScale() {
  Fixed scale = 0;
  XTGetDocScale(XTCall<xtdoc::GetDocValue>(G_DOCSTATUS.docID), &scale);
  return scale;
}

std::optional<double> GetModifiedDateFromFinder(const std::string& path) {
  const auto facts = FileMetadata::factsForPath(path);
  // Empty in two cases: no metadata for the path, or metadata without this date.
  return facts ? facts->contentChangeDate : std::nullopt;
}

std::optional<double> GetCreationDateFromFinder(const std::string& path) {
  const auto facts = FileMetadata::factsForPath(path);
  return facts ? facts->creationDate : std::nullopt;
}

std::optional<int64_t> GetFileSizeFromFinder(const std::string& path) {
  const auto facts = FileMetadata::factsForPath(path);
  return facts ? facts->size : std::nullopt;
}

std::string ProjectVersionText(int16_t code) {
  switch (code) {
    case -1:
      return "Mixed layout versions";
    case 68:
      return "7.0";
    case 69:
      return "8.0";
    case 70:
      return "9.0";
    case 71:
      return "9.1";
    case 72:
      return "9.5";
    case 73:
      return "10.0";
    case 74:
      return "10.5";
    case 75:
      return build::kHost10 ? "Unknown" : "2015";
    case 76:
      return build::kHost10 ? "Unknown" : "2016";
    default:
      return "Unknown";
  }
}

std::string LayoutCreationVersionText(int16_t version) {
  // Has to come before the higher thresholds: 0xB00 gives "10.x" in the host 10 build but "2015"
  // in the other.
  if (version >= 0xA00 && build::kHost10) return "10.x";
  // Thresholds run downwards, as a high version also passes every lower test. Anything above
  // 0xC00, such as 0xD00, is still "2016".
  if (version >= 0xC00) return "2016";
  if (version >= 0xB00) return "2015";
  if (version >= 0xA00) return "10.x";
  if (version >= 0x900) return "9.x";
  if (version >= 0x800) return "8.x";
  if (version >= 0x700) return "7.x";
  return "Unknown";
}

uint8_t UnitCodeOfItem(int item) {
  // An item out of range yields 0, which is also the code for Inches, so callers cannot tell the
  // two apart.
  if (item < 0 || item >= kUnitItemCount) return 0;
  return kUnitItems[item].code;
}

std::optional<int> UnitItemOfCode(uint8_t code) {
  for (int i = 0; i < kUnitItemCount; ++i) {
    if (kUnitItems[i].code == code) return i;
  }
  return std::nullopt;
}

const char* UnitItemTitle(int item) { return item >= 0 && item < kUnitItemCount ? kUnitItems[item].title : ""; }

std::string DocumentFileSizeText(int64_t bytes) {
  char text[64];
  // Units change just short of 1024, so 1022 stays "1022 bytes" and 1023 becomes "1.0 KB"; 1536
  // gives "1.5 KB".
  if (bytes <= 1022) {
    std::snprintf(text, sizeof text, "%lld bytes", static_cast<long long>(bytes));
    return text;
  }
  double x = static_cast<double>(bytes) / 1024.0;
  if (x < 1023) {
    std::snprintf(text, sizeof text, "%1.1f KB", x);
    return text;
  }
  x /= 1024.0;
  if (x < 1023) {
    std::snprintf(text, sizeof text, "%1.1f MB", x);
    return text;
  }
  x /= 1024.0;
  // The largest unit has no upper limit: 2048 GB prints as "2048.0 GB".
  std::snprintf(text, sizeof text, "%1.1f GB", x);
  return text;
}

int16_t xtCountGuides(int16_t number, int16_t direction, int16_t kind) {
  // The call's result is dropped, so a count of 0 can mean no guides or a failed call.
  int16_t count = 0;
  XTCall<xtguide::CountGuides>(CurrentDocValue(), number, direction, kind, &count);
  return count;
}

int16_t xtGetAllGuides(int16_t number, int16_t kind, XTHandle handle) {
  const XTResult r = XTCall<xtguide::GetAllGuides>(CurrentDocValue(), number, kind, handle);
  return XTCall<xtutility::PassDocResult>(r);
}

int16_t xtDelGuideByIndex(int16_t number, int16_t direction, int16_t index, int16_t kind) {
  const XTResult r = XTCall<xtguide::DelGuideByIndex>(CurrentDocValue(), number, direction, index, kind);
  return XTCall<xtutility::PassDocResult>(r);
}
