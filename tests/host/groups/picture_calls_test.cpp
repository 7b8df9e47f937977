// Contract of the picture calls: a box's picture reference and the facts of its file, the link status as the file
// changes, file references that count until disposed of, the picture fields of the box record, re-import, relink,
// the PNG preview export and the Layers and colour-management entries.
#include <sys/stat.h>
#include <utime.h>

#include <filesystem>
#include <fstream>

#include "host/groups/doc_refs.h"
#include "host/groups/host_strings.h"
#include "host/io/pictures/picture_facts.h"
#include "host_calls.h"
#include "sdk/box_record.h"
#include "sdk/calls/files.h"
#include "sdk/calls/items.h"
#include "sdk/calls/layers_colour.h"
#include "sdk/calls/picture_files.h"
#include "sdk/calls/picture_filters.h"
#include "sdk/calls/pictures.h"
#include "sdk/calls/uris.h"

namespace {

using namespace hostcalls;
namespace fs = std::filesystem;

// Each test gets its own folder of picture files and a layout that refers to them by full path, so
// a test can touch, delete or replace a file without harming the examples. The boxes cover the
// possible states: a file that is there, one that is missing, no picture, a picture without a disk
// file, and a text box.
class PictureCalls : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test processes running side by side out of each other's
    // folders; remaining files from an earlier run are cleared first.
    folder = fs::path(testing::TempDir()) / ("picture-calls-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "pictures");
    for (const char* name : {"cover.jpg", "chart.png", "portrait.tif"}) {
      fs::copy_file(fs::path(TALLISK_SOURCE_DIR) / "examples/pictures" / name, folder / "pictures" / name);
    }
    WriteTiff(folder / "pictures/uneven.tif");
    // The paths go into the JSON unescaped, so the folder's path must not contain quotes or
    // backslashes. Bounds are top, left, bottom, right: Pasted is 144 wide and 100 high. No file
    // is created for Gone.
    const std::string text = R"({"format": "tallisk-layout", "version": 1, "project": "P", "layouts": [{"name": "L",
      "page": {"width": 612, "height": 792}, "spreads": [{"pages": 1, "items": [
        {"kind": "picture", "name": "Jpeg", "bounds": [0, 0, 100, 100], "picture": ")" +
                             (folder / "pictures/cover.jpg").string() + R"(", "picture_scale": [50, 75],
                             "picture_skew": 15, "picture_offset": [12, -6.5]},
        {"kind": "picture", "name": "Png", "bounds": [0, 200, 100, 300], "picture": ")" +
                             (folder / "pictures/chart.png").string() + R"("},
        {"kind": "picture", "name": "Gone", "bounds": [200, 0, 300, 100], "picture": ")" +
                             (folder / "pictures/gone.jpg").string() + R"("},
        {"kind": "picture", "name": "Empty", "bounds": [200, 200, 300, 300]},
        {"kind": "picture", "name": "Pasted", "bounds": [400, 0, 500, 144], "picture_link": "no-disk-file"},
        {"kind": "picture", "name": "Uneven", "bounds": [600, 0, 700, 100], "picture": ")" +
                             (folder / "pictures/uneven.tif").string() + R"("},
        {"kind": "text", "name": "Text", "bounds": [400, 200, 500, 300], "text": "x"}]}]}]})";
    ASSERT_TRUE(OpenText(app, text));
  }
  void TearDown() override { fs::remove_all(folder); }

  // An RGB TIFF of 100 x 60 pixels at 100 dpi across and 40 dpi down.
  static void WriteTiff(const fs::path& path) {
    // The length is given because the header contains zero bytes, at which a plain C string would
    // end. Its last four bytes say that the directory starts at offset 8.
    std::string b("II*\0\x08\0\0\0", 8);
    auto le = [&b](uint32_t v, int bytes) {
      for (int i = 0; i < bytes; ++i) b.push_back(static_cast<char>(v >> (8 * i)));
    };
    // One directory entry takes 12 bytes: tag, type, a count of 1, and the value or its offset.
    auto entry = [&](uint16_t tag, uint16_t type, uint32_t value) {
      le(tag, 2), le(type, 2), le(1, 4), le(value, 4);
    };
    le(6, 2);
    entry(256, 3, 100);
    entry(257, 3, 60);
    entry(262, 3, 2);
    // The resolutions are fractions stored behind the directory. It starts at 8 and takes 2 bytes
    // for the count, 6 times 12 for the entries and 4 for the end marker, so the first fraction is
    // at 86 and the second, 8 bytes on, at 94. Adding an entry would move both by 12.
    entry(282, 5, 86);
    entry(283, 5, 94);
    entry(296, 3, 2);
    le(0, 4);
    // These are 100/1 and 40/1. The file ends here without pixel data, as the tests need just the
    // facts in its header.
    le(100, 4), le(1, 4), le(40, 4), le(1, 4);
    std::ofstream(path, std::ios::binary) << b;
  }

  boxid item(const char* name) { return Item(app, name); }
  int16_t status(boxid box) {
    int16_t s = -1;
    EXPECT_EQ(Fn<xtpicture::GetPictureStatus>(app)(box, 1, &s), 0);
    return s;
  }
  // The result code is ignored on purpose of the null check: a box without a file leaves r null,
  // and that is what callers look at.
  XTPictureRef ref(boxid box) {
    XTPictureRef r = nullptr;
    Fn<xtpicture::GetPictureRef>(app)(box, &r);
    return r;
  }

  fs::path folder;
  host::HostApp app{host::HostProfile{}};
};

