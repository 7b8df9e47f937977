/*
 * Shows and edits the rule above or below the selected paragraphs in a dialog pane.
 * G_CURSTATE.ruleWorkedOn decides which of the two is meant; reading and writing both consult it,
 * so the pane changes the rule it shows. Wap_Rules sets up the controls and passes clicks, chosen
 * rows and field events on. ApplyRulesChange writes one paragraph attribute inside an undo record,
 * and UpdateRulesTab reads the paragraph format back into the items. The switch state, colour and
 * dash it stores on the way are used by the next click or popup.
 */
#include "classic/src/tk5.0_pane_rules.h"

#include <initializer_list>

#include "classic/MyLibrariesQ8/Q8_Legacy.h"
#include "classic/MyLibrariesQ8/Q8_Library_CommonFunctions.h"
#include "classic/editions/tk3.2_shell.h"
#include "classic/editions/tk4.01_shell.h"
#include "classic/src/tk5.0_build.h"
#include "classic/src/tk5.0_color.h"
#include "classic/src/tk5.0_fields.h"
#include "classic/src/tk5.0_functions.h"
#include "classic/src/tk5.0_globals.h"
#include "classic/src/tk5.0_pane_item.h"
#include "classic/src/tk5.0_tabs.h"
#include "sdk/byte_record.h"
#include "sdk/calls/dialog_controls.h"
#include "sdk/calls/dialogs.h"
#include "sdk/calls/documents.h"
#include "sdk/calls/menus.h"
#include "sdk/calls/paragraph_format.h"
#include "sdk/calls/story_text.h"
#include "sdk/calls/strings.h"
#include "sdk/calls/text_formatting.h"
#include "sdk/glue/LegacyDocWrappers.h"
#include "sdk/glue/LegacyTextWrappers.h"
#include "sdk/glue/xtglue.h"

// Set anew by Declare. For a chosen row, Wap_Rules compares the event's item with these ids to
// tell the three lists apart.
XDListID g_itemid_ruleslengthlist = -1;
XDListID g_itemid_rulescolorlist = -1;
XDListID g_itemid_rulesstylelist = -1;

