#include "platform/cocoa/AttributedText.h"

#include "platform/Unicode.h"

#include <gtest/gtest.h>

#include <string>

using platform::cocoa::AttributedText;

namespace {

// Spaces leading and doubled, the RTF specials, a tab, both paragraph ends, a line break, an accent and a pair of
// surrogates, in three sizes and a list shorter than the text.
AttributedText Mixed()
{
    AttributedText styled;
    styled.text = u"  a{b}\\c\t\r\u00e9\U0001F600\x0b" u"d  e\x03";
    styled.sizes = {12, 12, 9, 9, 9, 10.5, 10.5};
    return styled;
}

TEST(AttributedText, WritesEachFormByteForByte)
{
    const AttributedText styled = Mixed();
    EXPECT_EQ(styled.rtf(),
              "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0{\\fonttbl{\\f0 Helvetica;}}\n\\f0\\fs24 \\'20\\'20\\fs18 "
              "a\\{b\\fs21 \\}\\\\\\fs24 c\\tab \\par\n\\u233\\'3f\\u-10179\\'3f\\u-8704\\'3f\\line\n"
              "d \\'20e\\par\n}\n");
    EXPECT_EQ(styled.html(),
              "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"UTF-8\">\n<style>p { white-space: pre-wrap; }</style>\n"
              "</head>\n<body>\n<p>  a{b}\\c\t</p>\n<p>\xC3\xA9\xF0\x9F\x98\x80<br>d  e</p>\n<p></p>\n"
              "</body>\n</html>\n");
    EXPECT_EQ(styled.plainUtf8(), "  a{b}\\c\t\n\xC3\xA9\xF0\x9F\x98\x80\x0b" "d  e\x03");
}

// Long enough to be written in several pieces, with pairs of surrogates and size changes across the pieces' ends.
TEST(AttributedText, LongTextGoesOutAndComesBackWhole)
{
    AttributedText styled;
    styled.text.assign(4095, u'a');  // a pair across the first piece's end
    for (int i = 0; styled.text.size() < 30000; ++i)
        styled.text += i % 5 == 0 ? u"\U0001F600 " : i % 3 == 0 ? u"cr\u00e8me  " : u"words ";
    for (std::size_t i = 0; i < 20000; ++i)
        styled.sizes.push_back(i / 4093 % 2 == 0 ? 12.0 : 14.5);
    const std::string utf8 = platform::Unicode::toUtf8(styled.text);
    EXPECT_EQ(styled.plainUtf8(), utf8);
    const std::string html = styled.html();
    const std::size_t body = html.find("<p>") + 3;
    EXPECT_EQ(html.substr(body, html.rfind("</p>") - body), utf8);

    const auto back = AttributedText::fromRTF(styled.rtf());
    ASSERT_TRUE(back);
    ASSERT_EQ(back->text, styled.text);
    for (std::size_t i = 0; i < styled.text.size(); ++i)
        ASSERT_EQ(back->sizeAt(i), styled.sizeAt(i)) << i;
}

TEST(AttributedText, ReadsTheRtfItWrites)
{
    const AttributedText styled = Mixed();
    const auto back = AttributedText::fromRTF(styled.rtf());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->text, u"  a{b}\\c\t\r\u00e9\U0001F600\x0b" u"d  e\r");
    for (std::size_t i = 0; i < back->text.size(); ++i)
        EXPECT_EQ(back->sizeAt(i), styled.sizeAt(i)) << i;
}

}  // namespace
