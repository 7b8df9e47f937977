// Callbacks the XTensions register by code, dispatched in priority order (lower value first, then in order of
// registration).
#pragma once

#include <cstdint>
#include <functional>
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
  // The XTension that registered the code first, or -1.
  int ownerOf(int32_t code) const;
  // Takes back every registration.
  void clear() { regs_.clear(); }

  // The resource file of an XTension (0 for none), current while the host calls into that XTension.
  void setResourceFiles(std::function<int16_t(int owner)> fileOf) { fileOf_ = std::move(fileOf); }
  // Runs `fn` as a call into the XTension: it is the caller of the host calls made meanwhile, and its resource file
  // is current until `fn` returns.
  template <class F>
  auto callInto(int owner, F&& fn) const {
    const Into into(*this, owner);
    return fn();
  }
  // The XTension the host is calling into, -1 for none.
  int callingOwner() const { return callers_.empty() ? -1 : callers_.back(); }

 private:
  class Into {
   public:
    Into(const CallbackRegistry& registry, int owner);
    ~Into();
    Into(const Into&) = delete;
    Into& operator=(const Into&) = delete;

   private:
    const CallbackRegistry& registry_;
    int16_t saved_ = 0;
    bool switched_ = false;
  };

  std::vector<CallbackRegistration> ordered(int32_t code, int owner) const;

  std::vector<CallbackRegistration> regs_;
  int64_t nextToken_ = 1;
  std::function<int16_t(int)> fileOf_;
  mutable std::vector<int> callers_;
};

}  // namespace host
