/*
 * Reads WMI objects through COM and turns their properties into the program's own value type.
 * Connect starts COM, obtains a locator and a namespace connection, and moves both into a
 * WmiSession, which from then on owes the matching CoUninitialize. EnumerateClass queries one
 * class and shows each object to the callback as a WmiInstance, whose Property reads a VARIANT and
 * converts it with ToManagementValue. Interface pointers must be released before COM is ended, on
 * the failure paths as well as in the session's destructor.
 */
#include "platform/win32/wmi_management_records.h"

#include <objbase.h>
#include <wbemidl.h>

#include <algorithm>
#include <string>

#include "base/wide_text.h"
#include "platform/win32/com_ptr.h"
#include "platform/win32/wide_string.h"

namespace orx {
namespace {

// Owns a VARIANT for one property read.
class ScopedVariant {
 public:
  // Initialising first makes VariantClear valid even when the read fails and writes nothing.
  ScopedVariant() { VariantInit(&value_); }
  ~ScopedVariant() { VariantClear(&value_); }
  ScopedVariant(const ScopedVariant&) = delete;
  ScopedVariant& operator=(const ScopedVariant&) = delete;
  VARIANT* Out() { return &value_; }
  [[nodiscard]] const VARIANT& Value() const { return value_; }

 private:
  VARIANT value_;
};

// Owns a BSTR handed to a COM call.
class ScopedBstr {
 public:
  explicit ScopedBstr(const std::wstring& text) : text_(SysAllocString(text.c_str())) {}
  ~ScopedBstr() { SysFreeString(text_); }
  ScopedBstr(const ScopedBstr&) = delete;
  ScopedBstr& operator=(const ScopedBstr&) = delete;
  [[nodiscard]] BSTR Get() const { return text_; }

 private:
  BSTR text_;
};

// Borrows the object without adding a reference, so it is usable only while the enumeration step
// that made it lasts.
class WmiInstance final : public ManagementInstance {
 public:
  explicit WmiInstance(IWbemClassObject& object) : object_(object) {}
  [[nodiscard]] std::optional<ManagementValue> Property(std::u16string_view name) const override {
    ScopedVariant value;
    const std::wstring wide_name = ToWide(name);
    // A property the object lacks gives nullopt here, whereas one that exists without a value
    // converts to NullValue.
    if (FAILED(object_.Get(wide_name.c_str(), 0, value.Out(), nullptr, nullptr))) {
      return std::nullopt;
    }
    return ToManagementValue(value.Value());
  }

 private:
  IWbemClassObject& object_;
};

// A class name goes into the query text, so only a plain identifier is accepted.
bool IsPlainIdentifier(std::u16string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ||
           c == u'_';
  });
}

class WmiSession final : public ManagementSession {
 public:
  WmiSession(ComPtr<IWbemLocator> locator, ComPtr<IWbemServices> services)
      : locator_(std::move(locator)), services_(std::move(services)) {}
  // Members are destroyed after this body, which would be after CoUninitialize, hence the explicit
  // resets.
  ~WmiSession() override {
    services_.Reset();
    locator_.Reset();
    CoUninitialize();
  }
  WmiSession(const WmiSession&) = delete;
  WmiSession& operator=(const WmiSession&) = delete;

  // A refused name, a failed query and a class without instances look alike to the caller: no
  // visit takes place.
  void EnumerateClass(std::u16string_view class_name,
                      const std::function<void(const ManagementInstance&)>& visit) override {
    if (!IsPlainIdentifier(class_name)) {
      return;
    }
    const ScopedBstr language(L"WQL");
    const ScopedBstr query(L"SELECT * FROM " + ToWide(class_name));
    ComPtr<IEnumWbemClassObject> walk;
    if (FAILED(services_->ExecQuery(language.Get(), query.Get(), WBEM_FLAG_FORWARD_ONLY, nullptr,
                                    walk.Receive())) ||
        !walk) {
      return;
    }
    for (;;) {
      ComPtr<IWbemClassObject> object;
      ULONG returned = 0;
      const HRESULT result =
          walk->Next(static_cast<LONG>(WBEM_INFINITE), 1, object.Receive(), &returned);
      // Covers both the end of the walk and a failure without an object. It has to come before the
      // check of the result, or a lasting failure would repeat for ever through the continue.
      if (returned == 0) {
        return;
      }
      // A failed step that still hands out an object skips that object only.
      if (FAILED(result) || !object) {
        continue;
      }
      // Both the instance and its object are gone after this step, so the callback must copy what
      // it wants to keep.
      visit(WmiInstance(*object.Get()));
    }
  }