namespace {

using namespace rulesitem;

constexpr int16_t kUnitPercent = 101, kUnitPoints = 102, kUnitWidth = 108, kUnitHorizontal = 115;
constexpr int16_t kUnitVertical = 116;
constexpr int16_t kUndoParagraph = 7;
constexpr int32_t kIconItem = 324, kDividerItem = 68;
constexpr int32_t kLengthMenu = 26463;
constexpr int kOffsetField = 2;  // the offset's place in the field table
// The step of percentage fields. Shade runs from 0 to fixed::kOne, so one hundredth of that is 1
// percent.
constexpr Fixed kHundredth = fixed::kOne / 100;
// The older builds show the rule switch and the above/below choice as icons, label them and read the lengths from
// the host's MENU 90.
constexpr bool kIconSwitches = build::kOlderHost;
constexpr int32_t kIconOn = 26811, kIconOff = 26812;
constexpr int32_t kAboveLabel = 22, kBelowLabel = 28;
constexpr int16_t kHostLengthMenu = 90;

// Used in the builds with icon switches, where LoadListFromDummyMenu needs a second list to fill
// the length popup.
[[maybe_unused]] XDListID g_itemid_rulesdummylist = -1;

void ShowSwitch(int32_t item, bool on) { SetOneSSIItemIconMetalist(item, on ? kIconOn : kIconOff); }

[[maybe_unused]] void ShowRuleChoice(bool below) {
  // Both icons are set together, so that one shows on and the other off.
  ShowSwitch(kAbove, !below);
  ShowSwitch(kBelow, below);
}

void SetStates(std::initializer_list<int32_t> items, int16_t state) {
  for (int32_t item : items) XTCall<xtxdcore::SetItemState>(item, state);
}

// Any value other than kBelow counts as the rule above.
bool WorksOnBelow() { return G_CURSTATE.ruleWorkedOn == kBelow; }

void Declare() {
  if constexpr (kIconSwitches) {
    for (int32_t icon : {kRuleOn, kAbove, kBelow}) {
      XTCall<xtxdctlssi::DeclareSSI>(icon, kIconItem, int32_t{0}, int32_t{0});
    }
    for (int32_t label : {kAboveLabel, kBelowLabel}) XTCall<xtxdctltxt::DeclareStaticText>(label, int32_t{1});
  } else {
    XTCall<xtxdctlbtn::DeclareCheckBox>(kRuleOn, int32_t{2});
    XTCall<xtxdcore::SetItemAttribute>(kRuleOn, int32_t{3});
  }
  XTCall<xtxdctltxt::DeclareStaticText>(kLength, int32_t{9});
  XTCall<xtxdctltxt::DeclareStaticText>(kColour, int32_t{0x809});
  XTCall<xtxdctltxt::DeclareStaticText>(kStyle, int32_t{0x809});
  for (int32_t anchor : {kLengthAnchor, kColourAnchor, kStyleAnchor}) {
    XTCall<xtxdctlpcb::DeclarePCB>(anchor, int32_t{0}, int32_t{138}, int32_t{0});
  }
  // The offset is declared in points, but UpdateRulesTab gives it percent or the vertical unit
  // according to the paragraph. Shade is held between 0 and fixed::kOne and width between 0 and
  // 864; the other three have no limits.
  const struct {
    int32_t item, style, places;
    int16_t unit;
    Fixed min, max;
  } fields[] = {
      {kFromLeft, 16403, 0, kUnitHorizontal, kFieldNoMinimum, kFieldNoMaximum},
      {kFromRight, 16403, 0, kUnitHorizontal, kFieldNoMinimum, kFieldNoMaximum},
      {kOffset, 0x401B, 0, kUnitPoints, kFieldNoMinimum, kFieldNoMaximum},
      {kShade, 16403, 11, kUnitPercent, 0, fixed::kOne},
      {kWidth, 16403, 0, kUnitWidth, 0, IntToFixed(864)},
  };
  for (const auto& f : fields) {
    XTCall<xtxdctledt::DeclareEditField>(f.item, f.style, f.places, int32_t{f.unit}, f.min, f.max, int32_t{26});
  }
  for (int32_t icon : {13, 14, 15, 24, kArrowUp, kArrowDown}) {
    XTCall<xtxdctlssi::DeclareSSI>(icon, kIconItem, int32_t{0}, int32_t{0});
  }
  for (int32_t divider : {16, 17, 18, 19, 23, 25}) {
    XTCall<xtxdctlssi::DeclareSSI>(divider, kDividerItem, int32_t{0}, int32_t{0});
  }
  g_itemid_ruleslengthlist = g_itemid_rulescolorlist = g_itemid_rulesstylelist = -1;
  for (XDListID* list : {&g_itemid_ruleslengthlist, &g_itemid_rulescolorlist, &g_itemid_rulesstylelist}) {
    XTCall<xtxdctllst::DeclareDynamicList>(list, listflags::kPopup, int32_t{0});
  }
  if constexpr (kIconSwitches) {
    g_itemid_rulesdummylist = -1;
    XTCall<xtxdctllst::DeclareDynamicList>(&g_itemid_rulesdummylist, listflags::kPopup, int32_t{0});
    // Builds with icon switches end here: the radio group and the tool tips below belong to the
    // others.
    return;
  }
  XTCall<xtxdctlbtn::DeclareRadioGroup>(kAbove, kBelow, int32_t{1});
  for (int32_t radio : {kAbove, kBelow}) XTCall<xtxdcore::SetItemAttribute>(radio, int32_t{3});
  const struct {
    int32_t item;
    const char* tip;
  } tips[] = {{kColour, "Rule Color"}, {kStyle, "Rule Style"}, {13, "From Left"},
              {14, "From Right"},      {15, "Rule Offset"},   {24, "Rule Length"}};
  for (const auto& t : tips) SetControlToolTip(t.item, t.tip);
}

// Shows what the init message has just stored, the rule switched off and the rule above chosen, so
// that display and state agree before the first update.
void InitSwitches() {
  if constexpr (kIconSwitches) {
    ShowSwitch(kRuleOn, false);
    ShowRuleChoice(false);
    Str255 label;
    pstr::Assign(label, "Rule Above");
    SetOneMetalistTextField(kAboveLabel, label, metastyle::kFieldValue);
    pstr::Assign(label, "Rule Below");
    SetOneMetalistTextField(kBelowLabel, label, metastyle::kFieldValue);
    return;
  }
  XTCall<xtxdctlbtn::SetButtonValue>(kRuleOn, int16_t{0});
  XTCall<xtxdctlbtn::SetButtonValue>(kAbove, int16_t{1});
}

// The rows must stand in the order of the length codes, because UpdateRulesTab takes the code read
// from the paragraph as a row number.
void LoadLengthList() {
  if constexpr (kIconSwitches) {
    LoadListFromDummyMenu(g_itemid_ruleslengthlist, g_itemid_rulesdummylist, kHostLengthMenu, true);
  } else {
    LoadMenuFromNib(g_itemid_ruleslengthlist, kLengthMenu, G_ResSpecRef);
  }
}

// The rule worked on, as the selection's paragraph format holds it.
struct Rule {
  bool on = false;
  // A code from 0 to 3 that doubles as the row in the length list.
  int32_t length = 0;
  // Decides whether offset is a share of fixed::kOne or a vertical distance.
  bool percent = false;
  Fixed width = 0, shade = 0, fromLeft = 0, fromRight = 0, offset = 0;
  int16_t style = 0, colour = 0;
};

Rule ReadRule(XTTextHandle text) {
  xtparaformat p{};
  getparafmt(text, &p);
  const bool below = WorksOnBelow();
  const uint16_t flags = byterec::Load<uint16_t>(p.bytes, paraformat::kFlags);
  // The two rules are stored as blocks of the same layout, so one set of field offsets serves both
  // once the start of the block is known. The switch, length and percent bits sit in a common
  // flags word instead.
  const int at = below ? paraformat::kRuleBelow : paraformat::kRuleAbove;
  Rule r;
  r.on = (flags & (below ? paraattr::kRuleBelowBit : paraattr::kRuleAboveBit)) != 0;
  // The length takes two bits of the flags. Shifted down and masked with 3, the bits 10 give 2,
  // which is row 2 of the length list.
  r.length = (flags >> (below ? paraattr::kRuleBelowLengthShift : paraattr::kRuleAboveLengthShift)) & 3;
  r.percent = (flags & (below ? paraattr::kRuleBelowPercentBit : paraattr::kRuleAbovePercentBit)) != 0;
  r.width = byterec::Load<int32_t>(p.bytes, at + paraformat::kRuleWidth);
  r.style = byterec::Load<int16_t>(p.bytes, at + paraformat::kRuleStyle);
  r.colour = byterec::Load<int16_t>(p.bytes, at + paraformat::kRuleColour);
  r.shade = byterec::Load<int32_t>(p.bytes, at + paraformat::kRuleShade);
  r.fromLeft = byterec::Load<int32_t>(p.bytes, at + paraformat::kRuleFromLeft);
  r.fromRight = byterec::Load<int32_t>(p.bytes, at + paraformat::kRuleFromRight);
  r.offset = byterec::Load<int32_t>(p.bytes, at + paraformat::kRuleOffset);
  return r;
}

// Looks the style number up among the dashes of the current project. If that fails, the field is
// left blank instead of keeping the previous name.
void ShowStyleName(int16_t style) {
  int32_t project = 0;
  XTCall<xtproject::GetCurProjectID>(&project);
  QXStringRef s = nullptr;
  Str255 name;
  pstr::Clear(name);
  if (XTCall<xtxas::GetDashName>(XTCall<xtxas::GetProjectAssetSet>(project), assetkind::kDashes, int32_t{style}, &s) ==
      0) {
    GetLocalStringFromQXStringRef(s, name);
  }
  // Tested apart from the lookup's result, so that any reference received is given back.
  if (s != nullptr) XTCall<qxstring::Release>(s);
  SetOneMetalistTextField(kStyle, name, metastyle::kFieldValue);
  // Kept for the style popup, which is loaded with the current dash as an argument.
  G_CURSTATE.ruleDash = style;
}

// The attribute number of the rule worked on for an item; 0 for an item that writes none.
int16_t AttributeOf(int32_t item) {
  const bool below = WorksOnBelow();
  // The switch, length and percent attributes have a number for each rule. The others are given
  // for the rule above, and adding this delta yields the one for the rule below.
  const int16_t delta = below ? paraattr::kRuleBelowDelta : 0;
  switch (item) {
    case kRuleOn: return below ? paraattr::kRuleBelowOn : paraattr::kRuleAboveOn;
    case kLength: return below ? paraattr::kRuleBelowLength : paraattr::kRuleAboveLength;
    case kOffsetKind: return below ? paraattr::kRuleBelowPercent : paraattr::kRuleAbovePercent;
    case kFromLeft: return static_cast<int16_t>(paraattr::kRuleFromLeft + delta);
    case kFromRight: return static_cast<int16_t>(paraattr::kRuleFromRight + delta);
    case kOffset: return static_cast<int16_t>(paraattr::kRuleOffset + delta);
    case kColour: return static_cast<int16_t>(paraattr::kRuleColour + delta);
    case kShade: return static_cast<int16_t>(paraattr::kRuleShade + delta);
    case kStyle: return static_cast<int16_t>(paraattr::kRuleStyle + delta);
    case kWidth: return static_cast<int16_t>(paraattr::kRuleWidth + delta);
    default: return 0;
  }
}

bool IsFieldItem(int32_t item) {
  return item == kFromLeft || item == kFromRight || item == kOffset || item == kShade || item == kWidth;
}

// The offset field's value is readable in its current unit.
bool OffsetReads() {
  Fixed value = 0;
  uint8_t invalid = 0;
  // A failed call and a value marked invalid both count as not readable.
  if (xd_edt_get(kOffset, nullptr, &value, &invalid) != 0) return false;
  return invalid == 0;
}

}  // namespace

