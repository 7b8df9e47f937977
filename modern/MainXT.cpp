/*
 * Carries the XTension from activation through set-up to tear-down. XTActivateCallback checks the
 * host's identity and builds the one MainXT, whose constructor registers the set-up callback. When
 * that callback arrives, ISetupCB acquires the function groups, looks up the ids and codes of the
 * other XTensions, opens the resource set, registers the remaining callbacks and creates the menu.
 * The static callbacks receive no object, so SetupCB and SetLanguageCB reach it through sInstance.
 * DeactivateCB destroys the object and then closes the palette.
 */
#include "modern/MainXT.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "modern/BuildConstants.h"
#include "modern/TalliskMenu.h"
#include "modern/TalliskWindow.h"
#include "modern/TalliskItemHook.h"
#include "sdk/calls/application.h"
#include "sdk/calls/strings.h"
#include "sdk/glue/xtglue.h"

MainXT* MainXT::sInstance = nullptr;
std::unique_ptr<MainXT> xtInit;
const uint32_t sXTId = XTIdValue(FourCC("KTQR"));

// These stay 0 until ISetupCB reaches their lookups; a set-up refused part way leaves the later
// ones at 0.
uint32_t gTableBaseFuncGrp = 0;
int32_t gTableBaseCBCode = 0;
uint32_t gDropShadowBaseFuncGrp = 0;
int32_t gDropShadowBaseCBCode = 0;
int32_t gLayersBaseCbcode = 0;
uint32_t gLayersBaseFuncGrp = 0;
uint32_t gCMFuncGroupID = 0;
int32_t gCmsCoreBaseCbCode = 0;
uint32_t gDPBaseFuncGrp = 0;
int32_t gDPBaseCBCode = 0;

namespace {

constexpr int32_t kIdentityInterface = 5;

// Only the low byte of the answer counts: 0x0001 is accepted, while 0x0100 is refused although it
// is not zero. A null record or a missing check function is refused too.
bool IdentityAccepted(xtactivaterec* rec) {
  if (rec == nullptr || rec->checkIdentity == nullptr) return false;
  const int32_t answer = rec->checkIdentity(rec, sXTId, 0, kIdentityInterface, kBuild.identityVersion, 0);
  return (answer & 0xFF) != 0;
}

// The trampolines give the typed callbacks the untyped signature that registration takes; the
// second argument is ignored.
int32_t SetupTrampoline(void* record, void*) { return MainXT::SetupCB(static_cast<xtsetuprec*>(record)); }
int32_t SetLanguageTrampoline(void* record, void*) {
  return MainXT::SetLanguageCB(static_cast<xtsetlanguagerec*>(record));
}
int32_t DeactivateTrampoline(void* record, void*) { return DeactivateCB(static_cast<xtvoidrec*>(record)); }
int32_t PreBoxMoveTrampoline(void* record, void*) { return preboxmove_callback(static_cast<xtboxmoverec*>(record)); }

// Builds a length-prefixed string and has the host copy it to `out`, which needs room for 256
// bytes: the length byte and up to 255 characters. A text of 300 characters is cut to its first
// 255, with 255 as the length byte.
void CopyToStr255(const char* text, unsigned char* out) {
  unsigned char literal[256];
  const std::size_t n = std::min<std::size_t>(std::strlen(text), 255);
  literal[0] = static_cast<unsigned char>(n);
  std::memcpy(literal + 1, text, n);
  XTCall<xtnumstr::CopyStr255>(literal, out);
}

// Skips the length byte at index 0 and passes it as the character count instead. The caller owns
// the returned string and must release it; null means that the host made none.
QXStringRef HostStringOf(const unsigned char* str255) {
  QXStringRef s = nullptr;
  if (XTCall<qxstring::FromStr255>(str255 + 1, 0, static_cast<int32_t>(str255[0]), &s) != 0) return nullptr;
  return s;
}

// Acquires the groups one after another, stopping at the first refusal; true when all answered 0.
bool AcquireChain(std::initializer_list<std::pair<uint32_t, GroupSlot>> chain) {
  for (const auto& [id, slot] : chain) {
    if (XTAcquireGroup(id, slot) != 0) return false;
  }
  return true;
}

}  // namespace

MainXT::MainXT(xtactivaterec* rec) {
  assert(sInstance == nullptr && "MainXT is constructed once");
  // SetupCB finds the object through sInstance, so this must be set before the callback is
  // registered below.
  sInstance = this;
  // After a refusal initialised_ stays 0, which XTActivateCallback reads through GetInitOK and
  // reports to the host.
  if (!IdentityAccepted(rec)) return;
  initialised_ = 1;
  rec->registerSetupCallback(rec, &SetupTrampoline, kCallbackFlags1, kCallbackPriority, 0);
  rec->activationCall(rec, 200);
}