TEST_F(PictureCalls, FactsComeFromTheFile) {
  XTPictureRef r = ref(item("Jpeg"));
  ASSERT_NE(r, nullptr);
  uint32_t type = 0;
  EXPECT_EQ(Fn<xtpicture::GetFileType>(app)(r, &type), 0);
  EXPECT_EQ(FourCC::FromOSType(type).Text(), "JPEG");
  FourCC space;
  EXPECT_EQ(Fn<xtpicture::GetColorSpace>(app)(r, &space), 0);
  EXPECT_EQ(space.Text(), "QRGB");
  double dpi = 0;
  EXPECT_EQ(Fn<xtpicture::GetResolution>(app)(r, &dpi), 0);
  EXPECT_EQ(dpi, 72.0);
  fixedrect bounds{};
  EXPECT_EQ(Fn<xtpicture::GetPictureBounds>(app)(r, &bounds), 0);
  // The bounds describe the picture before the box scales it: at 72 dpi a pixel is a point, so 96
  // by 64 comes back although the box shows it at 50% and 75%.
  EXPECT_EQ(bounds.right - bounds.left, IntToFixed(96));
  EXPECT_EQ(bounds.bottom - bounds.top, IntToFixed(64));
  // The PNG is 80 × 60 pixels at 300 dpi: 19.2 × 14.4 points.
  ASSERT_EQ(Fn<xtpicture::GetPictureBounds>(app)(ref(item("Png")), &bounds), 0);
  // 19.2 has no exact 16.16 form, hence the tolerance.
  EXPECT_NEAR(FixedToFloat64(bounds.right), 19.2, 0.001);
  uint32_t seconds = 0;
  EXPECT_EQ(Fn<xtpicture::GetModificationDate>(app)(r, &seconds), 0);
  struct stat st {};
  ASSERT_EQ(::stat((folder / "pictures/cover.jpg").c_str(), &st), 0);
  // The host counts seconds from 1904 while stat counts from 1970, and the constant is the
  // distance between the two. Both sides are widened to 64 bits before the comparison.
  EXPECT_EQ(static_cast<int64_t>(seconds), static_cast<int64_t>(st.st_mtime) + 2082844800);
}

TEST_F(PictureCalls, BoxesWithoutAFileGiveNoReference) {
  EXPECT_EQ(ref(item("Empty")), nullptr);
  EXPECT_EQ(ref(item("Text")), nullptr);
  XTPictureRef r = reinterpret_cast<XTPictureRef>(ref(item("Jpeg")));
  uint8_t flag = 9;
  EXPECT_EQ(Fn<xtpicture::IsReferenceUnusable>(app)(r, &flag), 0);
  EXPECT_EQ(flag, 0);
  // This call returns its answer directly, whereas most calls here return an error code and write
  // the answer through a pointer.
  EXPECT_EQ(Fn<xtinfo::IsPictureBox>(app)(item("Empty")), 1);
  EXPECT_EQ(Fn<xtinfo::IsPictureBox>(app)(item("Text")), 0);
}