int32_t Wap_Rules(void* record, void*) {
  auto* p = static_cast<xdwapparamrec*>(record);
  if (p == nullptr) return 0;
  switch (p->message) {
    case wapmsg::kDeclare:
      Declare();
      p->result = 1;
      return 0;
    case wapmsg::kInit:
      SetControlStyleWithOSCalls();
      // A new dialog starts with the rule above and with the switch off. UpdateRulesTab replaces
      // the switch state once text is selected.
      G_CURSTATE.ruleWorkedOn = kAbove;
      G_CURSTATE.ruleOn = 0;
      LoadLengthList();
      // The order is significant: kOffset comes third, at index 2, and kOffsetField relies on that
      // when UpdateRulesTab changes its step. The second value of each pair is the step.
      InitPaneFieldTable(pane::kRules,
                         {{kFromLeft, fixed::kOne}, {kFromRight, fixed::kOne}, {kOffset, kHundredth},
                          {kShade, kHundredth}, {kWidth, fixed::kOne}},
                         kArrowUp, kArrowDown);
      if constexpr (build::kHost6) ContractTextEditFields(pane::kRules);
      InitSwitches();
      p->result = 1;
      return 0;
    case wapmsg::kItemHit: {
      Str255 empty;
      pstr::Clear(empty);
      if (p->eventKind == wapevent::kListRowChosen) {
        // The row number is passed as a bare integer, not as a fixed-point number: row 2 is
        // written as 2, the code that ReadRule later extracts.
        if (p->item == g_itemid_ruleslengthlist) ApplyRulesChange(kLength, empty, p->row);
        if (p->item == g_itemid_rulescolorlist) HandleColorPopUpSelection(p->item, p->row);
        if (p->item == g_itemid_rulesstylelist) HandleDashStylePopUpSelection(p->item, p->row);
      } else {
        switch (p->item) {
          case kRuleOn:
            ApplyRulesChange(kRuleOn, empty, 0);
            break;
          case kLengthAnchor:
            // Other events of an anchor are ignored, so the popup opens on the press alone.
            if (p->eventKind != wapevent::kMouseDown) break;
            RemoveAnyFieldFocus();
            DisplayDynamicPopUp(g_itemid_ruleslengthlist, kLengthAnchor);
            break;
          case kColourAnchor:
            if (p->eventKind != wapevent::kMouseDown) break;
            RemoveAnyFieldFocus();
            // Filled at each opening with the colour that UpdateRulesTab stored; the length list
            // was filled once at init.
            LoadColorListToPopUp(g_itemid_rulescolorlist, 0, G_CURSTATE.ruleColor);
            DisplayDynamicPopUp(g_itemid_rulescolorlist, kColourAnchor);
            break;
          case kStyleAnchor:
            if (p->eventKind != wapevent::kMouseDown) break;
            RemoveAnyFieldFocus();
            LoadDashStyleListToPopUp(g_itemid_rulesstylelist, G_CURSTATE.ruleDash);
            DisplayDynamicPopUp(g_itemid_rulesstylelist, kStyleAnchor);
            break;
          case kFromLeft:
          case kFromRight:
          case kShade:
          case kWidth:
            HandleRawKeyInTextField(p);
            break;
          case kOffset:
            if (p->eventKind == wapevent::kKeyDown) HandleRawKeyInTextField(p);
            // A result of 1 reports text that can be read neither as a percentage nor as a
            // distance.
            if (p->eventKind == wapevent::kValidate) p->result = HandleOffsetFieldLostFocus() ? 0 : 1;
            break;
          case kAbove:
          case kBelow:
            // Changes which rule the pane works on and writes nothing to the text. The status and
            // palette calls below let the fields show the other rule's values.
            G_CURSTATE.ruleWorkedOn = p->item;
            if constexpr (kIconSwitches) ShowRuleChoice(WorksOnBelow());
            XTCall<xtxddev::DrawItem>(p->item);
            XTCall<xtmenu::RefreshMenus>(int32_t{1});
            GetDocStatus();
            UpdatePalette();
            break;
          case kArrowUp:
          case kArrowDown:
            HandleClickOnArrow(p->item == kArrowUp ? 1 : 0);
            break;
          default:
            break;
        }
      }
      G_CURSTATE.suppressCount = 2;
      return 0;
    }
    default:
      // The fields get the first chance at the message; the general pane handler sees what they do
      // not take.
      if (HandleFieldMessage(p)) return 0;
      if (!HandlePaneMessage(p, pane::kRules)) p->result = 0;
      return 0;
  }
}

