// The control experiment for the crash of docs/robustness.md ("The hunt, and the
// catch"): nothing of the product, only an ATA IDENTIFY DEVICE through SG_IO into a
// 512-byte buffer on a thread's stack, in a function that returns, followed by a file
// write from a frame that covers the same stack memory with a known pattern. If the
// emulated controller or the guest kernel delivers a finished IDENTIFY a second time
// into the page the request had mapped, the pattern changes and the changed bytes are
// compared with the IDENTIFY page.
//
//   identify_stack_loop DEVICE FILE ITERATIONS [SYNC-EVERY [LATE-COPY-AT [TIMEOUT-MS]]]
//
// SYNC-EVERY (default 1) makes every Nth write an fdatasync too, so that the disk gets
// write commands between the IDENTIFY commands as it does while the program writes its
// report; 0 never syncs. LATE-COPY-AT N makes iteration N itself copy the answer into
// the dead buffer while the pattern stands there, which is what a late second delivery
// would do: the proof that the check sees one; 0 never. TIMEOUT-MS is the time the kernel
// gives each command (default 15000, the program's). Exit status: 0 no corruption and every
// IDENTIFY answered, 1 corruption seen, 2 usage, I/O trouble or a refused IDENTIFY; a
// fatal signal is printed with the iteration it came in, then re-raised.
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <scsi/sg.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

enum {
  kPageSize = 512,
  // Larger than the IDENTIFY function's whole frame, so the covering frame, called from
  // the same caller, spans the dead buffer wherever the compiler placed it.
  kCanarySize = 8192,
  kPattern = 0xA5,
  kOffsetsKept = 16,
  kEventsKept = 32,
  kGiveUpAfterFailures = 100,
};

struct Tally {
  unsigned long iterations;
  unsigned long identify_failed;
  unsigned long covered;  // iterations whose canary spanned the whole dead buffer
  unsigned long corrupted_iterations;
  unsigned long corrupted_bytes;
  unsigned long bytes_like_identify;  // changed bytes equal to the page at that place
  unsigned long page_changed;         // answers that differ from the first one
  long first_offsets[kOffsetsKept];   // relative to the dead buffer's start
  int offsets_kept;
  unsigned long first_corrupted_iteration;
  unsigned long first_failed_iteration;
  char first_failure[96];  // how the first refused IDENTIFY was answered
  // Which iterations were refused and which saw the stack change, to tell whether a
  // change follows a refused command.
  unsigned long refused[kEventsKept];
  int refused_kept;
  unsigned long corrupted[kEventsKept];
  int corrupted_kept;
};

static const char* g_device;
static const char* g_file;
static unsigned long g_iterations;
static unsigned long g_sync_every = 1;
static unsigned long g_late_copy_at;
static unsigned int g_timeout_ms = 15000;
static struct Tally g_tally;
static volatile sig_atomic_t g_current_iteration;

static unsigned char g_page[kPageSize];
static unsigned char g_first_page[kPageSize];
static int g_have_first_page;
static uintptr_t g_dead_buffer;  // where the last IDENTIFY's stack buffer was

// Everything of the request on the stack and gone when this returns, as in the program
// before its command memory: the header, the command bytes, the sense and the answer.
static __attribute__((noinline)) int IdentifyOnStack(int fd) {
  _Alignas(kPageSize) unsigned char answer[kPageSize];
  unsigned char command[16];
  unsigned char sense[32];
  sg_io_hdr_t request;
  memset(answer, 0, sizeof answer);
  memset(sense, 0, sizeof sense);
  memset(command, 0, sizeof command);
  memset(&request, 0, sizeof request);
  command[0] = 0x85;                   // ATA PASS-THROUGH (16)
  command[1] = 4U << 1U;               // PIO data-in
  command[2] = 0x08U | 0x04U | 0x02U;  // to the host, in blocks, count in sector count
  command[6] = 1;                      // one sector
  command[14] = 0xEC;                  // IDENTIFY DEVICE
  request.interface_id = 'S';
  request.cmd_len = sizeof command;
  request.cmdp = command;
  request.mx_sb_len = sizeof sense;
  request.sbp = sense;
  request.dxfer_direction = SG_DXFER_FROM_DEV;
  request.dxfer_len = sizeof answer;
  request.dxferp = answer;
  request.timeout = g_timeout_ms;
  g_dead_buffer = (uintptr_t)answer;
  const int result = ioctl(fd, SG_IO, &request);
  if (result != 0 || request.status != 0 || request.host_status != 0 ||
      (request.driver_status & 0x07U) != 0) {
    if (g_tally.first_failure[0] == '\0') {
      snprintf(g_tally.first_failure, sizeof g_tally.first_failure,
               "ioctl %d errno %d status 0x%x host 0x%x driver 0x%x sense %02x %02x %02x %02x",
               result, result != 0 ? errno : 0, request.status, request.host_status,
               request.driver_status, sense[0], sense[1], sense[2], sense[3]);
    }
    return -1;
  }
  memcpy(g_page, answer, sizeof g_page);
  return 0;
}

