/*
 * Moves text between local strings and the host's dialog items, lists and menus. Setters go
 * through WithString, which makes a host string, runs the call and releases the string; getters go
 * through TakeString, which converts what the call handed back and then releases it. The small
 * public functions mostly supply just the host call as a lambda, so string ownership is settled in
 * those two helpers. The lambdas capture by reference, which holds because they run before the
 * helper returns.
 */
#include "classic/MyLibrariesQ8/Q8_Legacy.h"

#include <cstring>

#include "classic/MyLibrariesQ8/Q8_Library_CommonFunctions.h"
#include "sdk/calls/dialog_controls.h"
#include "sdk/calls/dialogs.h"
#include "sdk/calls/menus.h"
#include "sdk/calls/metalists.h"
#include "sdk/calls/strings.h"
#include "sdk/glue/xtglue.h"

namespace {

// The wrappers' own result when no host string could be made; the host call for the item has then
// not run.
constexpr XTResult kNoString = -1;

// Runs a call that hands back a host string, then converts and releases it; the buffer is empty on failure.
template <class Fn>
XTResult TakeString(Str255& text, Fn call) {
  // Emptied before the call, so that a caller who ignores the error still reads a valid, empty
  // string.
  text[0] = 0;
  QXStringRef s = nullptr;
  const XTResult err = call(&s);
  if (err == 0) GetLocalStringFromQXStringRef(s, text);
  // Tested apart from the error, since a string may have come back even when the call failed.
  if (s != nullptr) XTCall<qxstring::Release>(s);
  return err;
}

// Runs a call with a host string of the text, then releases it.
template <class Fn>
XTResult WithString(const Str255& text, Fn call) {
  // An empty text is not a failure by itself: only a null host string skips the call.
  QXStringRef s = HostStringOf(text);
  if (s == nullptr) return kNoString;
  const XTResult err = call(s);
  XTCall<qxstring::Release>(s);
  return err;
}

}  // namespace

// Byte 0 of a local string is its length and the characters start at byte 1, so "abc" is passed as
// text + 1 with a length of 3. No closing NUL is needed.
QXStringRef HostStringOf(const Str255& text) {
  QXStringRef s = nullptr;
  if (XTCall<qxstring::FromStr255>(text + 1, int32_t{0}, int32_t{text[0]}, &s) != 0) return nullptr;
  return s;
}

XTResult xd_edt_set(int32_t item, const Str255* text, Fixed value) {
  // The cast gives the null its string type, as a bare nullptr would be passed on as nullptr_t.
  // The value counts only by what the host does with it when there is no text.
  if (text == nullptr) return XTCall<xtxdctledt::SetField>(item, static_cast<QXStringRef>(nullptr), value);
  return WithString(*text, [&](QXStringRef s) { return XTCall<xtxdctledt::SetField>(item, s, value); });
}

XTResult xd_edt_get(int32_t item, Str255* text, Fixed* value, uint8_t* flag) {
  // With no buffer there is nothing to convert or release, so the call goes straight to the host
  // and still delivers the value and flag.
  if (text == nullptr) return XTCall<xtxdctledt::GetField>(item, static_cast<QXStringRef*>(nullptr), value, flag);
  return TakeString(*text, [&](QXStringRef* s) { return XTCall<xtxdctledt::GetField>(item, s, value, flag); });
}

XTResult xd_btn_settext(int32_t item, const Str255& text) {
  return WithString(text, [&](QXStringRef s) { return XTCall<xtxdctlbtn::SetButtonTitle>(item, s); });
}

XTResult xd_btn_gettext(int32_t item, Str255& text) {
  return TakeString(text, [&](QXStringRef* s) { return XTCall<xtxdctlbtn::GetButtonTitle>(item, s); });
}

XTResult xd_txt_settext(int32_t item, const Str255& text) {
  return WithString(text, [&](QXStringRef s) { return XTCall<xtxdctltxt::SetStaticText>(item, s); });
}

XTResult xd_lst_setrowtext(XDListID list, int32_t row, const Str255& text) {
  return WithString(text, [&](QXStringRef s) { return XTCall<xtxdctllst::SetRowText>(list, row, s); });
}

XTResult xd_lst_getrowtext(XDListID list, int32_t row, Str255& text) {
  return TakeString(text, [&](QXStringRef* s) { return XTCall<xtxdctllst::GetRowText>(list, row, s); });
}

XTResult xd_clst_setrowcoltext(XDListID list, int32_t row, int32_t column, const Str255& text) {
  return WithString(text, [&](QXStringRef s) { return XTCall<xtxdctllst::SetCellText>(list, row, column, s); });
}

XTResult xd_clst_getrowcoltext(XDListID list, int32_t row, int32_t column, Str255& text) {
  return TakeString(text, [&](QXStringRef* s) { return XTCall<xtxdctllst::GetCellText>(list, row, column, s); });
}

XTResult xml_inserttext(XDMetaList list, uint32_t group, int32_t position, int32_t style, int32_t flags,
                        const Str255& text) {
  return WithString(text, [&](QXStringRef s) {
    return XTCall<xtxmetalist::AddTextElement>(list, group, position, style, flags, s);
  });
}

XTResult xml_gettextinfo(XDMetaList list, int32_t number, Str255& text) {
  return TakeString(text, [&](QXStringRef* s) {
    // The caller's element number goes to the host unchanged, with no shift between counting from
    // 0 and from 1.
    return XTCall<xtxmetalist::GetTextElement>(list, number, int32_t{0}, s);
  });
}

XTResult xmenu_AppendMenuItem(XTMenuRec* menu, int16_t command, const Str255& text) {
  return WithString(text, [&](QXStringRef s) { return XTCall<xtxmenu::AppendMenuItem>(menu, command, s); });
}

XTResult SetControlToolTip(int32_t item, const char* text) {
  if (text == nullptr) return kNoString;
  QXStringRef s = nullptr;
  // The text is a C string, so its length comes from strlen and is not held to the 255 characters
  // of a local string. That is also why WithString is not used here.
  if (XTCall<qxstring::FromCString>(text, static_cast<int32_t>(std::strlen(text)), &s) != 0 || s == nullptr) {
    return kNoString;
  }
  const XTResult err = XTCall<xtxdcore::SetHelpTag>(item, s);
  XTCall<qxstring::Release>(s);
  return err;
}