// Fills the pane from the selected paragraphs. Without a text selection it hides the values,
// disables the controls and returns before anything is read.
void UpdateRulesTab() {
  if (!SelectionIsText()) {
    SetStates({kRuleOn, kLengthAnchor, kColourAnchor, kStyleAnchor, 13, 14, 15, 24, kAbove, kBelow},
              itemstate::kDisabled);
    SetStates({kLength, kFromLeft, kFromRight, kOffset, kColour, kShade, kStyle, kWidth}, itemstate::kHidden);
    return;
  }
  SetStates({kRuleOn, kAbove, kBelow}, itemstate::kEnabled);
  if constexpr (kIconSwitches) {
    ShowRuleChoice(WorksOnBelow());
  } else {
    XTCall<xtxdctlbtn::SetButtonValue>(kAbove, static_cast<int16_t>(WorksOnBelow() ? 0 : 1));
    XTCall<xtxdctlbtn::SetButtonValue>(kBelow, static_cast<int16_t>(WorksOnBelow() ? 1 : 0));
  }
  XTTextHandle text = nullptr;
  int32_t start = 0, end = 0, length = 0;
  XTCall<xtgetsettext::GetSelection>(boxid{G_DOCSTATUS.box}, &text, &start, &end, &length);
  const Rule r = ReadRule(text);
  if (r.on) {
    SetStates({2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 24}, itemstate::kEnabled);
  } else {
    // Values of a rule that is off are hidden, yet they are still filled in below. The switch and
    // the choice of rule remain usable, so it can be turned on.
    SetStates({kLength, kFromLeft, kFromRight, kOffset, kColour, kShade, kStyle, kWidth}, itemstate::kHidden);
    SetStates({kLengthAnchor, kColourAnchor, kStyleAnchor, 13, 14, 15, 24}, itemstate::kDisabled);
  }
  if constexpr (kIconSwitches) {
    ShowSwitch(kRuleOn, r.on);
  } else {
    XTCall<xtxdctlbtn::SetButtonValue>(kRuleOn, static_cast<int16_t>(r.on ? 1 : 0));
  }
  // ApplyRulesChange flips this stored value, so it must match the paragraph before the switch is
  // next clicked.
  G_CURSTATE.ruleOn = r.on ? 1 : 0;
  // Has to come after the states above, which enable the offset again when the rule is on.
  if (!IsPrintDoc()) {
    SetStates({kOffset}, itemstate::kHidden);
    SetStates({15}, itemstate::kDisabled);
  }
  Str255 lengthText;
  GetOneListRowMetalistText(g_itemid_ruleslengthlist, r.length, lengthText, 0);
  // The first lookup can give an empty text. The row's own string is then asked for and released
  // after it has been converted.
  if (lengthText[0] == 0) {
    QXStringRef row = nullptr;
    XTCall<xtxdctllst::GetRowText>(g_itemid_ruleslengthlist, r.length, &row);
    GetLocalStringFromQXStringRef(row, lengthText);
    if (row != nullptr) XTCall<qxstring::Release>(row);
  }
  SetOneMetalistTextField(kLength, lengthText, metastyle::kValueRow);
  XTCall<xtxdctllst::CheckRow>(g_itemid_ruleslengthlist, r.length);
  SetOneFixedField(kFromLeft, r.fromLeft, kUnitHorizontal);
  SetOneFixedField(kFromRight, r.fromRight, kUnitHorizontal);
  const int16_t unit = r.percent ? kUnitPercent : kUnitVertical;
  // The unit is set before the value, so that the number is shown in the unit it is stored in.
  XTCall<xtxdctledt::SetFieldUnit>(kOffset, int32_t{unit}, int32_t{0});
  SetOneFixedField(kOffset, r.offset, unit);
  // The arrows must follow the unit: 1 percent for a percentage, 1 whole unit for a distance.
  G_CURSTATE.fieldTables[pane::kRules].steps[kOffsetField] = r.percent ? kHundredth : fixed::kOne;
  SetOneColorField(kColour, r.colour);
  G_CURSTATE.ruleColor = r.colour;
  SetOneFixedField(kShade, r.shade, kUnitPercent);
  SetOneFixedField(kWidth, r.width, kUnitWidth);
  ShowStyleName(r.style);
}

