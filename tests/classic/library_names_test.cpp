// The common library's conversion of Unicode text into a caller's buffer, a file's long name and a page's number as
// the host shows it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "classic/MyLibrariesQ8/Q8_Library_CommonFunctions.h"
#include "classic_host.h"
#include "platform/carbon/Files.h"
#include "sdk/calls/host_commands.h"
#include "sdk/glue/xtglue.h"

namespace {

using classictest::ClassicHost;

TEST(ClassicLibrary, UnicodeIntoACallersBufferWithTheErrorStateOfEachFault) {
  ClassicHost h;
  char out[16] = {};
  // The length goes in as the room in the buffer and comes back as the bytes written, so it has to
  // be set again before each call.
  int32_t length = sizeof out;
  // The 9 is neither answer of the flag, which proves that the call writes it.
  uint8_t ok = 9;
  EXPECT_EQ(XUFromUnicodePreAlloc(4, u"Caf\u00E9", &length, out, &ok), 0);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(length, 4) << "the closing NUL is not counted";
  EXPECT_EQ(std::string(out), "Caf\x8E");

  length = sizeof out;
  // The source length counts UTF-16 units: this one character is a surrogate pair, hence 2.
  EXPECT_NE(XUFromUnicodePreAlloc(2, u"\U0001F600", &length, out, &ok), 0) << "no Mac OS Roman byte for it";
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(length, 0);
  length = 3;
  EXPECT_NE(XUFromUnicodePreAlloc(4, u"abcd", &length, out, &ok), 0) << "the buffer is too small";
  EXPECT_EQ(ok, 0);

  struct Case {
    int32_t sourceLength;
    const char16_t* source;
    int32_t* destinationLength;
    int32_t room;
    char* destination;
    uint8_t* okFlag;
    int32_t error;
  } cases[] = {
      {1, u"a", &length, 8, out, nullptr, 8}, {0, u"a", &length, 8, out, &ok, 4},
      {1, nullptr, &length, 8, out, &ok, 5},  {1, u"a", nullptr, 8, out, &ok, 6},
      {1, u"a", &length, 0, out, &ok, 6},     {1, u"a", &length, 8, nullptr, &ok, 7},
  };
  // Each row spoils one argument, and the error number tells which. A null length pointer and a
  // room of 0 share error 6.
  for (const Case& c : cases) {
    length = c.room;
    EXPECT_EQ(XUFromUnicodePreAlloc(c.sourceLength, c.source, c.destinationLength, c.destination, c.okFlag),
              c.error);
    EXPECT_EQ(XTCall<xtxerr::GetErrorState>(), c.error);
  }
  // The converter is released on the failing paths too.
  EXPECT_EQ(h.app().liveObjects("converter"), 0);
}

TEST(ClassicLibrary, LongFileNamesComeFromTheFolder) {
  ClassicHost h;
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tallisk-long-names";
  std::filesystem::create_directories(folder);
  // The temporary stream closes at the end of this statement, so the file is on disk before its
  // spec is made.
  std::ofstream(folder / "Harbour.tif") << "x";
  namespace fm = platform::carbon;
  const int32_t id = fm::FSFolderIdOfPath(folder.string());
  fm::FSSpec spec;
  ASSERT_EQ(fm::FSMakeFSSpec(0, id, "Harbour.tif", &spec), 0);
  Str255 name;
  GetLongFileNameFromFSSpec(&spec, name);
  EXPECT_EQ(pstr::View(name), "Harbour.tif");
  EXPECT_EQ(fm::FSMakeFSSpec(0, id, "Gone.tif", &spec), fm::fnfErr);
  // The spec is reused on purpose: had the failed call left it on Harbour.tif, that name would
  // come back instead of an empty one.
  GetLongFileNameFromFSSpec(&spec, name);
  EXPECT_EQ(name[0], 0);
  GetLongFileNameFromFSSpec(nullptr, name);
  EXPECT_EQ(name[0], 0);
  std::filesystem::remove_all(folder);
}

TEST(ClassicLibrary, PageNumbersOfPagesAndOfThePasteboard) {
  ClassicHost h;
  ASSERT_TRUE(h.open("walk.json"));
  Str255 text;
  GetPageSectionNumber(pagenumdata{2, 0, 0, 3}, text);
  EXPECT_EQ(pstr::View(text), "3");
  GetPageSectionNumber(pagenumdata{2, 0, 2, 2001}, text);
  // The expected text is a dagger in UTF-8 followed by 2. The literal is split because a hex
  // escape would otherwise take the digit 2 as part of itself.
  EXPECT_EQ(pstr::View(text), "\xE2\x80\xA0" "2");
  GetPageSectionNumber(pagenumdata{2, 0, 0, 99}, text);
  EXPECT_EQ(text[0], 0) << "a page the layout lacks";
}

}  // namespace
