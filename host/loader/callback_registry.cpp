/*
 * Keeps the registrations in the order they were added and calls their procedures by code. A
 * dispatch sorts a copy of the matching ones by priority and runs each through callInto, whose
 * Into object pushes the owner on callers_ and makes its resource file current. The destructor
 * undoes both, so calls may nest as long as they end in reverse order.
 */
#include "host/loader/callback_registry.h"

#include <algorithm>

#include "platform/carbon/Resources.h"

namespace host {

int64_t CallbackRegistry::add(int owner, int32_t code, XTCallbackProc proc, uint32_t flags, int32_t priority,
                              void* context) {
  // Token 0 marks failure: nextToken_ starts at 1 and is not wound back when callbacks are
  // removed.
  if (proc == nullptr) return 0;
  const int64_t token = nextToken_++;
  regs_.push_back({token, owner, code, proc, flags, priority, context});
  return token;
}

void CallbackRegistry::remove(int64_t token) {
  std::erase_if(regs_, [token](const CallbackRegistration& r) { return r.token == token; });
}

void CallbackRegistry::removeOwner(int owner) {
  std::erase_if(regs_, [owner](const CallbackRegistration& r) { return r.owner == owner; });
}

std::vector<CallbackRegistration> CallbackRegistry::ordered(int32_t code, int owner) const {
  std::vector<CallbackRegistration> out;
  for (const auto& r : regs_) {
    if (r.code == code && (owner < 0 || r.owner == owner)) out.push_back(r);
  }
  // The sort must be stable: priorities 5, 0, 5 added as A, B, C run as B, A, C.
  std::stable_sort(out.begin(), out.end(),
                   [](const CallbackRegistration& a, const CallbackRegistration& b) { return a.priority < b.priority; });
  return out;
}

CallbackRegistry::Into::Into(const CallbackRegistry& registry, int owner) : registry_(registry) {
  registry_.callers_.push_back(owner);
  // A negative owner or an unset fileOf_ gives 0, which leaves the current resource file alone;
  // the caller is pushed all the same.
  const int16_t file = registry_.fileOf_ && owner >= 0 ? registry_.fileOf_(owner) : int16_t{0};
  if (file > 0) {
    saved_ = platform::carbon::CurResFile();
    platform::carbon::UseResFile(file);
    switched_ = true;
  }
}

CallbackRegistry::Into::~Into() {
  if (switched_) platform::carbon::UseResFile(saved_);
  registry_.callers_.pop_back();
}

int32_t CallbackRegistry::dispatch(int32_t code, void* record) const { return dispatchTo(-1, code, record); }

int32_t CallbackRegistry::dispatchTo(int owner, int32_t code, void* record) const {
  int32_t result = 0;
  // A copy: a procedure may register or take back callbacks while it runs.
  for (const auto& r : ordered(code, owner)) {
    const int32_t rv = callInto(r.owner, [&] { return r.proc(record, r.context); });
    // A later zero does not clear an earlier answer: results 3, 0 give 3.
    if (rv != 0) result = rv;
  }
  return result;
}

int CallbackRegistry::ownerOf(int32_t code) const {
  for (const auto& r : regs_) {
    if (r.code == code) return r.owner;
  }
  return -1;
}

bool CallbackRegistry::has(int32_t code) const {
  return std::any_of(regs_.begin(), regs_.end(), [code](const CallbackRegistration& r) { return r.code == code; });
}

std::vector<CallbackRegistration> CallbackRegistry::registrations(int owner) const {
  std::vector<CallbackRegistration> out;
  for (const auto& r : regs_) {
    if (r.owner == owner) out.push_back(r);
  }
  return out;
}

}  // namespace host
