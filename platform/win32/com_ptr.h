// Holds one reference to a COM interface and releases it when it goes.
#ifndef ORX_PLATFORM_WIN32_COM_PTR_H
#define ORX_PLATFORM_WIN32_COM_PTR_H

#include <unknwn.h>

#include <utility>

namespace orx {

template <typename Interface>
class ComPtr {
 public:
  ComPtr() = default;
  ~ComPtr() { Reset(); }
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  ComPtr(ComPtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
  ComPtr& operator=(ComPtr&& other) noexcept {
    if (this != &other) {
      Reset();
      pointer_ = std::exchange(other.pointer_, nullptr);
    }
    return *this;
  }

  void Reset() {
    if (pointer_ != nullptr) {
      std::exchange(pointer_, nullptr)->Release();
    }
  }
  // For out-parameters: drops the current reference and hands out the slot.
  Interface** Receive() {
    Reset();
    return &pointer_;
  }
  [[nodiscard]] Interface* Get() const { return pointer_; }
  Interface* operator->() const { return pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }

 private:
  Interface* pointer_ = nullptr;
};

}  // namespace orx

#endif  // ORX_PLATFORM_WIN32_COM_PTR_H
