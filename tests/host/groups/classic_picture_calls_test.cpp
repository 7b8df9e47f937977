// Contract of the classic picture calls of a host-9 host: the EPS information record read from the picture's file
// and released, the colon-separated path and its last component, FSSpecs of names in a folder and of full paths,
// appending length-prefixed strings, the picture's transformation, the file-type override and Layers entry 5.
#include <cstring>
#include <string>

#include "host/groups/host_handles.h"
#include "host/groups/host_strings.h"
#include "host_calls.h"
#include "platform/Reset.h"
#include "platform/cocoa/PictureServices.h"
#include "sdk/box_record.h"
#include "sdk/calls/classic_pictures.h"
#include "sdk/calls/documents.h"
#include "sdk/calls/layers_colour.h"
#include "sdk/calls/item_geometry.h"
#include "sdk/calls/memory.h"
#include "sdk/calls/picture_files.h"
#include "sdk/calls/pictures.h"
#include "sdk/calls/string_objects.h"
#include "sdk/calls/strings.h"
#include "sdk/fourcc.h"

namespace {

using namespace hostcalls;

// Everything but the version keeps its default, so the version alone sets this profile apart. The
// box layout the last test reads comes from the same profile.
host::HostProfile Host9() {
  host::HostProfile p;
  p.version = HostVersion::k9;
  return p;
}

class ClassicPictureCalls : public ::testing::Test {
 protected:
  void SetUp() override {
    // Platform state is set through static calls and lives outside app, as the mounted volume in
    // the colon path test does. Resetting on both sides of a test keeps the result from depending
    // on the order of tests.
    platform::Reset();
    ASSERT_TRUE(Open(app, "classic_picture_pane.json"));
  }
  void TearDown() override {
    // This runs while app still exists, since a member outlives TearDown. A test that forgets to
    // release a string, a handle or a file reference fails here, with the kind in the message,
    // even if its own checks pass.
    for (const char* kind : {"string", "handle", "file ref"}) EXPECT_EQ(app.liveObjects(kind), 0) << kind;
    platform::Reset();
  }
  // Copies four bytes in native byte order instead of casting, because the record is a plain byte
  // array and need not be aligned for uint32_t. There is no bounds check: at + 4 must lie within
  // the record.
  static uint32_t Word(const uint8_t* record, std::size_t at) {
    uint32_t v;
    std::memcpy(&v, record + at, sizeof v);
    return v;
  }
  // The path 3530 gives, and its last component through a mutable copy and 4939.
  std::string PathOf(const char* item) {
    XTPictureRef ref = nullptr;
    Fn<xtpicture::GetPictureRef>(app)(Item(app, item), &ref);
    XTFileRef file = nullptr;
    Fn<xtpicture::GetPictureFile>(app)(ref, &file);
    QXStringRef path = nullptr;
    Fn<xtfile::GetFileRefPath>(app)(file, &path);
    std::string text = path != nullptr ? host::Utf16ToUtf8(path->text) : "";
    QXMutableStringRef name = nullptr;
    // Without a path the result is the empty string, with no " | " part. The mutable copy is
    // released only when Copy answered 0, since only then is there one to release.
    if (path != nullptr && Fn<qxmutable::Copy>(app, compgroup::kMutableString)(path, &name) == 0) {
      // The reduction works in place on the copy. The full path was already put in text, so the
      // result reads "full path | last component".
      Fn<xtfile::ReducePathToName>(app)(name);
      text += " | " + host::Utf16ToUtf8(Fn<qxmutable::Text>(app, compgroup::kMutableString)(name)->text);
      Fn<qxmutable::Release>(app, compgroup::kMutableString)(name);
    }
    // The path string and the file reference belong to the caller once handed out, and TearDown
    // counts both kinds.
    host::ReleaseHostString(path);
    Fn<xtfile::DisposeFileRef>(app)(file);
    return text;
  }

