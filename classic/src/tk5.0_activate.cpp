// Activation, the code requests and the set-up of the classic XTension.
#include <cstring>
#include <iterator>
#include <span>

#include "classic/editions/tk3.2_shell.h"
#include "classic/src/tk5.0_build.h"
#include "classic/src/tk5.0_color.h"
#include "classic/src/tk5.0_find.h"
#include "classic/src/tk5.0_pane_align.h"
#include "classic/src/tk5.0_pane_convert.h"
#include "classic/src/tk5.0_pane_item.h"
#include "classic/src/tk5.0_pane_itemplus.h"
#include "classic/src/tk5.0_pane_noselection.h"
#include "classic/src/tk5.0_pane_paragraph.h"
#include "classic/src/tk5.0_pane_pictures.h"
#include "classic/src/tk5.0_pane_rules.h"
#include "classic/src/tk5.0_pane_table.h"
#include "classic/src/tk5.0_pane_text.h"
#include "classic/src/tk5.0_pane_textplus.h"
#include "classic/src/tk5.0_globals.h"
#include "classic/src/tk5.0_main.h"
#include "classic/src/tk5.0_addguides.h"
#include "classic/src/tk5.0_preferences.h"
#include "classic/src/tk5.0_tabs.h"
#include "sdk/calls/application.h"
#include "sdk/calls/strings.h"
#include "sdk/calls/xtensions.h"
#include "sdk/glue/xtglue.h"

