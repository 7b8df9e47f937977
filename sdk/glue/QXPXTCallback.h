// The modern lineage's callback-registration framework: an XTension object registers one of its methods for a host
// callback code after set-up, and keeps the registration object for as long as the callback should run.
//
//  1. QXPXTCallback::sharedInstance().registerCallback(code, flags, priority, target, selector) registers the
//     selector with the host's lasting services (XTHostServices); the answer is the registration object.
//  2. The host calls the selector with its record for every callback of that code.
//  3. unRegisterCallback(registration), or the release of the last reference to it, takes it back.
// Without the host's services (before set-up, or after a refusal) the registration object is still made; it is
// simply not registered.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "sdk/activation.h"

class QXPXTCallback;

class QXPXTCallbackRegistration {
 public:
  using Selector = std::function<int32_t(void* record)>;

  ~QXPXTCallbackRegistration();
  QXPXTCallbackRegistration(const QXPXTCallbackRegistration&) = delete;
  QXPXTCallbackRegistration& operator=(const QXPXTCallbackRegistration&) = delete;

  int32_t code() const { return code_; }
  const void* target() const { return target_; }
  // Whether the host holds the registration.
  bool isRegistered() const { return token_ != 0; }

 private:
  friend class QXPXTCallback;
  QXPXTCallbackRegistration(int32_t code, const void* target, Selector selector);
  static int32_t Dispatch(void* record, void* context);
  void takeBack();

  int32_t code_;
  const void* target_;
  Selector selector_;
  const xthostservices* services_ = nullptr;  // the services that hold the registration
  int64_t token_ = 0;
};

class QXPXTCallback {
 public:
  using Registration = std::shared_ptr<QXPXTCallbackRegistration>;

  static QXPXTCallback& sharedInstance();

  // registerCallback:forCBCode:withFlags:priority:withTarget:withSelector:
  Registration registerCallback(int32_t code, uint32_t flags, int32_t priority, const void* target,
                                QXPXTCallbackRegistration::Selector selector);
  template <class T>
  Registration registerCallback(int32_t code, uint32_t flags, int32_t priority, T* target,
                                int32_t (T::*selector)(void* record)) {
    return registerCallback(code, flags, priority, target,
                            [target, selector](void* record) { return (target->*selector)(record); });
  }

  // unRegisterCallback: the host forgets the registration; the object stays valid and unregistered.
  void unRegisterCallback(const Registration& registration);

 private:
  QXPXTCallback() = default;
};
