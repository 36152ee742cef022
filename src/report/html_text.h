#ifndef VWV_REPORT_HTML_TEXT_H_
#define VWV_REPORT_HTML_TEXT_H_

#include <string>
#include <string_view>

namespace vwv {

// Appends `text` as HTML text or attribute value: &, <, >, " and ' as
// character references, so that no text can end an element or an attribute
// or start markup. The text is taken as UTF-8, as the page declares; a byte
// that is no part of a well-formed UTF-8 sequence, a control character
// other than tab, line feed and carriage return, and each byte of a
// noncharacter (U+FDD0 to U+FDEF, U+FFFE, U+FFFF and the like in every
// plane), shows as U+FFFD.
void appendHtmlText(std::string& out, std::string_view text);

}  // namespace vwv

#endif  // VWV_REPORT_HTML_TEXT_H_
