/*
 * Holds the XTension's group handles and the bookkeeping that keeps cached host calls in step with
 * them. Load-time registration collects call numbers per slot; during set-up,
 * XTAcquireStandardGroups passes those numbers to the host, which fills the handles. Resolved
 * calls leave a reset function here, and handing out a writable handle runs them all, so the next
 * call looks up its entry again. The set-up functions need xtsetupptr to be set first and answer
 * -1 or false without it.
 */
#include "sdk/glue/xtglue.h"

#include <algorithm>
#include <array>
#include <set>

#define XT_DEFINE_STD_HANDLE(name, builds) XTFuncGroupH name##_funchndl = nullptr;
XT_STANDARD_GROUPS(XT_DEFINE_STD_HANDLE)
#undef XT_DEFINE_STD_HANDLE
#define XT_DEFINE_OTHER_HANDLE(name) XTFuncGroupH name = nullptr;
XT_OTHER_GROUP_SLOTS(XT_DEFINE_OTHER_HANDLE)
#undef XT_DEFINE_OTHER_HANDLE

xtsetuprec* xtsetupptr = nullptr;

namespace {

// Built from the same macro lists that define the handles, standard groups first. SlotIndex must
// follow this order, or a group would land in another group's handle.
const std::array<XTFuncGroupH*, kGroupSlotCount>& Slots() {
  static const std::array<XTFuncGroupH*, kGroupSlotCount> slots = {
#define XT_SLOT_STD_PTR(name, builds) &name##_funchndl,
      XT_STANDARD_GROUPS(XT_SLOT_STD_PTR)
#undef XT_SLOT_STD_PTR
#define XT_SLOT_OTHER_PTR(name) &name,
      XT_OTHER_GROUP_SLOTS(XT_SLOT_OTHER_PTR)
#undef XT_SLOT_OTHER_PTR
  };
  return slots;
}

// A function-local static, because calls register during static initialisation, when a
// namespace-level array in this unit might not be constructed yet.
std::array<std::set<int32_t>, kGroupSlotCount>& Uses() {
  static std::array<std::set<int32_t>, kGroupSlotCount> uses;
  return uses;
}

// Copy of the set-up record's lasting part, taken by XTInitSetupRecord.
const xthostservices* gServices = nullptr;

std::vector<void (*)()>& ResolvedCalls() {
  static std::vector<void (*)()> resets;
  return resets;
}

void NoteGroupsChanged() {
  std::vector<void (*)()> resets;
  // Swapping first empties the shared list, so each noted reset runs once and calls resolved later
  // start a new list.
  resets.swap(ResolvedCalls());
  for (void (*reset)() : resets) reset();
}

}  // namespace

// Resets run before the caller writes through the reference. Ask for it again for every change: a
// call resolved in between would keep its old entry if a saved reference were written later.
XTFuncGroupH& XTGroupHandle(GroupSlot slot) {
  NoteGroupsChanged();
  return *Slots()[SlotIndex(slot)];
}

XTFuncGroupH XTCurrentGroupHandle(GroupSlot slot) { return *Slots()[SlotIndex(slot)]; }

void XTNoteResolvedCall(void (*reset)()) { ResolvedCalls().push_back(reset); }

bool XTRegisterCallUse(GroupSlot slot, int32_t number) {
  // The set drops duplicates and keeps the numbers ascending for XTCallsUsed.
  Uses()[SlotIndex(slot)].insert(number);
  return true;
}

std::vector<int32_t> XTCallsUsed(GroupSlot slot) {
  const auto& s = Uses()[SlotIndex(slot)];
  return {s.begin(), s.end()};
}

const xthostservices* XTHostServices() { return gServices; }

int32_t XTInitSetupRecord(xtsetuprec* rec, int32_t five, int32_t size, uint32_t version) {
  if (rec == nullptr || rec->initSetupRecord == nullptr) return -1;
  const int32_t result = rec->initSetupRecord(rec, five, size, version);
  // Services are kept only on success and outlast the set-up record pointer, so callbacks can be
  // registered after set-up.
  if (result == 0) gServices = rec->services;
  return result;
}

int32_t XTAcquireGroup(uint32_t groupId, GroupSlot slot) {
  if (xtsetupptr == nullptr || xtsetupptr->acquireGroup == nullptr) return -1;
  return xtsetupptr->acquireGroup(xtsetupptr, groupId, &XTGroupHandle(slot), nullptr, 0);
}

bool XTAcquireStandardGroups(uint8_t buildMask) {
  if (xtsetupptr == nullptr || xtsetupptr->acquireGroup == nullptr) return false;
  bool allAcquired = true;
  for (int i = 0; i < kStandardGroupCount; ++i) {
    // Skips groups this host build lacks: a kSince9 group has mask 0x07, and 0x07 & 0x08 is 0 for
    // host 8, so it is not requested and does not count as a failure.
    if ((kStandardGroups[i].builds & buildMask) == 0) continue;
    const auto slot = static_cast<GroupSlot>(i);
    const std::vector<int32_t> calls = XTCallsUsed(slot);
    const int32_t result = xtsetupptr->acquireGroup(xtsetupptr, StandardGroupId(slot), &XTGroupHandle(slot),
                                                    calls.empty() ? nullptr : calls.data(),
                                                    static_cast<int32_t>(calls.size()));
    // A refusal is remembered but does not stop the loop, so the remaining groups are still
    // requested.
    if (result != 0) allAcquired = false;
  }
  return allAcquired;
}

int32_t XTRegisterCallback(int32_t code, XTCallbackProc proc, uint32_t flags, int32_t priority) {
  if (xtsetupptr == nullptr || xtsetupptr->registerCallback == nullptr) return -1;
  return xtsetupptr->registerCallback(xtsetupptr, code, proc, flags, priority, 0);
}

int32_t XTGroupIdByCode(FourCC code, uint32_t* outId) {
  if (xtsetupptr == nullptr || xtsetupptr->groupIdByCode == nullptr) return -1;
  return xtsetupptr->groupIdByCode(xtsetupptr, code, outId);
}

int32_t XTCallbackCodeByCode(FourCC code, int32_t* outCode) {
  if (xtsetupptr == nullptr || xtsetupptr->callbackCodeByCode == nullptr) return -1;
  return xtsetupptr->callbackCodeByCode(xtsetupptr, code, outCode);
}

void XTForgetGroups() {
  // Clears the handles directly, then resets the resolved calls once for all slots. Until groups
  // are acquired again, calls find no entry and answer zero values.
  for (XTFuncGroupH* h : Slots()) *h = nullptr;
  NoteGroupsChanged();
  gServices = nullptr;
  xtsetupptr = nullptr;
}