  host::HostApp app{Host9()};
};

TEST_F(ClassicPictureCalls, EPSInformationComesFromTheFileAndIsReleased) {
  uint8_t record[epsinfo::kSize] = {};
  // The call answers 0 whether or not the picture has EPS information, and this separate flag
  // becomes 1 when it has none. Both must be checked before the record is read.
  uint8_t none = 0;
  ASSERT_EQ(Fn<xtdocmeasure::GetEPSInfo>(app)(Item(app, "Vector"), epsinfo::kGatherAll, record, &none), 0);
  ASSERT_EQ(none, 0);
  EXPECT_EQ(Word(record, epsinfo::kBoxRight), 200u);
  // The record stores a 32-bit id, not a pointer, so the id has to be turned into a handle before
  // the bytes can be read.
  XTHandle fonts = Fn<xtmemory::HandleFromId>(app)(Word(record, epsinfo::kFontNames));
  ASSERT_NE(fonts, nullptr);
  // Names lie end to end, each behind its length byte: 9 for Helvetica, 11 for Times-Roman, 7 for
  // Courier. The literal is split before "Courier" because C is a hex digit and would otherwise be
  // read as part of the \x07 escape.
  EXPECT_EQ(std::string(fonts->bytes.begin(), fonts->bytes.end()), "\x09Helvetica\x0BTimes-Roman\x07" "Courier");
  // Kept in a local so that the old id can still be tried after the release.
  const uint32_t colours = Word(record, epsinfo::kColourNames);
  int32_t count = 0;
  ASSERT_EQ(Fn<qxstringarray::Count>(app, compgroup::kStringArray)(colours, &count), 0);
  EXPECT_EQ(count, 4);
  QXStringRef third = nullptr;
  // Indexes start at 0: with four names, 2 is the third and 4 is already past the end, which the
  // failing call below checks.
  ASSERT_EQ(Fn<qxstringarray::StringAt>(app, compgroup::kStringArray)(colours, 2, &third), 0);
  EXPECT_EQ(host::Utf16ToUtf8(third->text), "PANTONE 185 C");
  host::ReleaseHostString(third);
  EXPECT_NE(Fn<qxstringarray::StringAt>(app, compgroup::kStringArray)(colours, 4, &third), 0);
  EXPECT_EQ(Fn<xtdocmeasure::ReleaseEPSInfo>(app)(record), 0);
  EXPECT_EQ(app.liveObjects("handle"), 0);
  EXPECT_EQ(Fn<xtdocmeasure::ReleaseEPSInfo>(app)(record), 0) << "a second release finds nothing left";
  // The release also ended the string array, so its former id is refused.
  EXPECT_NE(Fn<qxstringarray::Count>(app, compgroup::kStringArray)(colours, &count), 0);

  // Cleared so that values left by the first reading cannot pass for new ones. With gather value 1
  // the font field is filled and the colour field must stay 0.
  std::memset(record, 0, sizeof record);
  ASSERT_EQ(Fn<xtdocmeasure::GetEPSInfo>(app)(Item(app, "Vector"), 1, record, &none), 0);
  EXPECT_NE(Word(record, epsinfo::kFontNames), 0u) << "fonts only";
  EXPECT_EQ(Word(record, epsinfo::kColourNames), 0u);
  Fn<xtdocmeasure::ReleaseEPSInfo>(app)(record);
  ASSERT_EQ(Fn<xtdocmeasure::GetEPSInfo>(app)(Item(app, "Separated"), epsinfo::kGatherAll, record, &none), 0);
  uint16_t flags = 0;
  // The flags are a 16-bit field at the very start of the record, so Word would take in two bytes
  // too many.
  std::memcpy(&flags, record, sizeof flags);
  EXPECT_EQ(flags, epsinfo::kPlatesCMYK);
  Fn<xtdocmeasure::ReleaseEPSInfo>(app)(record);
  ASSERT_EQ(Fn<xtdocmeasure::GetEPSInfo>(app)(Item(app, "DOS"), epsinfo::kGatherAll, record, &none), 0);
  // The PostScript begins at byte 30, right behind the binary header of a DOS EPS file, and the
  // TIFF preview has an offset of its own.
  EXPECT_EQ(Word(record, epsinfo::kPostScriptOffset), 30u);
  EXPECT_NE(Word(record, epsinfo::kTIFFPreviewOffset), 0u);
  Fn<xtdocmeasure::ReleaseEPSInfo>(app)(record);
  for (const char* name : {"LZW", "Pasted", "Empty", "Gone"}) {
    // Set back on each turn; otherwise the 1 from the picture before would satisfy the check.
    none = 0;
    EXPECT_EQ(Fn<xtdocmeasure::GetEPSInfo>(app)(Item(app, name), epsinfo::kGatherAll, record, &none), 0) << name;
    EXPECT_EQ(none, 1) << name;
  }
}

TEST_F(ClassicPictureCalls, ColonPathsTheirNamesAndFSSpecs) {
  const std::string data = std::string(TALLISK_SOURCE_DIR) + "/tests/data";
  // The data folder becomes a volume named Fixtures, which is why the colon paths below start with
  // that name and leave out the folders above it.
  platform::cocoa::PictureServices::mountVolume(data, "Fixtures");
  EXPECT_EQ(PathOf("LZW"), "Fixtures:pictures:classic:ii-lzw-rgb-300-per-cm.tif | ii-lzw-rgb-300-per-cm.tif");

  auto make = Fn<xtfile::MakeFSSpec>(app);
  platform::carbon::FSSpec spec;
  platform::carbon::FSRef ref;
  // With volume and folder both 0 the name is taken as a full path, and the trailing colon makes
  // it name the folder itself. Going back through an FSRef shows which place on disk the spec
  // means.
  ASSERT_EQ(make(0, 0, "Fixtures:pictures:classic:", &spec), 0);
  ASSERT_EQ(platform::carbon::FSpMakeFSRef(&spec, &ref), 0);
  EXPECT_EQ(platform::carbon::FSRefPath(ref), data + "/pictures/classic");
  ASSERT_EQ(make(0, 0, "Fixtures:", &spec), 0) << "a volume";
  ASSERT_EQ(platform::carbon::FSpMakeFSRef(&spec, &ref), 0);
  EXPECT_EQ(platform::carbon::FSRefPath(ref), data);
  const int32_t folder = platform::carbon::FSFolderIdOfPath(data + "/pictures/classic");
  EXPECT_EQ(make(platform::carbon::kVolumeRefNum, folder, "separated.C", &spec), 0);
  // Given a folder id, the name must be a single component inside that folder. Separators of
  // either kind, the parent folder and the empty name are refused.
  for (const char* bad : {"../../x", "a/b", "a:b", "..", ""}) {
    EXPECT_NE(make(platform::carbon::kVolumeRefNum, folder, bad, &spec), 0) << bad;
  }
}

TEST_F(ClassicPictureCalls, AppendingStopsAt255) {
  // Byte 0 is the length and up to 255 characters follow, hence 256 bytes. Here 250 + 10 would be
  // 260, so five of the b's fit, at 251 to 255, and the other five are dropped.
  unsigned char a[256], b[256];
  a[0] = 250;
  std::memset(a + 1, 'a', 250);
  b[0] = 10;
  std::memset(b + 1, 'b', 10);
  Fn<xtnumstr::AppendStr255>(app)(a, b);
  EXPECT_EQ(a[0], 255);
  EXPECT_EQ(a[255], 'b');
}

TEST_F(ClassicPictureCalls, PictureTransformationTypeOverrideAndLayerNames) {
  const boxid box = Item(app, "LZW");
  const xtgeometryrec* g = Fn<xtgeometry::GetPictureGeometry>(app)(box);
  ASSERT_NE(g, nullptr);
  // Mapping the picture's own origin leaves only the shift of the transformation, which can then
  // be compared with the box's position and the offsets in its record.
  const fixedpoint origin{0, 0};
  fixedpoint out;
  ASSERT_EQ(Fn<xtgeometry::MapPoint>(app)(&origin, g, &out), 0);
  BOX rec;
  rec.bytes = app.model().FindItem(box)->record;
  const BoxView view(rec, *app.profile().info().boxLayout);
  const BoxLayout& l = *app.profile().info().boxLayout;
  const fixedrect bounds = app.model().FindItem(box)->bounds;
  EXPECT_EQ(out.v, bounds.top + IntToFixed(1) + view.fixedAt(l.pictOffsetV)) << "the box's top + 1 pt + the offset";
  EXPECT_EQ(out.h, bounds.left + IntToFixed(1) + view.fixedAt(l.pictOffsetH));

  XTPictureRef ref = nullptr;
  Fn<xtpicture::GetPictureRef>(app)(box, &ref);
  uint32_t type = 0;
  Fn<xtpicture::GetFileType>(app)(ref, &type);
  EXPECT_EQ(type, FourCC("TIFF").ToOSType());
  // The type read before was TIFF, so the 0 below must have been written by the call. An override
  // of 0 is not treated as no override.
  app.model().FindItem(box)->picture.type_override = 0;
  Fn<xtpicture::GetFileType>(app)(ref, &type);
  EXPECT_EQ(type, 0u) << "type 0 is an answer of its own";

  int16_t layer = -1;
  const uint32_t layers = GroupOf(app, "QLYI");
  ASSERT_EQ(Fn<layersxt::GetBoxLayer>(app, layers)(box, &layer), 0);
  QXStringRef name = nullptr;
  const int32_t doc = Fn<xtdoc::GetDocValue>(app)(Fn<xtdoc::GetCurDocID>(app)());
  // The layer number comes from GetBoxLayer and is handed on unchanged, together with the
  // document's value, not its id. The name is a host string that the caller releases.
  ASSERT_EQ(Fn<layersxt::GetLayerNameClassic>(app, layers)(doc, layer, &name), 0);
  EXPECT_FALSE(host::Utf16ToUtf8(name->text).empty());
  host::ReleaseHostString(name);
}

}  // namespace