static void NoteChangedByte(const volatile unsigned char* canary, size_t index) {
  const uintptr_t address = (uintptr_t)(canary + index);
  const long offset = (long)(address - g_dead_buffer);
  g_tally.corrupted_bytes++;
  if (offset >= 0 && offset < kPageSize && canary[index] == g_page[offset]) {
    g_tally.bytes_like_identify++;
  }
  if (g_tally.offsets_kept < kOffsetsKept) {
    g_tally.first_offsets[g_tally.offsets_kept++] = offset;
  }
}

// The pattern stands over the dead buffer while the write and the sync go to the disk,
// the moment the program's crash showed the second copy arriving.
static __attribute__((noinline)) int WriteUnderCanary(int out, unsigned long iteration) {
  volatile unsigned char canary[kCanarySize];
  char line[64];
  for (size_t i = 0; i < kCanarySize; i++) {
    canary[i] = kPattern;
  }
  const uintptr_t low = (uintptr_t)&canary[0];
  if (g_dead_buffer >= low && g_dead_buffer + kPageSize <= low + kCanarySize) {
    g_tally.covered++;
  }
  const int length = snprintf(line, sizeof line, "iteration %lu\n", iteration);
  if (pwrite(out, line, (size_t)length, 0) != length) {
    return -1;
  }
  if (g_sync_every != 0 && iteration % g_sync_every == 0 && fdatasync(out) != 0) {
    return -1;
  }
  if (iteration == g_late_copy_at) {
    memcpy((void*)g_dead_buffer, g_page, sizeof g_page);
  }
  const unsigned long before = g_tally.corrupted_bytes;
  for (size_t i = 0; i < kCanarySize; i++) {
    if (canary[i] != kPattern) {
      NoteChangedByte(canary, i);
    }
  }
  if (g_tally.corrupted_bytes != before) {
    if (g_tally.corrupted_iterations++ == 0) {
      g_tally.first_corrupted_iteration = iteration;
    }
    if (g_tally.corrupted_kept < kEventsKept) {
      g_tally.corrupted[g_tally.corrupted_kept++] = iteration;
    }
  }
  return 0;
}

static void PrintSummary(FILE* stream, double seconds) {
  fprintf(stream,
          "identify-stack-loop: iterations %lu, identify failed %lu, canary over the dead "
          "buffer %lu, corrupted iterations %lu, corrupted bytes %lu (like the identify "
          "page %lu), answers unlike the first %lu, guest seconds %.0f",
          g_tally.iterations, g_tally.identify_failed, g_tally.covered,
          g_tally.corrupted_iterations, g_tally.corrupted_bytes, g_tally.bytes_like_identify,
          g_tally.page_changed, seconds);
  if (g_tally.identify_failed != 0) {
    fprintf(stream, ", first refused IDENTIFY in iteration %lu (%s)",
            g_tally.first_failed_iteration, g_tally.first_failure);
  }
  if (g_tally.refused_kept > 0) {
    fprintf(stream, ", refused in iterations");
    for (int i = 0; i < g_tally.refused_kept; i++) {
      fprintf(stream, " %lu", g_tally.refused[i]);
    }
  }
  if (g_tally.corrupted_kept > 0) {
    // A star marks an iteration whose own IDENTIFY was refused.
    fprintf(stream, ", corrupted in iterations");
    for (int i = 0; i < g_tally.corrupted_kept; i++) {
      int refused = 0;
      for (int j = 0; j < g_tally.refused_kept; j++) {
        refused = refused || g_tally.refused[j] == g_tally.corrupted[i];
      }
      fprintf(stream, " %lu%s", g_tally.corrupted[i], refused ? "*" : "");
    }
  }
  if (g_tally.offsets_kept > 0) {
    fprintf(stream, ", first in iteration %lu at offsets", g_tally.first_corrupted_iteration);
    for (int i = 0; i < g_tally.offsets_kept; i++) {
      fprintf(stream, " %ld", g_tally.first_offsets[i]);
    }
  }
  fputc('\n', stream);
  fflush(stream);
}

