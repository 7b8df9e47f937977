// Callbacks the XTensions register by code, dispatched in priority order (lower value first, then in order of
// registration).
#pragma once

#include <cstdint>
#include <vector>

#include "sdk/callback_codes.h"

namespace host {

struct CallbackRegistration {
  int64_t token = 0;
  int owner = -1;  // index of the XTension that registered it
  int32_t code = 0;
  XTCallbackProc proc = nullptr;
  uint32_t flags = 0;
  int32_t priority = 0;
  void* context = nullptr;
};

class CallbackRegistry {
 public:
  int64_t add(int owner, int32_t code, XTCallbackProc proc, uint32_t flags, int32_t priority, void* context);
  void remove(int64_t token);
  void removeOwner(int owner);

  // Calls every procedure registered for the code; answers the last non-zero result, else 0.
  int32_t dispatch(int32_t code, void* record) const;
  // The same, for one XTension only.
  int32_t dispatchTo(int owner, int32_t code, void* record) const;

  bool has(int32_t code) const;
  std::vector<CallbackRegistration> registrations(int owner) const;

 private:
  std::vector<CallbackRegistration> ordered(int32_t code, int owner) const;

  std::vector<CallbackRegistration> regs_;
  int64_t nextToken_ = 1;
};

}  // namespace host
