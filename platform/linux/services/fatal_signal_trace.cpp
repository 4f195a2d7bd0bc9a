#include "platform/linux/services/fatal_signal_trace.h"

#include <execinfo.h>
#include <signal.h>
#include <ucontext.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>

// Everything the handler calls is async-signal-safe or, for glibc's backtrace functions,
// made so in practice: backtrace() loads the unwinder on its first call, which is made
// at installation, and backtrace_symbols_fd() writes without allocating.

namespace orx {
namespace {

constexpr std::array kFatalSignals{SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr int kMostFrames = 64;
// Below this a program counter points into the never-mapped first page: a call through
// a null (or almost null) function pointer.
constexpr std::uintptr_t kNullPage = 4096;

std::string_view g_program_name = "orx-precheck";
std::atomic_flag g_reporting = ATOMIC_FLAG_INIT;
// The main thread's alternate stack, so that its overflowing stack still gets a trace.
alignas(16) std::array<std::byte, std::size_t{64} * 1024> g_alternate_stack;

// One line assembled in a fixed buffer: a signal handler may not allocate.
class Line {
 public:
  Line& Text(std::string_view text) {
    for (const char c : text) {
      Put(c);
    }
    return *this;
  }
  Line& Decimal(std::uintmax_t value) {
    std::array<char, 24> digits{};
    std::size_t count = 0;
    do {
      digits[count++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value != 0);
    while (count > 0) {
      Put(digits[--count]);
    }
    return *this;
  }
  Line& Hex(std::uintptr_t value) {
    Text("0x");
    bool leading = true;
    for (int shift = static_cast<int>(sizeof(value) * 8) - 4; shift >= 0; shift -= 4) {
      const auto nibble = static_cast<unsigned>((value >> shift) & 0xF);
      if (nibble == 0 && leading && shift != 0) {
        continue;
      }
      leading = false;
      Put("0123456789abcdef"[nibble]);
    }
    return *this;
  }
  void WriteToStandardError() {
    Put('\n');
    const char* next = data_.data();
    std::size_t left = size_;
    while (left > 0) {
      const ssize_t written = write(STDERR_FILENO, next, left);
      if (written < 0 && errno == EINTR) {
        continue;
      }
      if (written <= 0) {
        return;
      }
      next += written;
      left -= static_cast<std::size_t>(written);
    }
  }

 private:
  void Put(char c) {
    if (size_ < data_.size() - 1) {  // room for the line end stays
      data_[size_++] = c;
    }
  }
  std::array<char, 512> data_{};
  std::size_t size_ = 0;
};

std::string_view SignalName(int signal_number) {
  switch (signal_number) {
    case SIGSEGV:
      return "SIGSEGV";
    case SIGBUS:
      return "SIGBUS";
    case SIGILL:
      return "SIGILL";
    case SIGFPE:
      return "SIGFPE";
    case SIGABRT:
      return "SIGABRT";
    default:
      return "signal";
  }
}

// The interrupted thread's program counter and where its caller resumes when the fault
// is the jump itself (a call through a null pointer leaves the return address on top of
// the stack on x86-64, in the link register on AArch64).
struct InterruptedCall {
  std::uintptr_t* program_counter = nullptr;
  std::uintptr_t* stack_pointer = nullptr;
  std::uintptr_t return_address = 0;
  std::uintptr_t stack_after_return = 0;
};

InterruptedCall Interrupted(void* context) {
  InterruptedCall call;
  auto* machine = &static_cast<ucontext_t*>(context)->uc_mcontext;
#if defined(__x86_64__)
  call.program_counter = reinterpret_cast<std::uintptr_t*>(&machine->gregs[REG_RIP]);
  call.stack_pointer = reinterpret_cast<std::uintptr_t*>(&machine->gregs[REG_RSP]);
  if (*call.program_counter < kNullPage && *call.stack_pointer != 0) {
    // The kernel saved the stack pointer as a number; reading the return address there is
    // the point of this, not a pointer lost through an integer.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    call.return_address = *reinterpret_cast<const std::uintptr_t*>(*call.stack_pointer);
    call.stack_after_return = *call.stack_pointer + sizeof(std::uintptr_t);
  }
#elif defined(__aarch64__)
  call.program_counter = reinterpret_cast<std::uintptr_t*>(&machine->pc);
  call.stack_pointer = reinterpret_cast<std::uintptr_t*>(&machine->sp);
  call.return_address = machine->regs[30];
  call.stack_after_return = machine->sp;
#else
  (void)machine;
#endif
  return call;
}

void WriteStack() {
  std::array<void*, kMostFrames> frames{};
  const int count = backtrace(frames.data(), kMostFrames);
  // The first frame is this handler.
  if (count > 1) {
    backtrace_symbols_fd(frames.data() + 1, count - 1, STDERR_FILENO);
  }
}

void WriteReport(int signal_number, const siginfo_t* info, void* context) {
  Line header;
  header.Text(g_program_name)
      .Text(": fatal signal ")
      .Text(SignalName(signal_number))
      .Text(" (")
      .Decimal(static_cast<std::uintmax_t>(signal_number))
      .Text(") in thread ")
      .Decimal(static_cast<std::uintmax_t>(gettid()));
  if (info->si_code <= 0) {  // raised or sent, not a fault of the instruction
    header.Text(", sent by process ").Decimal(static_cast<std::uintmax_t>(info->si_pid));
  } else if (signal_number != SIGABRT) {
    header.Text(", address ").Hex(reinterpret_cast<std::uintptr_t>(info->si_addr));
  }
  InterruptedCall call = Interrupted(context);
  if (call.program_counter != nullptr) {
    header.Text(", pc ").Hex(*call.program_counter).Text(", sp ").Hex(*call.stack_pointer);
  }
  header.WriteToStandardError();

  // A jump into the null page leaves no frame the unwinder can read; the trace starts at
  // the caller instead, which names the call that went wrong (after a return to a
  // clobbered address the word taken for the caller may be anything, which the line
  // says). The interrupted state is put back afterwards, so the core dump shows the
  // fault as it happened.
  const bool null_call = call.program_counter != nullptr && *call.program_counter < kNullPage &&
                         call.return_address != 0;
  const std::uintptr_t saved_counter = null_call ? *call.program_counter : 0;
  const std::uintptr_t saved_stack = null_call ? *call.stack_pointer : 0;
  if (null_call) {
    Line()
        .Text(g_program_name)
        .Text(
            ": the program counter is in the null page (a call through a null pointer, or a "
            "return to an overwritten address); the stack below starts at ")
        .Hex(call.return_address)
        .Text(", taken as the return address")
        .WriteToStandardError();
    *call.program_counter = call.return_address;
    *call.stack_pointer = call.stack_after_return;
  }
  Line().Text(g_program_name).Text(": stack of the thread:").WriteToStandardError();
  WriteStack();
  if (null_call) {
    *call.program_counter = saved_counter;
    *call.stack_pointer = saved_stack;
  }
}

void OnFatalSignal(int signal_number, siginfo_t* info, void* context) {
  // A second thread faulting meanwhile finds the default action already in place
  // (SA_RESETHAND); one that got here anyway only dies, without mixing its lines in.
  if (!g_reporting.test_and_set()) {
    WriteReport(signal_number, info, context);
  }
  // The default action, so the exit status and the core dump are the signal's. A
  // signal raised here is held until the handler returns if it is blocked; a fault
  // would also simply happen again on return.
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  (void)sigaction(signal_number, &default_action, nullptr);
  (void)raise(signal_number);
}

}  // namespace

void InstallFatalSignalTrace(std::string_view program_name) {
  g_program_name = program_name;
  // Loads the unwinder now: its first use allocates and opens a library.
  std::array<void*, 1> warm_up{};
  (void)backtrace(warm_up.data(), 1);

  stack_t alternate{};
  alternate.ss_sp = g_alternate_stack.data();
  alternate.ss_size = g_alternate_stack.size();
  (void)sigaltstack(&alternate, nullptr);

  struct sigaction action {};
  action.sa_sigaction = OnFatalSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (const int signal_number : kFatalSignals) {
    (void)sigaction(signal_number, &action, nullptr);
  }
}

}  // namespace orx
