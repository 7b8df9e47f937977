// The Find pane's attribute vector: one signed 32-bit value per searchable attribute of a box, read from its box
// record (and, for the picture rows that need them, from its picture's facts), and the pane's value control turned
// into a target in the same representation, so that a search step compares two integers.
#pragma once

#include <array>
#include <cstdint>

#include "sdk/box_record.h"
#include "sdk/byte_record.h"
#include "sdk/geometry.h"
#include "sdk/xtypes.h"

struct picinfo;

inline constexpr int kFindVectorSize = 58;
using FindVector = std::array<int32_t, kFindVectorSize>;

// The Find pane's per-box scratch record: a line rectangle (shape kinds 3 and 4; nothing fills it), then the item's
// 26-byte geometry record as the host returns it. 42 bytes, packed.
struct extraxtboxrec {
  std::array<uint8_t, 42> bytes{};

  static constexpr int kLineRect = 0;
  static constexpr int kGeometry = 16;
  static constexpr int kGeometrySize = 26;

  fixedrect lineRect() const {
    return {byterec::Load<int32_t>(bytes.data(), kLineRect), byterec::Load<int32_t>(bytes.data(), kLineRect + 4),
            byterec::Load<int32_t>(bytes.data(), kLineRect + 8), byterec::Load<int32_t>(bytes.data(), kLineRect + 12)};
  }
};
static_assert(sizeof(extraxtboxrec) == 42 && extraxtboxrec::kGeometry + extraxtboxrec::kGeometrySize == 42);

// Attribute indexes of the vector that the search treats specially.
namespace findattr {
inline constexpr int16_t kX = 0, kY = 1, kWidth = 2, kHeight = 3, kColour = 4, kShade = 5, kBlend = 6, kAngle = 7,
                         kSkew = 8, kCorner = 9, kSuppress = 10, kColumns = 20, kGutter = 21, kInsetTop = 22,
                         kInsetRight = 25, kTextAngle = 26, kTextSkew = 27, kFirstBaseline = 28, kVertAlign = 29,
                         kPictureEmpty = 31, kOffsetAcross = 32, kOffsetDown = 33, kScaleAcross = 34,
                         kScaleDown = 35, kPictureAngle = 38, kPictureSkew = 39, kSuppressPicture = 40,
                         kFormat = 41, kColourModel = 42, kResolution = 43, kStatus = 44, kFrameWidth = 49,
                         kFrameStyle = 50, kFrameColour = 51, kFrameShade = 52, kFrameBlend = 53;
}  // namespace findattr

// Copies the item's geometry record into the extra record (zeros when the host gives none).
void GetExtraBoxInfo(boxid item, const BOX& record, extraxtboxrec& extra);
// Fills the 58 entries of the item's vector (every entry -1 first). The picture facts are read only when the stored
// picture attribute row is 21 to 24 and the item holds a picture.
void TransferBoxDataToStructure(boxid item, BOX& record, const extraxtboxrec& extra, FindVector& vector);
// Reads the pane's value control (field 6 or popup 8 of the current dialog) into G_FINDSTATUS's target.
void GetAttributeValueToFind();
// The format class (0 EPS, 1 TIFF, 2 JPEG, 3 Photoshop, 4 GIF, 5 PDF, 6 PICT, 7 other) and the colour-model class
// (0-7 in the order of the colour-model popup, -1 none) of a filled picture record.
int32_t GetPictureFormatIndex(const picinfo& info);
int32_t GetPictureModelIndex(const picinfo& info);