MainXT::~MainXT() {
  // The set is null when set-up never got as far as opening it or the opening failed, so the test
  // covers a refused set-up as well.
  if (resourceSet_ != nullptr) XTCall<xtxrm::CloseResourceSet>(resourceSet_);
  resourceSet_ = nullptr;
  delete menu_;
  menu_ = nullptr;
  if (sInstance == this) sInstance = nullptr;
}

int32_t MainXT::SetupCB(xtsetuprec* rec) {
  MainXT* self = GetInstance();
  return self != nullptr ? self->ISetupCB(rec) : kXTRefused;
}

// Every refusal returns before the first XTRegisterCallback, so a set-up that fails leaves none of
// the three callbacks below registered. Groups acquired up to that point are not given back here.
int32_t MainXT::ISetupCB(xtsetuprec* rec) {
  xtsetupptr = rec;
  if (XTInitSetupRecord(rec, 5, kBuild.setupRecordSize, kBuild.setupRecordVersion) != 0) return kXTRefused;
  if (!SetupFuncGroups()) return kXTRefused;

  // Each XTension is handled alike: its group id is looked up by code, and only then can the group
  // be acquired, because the acquisition takes the id just found. The callback code is a separate
  // lookup.
  if (XTGroupIdByCode(FourCC("XPTA"), &gTableBaseFuncGrp) != 0) return kXTRefused;
  if (XTAcquireGroup(gTableBaseFuncGrp, GroupSlot::gTableFuncHndl) != 0) return kXTRefused;
  if (XTCallbackCodeByCode(FourCC("XPTA"), &gTableBaseCBCode) != 0) return kXTRefused;

  if (XTGroupIdByCode(FourCC("QFAU"), &gDropShadowBaseFuncGrp) != 0) return kXTRefused;
  if (XTAcquireGroup(gDropShadowBaseFuncGrp, GroupSlot::gDropShadowFunc1Hndl) != 0) return kXTRefused;
  if (XTCallbackCodeByCode(FourCC("QFAU"), &gDropShadowBaseCBCode) != 0) return kXTRefused;

  if (XTCallbackCodeByCode(FourCC("QLY"), &gLayersBaseCbcode) != 0) return kXTRefused;
  if (XTGroupIdByCode(FourCC("QLYI"), &gLayersBaseFuncGrp) != 0) return kXTRefused;
  if (XTAcquireGroup(gLayersBaseFuncGrp, GroupSlot::gLayerUIFunc1Hndl) != 0) return kXTRefused;

  if (XTGroupIdByCode(FourCC("XCLU"), &gCMFuncGroupID) != 0) return kXTRefused;
  // The four groups have consecutive ids counted from the base, so a base of 1000 would give 1000
  // to 1003.
  if (!AcquireChain({{gCMFuncGroupID, GroupSlot::gCMFuncGroupH},
                     {gCMFuncGroupID + 1, GroupSlot::gCMOutputSetupFuncGroupH},
                     {gCMFuncGroupID + 2, GroupSlot::gCMSourceSetupFuncGroupH},
                     {gCMFuncGroupID + 3, GroupSlot::gCMProfileFuncGroupH}})) {
    return kXTRefused;
  }
  if (XTCallbackCodeByCode(FourCC("XCLR"), &gCmsCoreBaseCbCode) != 0) return kXTRefused;

  if (XTGroupIdByCode(FourCC("QDPC"), &gDPBaseFuncGrp) != 0) return kXTRefused;
  // The ids used here are the base, base + 2 and base + 3; base + 1 is not acquired.
  if (!AcquireChain({{gDPBaseFuncGrp, GroupSlot::gDPBaseFuncH},
                     {gDPBaseFuncGrp + 2, GroupSlot::gDPMetadataFuncH},
                     {gDPBaseFuncGrp + 3, GroupSlot::gDPReFlowViewFuncH}})) {
    return kXTRefused;
  }
  if (XTCallbackCodeByCode(FourCC("QDPC"), &gDPBaseCBCode) != 0) return kXTRefused;

  // The resource set; its results are not tested and the string table is never read.
  unsigned char bundleId[256];
  unsigned char tableName[256];
  CopyToStr255(build::kBundleIdentifier, bundleId);
  CopyToStr255(build::kStringTableName, tableName);
  QXStringRef bundleString = HostStringOf(bundleId);
  QXStringRef tableString = HostStringOf(tableName);
  // The opening needs the bundle string, and adding the table needs both an open set and the table
  // string. If either string cannot be made, set-up goes on without that step.
  if (bundleString != nullptr) XTCall<xtxrm::OpenResourceSet>(bundleString, 1, &resourceSet_);
  if (resourceSet_ != nullptr && tableString != nullptr) XTCall<xtxrm::AddResource>(resourceSet_, tableString, 0);
  // Both strings were made by HostStringOf above and are released here once the two calls that use
  // them are done.
  if (tableString != nullptr) XTCall<qxstring::Release>(tableString);
  if (bundleString != nullptr) XTCall<qxstring::Release>(bundleString);

  XTRegisterCallback(cbcode::kDeactivate, &DeactivateTrampoline, kCallbackFlags1, kCallbackPriority);
  XTRegisterCallback(cbcode::kSetLanguage, &SetLanguageTrampoline, kCallbackFlags1, kCallbackPriority);
  XTRegisterCallback(cbcode::kPreBoxMove, &PreBoxMoveTrampoline, kCallbackFlags7, kCallbackPriority);

  // Takes the language in force now; SetLanguageCB keeps the id current when it changes later.
  SetLanguageID(XTCall<xtapplication::GetLanguage>());

  menu_ = new TalliskMenu();
  // A failed string release no longer refuses a set-up whose callbacks are already registered.
  return kXTNoErr;
}

