// The text export against the in-process host: the host's RTF filter writes the intermediate file, the export reads
// it back and writes the chosen format, or builds the mail URL.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "modern/DocStatus.h"
#include "modern/TextExport.h"
#include "platform/Clock.h"
#include "platform/Record.h"
#include "platform/Reset.h"
#include "platform/Responder.h"
#include "sdk/calls/story_text.h"
#include "sdk/glue/xtglue.h"
#include "tests/modern/palette_host.h"
#include "tests/modern/status_host.h"

namespace {

using statustest::BoundHost;

// Reads in binary so that line ends and UTF-8 bytes arrive unchanged. A file that can't be opened
// gives an empty string, so a missing export fails in the comparison that follows.
std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class Export : public testing::Test {
 protected:
  // The profile has to arrive through the constructor because the host is a member and exists
  // before SetUp runs. Derived fixtures use this to make host calls fail.
  explicit Export(host::HostProfile profile = {}) : h(std::move(profile)) {}
  void SetUp() override {
    platform::Reset();
    ASSERT_TRUE(h.open("text.json"));
    h.tool(1);
    h.select("Sample");
    box = h.item("Sample");
    // Selects "one", the first three characters of the story. GetDocStatus follows the selections
    // so that the status it gathers is that of the finished setup.
    h.model().StoryOf(box)->Select(0, 3);
    GetDocStatus();
  }
  void TearDown() override { platform::Reset(); }
  std::filesystem::path Out(const char* name) { return folder.path() / name; }
  // The panel's answer must be queued before ExportText, which asks for it during the call. A null
  // name queues nothing, for formats that show no panel. The last argument of ExportText is the
  // folder for the intermediate ExportedText.rtf, here the same one that receives the result.
  void Run(int64_t type, int64_t format, bool open, const char* name) {
    if (name != nullptr) platform::Responder::enqueue(platform::Answer::path(Out(name).string()));
    ExportText(box, type, format, open, folder.path().string());
  }

  palettetest::TempFolder folder;
  BoundHost h;
  host::model::BoxId box = 0;
};

TEST_F(Export, TheFirstFilterWhoseCodeBeginsQrtIsTheRtfFilter) {
  XTTextFilter filter = GetRTFTextFilter();
  ASSERT_NE(filter, nullptr);
  // The code is four bytes with no terminator, so the string below is built from a range and not
  // from a pointer alone.
  uint8_t code[4] = {};
  XTCall<xtfilter::GetTextFilterInfo>(filter, code, nullptr, nullptr, int32_t{0}, int32_t{0});
  EXPECT_EQ(std::string(code, code + 4), "QRTF");
}

struct FormatCase {
  const char* name;
  int64_t type;
  int64_t format;
  const char* file;
  const char* contains;
};

// Export is already a gtest Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class Formats : public Export, public testing::WithParamInterface<FormatCase> {};

TEST_P(Formats, WritesTheChosenFormat) {
  const FormatCase& c = GetParam();
  Run(c.type, c.format, false, c.file);
  const std::string written = Slurp(Out(c.file));
  EXPECT_NE(written.find(c.contains), std::string::npos) << written;
  // Starting at -1 makes a call that leaves the outputs untouched fail the checks below.
  int32_t s = -1, e = -1;
  XTCall<xtgetsettext::GetSelection>(box, nullptr, &s, &e, nullptr);
  EXPECT_EQ(s, 0);  // the selection is back in place
  EXPECT_EQ(e, 3);
  EXPECT_EQ(platform::Record::count(platform::RecordEntry::Kind::Alert), 0u);
  EXPECT_EQ(h.app().liveObjects("uri"), 0);
}

// Type 0 exports the selection and type 1 the whole story, although only "one" is selected in
// both. The brace straight after "one" in the first case shows that the text ends with the
// selection. The Word case expects RTF markup in the .doc file.
INSTANTIATE_TEST_SUITE_P(
    Table, Formats,
    testing::Values(FormatCase{"rtf_selection", 0, 0, "a.rtf", "\\fs24 one}"},
                    FormatCase{"word_story", 1, 1, "a.doc", "two\\par\nthree"},
                    FormatCase{"html_story", 1, 2, "a.html", "<p>one  two</p>\n<p>three</p>"},
                    FormatCase{"text_selection", 0, 3, "a.txt", "one"}),
    [](const auto& info) { return info.param.name; });

TEST_F(Export, PlainTextIsUtf8) {
  ASSERT_TRUE(h.model().SetText(box, u"Caf\u00e9 \u00fcber"));
  h.model().StoryOf(box)->Select(0, 10);
  Run(0, 3, false, "u.txt");
  // The whole file is compared, so a byte order mark would fail too. The literal is split before
  // "ber" because b and e are hex digits and would be read as part of the \xbc escape.
  EXPECT_EQ(Slurp(Out("u.txt")), "Caf\xc3\xa9 \xc3\xbc" "ber");
}

TEST_F(Export, MailCarriesTheEscapedBodyOnly) {
  ASSERT_TRUE(h.model().SetText(box, u"a&cc=x@y.z#b two\rlines"));
  h.model().StoryOf(box)->Select(0, 22);
  Run(0, 5, false, nullptr);
  const auto urls = platform::Record::entries(platform::RecordEntry::Kind::OpenURL);
  ASSERT_EQ(urls.size(), 1u);
  // Unescaped, the & and = in the text would start a cc field of the URL and the # would cut it
  // off. The return in the story becomes %0A, a line feed.
  EXPECT_EQ(urls[0].target, "mailto:?SUBJECT=&BODY=a%26cc%3Dx%40y.z%23b%20two%0Alines");
  EXPECT_EQ(platform::Record::count(platform::RecordEntry::Kind::Panel), 0u);
}

TEST_F(Export, CancelledPanelWritesNothing) {
  platform::Responder::enqueue(platform::Answer::cancel());
  // Calls ExportText directly because Run can only queue a path. With neither an intermediate file
  // nor a filter call afterwards, the panel must come before the conversion.
  ExportText(box, 0, 0, true, folder.path().string());
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "ExportedText.rtf"));
  EXPECT_EQ(h.app().callCount("xtfilter 5266"), 0);
}

