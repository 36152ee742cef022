#ifndef VWV_REPORT_HTML_TEXT_H_
#define VWV_REPORT_HTML_TEXT_H_

#include <string>
#include <string_view>

namespace vwv {

// Appends `text` as HTML text or attribute value: &, <, >, " and ' as
// character references, so that no text can end an element or an attribute
// or start markup. The text is taken as UTF-8, as the page declares; a byte
// that is no part of a well-formed UTF-8 sequence, and a control character
// other than tab, line feed and carriage return, shows as U+FFFD.
void appendHtmlText(std::string& out, std::string_view text);

}  // namespace vwv

#endif  // VWV_REPORT_HTML_TEXT_H_