namespace {

constexpr int32_t kIdentityInterface = 5;
constexpr int32_t kActivationValue = 200;
constexpr int32_t kCodeRequest = 1;

// The procedures that get a requested code, in the order the host is asked.
[[maybe_unused]] int32_t* const kRequestedCodes[] = {
    &g_cbcode_wap_master,    &g_cbcode_wap_text,        &g_cbcode_wap_picture,     &g_cbcode_wap_item,
    &g_cbcode_wap_rules,     &g_cbcode_wap_table,       &g_cbcode_wap_convert,     &g_cbcode_wap_paragraph,
    &g_cbcode_wap_align,     &g_cbcode_wap_textplus,    &g_cbcode_wap_itemplus,    &g_cbcode_wap_noselection,
    &g_cbcode_wap_find,      &g_cbcode_wap_addguides,   &g_cbcode_wap_addhorguides, &g_cbcode_wap_addverguides,
    &g_cbcode_wap_prefs,     &g_cbcode_wap_about,       &G_SWATCHXMLPROCCBCODE};
// A new procedure needs an entry in the list, a higher count here and its own line in
// RegisterProcedures. Without the entry xtaddxthooks_callback does not ask for its code.
static_assert(std::size(kRequestedCodes) == 19);

// Host 6: no Find pane; the tabs palette's code follows About's.
[[maybe_unused]] int32_t* const kRequestedCodesHost6[] = {
    &g_cbcode_wap_master,    &g_cbcode_wap_text,        &g_cbcode_wap_picture,     &g_cbcode_wap_item,
    &g_cbcode_wap_rules,     &g_cbcode_wap_table,       &g_cbcode_wap_convert,     &g_cbcode_wap_paragraph,
    &g_cbcode_wap_align,     &g_cbcode_wap_textplus,    &g_cbcode_wap_itemplus,    &g_cbcode_wap_noselection,
    &g_cbcode_wap_addguides, &g_cbcode_wap_addhorguides, &g_cbcode_wap_addverguides, &g_cbcode_wap_prefs,
    &g_cbcode_wap_about,     &g_cbcode_wap_tabs,        &G_SWATCHXMLPROCCBCODE};
static_assert(std::size(kRequestedCodesHost6) == 19);

// The choice is made at compile time, and the span refers to a static array, so the caller owns
// nothing.
std::span<int32_t* const> RequestedCodes() {
  if constexpr (build::kHost6) {
    return kRequestedCodesHost6;
  } else {
    return kRequestedCodes;
  }
}

// Turns the host's convention, where 0 is success, into true for success, so that the calls can be
// chained with || and &&.
bool Acquire(uint32_t id, GroupSlot slot) { return XTAcquireGroup(id, slot) == 0; }

// Stops at the first group that cannot be had and answers false, on which setup_callback refuses
// to load. Groups acquired before that point are not given back here.
bool AcquireComponentGroups() {
  // Entry i is the slot for the group id that compgroup::Graphics builds from i. Reordering the
  // entries would put function groups into the wrong slots.
  static constexpr GroupSlot kGraphics[compgroup::kGraphicsCount] = {
      GroupSlot::gXGXIDrawFuncGrpH,         GroupSlot::gXGXIGraphicsPathFuncGrpH, GroupSlot::gXGXIImageContainerFuncGrpH,
      GroupSlot::gXGXIOffScreenFuncGrpH,    GroupSlot::gXGXITileFuncGrpH,         GroupSlot::gXGXICompositorFuncGrpH,
      GroupSlot::gXGXIImageHeaderFuncGrpH,  GroupSlot::gXGXINColorFuncGrpH,       GroupSlot::gXGXIImageStreamFuncGrpH,
      GroupSlot::gXGXIUtilityFuncGrpH,      GroupSlot::gXGXIColorTableFuncGrpH,   GroupSlot::gXGXILookupTableFuncGrpH};
  if (!Acquire(compgroup::kUnicodeConv, GroupSlot::gXUnicodeConvFuncGrpH) ||
      !Acquire(compgroup::kUnicodeProp, GroupSlot::gXUnicodePropFuncGrpH) ||
      !Acquire(compgroup::kUnicodeNorm, GroupSlot::gXUnicodeNormFuncGrpH) ||
      !Acquire(compgroup::kUnicodeMisc, GroupSlot::gXUnicodeMiscFuncGrpH)) {
    return false;
  }
  for (int i = 0; i < compgroup::kGraphicsCount; ++i) {
    if (!Acquire(compgroup::Graphics(i, build::kGraphicsGroupVersion), kGraphics[i])) return false;
  }
  return Acquire(compgroup::kStringArray, GroupSlot::gQXStringArrayFuncGrpH) &&
         Acquire(compgroup::kMutableString, GroupSlot::gQXMutableStringFuncGrpH) &&
         Acquire(compgroup::kAccessorString, GroupSlot::gQXAccessorStringFuncGrpH) &&
         Acquire(compgroup::kOpenType, GroupSlot::gXOpenTypeFuncGrpH);
}

// Treats each needed XTension alike: a lookup by its code gives the base group id, the groups are
// acquired from that base, and the callback code is fetched. One failure anywhere makes the whole
// set-up refuse.
bool AcquireRequiredXTensions() {
  if (XTGroupIdByCode(FourCC("QRkP"), &gWebBaseFuncGrp) != 0) return false;
  // The five groups are numbered upwards from the base, so the lookup has to come first: a base of
  // 1000 would mean groups 1000 to 1004.
  if (!Acquire(gWebBaseFuncGrp, GroupSlot::gWebFuncGroupH) ||
      !Acquire(gWebBaseFuncGrp + 1, GroupSlot::gWebFormsFuncGroupH) ||
      !Acquire(gWebBaseFuncGrp + 2, GroupSlot::gWebFunc2GroupH) ||
      !Acquire(gWebBaseFuncGrp + 3, GroupSlot::gWebFunc3GroupH) ||
      !Acquire(gWebBaseFuncGrp + 4, GroupSlot::gWebFunc4GroupH)) {
    return false;
  }
  if (XTCallbackCodeByCode(FourCC("QRkP"), &gWebBaseCBCode) != 0) return false;

  if (XTGroupIdByCode(FourCC("XPTA"), &gTableBaseFuncGrp) != 0) return false;
  if (!Acquire(gTableBaseFuncGrp, GroupSlot::gTableFuncHndl)) return false;
  if (XTCallbackCodeByCode(FourCC("XPTA"), &gTableBaseCBCode) != 0) return false;

  // The Layers callback code is asked under the three-character code, its fourth byte 0.
  if (XTCallbackCodeByCode(FourCC("QLY"), &gLayersBaseCbcode) != 0) return false;
  // In these builds the code must also answer for a group. The id it stores is replaced at once by
  // the QLYI lookup below, so only the success of this call matters.
  if constexpr (build::kLayersGroupUnderCallbackCode) {
    if (XTGroupIdByCode(FourCC("QLY"), &gLayersBaseFuncGrp) != 0) return false;
  }
  if (XTGroupIdByCode(FourCC("QLYI"), &gLayersBaseFuncGrp) != 0) return false;
  return Acquire(gLayersBaseFuncGrp, GroupSlot::gLayerUIFunc1Hndl);
}

// Makes a host string the caller owns and must hand to qxstring::Release, or null when the host
// could not make one.
QXStringRef HostString(const char* text) {
  QXStringRef s = nullptr;
  if (XTCall<qxstring::FromCString>(text, static_cast<int32_t>(std::strlen(text)), &s) != 0) return nullptr;
  return s;
}

void AddToResourceSpec(const char* name) {
  QXStringRef s = HostString(name);
  if (s == nullptr) return;
  // Without an open resource set the name is not added, but the string made for it is still
  // released below.
  if (G_ResSpecRef != nullptr) XTCall<xtxrm::AddResource>(G_ResSpecRef, s, 0);
  XTCall<qxstring::Release>(s);
}

// The set is opened under the bundle identifier first, because AddToResourceSpec adds the two
// names to G_ResSpecRef and skips them while that is null.
[[maybe_unused]] void RegisterResourceSpec() {
  if (QXStringRef bundle = HostString(build::kBundleIdentifier); bundle != nullptr) {
    XTCall<xtxrm::OpenResourceSet>(bundle, 1, &G_ResSpecRef);
    XTCall<qxstring::Release>(bundle);
  }
  AddToResourceSpec(build::kStringTableName);
  AddToResourceSpec(build::kNibName);
}

void Register(int32_t code, XTCallbackProc proc) { XTRegisterCallback(code, proc, kCallbackFlags7, kCallbackPriority); }

// The wap codes must already hold the host's answers to xtaddxthooks_callback's requests: each
// code is passed by value here, so one filled in later would not reach the registration.
void RegisterProcedures() {
  Register(g_cbcode_wap_master, &Wap_Master);
  Register(g_cbcode_wap_text, &Wap_Text);
  Register(g_cbcode_wap_picture, &Wap_Picture);
  Register(g_cbcode_wap_item, &Wap_Item);
  Register(g_cbcode_wap_rules, &Wap_Rules);
  Register(g_cbcode_wap_table, &Wap_Table);
  Register(g_cbcode_wap_convert, &Wap_Convert);
  Register(g_cbcode_wap_paragraph, &Wap_Paragraph);
  Register(g_cbcode_wap_align, &Wap_Align);
  Register(g_cbcode_wap_textplus, &Wap_Textplus);
  Register(g_cbcode_wap_itemplus, &Wap_Itemplus);
  Register(g_cbcode_wap_noselection, &Wap_Noselection);
  Register(g_cbcode_wap_about, &AboutWap);
  // The Find code is requested only in the list for builds other than host 6, so the procedure is
  // registered only where the pane exists.
  if constexpr (build::kHasFindPane) Register(g_cbcode_wap_find, &Wap_Find);
  Register(build::kSetLanguageCode, &setlanguage_callback);
  Register(build::kAddMenuItemsCode, &addmenuitems_callback);
  Register(build::kUpdateMenuItemsCode, &updatemenuitem_callback);
  Register(build::kOpenPalettesCode, &Callback_OpenPalettes);
  Register(cbcode::kDeactivate, &deactivate_callback);
  Register(cbcode::kHandleCommand, &handlecommand_callback);
  Register(cbcode::kIdle, &MyHandleIdle);
  Register(g_cbcode_wap_addguides, &AddGuidesWap);
  Register(g_cbcode_wap_addhorguides, &AddHorGuidesWap);
  Register(g_cbcode_wap_addverguides, &AddVerGuidesWap);
  Register(g_cbcode_wap_prefs, &TalliskPrefWap);
  // The reverse of the Find pane: only the host-6 list requests the code of the tabs palette.
  if constexpr (build::kHasTabsPalette) Register(g_cbcode_wap_tabs, &Wap_Tabs);
  Register(cbcode::kSwitchOut, &switchout_callback);
  Register(cbcode::kSwitchIn, &switchin_callback);
  Register(G_SWATCHXMLPROCCBCODE, &DrawSwatchProc);
  if constexpr (build::kHasPreBoxMove) Register(cbcode::kPreBoxMove, &preboxmove_callback);
  if constexpr (build::kHost6) Register(cbcode::kPreferencesPaneHost6, &AddMyPreferencesTab);
}

// DropShadow is optional: without it the drop-shadow tests answer false. Host 6 does not ask for it.
void LookUpDropShadow() {
  if constexpr (build::kAsksDropShadow) {
    // The chain stops at the first failure, and the flag is set only if the id, the group and the
    // callback code were all obtained. The lookup must stay first, as it fills the id that the
    // next step acquires.
    G_DROPSHADOWXTPRESENT = XTGroupIdByCode(FourCC("QFAU"), &gDropShadowBaseFuncGrp) == 0 &&
                            Acquire(gDropShadowBaseFuncGrp, GroupSlot::gDropShadowFunc1Hndl) &&
                            XTCallbackCodeByCode(FourCC("QFAU"), &gDropShadowBaseCBCode) == 0;
  } else {
    G_DROPSHADOWXTPRESENT = 0;
  }
}

void AllocateWindowLocation() {
  // Deleting null does nothing, so a first call and a repeated one both work; the pointer must be
  // null or come from this function's array new.
  delete[] G_WINDOWLOCATION;
  // The empty parentheses set every byte of the new block to zero.
  G_WINDOWLOCATION = new uint8_t[kWindowLocationSize]();
}

}  // namespace

