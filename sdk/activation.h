// The records through which the host activates and sets up an XTension.
//
// Protocol:
//  1. The host loads the XTension bundle and calls its exported XTActivateCallback(xtactivaterec*).
//  2. The XTension asks the identity check with its id and the interface version; a result whose low byte is 0
//     refuses it. It registers its set-up callback (classic XTensions also a hooks callback) and makes the call
//     taking 200. XTActivateCallback answers 0, or 0x51000401 to refuse.
//  3. Classic XTensions get their hooks callback next (xtaddxthooksrec): one callback code per procedure.
//  4. The host calls the set-up callback with an xtsetuprec: the XTension takes its private copy of the record,
//     acquires its groups, looks up the other XTensions, registers its callbacks. A non-zero answer refuses it.
//  5. From then on the host calls the registered callbacks by code; at quit it sends callback 4 (deactivate).
// Record members take the record itself as their first argument; no exception crosses the boundary.
#pragma once

#include <cstdint>

#include "sdk/callback_codes.h"
#include "sdk/fourcc.h"
#include "sdk/func_groups.h"
#include "sdk/xtypes.h"

// The XTension's 32-bit id: the value whose bytes in memory are the code's four characters.
inline uint32_t XTIdValue(FourCC code) {
  uint32_t v = 0;
  __builtin_memcpy(&v, code.bytes.data(), 4);
  return v;
}
inline FourCC XTIdCode(uint32_t v) {
  FourCC c;
  __builtin_memcpy(c.bytes.data(), &v, 4);
  return c;
}

// Services the host keeps valid for as long as it runs (the modern callback-registration framework uses them).
struct xthostservices {
  void* host = nullptr;
  // Registers a callback with a context; answers a registration token (0 when refused).
  int64_t (*registerCallback)(const xthostservices* self, int32_t code, XTCallbackProc proc, uint32_t flags,
                              int32_t priority, void* context) = nullptr;
  // Takes a registration back; unknown tokens are ignored.
  void (*unregisterCallback)(const xthostservices* self, int64_t token) = nullptr;
};

struct xtactivaterec {
  int16_t resourceNumber = 0;  // classic: the XTension's resource number
  int16_t xtensionIndex = 0;   // classic: the XTension's index
  void* host = nullptr;
  // (id, 0, 5, interface version, 0); host 6: (resource number, id, 5, version, 0). Low byte 0: refused.
  int32_t (*checkIdentity)(xtactivaterec* self, uint32_t a, uint32_t b, int32_t c, uint32_t version,
                           int32_t e) = nullptr;
  // (procedure, flags, priority, 0): the set-up callback, called with an xtsetuprec.
  int32_t (*registerSetupCallback)(xtactivaterec* self, XTCallbackProc proc, uint32_t flags, int32_t priority,
                                   int32_t zero) = nullptr;
  // (procedure, flags, priority, 0): the classic hooks callback, called with an xtaddxthooksrec.
  int32_t (*registerHooksCallback)(xtactivaterec* self, XTCallbackProc proc, uint32_t flags, int32_t priority,
                                   int32_t zero) = nullptr;
  // The activation call taking 200; its meaning is the host's.
  int32_t (*activationCall)(xtactivaterec* self, int32_t value) = nullptr;
};

struct xtaddxthooksrec {
  void* host = nullptr;
  // (1, &code): a callback code for one of the XTension's procedures; non-zero answer: refused.
  int32_t (*requestCallbackCode)(xtaddxthooksrec* self, int32_t kind, int32_t* outCode) = nullptr;
};

struct xtsetuprec {
  void* host = nullptr;
  const xthostservices* services = nullptr;
  // The glue's private copy of the record for interface (5, size, version); non-zero: refused.
  int32_t (*initSetupRecord)(xtsetuprec* self, int32_t five, int32_t size, uint32_t version) = nullptr;
  // (group id, &handle, call-number list or null, list length); 0 on success.
  int32_t (*acquireGroup)(xtsetuprec* self, uint32_t groupId, XTFuncGroupH* outGroup, const int32_t* calls,
                          int32_t callCount) = nullptr;
  // Another XTension's base group id by its code; 0 on success.
  int32_t (*groupIdByCode)(xtsetuprec* self, FourCC code, uint32_t* outGroupId) = nullptr;
  // Another XTension's base callback code by its code; 0 on success.
  int32_t (*callbackCodeByCode)(xtsetuprec* self, FourCC code, int32_t* outCode) = nullptr;
  // (code, procedure, flags, priority, 0); results are not tested by the XTensions.
  int32_t (*registerCallback)(xtsetuprec* self, int32_t code, XTCallbackProc proc, uint32_t flags,
                              int32_t priority, int32_t zero) = nullptr;
};

// The one symbol an XTension exports.
using XTActivateCallbackFn = XTError (*)(xtactivaterec* rec);
inline constexpr const char* kXTActivateCallbackName = "XTActivateCallback";
