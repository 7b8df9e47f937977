// The older picture information of the host-7 edition: which texts CleanUpRowFields marks, flag by flag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classic/MyLibrariesQ8/Q8_Library_CommonFunctions.h"
#include "classic/editions/tk4.01_picture_texts.h"

namespace {

using namespace edition::pictext;

// Sets flags on a picture record, runs CleanUpRowFields and lists the texts that became the
// question mark. Marked collects indexes in ascending order, so the expected lists have to be
// written in that order too.
std::vector<int> Marked(const edition::picinfo& r) {
  std::vector<int> out;
  for (int t = 0; t < kCount; ++t) {
    if (pstr::View(r.texts[t]) == " ? ") out.push_back(t);
  }
  return out;
}

TEST(CleanUpRowFields, EachFlagMarksItsGroup) {
  struct Case {
    // A pointer to member lets each table row name its flag, so one loop can set it on a fresh
    // record.
    uint8_t edition::picinfo::*flag;
    std::vector<int> marked;
  };
  const Case cases[] = {
      {&edition::picinfo::unreadable,
       {kSize, kColourModel, kResolution, kEffectiveResolution, kCreator, kFontCount, kColourCount}},
      {&edition::picinfo::notFound,
       {kColourModel, kResolution, kEffectiveResolution, kCreator, kFontCount, kColourCount}},
      {&edition::picinfo::modelUnset, {kColourModel}},
      {&edition::picinfo::resolutionUnset, {kResolution, kEffectiveResolution}},
      {&edition::picinfo::noDiskFile, {}},
      {&edition::picinfo::noCreator, {}},
  };
  for (const Case& c : cases) {
    edition::picinfo r;
    // Each text starts as the no-value dash, which keeps unmarked texts apart from marked ones.
    for (Str255& text : r.texts) edition::GetNoValueText(text);
    r.*(c.flag) = 1;
    CleanUpRowFields(&r);
    EXPECT_EQ(Marked(r), c.marked);
    EXPECT_EQ(std::string(pstr::View(r.texts[kPath])), " - ") << "the path is never marked";
  }
  // Unreadable facts and an unset resolution together: the size, model and both resolutions, every step applied.
  edition::picinfo r;
  pstr::Assign(r.texts[kFileName], "a.tif");
  r.unreadable = 1;
  r.resolutionUnset = 1;
  CleanUpRowFields(&r);
  // The unreadable flag already marks both resolutions, so the second flag adds nothing to the
  // list.
  EXPECT_EQ(Marked(r), (std::vector<int>{kSize, kColourModel, kResolution, kEffectiveResolution, kCreator, kFontCount,
                                         kColourCount}));
  EXPECT_EQ(std::string(pstr::View(r.texts[kFileName])), "a.tif");
  // A null record has to be accepted; the test just needs the call to return.
  CleanUpRowFields(nullptr);
}

}  // namespace