// The meaning of value depends on the item: a fixed-point number for the fields, a row number for
// the length, zero or not for the offset's kind. The rule switch ignores it.
void ApplyRulesChange(int32_t item, const Str255&, Fixed value) {
  if (!SelectionIsText()) return;
  // A field that showed mixed and was left as it was changes nothing.
  if (IsFieldItem(item) && value == kMixedFieldValue) return;
  XTCall<xtbox::PrepareBox>(boxid{G_DOCSTATUS.box});
  XTTextHandle text = nullptr;
  int32_t start = 0, end = 0, length = 0;
  XTCall<xtgetsettext::GetSelection>(boxid{G_DOCSTATUS.box}, &text, &start, &end, &length);
  // No return may come between this and the end call below, or the undo record would stay open.
  XTCall<xtundo::BeginUndoRecord>(kUndoParagraph, int32_t{0});
  const int16_t attribute = AttributeOf(item);
  if (item == kRuleOn) {
    // Flips the state stored by the last update. A stored 0 becomes 1, is written to the
    // paragraphs, and in the icon builds is shown at once.
    G_CURSTATE.ruleOn = G_CURSTATE.ruleOn != 0 ? 0 : 1;
    setparafmt(text, attribute, G_CURSTATE.ruleOn);
    if constexpr (kIconSwitches) ShowSwitch(kRuleOn, G_CURSTATE.ruleOn != 0);
  } else if (item == kOffsetKind) {
    setparafmt(text, attribute, value != 0 ? 1 : 0);
  } else if (attribute != 0) {
    setparafmt(text, attribute, value);
  }
  // Takes the selection bounds read before the change, to keep the same text selected.
  RedrawTextKeepingSelection(start, end);
  XTCall<xtundo::EndUndoRecord>();
  // This change is made while the offset field is being checked, before its number has been
  // written. Refilling the pane now would put the paragraph's stored offset over the typed text.
  if (item == kOffsetKind) return;
  XTCall<xtmenu::RefreshMenus>(int32_t{1});
  GetDocStatus();
  UpdatePalette();
}

// Returns true if the typed text is readable in neither unit, which holds the field as invalid.
// Text that reads as it stands changes nothing here.
bool HandleOffsetFieldLostFocus() {
  if (OffsetReads()) return false;
  int32_t unit = 0;
  XTCall<xtxdctledt::GetFieldUnit>(kOffset, &unit);
  // Tries the other unit. With the field in percent, it is read again as a vertical distance; from
  // any other unit it is read as a percentage.
  XTCall<xtxdctledt::SetFieldUnit>(kOffset, int32_t{unit == kUnitPercent ? kUnitVertical : kUnitPercent},
                                   int32_t{0});
  if (OffsetReads()) {
    Str255 empty;
    pstr::Clear(empty);
    // The new kind is stored in the paragraph so that unit and attribute agree: leaving percent
    // writes 0, changing to percent writes 1.
    ApplyRulesChange(kOffsetKind, empty, unit != kUnitPercent ? 1 : 0);
    return false;
  }
  // Neither reading worked, so the field gets its former unit back and the paragraph is untouched.
  XTCall<xtxdctledt::SetFieldUnit>(kOffset, unit, int32_t{0});
  return true;
}