// The status compares the file on disk with what the box remembers of it. A changed date makes it
// modified, a re-import takes over the new date, and a deleted file makes it missing.
TEST_F(PictureCalls, StatusFollowsTheFile) {
  const boxid jpeg = item("Jpeg");
  EXPECT_EQ(status(jpeg), picstatus::kUpToDate);
  const fs::path file = folder / "pictures/cover.jpg";
  struct utimbuf later {1700000000, 1700000000};
  ASSERT_EQ(::utime(file.c_str(), &later), 0);
  EXPECT_EQ(status(jpeg), picstatus::kModified);
  EXPECT_EQ(Fn<xtpicture::ReimportPicture>(app)(jpeg, 0), 0);
  EXPECT_EQ(status(jpeg), picstatus::kUpToDate);
  uint32_t seen = 0, type = 0;
  // The date must be read before the file is removed, as it is what the box should still report
  // afterwards.
  ASSERT_EQ(Fn<xtpicture::GetModificationDate>(app)(ref(jpeg), &seen), 0);
  fs::remove(file);
  EXPECT_EQ(status(jpeg), picstatus::kMissing);
  // A file that went keeps the type and the date it had.
  uint32_t date = 0;
  EXPECT_EQ(Fn<xtpicture::GetModificationDate>(app)(ref(jpeg), &date), 0);
  EXPECT_EQ(date, seen);
  EXPECT_EQ(Fn<xtpicture::GetFileType>(app)(ref(jpeg), &type), 0);
  EXPECT_EQ(type, FourCC("JPEG").ToOSType());
  EXPECT_EQ(status(item("Gone")), picstatus::kMissing);
  // The file is still gone at this point, so an embedded link takes precedence over a missing
  // file.
  app.model().FindItem(jpeg)->picture.link = host::model::PictureLink::kEmbedded;
  EXPECT_EQ(status(jpeg), picstatus::kEmbedded);
  int16_t s = 0;
  EXPECT_NE(Fn<xtpicture::GetPictureStatus>(app)(item("Text"), 1, &s), 0);
}

// FileRefExists answers for the place and not for the file: it gives 1 for gone.jpg while its
// folder is there and 0 once the folder is removed. GetFileInfo needs the file itself and fails
// from the start.
TEST_F(PictureCalls, AMissingFileKeepsItsPlaceWhileItsFolderExists) {
  XTFileRef file = nullptr;
  ASSERT_EQ(Fn<xtpicture::GetPictureFile>(app)(ref(item("Gone")), &file), 0);
  EXPECT_EQ(app.liveObjects("file ref"), 1);
  uint8_t exists = 9;
  EXPECT_EQ(Fn<xtfile::FileRefExists>(app)(file, &exists), 0);
  EXPECT_EQ(exists, 1);
  uint32_t size = 0;
  EXPECT_NE(Fn<xtfile::GetFileInfo>(app)(file, nullptr, nullptr, nullptr, &size), 0);
  QXStringRef path = nullptr;
  ASSERT_EQ(Fn<xtfile::GetFileRefPath>(app)(file, &path), 0);
  EXPECT_EQ(host::Utf16ToUtf8(path->text), (folder / "pictures/gone.jpg").string());
  host::ReleaseHostString(path);
  fs::remove_all(folder / "pictures");
  EXPECT_EQ(Fn<xtfile::FileRefExists>(app)(file, &exists), 0);
  EXPECT_EQ(exists, 0);
  // A reference counts as live until it is disposed of, even when its folder has gone.
  EXPECT_EQ(Fn<xtfile::DisposeFileRef>(app)(file), 0);
  EXPECT_EQ(app.liveObjects("file ref"), 0);
}