// Has the host write one callback code into each variable of the build's list. The first refusal
// ends the loop and refuses the XTension, while codes written before it stay in their variables.
int32_t xtaddxthooks_callback(void* record, void*) {
  auto* rec = static_cast<xtaddxthooksrec*>(record);
  if (rec == nullptr || rec->requestCallbackCode == nullptr) return kXTRefusedClassic;
  for (int32_t* code : RequestedCodes()) {
    if (rec->requestCallbackCode(rec, kCodeRequest, code) != 0) return kXTRefusedClassic;
  }
  return 0;
}

// Runs its steps in the order they depend on each other: the record is initialised, the groups are
// acquired, and only then are host calls made and procedures registered. Each refusal comes before
// RegisterProcedures, so a refused set-up has registered none of them.
int32_t setup_callback(void* record, void*) {
  auto* rec = static_cast<xtsetuprec*>(record);
  if (rec == nullptr) return kXTRefusedClassic;
  xtsetupptr = rec;
  if (XTInitSetupRecord(rec, 5, kBuild.setupRecordSize, kBuild.setupRecordVersion) != 0) return kXTRefusedClassic;
  if (!AcquireComponentGroups()) return kXTRefusedClassic;
  if (!XTAcquireStandardGroups(kBuild.groupBuild)) return kXTRefusedClassic;
  if (!AcquireRequiredXTensions()) return kXTRefusedClassic;

  XTCall<xtxtension::GetResourceFile>(&G_MYXTRESFILENUM);
  if constexpr (build::kHasResourceSpec) RegisterResourceSpec();
  RegisterProcedures();
  // Cannot refuse the set-up: a host without DropShadow only leaves the flag off.
  LookUpDropShadow();

  GetPreferences();
  AllocateWindowLocation();
  LoadPalettesPosition();
  InitializeVariables();
  return 0;
}

