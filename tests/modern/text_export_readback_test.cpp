// Exported RTF, Word and HTML read back by readers that are not ours: unrtf (a program from Debian's packages,
// with an output personality that writes every character as a number, line ends as <br> and tabs as runs of <sp>)
// and libxml2's HTML parser. Each must give back the story's text exactly.
#include <gtest/gtest.h>

#include <libxml/HTMLparser.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "modern/DocStatus.h"
#include "modern/TextExport.h"
#include "platform/Reset.h"
#include "platform/Responder.h"
#include "platform/Unicode.h"
#include "platform/cocoa/AttributedText.h"
#include "tests/modern/palette_host.h"
#include "tests/modern/status_host.h"

namespace {

struct ReadbackCase {
  const char* name;
  std::u16string text;
};

const ReadbackCase kTexts[] = {
    {"accents", u"cr\u00e8me br\u00fbl\u00e9e \u00c5ngstr\u00f6m \u0153uvre"},
    {"cjk", u"\u65e5\u672c\u8a9e\u306e\u6587\u7ae0 \ud55c\uad6d\uc5b4"},
    {"emoji", u"a\U0001F600b \U0001F44D\U0001F3FD end"},
    {"rtf_specials", u"back\\slash {braces} \\{both}\\"},
    {"tabs_and_returns", u"one\ttwo\t\tthree\rfour\r\r\tfive\r"},
    {"spaces", u"  leading, double  triple   end "},
    {"mixed", u"\u00e9t\u00e9\t\u65e5 {\U0001F600}\r  \\x"},
};

std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The body of unrtf's output as UTF-16: &#N; is one unit, <br> a return, a run of <sp> up to a line end a tab,
// and the line ends unrtf adds for itself are dropped.
std::u16string DecodeUnrtf(const std::string& out) {
  const std::size_t begin = out.find("<body>");
  const std::size_t end = out.rfind("</body>");
  if (begin == std::string::npos || end == std::string::npos || end < begin) return u"(no body)";
  std::string utf8;
  std::u16string result;
  auto flush = [&] {
    result += platform::Unicode::toUtf16(utf8);
    utf8.clear();
  };
  for (std::size_t i = begin + 6; i < end;) {
    if (out.compare(i, 4, "<br>") == 0) {
      flush();
      result += u'\r';
      i += 4;
    } else if (out.compare(i, 4, "<sp>") == 0) {
      flush();
      while (out.compare(i, 4, "<sp>") == 0) i += 4;
      result += u'\t';
    } else if (out.compare(i, 2, "&#") == 0) {
      flush();
      const std::size_t semi = out.find(';', i);
      result += static_cast<char16_t>(std::stoul(out.substr(i + 2, semi - i - 2)));
      i = semi + 1;
    } else if (out[i] == '\n') {
      ++i;
    } else {
      utf8 += out[i++];
    }
  }
  flush();
  return result;
}

// The text of each <p> of the body, paragraphs joined by returns and <br> read as a line break (11).
void CollectHtmlText(xmlNode* node, std::string& out, int& paragraphs) {
  for (xmlNode* n = node; n != nullptr; n = n->next) {
    if (n->type == XML_TEXT_NODE && n->parent != nullptr && n->parent->name != nullptr &&
        std::string(reinterpret_cast<const char*>(n->parent->name)) == "p") {
      out += reinterpret_cast<const char*>(n->content);
    } else if (n->type == XML_ELEMENT_NODE) {
      const std::string name = reinterpret_cast<const char*>(n->name);
      if (name == "br") out += '\v';
      if (name == "p" && paragraphs++ > 0) out += '\r';
      CollectHtmlText(n->children, out, paragraphs);
    }
  }
}

std::u16string ParseHtml(const std::string& html) {
  htmlDocPtr doc = htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, "UTF-8",
                                  HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
  if (doc == nullptr) return u"(not parsed)";
  std::string text;
  int paragraphs = 0;
  CollectHtmlText(xmlDocGetRootElement(doc), text, paragraphs);
  xmlFreeDoc(doc);
  return platform::Unicode::toUtf16(text);
}

class Readback : public testing::TestWithParam<ReadbackCase> {
 protected:
  void SetUp() override {
    platform::Reset();
    ASSERT_TRUE(h.open("text.json"));
    h.tool(1);
    h.select("Sample");
    box = h.item("Sample");
    ASSERT_TRUE(h.model().SetText(box, GetParam().text));
    h.model().StoryOf(box)->Select(0, static_cast<int32_t>(GetParam().text.size()));
    GetDocStatus();
  }
  void TearDown() override { platform::Reset(); }

  std::filesystem::path Export(int64_t format, const char* name) {
    const std::filesystem::path out = folder.path() / name;
    platform::Responder::enqueue(platform::Answer::path(out.string()));
    ExportText(box, 0, format, false, folder.path().string());
    return out;
  }

  palettetest::TempFolder folder;
  statustest::BoundHost h;
  host::model::BoxId box = 0;
};

TEST_P(Readback, UnrtfReadsTheRtfAndWordFilesExactly) {
  if (std::system("command -v unrtf >/dev/null 2>&1") != 0) GTEST_SKIP() << "unrtf is not installed";
  for (auto [format, name] : {std::pair<int64_t, const char*>{0, "a.rtf"}, {1, "a.doc"}}) {
    const std::filesystem::path file = Export(format, name);
    const std::string command = "unrtf -P '" TALLISK_SOURCE_DIR "/tests/data/unrtf' -t exact '" + file.string() +
                                "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    ASSERT_EQ(pclose(pipe), 0) << command;
    EXPECT_EQ(DecodeUnrtf(out), GetParam().text) << name << ":\n" << Slurp(file) << "\nunrtf:\n" << out;
  }
}

TEST_P(Readback, HtmlParsesBackToTheText) {
  const std::filesystem::path file = Export(2, "a.html");
  EXPECT_EQ(ParseHtml(Slurp(file)), GetParam().text) << Slurp(file);
}

INSTANTIATE_TEST_SUITE_P(Texts, Readback, testing::ValuesIn(kTexts), [](const auto& info) { return info.param.name; });

// Line breaks (11) and the other paragraph end (3) are written as what they mean, not as raw control characters.
TEST(HtmlExport, LineBreaksAndParagraphEnds) {
  platform::cocoa::AttributedText styled;
  styled.text = u"a\vb\x03" u"c";
  const std::string html = styled.html();
  EXPECT_NE(html.find("<p>a<br>b</p>\n<p>c</p>"), std::string::npos) << html;
  EXPECT_EQ(html.find('\v'), std::string::npos);
  EXPECT_EQ(html.find('\x03'), std::string::npos);
  EXPECT_EQ(ParseHtml(html), u"a\vb\rc");
}

}  // namespace
