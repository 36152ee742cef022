#include "report/html_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace vwv {
namespace {

TEST(HtmlText, EscapesMarkupAndReplacesWhatIsNoText) {
  static const struct {
    std::string_view text;
    std::string_view html;
  } kCases[] = {
      {"contest.log", "contest.log"},
      {"<script>alert(1)</script>.log",
       "&lt;script&gt;alert(1)&lt;/script&gt;.log"},
      {"a&b \"q\" 'p'", "a&amp;b &quot;q&quot; &#39;p&#39;"},
      {"&amp;", "&amp;amp;"},  // a reference in a name is text, not markup
      {"tab\there\r\n", "tab\there\r\n"},
      {"Z\xc3\xbcrich \xe2\x82\xac \xf0\x9f\x93\xbb",
       "Z\xc3\xbcrich \xe2\x82\xac \xf0\x9f\x93\xbb"},
      {"caf\xe9.log", "caf&#xfffd;.log"},            // Latin-1, no UTF-8
      {"\xc0\xaf", "&#xfffd;&#xfffd;"},              // overlong slash
      {"\xed\xa0\x80", "&#xfffd;&#xfffd;&#xfffd;"},  // a surrogate
      {"\xf4\x90\x80\x80", "&#xfffd;&#xfffd;&#xfffd;&#xfffd;"},  // > U+10FFFF
      {"end\xe2\x82", "end&#xfffd;&#xfffd;"},  // cut short at the end
      {"bell\x07 del\x7f c1\xc2\x85",
       "bell&#xfffd; del&#xfffd; c1&#xfffd;&#xfffd;"},
      {"\xc2\xa0nbsp", "\xc2\xa0nbsp"},
      // Noncharacters, each byte, and the characters just beside them.
      {"\xef\xbf\xbe\xef\xbf\xbf",
       "&#xfffd;&#xfffd;&#xfffd;&#xfffd;&#xfffd;&#xfffd;"},
      {"\xef\xb7\x90 \xef\xb7\xaf",
       "&#xfffd;&#xfffd;&#xfffd; "
       "&#xfffd;&#xfffd;&#xfffd;"},
      {"\xf0\x9f\xbf\xbf \xf4\x8f\xbf\xbe",
       "&#xfffd;&#xfffd;&#xfffd;&#xfffd; &#xfffd;&#xfffd;&#xfffd;&#xfffd;"},
      {"\xef\xb7\x8f\xef\xb7\xb0\xef\xbf\xbd\xf0\x9f\xbf\xbd",
       "\xef\xb7\x8f\xef\xb7\xb0\xef\xbf\xbd\xf0\x9f\xbf\xbd"},
  };
  for (const auto& c : kCases) {
    // Appends, after what is there.
    std::string out = "x";
    appendHtmlText(out, c.text);
    std::string expected = "x";
    expected.append(c.html);
    EXPECT_EQ(out, expected) << "text: " << c.text;
  }
}

}  // namespace
}  // namespace vwv