static void* Loop(void* unused) {
  (void)unused;
  const int fd = open(g_device, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  const int out = open(g_file, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0 || out < 0) {
    fprintf(stderr, "identify-stack-loop: cannot open %s or %s: %s\n", g_device, g_file,
            strerror(errno));
    return (void*)2;
  }
  unsigned long failures_in_a_row = 0;
  for (unsigned long i = 1; i <= g_iterations; i++) {
    g_current_iteration = (sig_atomic_t)i;
    g_tally.iterations = i;
    if (IdentifyOnStack(fd) != 0) {
      if (g_tally.identify_failed++ == 0) {
        g_tally.first_failed_iteration = i;
      }
      if (g_tally.refused_kept < kEventsKept) {
        g_tally.refused[g_tally.refused_kept++] = i;
      }
      if (++failures_in_a_row >= kGiveUpAfterFailures) {
        fprintf(stderr, "identify-stack-loop: %s refused IDENTIFY %lu times in a row\n", g_device,
                failures_in_a_row);
        return (void*)2;
      }
    } else {
      failures_in_a_row = 0;
      if (!g_have_first_page) {
        memcpy(g_first_page, g_page, sizeof g_page);
        g_have_first_page = 1;
      } else if (memcmp(g_first_page, g_page, sizeof g_page) != 0) {
        g_tally.page_changed++;
      }
    }
    // A refused or timed-out command is checked too: its transfer may still be under way
    // in the emulated controller, and a late one would land in the same dead buffer.
    if (WriteUnderCanary(out, i) != 0) {
      fprintf(stderr, "identify-stack-loop: writing %s: %s\n", g_file, strerror(errno));
      return (void*)2;
    }
    if (i % 1000 == 0) {
      printf("identify-stack-loop: %lu iterations, %lu corrupted\n", i,
             g_tally.corrupted_iterations);
      fflush(stdout);
    }
  }
  close(out);
  close(fd);
  return NULL;
}

// Only async-signal-safe calls: the iteration and the signal, then the default action,
// so the exit status and a core still tell the death.
static void OnFatalSignal(int signal_number) {
  char text[96];
  unsigned long value = (unsigned long)g_current_iteration;
  char digits[24];
  int count = 0;
  do {
    digits[count++] = (char)('0' + value % 10);
    value /= 10;
  } while (value != 0);
  static const char kStart[] = "identify-stack-loop: fatal signal ";
  size_t length = 0;
  memcpy(text, kStart, sizeof kStart - 1);
  length = sizeof kStart - 1;
  text[length++] = (char)('0' + signal_number / 10);
  text[length++] = (char)('0' + signal_number % 10);
  static const char kMiddle[] = " in iteration ";
  memcpy(text + length, kMiddle, sizeof kMiddle - 1);
  length += sizeof kMiddle - 1;
  while (count > 0) {
    text[length++] = digits[--count];
  }
  text[length++] = '\n';
  (void)!write(STDOUT_FILENO, text, length);
  signal(signal_number, SIG_DFL);
  raise(signal_number);
}

static void CatchFatalSignals(void) {
  // The handler runs on a stack of its own: the thread's stack may be what broke.
  static unsigned char alternate[65536];
  stack_t stack = {.ss_sp = alternate, .ss_size = sizeof alternate};
  sigaltstack(&stack, NULL);
  struct sigaction action;
  memset(&action, 0, sizeof action);
  action.sa_handler = OnFatalSignal;
  action.sa_flags = SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  const int fatal[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
  for (size_t i = 0; i < sizeof fatal / sizeof fatal[0]; i++) {
    sigaction(fatal[i], &action, NULL);
  }
}

static void* LoopWithHandler(void* unused) {
  CatchFatalSignals();
  return Loop(unused);
}

int main(int argc, char** argv) {
  if (argc < 4 || argc > 7) {
    fprintf(stderr,
            "usage: identify_stack_loop DEVICE FILE ITERATIONS [SYNC-EVERY [LATE-COPY-AT "
            "[TIMEOUT-MS]]]\n");
    return 2;
  }
  g_device = argv[1];
  g_file = argv[2];
  g_iterations = strtoul(argv[3], NULL, 10);
  if (argc >= 5) {
    g_sync_every = strtoul(argv[4], NULL, 10);
  }
  if (argc >= 6) {
    g_late_copy_at = strtoul(argv[5], NULL, 10);
  }
  if (argc == 7) {
    g_timeout_ms = (unsigned int)strtoul(argv[6], NULL, 10);
  }
  struct timespec start;
  struct timespec end;
  clock_gettime(CLOCK_MONOTONIC, &start);
  // On a thread of its own, as the program's scan ran: the stack is mapped memory
  // rather than the main thread's growing stack.
  pthread_t thread;
  void* result = NULL;
  if (pthread_create(&thread, NULL, LoopWithHandler, NULL) != 0 ||
      pthread_join(thread, &result) != 0) {
    fprintf(stderr, "identify-stack-loop: no thread\n");
    return 2;
  }
  clock_gettime(CLOCK_MONOTONIC, &end);
  const double seconds =
      (double)(end.tv_sec - start.tv_sec) + (double)(end.tv_nsec - start.tv_nsec) / 1e9;
  PrintSummary(stdout, seconds);
  if (g_tally.corrupted_iterations != 0) {
    return 1;
  }
  return result == NULL && g_tally.identify_failed == 0 ? 0 : 2;
}