 private:
  ComPtr<IWbemLocator> locator_;
  ComPtr<IWbemServices> services_;
};

}  // namespace

std::optional<ManagementValue> ToManagementValue(const VARIANT& value) {
  switch (value.vt) {
    case VT_EMPTY:
    case VT_NULL:
      return NullValue{};
    case VT_BSTR:
      // A null BSTR stands for empty text, not for a missing value. SysStringLen gives the stored
      // length, so embedded null characters do not cut the text short.
      return value.bstrVal == nullptr
                 ? std::u16string()
                 : FromWide(std::wstring_view(value.bstrVal, SysStringLen(value.bstrVal)));
    case VT_I4:
      return static_cast<std::int32_t>(value.lVal);
    // Values above 2147483647 keep their bits and turn negative: 4294967295 becomes -1.
    case VT_UI4:
      return static_cast<std::int32_t>(value.ulVal);
    case VT_I2:
      return static_cast<std::int32_t>(value.iVal);
    case VT_UI2:
      return static_cast<std::int32_t>(value.uiVal);
    case VT_UI1:
      return static_cast<std::int32_t>(value.bVal);
    case VT_BOOL:
      // VARIANT_TRUE is -1, not 1, so the test is against VARIANT_FALSE.
      return value.boolVal != VARIANT_FALSE;
    case VT_I8:
      return Utf8ToWide(std::to_string(value.llVal));
    case VT_UI8:
      return Utf8ToWide(std::to_string(value.ullVal));
    default:
      return std::nullopt;
  }
}

std::unique_ptr<ManagementSession> WmiManagementRecords::Connect(std::u16string_view name_space,
                                                                 ConnectStep& step) {
  // S_FALSE, meaning COM was already started on this thread, passes as success and still needs its
  // own CoUninitialize. A thread already in a single-threaded apartment fails here, and then
  // nothing has to be undone.
  if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) {
    step = ConnectStep::kStartFailed;
    return nullptr;
  }
  ComPtr<IWbemLocator> locator;
  if (FAILED(CoCreateInstance(CLSID_WbemAdministrativeLocator, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IWbemLocator, reinterpret_cast<void**>(locator.Receive())))) {
    CoUninitialize();
    step = ConnectStep::kLocatorFailed;
    return nullptr;
  }
  ComPtr<IWbemServices> services;
  const ScopedBstr path(ToWide(name_space));
  if (FAILED(locator->ConnectServer(path.Get(), nullptr, nullptr, nullptr,
                                    WBEM_FLAG_CONNECT_USE_MAX_WAIT, nullptr, nullptr,
                                    services.Receive())) ||
      !services) {
    // Released by hand because the smart pointers' destructors would run only at the return, after
    // COM has ended.
    services.Reset();
    locator.Reset();
    CoUninitialize();
    step = ConnectStep::kNamespaceFailed;
    return nullptr;
  }
  // Without this the calls run with the process's default identity level; its result
  // does not matter, as the default works for the local machine too.
  (void)CoSetProxyBlanket(services.Get(), RPC_C_AUTHN_WINNT, RPC_C_AUTHZ_NONE, nullptr,
                          RPC_C_AUTHN_LEVEL_CALL, RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE);
  step = ConnectStep::kConnected;
  return std::make_unique<WmiSession>(std::move(locator), std::move(services));
}

}  // namespace orx
