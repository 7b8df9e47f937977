// The older picture information of the host-7 and host-6 editions.
#include "classic/editions/tk4.01_picture_texts.h"

#include <string>
#include <string_view>

#include "classic/MyLibrariesQ8/Q8_Library_CommonFunctions.h"
#include "classic/editions/tk3.2_jpeg_texts.h"
#include "classic/editions/tk4.01_shell.h"
#include "classic/src/tk5.0_build.h"
#include "classic/src/tk5.0_functions.h"
#include "platform/carbon/LaunchServices.h"
#include "sdk/calls/pictures.h"

namespace fm = platform::carbon;

namespace edition {

using namespace picattr;

namespace {

constexpr int16_t kMissingWord = 182;
constexpr int16_t kAcross = 115, kDown = 116;

void Put(picinfo& r, int text, std::string_view value) { pstr::Assign(r.texts[text], value, pictext::kCapacity); }

std::string AttributeText(const ::picinfo& facts, int attribute) {
  Str255 s;
  GetPictureAttributeString(static_cast<int16_t>(attribute), &facts, s);
  return std::string(pstr::View(s));
}

// A count as the older panes show it: below 10 with one leading space, so that the digits line up.
std::string CountText(int16_t count) {
  const std::string digits = std::to_string(count);
  // A negative count gets no space either: 7 gives " 7", while 10 and -1 come out as their plain
  // digits.
  return count >= 0 && count < 10 ? " " + digits : digits;
}

bool Valid(const ::picinfo& facts, int attribute) { return facts.attributes[attribute].state == picstate::kValid; }

}  // namespace

// In Mac OS Roman the byte 0xD0 is the en dash.
void GetNoValueText(Str255& out) { pstr::Assign(out, build::kHost6 ? " \xD0 " : " - "); }

// Resets the record, gives each text the no-value mark and then overwrites a text only when its
// attribute is valid, so whatever was not read keeps the dash. The link status alone is written
// without that test. The flags set here are what CleanUpRowFields works from afterwards.
void FillPictureTexts(const ::picinfo& facts, uint8_t boxFlag, picinfo* record) {
  if (record == nullptr) return;
  picinfo& r = *record;
  // The box and the page input are the two fields that outlive the reset, so they are saved before
  // the record is cleared.
  const boxid box = r.box;
  const int16_t pageInput = r.pageInput;
  r = picinfo{};
  r.box = box;
  r.pageInput = pageInput;
  for (Str255& text : r.texts) GetNoValueText(text);
  const picattribute* a = facts.attributes;

  r.boxFlag = boxFlag;
  // The disk-file value separates three cases: 0 means no file, 2 means unreadable facts, and 1 is
  // the value the JPEG step at the end asks for.
  r.noDiskFile = a[kDiskFile].value == 0 ? 1 : 0;
  r.unreadable = a[kDiskFile].value == 2 ? 1 : 0;
  r.notFound = a[kLinkStatus].value == picstatus::kMissing ? 1 : 0;
  r.noCreator = Valid(facts, kCreator) && a[kCreator].value == 1 ? 1 : 0;
  r.modelUnset = Valid(facts, kColourModel) ? 0 : 1;
  r.resolutionUnset = Valid(facts, kResolution) ? 0 : 1;
  // By their low 16 bits, as the later builds test them: a picture that is no EPS keeps the reset value.
  r.fontCount = static_cast<int16_t>(a[kFontCount].value);
  r.colourCount = static_cast<int16_t>(a[kColourCount].value);
  r.fontsListed = r.fontCount != 0 ? 1 : 0;
  r.coloursListed = r.colourCount != 0 ? 1 : 0;
  r.linkStatus = static_cast<int16_t>(a[kLinkStatus].value);

  if (Valid(facts, kPath)) Put(r, pictext::kPath, pstr::View(facts.pathText));
  if (Valid(facts, kFileName)) Put(r, pictext::kFileName, pstr::View(a[kFileName].text));
  if (Valid(facts, kFileSize)) Put(r, pictext::kSize, AttributeText(facts, kFileSize));
  if (Valid(facts, kSize)) {
    Put(r, pictext::kDimensions, MeasureText(a[kSize].value, kAcross) + " x " + MeasureText(a[kSize].value2, kDown));
  }
  if (Valid(facts, kFormat)) Put(r, pictext::kFormat, AttributeText(facts, kFormat));
  if (Valid(facts, kColourModel)) Put(r, pictext::kColourModel, AttributeText(facts, kColourModel));
  if (Valid(facts, kResolution)) Put(r, pictext::kResolution, AttributeText(facts, kResolution));
  if (Valid(facts, kEffectiveResolution)) {
    Put(r, pictext::kEffectiveResolution, AttributeText(facts, kEffectiveResolution));
  }
  if (Valid(facts, kCreator)) {
    if (a[kCreator].value == 0) {
      Put(r, pictext::kCreator, pstr::View(a[kCreator].text));
      r.creatorAppSpec = facts.creatorAppSpec;
    } else {
      // Any creator value other than 0 ends here, with the four-byte code in value2 instead of an
      // application's name.
      r.creatorCode = static_cast<uint32_t>(a[kCreator].value2);
      // Starts empty because GetQuarkString writes nothing for a number it does not know.
      Str255 missing = {};
      GetQuarkString(missing, kMissingWord, kHostWordList);
      std::string text(pstr::View(missing));
      text += ": '";
      // Takes the highest byte first, so the code reads the same whatever the memory order: with
      // host 7's word, 0x54455854 gives Missing: 'TEXT'.
      for (int shift = 24; shift >= 0; shift -= 8) text.push_back(static_cast<char>((r.creatorCode >> shift) & 0xFF));
      Put(r, pictext::kCreator, text + "'");
    }
  }
  if (Valid(facts, kFontCount)) Put(r, pictext::kFontCount, CountText(r.fontCount));
  if (Valid(facts, kColourCount)) Put(r, pictext::kColourCount, CountText(r.colourCount));
  Put(r, pictext::kLinkStatus, AttributeText(facts, kLinkStatus));

  if (facts.fileRef.id != 0) {
    fm::FSGetCatalogInfo(&facts.fileRef, fm::kFSCatInfoNone, nullptr, nullptr, &r.fileSpec, nullptr);
  }
  if constexpr (build::kHost6) {
    // Has to follow the catalog call, which fills the file spec tested here; a parID of 0 skips
    // the JPEG reading and leaves the texts as written above.
    if (a[kDiskFile].value == 1 && !r.notFound && a[kFormat].value == picformat::kJPEG && r.fileSpec.parID != 0) {
      ApplyJPEGTexts(&r, a[kScale].value, a[kScale].value2);
    }
  }
}

}  // namespace edition

// Works on a record FillPictureTexts has filled and looks only at its flags. Path, file name,
// dimensions, format and link status are not touched, whatever the flags say.
void CleanUpRowFields(edition::picinfo* record) {
  if (record == nullptr) return;
  using namespace edition::pictext;
  auto unknown = [record](std::initializer_list<int> texts) {
    for (int t : texts) pstr::Assign(record->texts[t], " ? ");
  };
  if (record->unreadable != 0) {
    unknown({kSize, kColourModel, kResolution, kEffectiveResolution, kCreator, kFontCount, kColourCount});
  }
  // Unlike an unreadable file, a file that was not found keeps its size text.
  if (record->notFound != 0) {
    unknown({kColourModel, kResolution, kEffectiveResolution, kCreator, kFontCount, kColourCount});
  }
  if (record->modelUnset != 0) unknown({kColourModel});
  // The effective resolution goes with the resolution, even if its own attribute was valid and its
  // text already written.
  if (record->resolutionUnset != 0) unknown({kResolution, kEffectiveResolution});
}