int32_t MainXT::SetLanguageCB(xtsetlanguagerec* rec) {
  if (MainXT* self = GetInstance(); self != nullptr && rec != nullptr) self->SetLanguageID(rec->languageID);
  return 0;
}

// The &= operator does not short-circuit, so each family of groups is tried even after an earlier
// one failed, whereas inside a family the first refusal ends the attempt. One failure anywhere
// makes the result false, and ISetupCB then refuses.
bool SetupFuncGroups() {
  bool ok = true;
  ok &= AcquireChain({{compgroup::kUnicodeConv, GroupSlot::gXUnicodeConvFuncGrpH},
                      {compgroup::kUnicodeProp, GroupSlot::gXUnicodePropFuncGrpH},
                      {compgroup::kUnicodeNorm, GroupSlot::gXUnicodeNormFuncGrpH},
                      {compgroup::kUnicodeMisc, GroupSlot::gXUnicodeMiscFuncGrpH}});
  // Entry i receives the group whose id is compgroup::Graphics(i), so the order of this table must
  // follow the order of those ids.
  static constexpr GroupSlot kGraphics[compgroup::kGraphicsCount] = {
      GroupSlot::gXGXIDrawFuncGrpH,         GroupSlot::gXGXIGraphicsPathFuncGrpH, GroupSlot::gXGXIImageContainerFuncGrpH,
      GroupSlot::gXGXIOffScreenFuncGrpH,    GroupSlot::gXGXITileFuncGrpH,         GroupSlot::gXGXICompositorFuncGrpH,
      GroupSlot::gXGXIImageHeaderFuncGrpH,  GroupSlot::gXGXINColorFuncGrpH,       GroupSlot::gXGXIImageStreamFuncGrpH,
      GroupSlot::gXGXIUtilityFuncGrpH,      GroupSlot::gXGXIColorTableFuncGrpH,   GroupSlot::gXGXILookupTableFuncGrpH};
  bool graphics = true;
  for (int i = 0; i < compgroup::kGraphicsCount && graphics; ++i) {
    graphics = XTAcquireGroup(compgroup::Graphics(i), kGraphics[i]) == 0;
  }
  ok &= graphics;
  ok &= AcquireChain({{compgroup::kStringArray, GroupSlot::gQXStringArrayFuncGrpH},
                      {compgroup::kMutableString, GroupSlot::gQXMutableStringFuncGrpH},
                      {compgroup::kAccessorString, GroupSlot::gQXAccessorStringFuncGrpH}});
  ok &= XTAcquireGroup(compgroup::kOpenType, GroupSlot::gXOpenTypeFuncGrpH) == 0;
  // The standard groups are acquired whatever the earlier results were.
  ok &= XTAcquireStandardGroups(kBuild.groupBuild);
  return ok;
}

int32_t DeactivateCB(xtvoidrec*) {
  // Destroying the object closes the resource set, deletes the menu and clears sInstance, so
  // GetInstance() answers null while the palette is being closed. A second call finds xtInit null
  // and only asks for the palette to be closed.
  if (xtInit != nullptr) xtInit.reset();
  CloseTalliskPaletteIfOpen();
  return 0;
}

extern "C" XTError XTActivateCallback(xtactivaterec* rec) {
  // Checking before construction means that a refusal here creates no object and leaves xtInit
  // untouched.
  if (!IdentityAccepted(rec)) return kXTRefused;
  xtInit = std::make_unique<MainXT>(rec);
  return xtInit->GetInitOK() != 0 ? kXTNoErr : kXTRefused;
}