TEST_F(PictureCalls, TheBoxRecordCarriesThePictureRectangleAndScale) {
  auto copy = Fn<xtxtbox::CopyBox>(app);
  auto dispose = Fn<xtxtbox::DisposeBox>(app);
  // The rectangle has the scaled size. Jpeg is 96 by 64 points at 50% and 75%, so 48 by 48. Uneven
  // is 100 pixels at 100 dpi, or 72 points, by 60 pixels at 40 dpi, or 108. Pasted has no file to
  // measure and takes the size of its box.
  struct Case {
    const char* name;
    Fixed width, height;  // of the picture rectangle
  } cases[] = {{"Jpeg", IntToFixed(48), IntToFixed(48)},
               {"Uneven", IntToFixed(72), IntToFixed(108)},  // each side at its own resolution
               {"Empty", 0, 0},
               {"Pasted", IntToFixed(144), IntToFixed(100)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BOX* rec = copy(0, item(c.name), 0);
    ASSERT_NE(rec, nullptr);
    // The view works on the record's own memory, so it must not be used after dispose.
    BoxView view(*rec, kBoxLayout2016);
    const fixedrect r = view.pictRect();
    EXPECT_EQ(r.right - r.left, c.width);
    EXPECT_EQ(r.bottom - r.top, c.height);
    dispose(rec, 1);
  }
  BOX* rec = copy(0, item("Jpeg"), 0);
  BoxView view(*rec, kBoxLayout2016);
  // Scales are fractions of 1.0: 0x8000 is the 50% across and 0xC000 the 75% down.
  EXPECT_EQ(view.fixedAt(kBoxLayout2016.pictScaleH), 0x8000);
  EXPECT_EQ(view.fixedAt(kBoxLayout2016.pictScaleV), 0xC000);
  dispose(rec, 1);
}

// The picture's skew and offsets: rendered from the layout, and a stored record's values kept by the item.
TEST_F(PictureCalls, TheBoxRecordCarriesThePictureSkewAndOffsets) {
  auto copy = Fn<xtxtbox::CopyBox>(app);
  auto store = Fn<xtxtbox::StoreBox>(app);
  auto dispose = Fn<xtxtbox::DisposeBox>(app);
  const BoxLayout& l = kBoxLayout2016;
  BOX* rec = copy(0, item("Jpeg"), 0);
  ASSERT_NE(rec, nullptr);
  BoxView view(*rec, l);
  // The skew is read from the four bytes after the picture angle.
  EXPECT_EQ(view.fixedAt(l.pictAngle + 4), IntToFixed(15));
  EXPECT_EQ(view.fixedAt(l.pictOffsetH), IntToFixed(12));
  // -6.5 times 65536 is -425984, or -0x68000.
  EXPECT_EQ(view.fixedAt(l.pictOffsetV), -0x68000);
  // This changes the copied record; the item takes the new offset when the record is stored. A
  // second copy is then made, so the value read at the end comes from the item.
  view.setFixedAt(l.pictOffsetH, IntToFixed(30));
  EXPECT_EQ(store(rec, item("Jpeg"), 0, 0), 0);
  dispose(rec, 1);
  rec = copy(0, item("Jpeg"), 0);
  EXPECT_EQ(BoxView(*rec, l).fixedAt(l.pictOffsetH), IntToFixed(30));
  dispose(rec, 1);
}

TEST_F(PictureCalls, TheSourceNamesAPastedPicture) {
  QXStringRef name = nullptr;
  int16_t kind = 0;
  EXPECT_EQ(Fn<xtpicture::GetPictureSource>(app)(item("Pasted"), &name, &kind), 0);
  EXPECT_EQ(kind, picsource::kNoDiskFile);
  // The next call writes to the same variable, so the first string has to be released before its
  // pointer is lost.
  host::ReleaseHostString(name);
  EXPECT_EQ(Fn<xtpicture::GetPictureSource>(app)(item("Jpeg"), &name, &kind), 0);
  EXPECT_EQ(kind, picsource::kFile);
  host::ReleaseHostString(name);
  EXPECT_EQ(app.liveObjects("string"), 0);
}

// The box starts with a missing file. Importing through a URI gives it a new path and brings its
// status up to date in one call, and the URI stays the caller's to release.
TEST_F(PictureCalls, ImportingAURIRelinksTheBox) {
  const boxid gone = item("Gone");
  QXStringRef path = host::MakeHostString(host::Utf8ToUtf16((folder / "pictures/chart.png").string()));
  XTURI uri = nullptr;
  ASSERT_EQ(Fn<xturi::MakeURI>(app)(path, &uri), 0);
  int16_t value = 0;
  EXPECT_EQ(Fn<xtfilter::ImportPicture>(app)(gone, uri, 0, 0, &value), 0);
  EXPECT_EQ(status(gone), picstatus::kUpToDate);
  EXPECT_EQ(app.model().PictureFile(gone), folder / "pictures/chart.png");
  EXPECT_EQ(Fn<xturi::ReleaseURI>(app)(uri), 0);
  host::ReleaseHostString(path);
  EXPECT_EQ(app.liveObjects("uri"), 0);
}

TEST_F(PictureCalls, ThePNGFilterWritesAPreview) {
  int32_t filter = 0;
  ASSERT_EQ(Fn<xtfilter::GetExportFilter>(app)(FourCC("PNGf").ToOSType(), &filter), 0);
  ASSERT_NE(filter, 0);
  // Asking for a type without an export filter is no error: the call returns 0 and sets the filter
  // to 0.
  EXPECT_EQ(Fn<xtfilter::GetExportFilter>(app)(FourCC("JPEG").ToOSType(), &filter), 0);
  EXPECT_EQ(filter, 0);
  // The lookup above overwrote the filter with 0, so it is fetched again before the export.
  Fn<xtfilter::GetExportFilter>(app)(FourCC("PNGf").ToOSType(), &filter);
  const fs::path target = folder / "preview.png";
  QXStringRef path = host::MakeHostString(host::Utf8ToUtf16(target.string()));
  XTFileRef file = nullptr;
  ASSERT_EQ(Fn<xtfile::MakeFileRef>(app)(path, 0, 0, 0, &file), 0);
  // A preview can be written even for a box whose picture file is missing, while a text box is
  // refused.
  EXPECT_EQ(Fn<xtfilter::ExportBoxPicture>(app)(item("Gone"), file, FourCC("PNGf").ToOSType(), filter, 0, 0, 0), 0);
  EXPECT_NE(Fn<xtfilter::ExportBoxPicture>(app)(item("Text"), file, FourCC("PNGf").ToOSType(), filter, 0, 0, 0), 0);
  Fn<xtfile::DisposeFileRef>(app)(file);
  host::ReleaseHostString(path);
  // The facts are read after the refused export to the same file, so they also show that it left
  // the preview readable.
  const host::pictures::PictureFacts facts = host::pictures::ReadPictureFactsFromFile(target);
  ASSERT_TRUE(facts.readable);
  EXPECT_EQ(facts.format, host::pictures::PictureFormat::kPNG);
  EXPECT_EQ(facts.width, 16);
}

TEST_F(PictureCalls, LayersAndColourManagementNameTheBox) {
  int16_t layer = -1;
  ASSERT_EQ(Fn<layersxt::GetBoxLayer>(app, GroupOf(app, "QLYI"))(item("Jpeg"), &layer), 0);
  QXStringRef name = nullptr;
  const int32_t doc = host::DocValueOfLayout(app.model().current_layout());
  ASSERT_EQ(Fn<layersxt::GetLayerName>(app, GroupOf(app, "QLYI"))(doc, layer, &name), 0);
  EXPECT_EQ(host::Utf16ToUtf8(name->text), "Default");
  host::ReleaseHostString(name);
  // The string behind name was just released, so the failing call must set the pointer to null.
  EXPECT_NE(Fn<layersxt::GetLayerName>(app, GroupOf(app, "QLYI"))(doc, 99, &name), 0);
  EXPECT_EQ(name, nullptr);
  cmprofilerec rec;
  ASSERT_EQ(Fn<colourxt::GetBoxProfiles>(app, GroupOf(app, "XCLU"))(item("Jpeg"), &rec), 0);
  EXPECT_EQ(host::Utf16ToUtf8(rec.firstName->text), "sRGB IEC61966-2.1");
  EXPECT_EQ(rec.flags, 0);
  // The record hands over two names, and both must be released for the live count to return to 0.
  host::ReleaseHostString(rec.firstName);
  host::ReleaseHostString(rec.secondName);
  EXPECT_EQ(app.liveObjects("string"), 0);
}

}  // namespace
