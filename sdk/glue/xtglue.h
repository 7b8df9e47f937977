// The glue compiled into each XTension: its group handles, host calls through them, and the set-up steps that
// acquire the groups with the list of call numbers this build makes.
#pragma once

#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

#include "sdk/activation.h"
#include "sdk/group_slots.h"
#include "sdk/hostcall.h"

// The named handles of every group (xtdoc_funchndl ..., gTableFuncHndl ...).
#define XT_DECLARE_STD_HANDLE(name, builds) extern XTFuncGroupH name##_funchndl;
XT_STANDARD_GROUPS(XT_DECLARE_STD_HANDLE)
#undef XT_DECLARE_STD_HANDLE
#define XT_DECLARE_OTHER_HANDLE(name) extern XTFuncGroupH name;
XT_OTHER_GROUP_SLOTS(XT_DECLARE_OTHER_HANDLE)
#undef XT_DECLARE_OTHER_HANDLE

// The slot's handle, for acquiring or setting it: every such access counts as a change of the group.
XTFuncGroupH& XTGroupHandle(GroupSlot slot);
// The slot's handle as it stands, for reading only.
XTFuncGroupH XTCurrentGroupHandle(GroupSlot slot);

// Notes a resolved call's reset, run (once) at the next change of any handle so that call looks its entry up again.
void XTNoteResolvedCall(void (*reset)());

// Records that this build makes the call; runs at load time for every call the build's code names.
bool XTRegisterCallUse(GroupSlot slot, int32_t number);
// The call numbers this build makes in a group, ascending.
std::vector<int32_t> XTCallsUsed(GroupSlot slot);

template <class Call>
struct XTCallUse {
  static inline const bool registered = XTRegisterCallUse(Call::kSlot, Call::kNumber);
};

// A call's entry. It starts as the resolver, which looks the entry up in the group, puts it in place (or a stub that
// answers the result type's zero value when the group or the entry is missing) and makes the call; a change of any
// handle puts the resolver back. A call therefore costs one indirect call, not a lookup: per-character walks make
// millions of them.
template <class Call, class Fn = typename Call::Fn>
struct XTEntry;

template <class Call, class R, class... P>
struct XTEntry<Call, R (*)(P...)> {
  using Fn = R (*)(P...);

  static R Missing(P...) {
    if constexpr (!std::is_void_v<R>) return R{};
  }
  static void Reset() { fn = &Resolve; }
  static R Resolve(P... args) {
    (void)XTCallUse<Call>::registered;
    const XTHostFn found = XTFindEntry(XTCurrentGroupHandle(Call::kSlot), Call::kNumber);
    fn = found != nullptr ? reinterpret_cast<Fn>(found) : &Missing;
    XTNoteResolvedCall(&Reset);
    return fn(args...);
  }

  static inline Fn fn = &Resolve;
};

// The declaration a call by name reaches in this build: a host-6 build reaches the host-6 numbers. XTCall lives in
// a namespace of its own per numbering, so code built for host 6 and code built without a host version (this glue)
// never share one definition of it.
#if defined(TALLISK_HOST_VERSION) && TALLISK_HOST_VERSION == 6
#include "sdk/calls/host6_calls.h"
#define XT_CALL_NUMBERING host6_numbering
#define XT_BUILD_FORM(Call) typename Host6Form<Call>::type
#else
#define XT_CALL_NUMBERING later_numbering
#define XT_BUILD_FORM(Call) Call
#endif

inline namespace XT_CALL_NUMBERING {
template <class Call>
using XTBuildForm = XT_BUILD_FORM(Call);

// Calls a host function by its declaration. A group the host did not hand out, or an entry it lacks, answers the
// result type's zero value.
template <class Call, class... Args>
typename Call::Result XTCall(Args... args) {
  using Form = XTBuildForm<Call>;
  (void)XTCallUse<Form>::registered;
  return XTEntry<Form>::fn(args...);
}
}  // namespace XT_CALL_NUMBERING
#undef XT_BUILD_FORM
#undef XT_CALL_NUMBERING

// The set-up record the host passed, kept for the duration of the set-up.
extern xtsetuprec* xtsetupptr;
// The host's lasting services (callback registration after set-up).
const xthostservices* XTHostServices();

// The glue's private copy of the set-up record for interface (5, size, version): 0 on success.
int32_t XTInitSetupRecord(xtsetuprec* rec, int32_t five, int32_t size, uint32_t version);
// Acquires one group by id into the slot's handle, with no call list for component and other XTensions' groups.
int32_t XTAcquireGroup(uint32_t groupId, GroupSlot slot);
// Acquires every standard group this build's host knows, each with the calls the build makes; true when all answered 0.
bool XTAcquireStandardGroups(uint8_t buildMask);
// Registers a callback through the set-up record.
int32_t XTRegisterCallback(int32_t code, XTCallbackProc proc, uint32_t flags, int32_t priority);
// Lookups of the other XTensions through the set-up record: 0 on success.
int32_t XTGroupIdByCode(FourCC code, uint32_t* outId);
int32_t XTCallbackCodeByCode(FourCC code, int32_t* outCode);
// Forgets every handle (at deactivation, so a later activation in the same process starts clean).
void XTForgetGroups();