// Does no set-up itself: it proves the XTension's identity to the host and hands over
// setup_callback and xtaddxthooks_callback, which do the work when the host calls them.
extern "C" XTError XTActivateCallback(xtactivaterec* rec) {
  if (rec == nullptr || rec->checkIdentity == nullptr) return kXTRefusedClassic;
  // Stored before the identity check, since the host-6 call below passes this number as its first
  // argument.
  G_MYXTRESOURCENUMBER = rec->resourceNumber;
  G_MYXTINDEX = rec->xtensionIndex;
  // Host 6 is asked with the resource number ahead of the id.
  const uint32_t id = XTIdValue(FourCC("KTQR"));
  // The cast keeps the low 16 bits, so a resource number of -1 goes out as 65535 rather than
  // sign-extended to 32 bits. The other builds pass the id here and 0 as the second value.
  const uint32_t first = build::kHost6 ? static_cast<uint16_t>(G_MYXTRESOURCENUMBER) : id;
  const uint32_t second = build::kHost6 ? id : 0;
  const int32_t identity = rec->checkIdentity(rec, first, second, kIdentityInterface, kBuild.identityVersion, 0);
  // Only the low byte of the answer counts: 0x101 is accepted, 0x100 is refused.
  if ((identity & 0xFF) == 0) return kXTRefusedClassic;
  // This entry and the two registrations below are optional: a null one is skipped and activation
  // still answers 0, whereas a null checkIdentity refuses at the top.
  if (rec->activationCall != nullptr) rec->activationCall(rec, kActivationValue);
  if (rec->registerSetupCallback != nullptr) {
    rec->registerSetupCallback(rec, &setup_callback, kCallbackFlags7, kCallbackPriority, 0);
  }
  if (rec->registerHooksCallback != nullptr) {
    rec->registerHooksCallback(rec, &xtaddxthooks_callback, kCallbackFlags7, kCallbackPriority, 0);
  }
  return 0;
}