TEST_F(Export, SeparatorRowWritesOnlyTheIntermediateFile) {
  // Passes true for open, so the missing OpenFile record shows that this format ends the export
  // before that step.
  Run(0, 4, true, nullptr);
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "ExportedText.rtf"));
  EXPECT_EQ(platform::Record::count(platform::RecordEntry::Kind::Panel), 0u);
  EXPECT_EQ(platform::Record::count(platform::RecordEntry::Kind::OpenFile), 0u);
}

TEST_F(Export, OpensTheWrittenFileOnlyWhenAsked) {
  // Both exports share one record, so the count of 0 here is what ties the single entry found
  // later to the second export.
  Run(0, 0, false, "closed.rtf");
  EXPECT_EQ(platform::Record::count(platform::RecordEntry::Kind::OpenFile), 0u);
  Run(0, 0, true, "open.rtf");
  const auto opened = platform::Record::entries(platform::RecordEntry::Kind::OpenFile);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].target, Out("open.rtf").string());
  EXPECT_EQ(platform::Clock::now(), 0.0);  // the file was there at once
}

TEST_F(Export, WithoutACacheFolderTheFirstAlertShows) {
  platform::Responder::enqueue(platform::Answer::path(Out("x.rtf").string()));
  // An empty folder leaves nowhere to read the intermediate file from. Exactly one alert is
  // expected, so the export has to stop there, and the path already chosen in the panel stays
  // unwritten.
  ExportText(box, 0, 0, false, "");
  const auto alerts = platform::Record::entries(platform::RecordEntry::Kind::Alert);
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].message, "Error converting text file.");
  EXPECT_EQ(alerts[0].informative, "Can't read temp file.");
  EXPECT_FALSE(std::filesystem::exists(Out("x.rtf")));
}

class ExportWithoutRtf : public Export {
 protected:
  // Static because it is called to build the base class argument, before the object exists.
  static host::HostProfile Profile() {
    host::HostProfile p;
    p.failingCalls.insert("xtfilter QRTF");
    return p;
  }
  ExportWithoutRtf() : Export(Profile()) {}
};

TEST_F(ExportWithoutRtf, AnEarlierIntermediateFileIsNotExportedAgain) {
  // Plants a readable file where the export looks for its intermediate one. The temporary stream
  // closes at the end of the statement, so the text is on disk before Run. If the export took the
  // file's presence as success, b.txt would hold the earlier text.
  std::ofstream(folder.path() / "ExportedText.rtf") << "{\\rtf1 earlier text}";
  EXPECT_EQ(GetRTFTextFilter(), nullptr);
  Run(0, 3, false, "b.txt");
  EXPECT_FALSE(std::filesystem::exists(Out("b.txt")));
  const auto alerts = platform::Record::entries(platform::RecordEntry::Kind::Alert);
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].message, "Error converting text file.");
}

}  // namespace
