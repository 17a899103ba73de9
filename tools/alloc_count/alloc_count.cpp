// An allocation counter to preload into the game or the benchmarks (LD_PRELOAD): it counts every call of
// malloc, calloc, realloc and the aligned allocators (operator new reaches malloc through libstdc++), in
// every thread, with its bytes and its call stack, and writes one line a frame to the file named by
// ALLOC_COUNT_OUT. A frame ends at each SDL_GL_SwapWindow, or where a program calls alloc_count_frame()
// (found with dlsym, so nothing links this library); alloc_count_reset() forgets what was counted since
// the last frame (a benchmark's setup). Nothing else in the process changes.
//
// The file's lines:
//   program <file>                              the program's own executable, first
//   frame <wall-clock us> <allocations> <bytes> [<stack id>:<count> ...]   allocations since the last frame
//   stack <id> <return address> ...             a call stack, innermost first, written before its first use
//   modules                                     the loaded objects follow, replacing those written before
//   module <file> <load address> <start> <end>  one executable segment of a loaded object
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <link.h>
#include <pthread.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
}

namespace {

// Frames kept of each stack (after the counter's own two); deeper callers rarely tell more.
constexpr int kDepth = 20;
constexpr int kSkipped = 2;
// Distinct stacks over the whole run, and distinct stacks within one frame.
constexpr unsigned kStacks = 1u << 17;
constexpr unsigned kFrameStacks = 4096;

struct Stack {
  uint64_t hash;
  int depth;
  bool written;
  void* frames[kDepth];
};

Stack gStacks[kStacks];
unsigned gStackCount = 0;
// Per stack id, its allocations in the current frame; gFrameIds lists the ids touched this frame.
unsigned gFrameCounts[kStacks];
unsigned gFrameIds[kFrameStacks];
unsigned gFrameIdCount = 0;
uint64_t gFrameAllocs = 0;
uint64_t gFrameBytes = 0;
pthread_mutex_t gLock = PTHREAD_MUTEX_INITIALIZER;
int gOut = -1;
char gExecutable[4096] = "/proc/self/exe";
std::atomic<bool> gReady{false};
// Stacks are taken from the end of the first frame on: before it, the driver compiling its shaders
// allocates hundreds of thousands of times, and unwinding each would hold the start up for seconds.
std::atomic<bool> gStacksOn{false};

// Set while this thread is inside the counter: what the counter itself allocates (the unwinder's first
// load, dladdr) is neither counted nor followed.
__attribute__((tls_model("initial-exec"))) thread_local bool tInside = false;

uint64_t HashFrames(void* const* frames, int depth) {
  uint64_t h = 1469598103934665603ull;
  for (int i = 0; i < depth; ++i) {
    h ^= reinterpret_cast<uintptr_t>(frames[i]);
    h *= 1099511628211ull;
  }
  return h ? h : 1;
}

// The id of the stack, entered into the table when new; kStacks when the table is full.
unsigned StackId(void* const* frames, int depth) {
  const uint64_t h = HashFrames(frames, depth);
  for (unsigned i = h & (kStacks - 1), probes = 0; probes < kStacks; i = (i + 1) & (kStacks - 1), ++probes) {
    Stack& s = gStacks[i];
    if (s.hash == 0) {
      if (gStackCount + 1 >= kStacks) return kStacks;
      ++gStackCount;
      s.hash = h;
      s.depth = depth;
      std::memcpy(s.frames, frames, sizeof(void*) * depth);
      return i;
    }
    if (s.hash == h && s.depth == depth && std::memcmp(s.frames, frames, sizeof(void*) * depth) == 0)
      return i;
  }
  return kStacks;
}

void Note(size_t bytes) {
  if (!gReady.load(std::memory_order_acquire) || tInside) return;
  tInside = true;
  void* frames[kDepth + kSkipped];
  const int got = gStacksOn.load(std::memory_order_relaxed) ? backtrace(frames, kDepth + kSkipped) : 0;
  const int depth = got > kSkipped ? got - kSkipped : 0;
  pthread_mutex_lock(&gLock);
  ++gFrameAllocs;
  gFrameBytes += bytes;
  const unsigned id = depth > 0 ? StackId(frames + kSkipped, depth) : kStacks;
  if (id < kStacks && gFrameCounts[id]++ == 0) {
    if (gFrameIdCount < kFrameStacks)
      gFrameIds[gFrameIdCount++] = id;
    else
      gFrameCounts[id] = 0;  // this frame has more distinct stacks than are listed; counted in the total
  }
  pthread_mutex_unlock(&gLock);
  tInside = false;
}

// Appends text to the line being made; the lines are written with write(), which allocates nothing.
struct Line {
  char text[1 << 16];
  size_t used = 0;
  void Add(const char* format, auto... values) {
    if (used >= sizeof(text)) return;
    const int n = std::snprintf(text + used, sizeof(text) - used, format, values...);
    if (n > 0) used = used + n < sizeof(text) ? used + n : sizeof(text) - 1;
  }
  void Flush() {
    for (size_t done = 0; done < used;) {
      const ssize_t n = write(gOut, text + done, used - done);
      if (n <= 0) break;
      done += n;
    }
    used = 0;
  }
};
Line gLine;

void WriteStack(unsigned id) {
  Stack& s = gStacks[id];
  s.written = true;
  gLine.Add("stack %u", id);
  for (int i = 0; i < s.depth; ++i) gLine.Add(" %p", s.frames[i]);
  gLine.Add("\n");
  gLine.Flush();
}

// The loaded objects' segments, written again whenever objects were loaded or unloaded since.
unsigned long long gModulesSeen = 0;

int WriteModule(dl_phdr_info* info, size_t, void*) {
  const char* name = info->dlpi_name && *info->dlpi_name ? info->dlpi_name : gExecutable;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& h = info->dlpi_phdr[i];
    if (h.p_type != PT_LOAD || !(h.p_flags & PF_X)) continue;
    gLine.Add("module %s 0x%lx 0x%lx 0x%lx\n", name, static_cast<unsigned long>(info->dlpi_addr),
              static_cast<unsigned long>(info->dlpi_addr + h.p_vaddr),
              static_cast<unsigned long>(info->dlpi_addr + h.p_vaddr + h.p_memsz));
    if (gLine.used > sizeof(gLine.text) / 2) gLine.Flush();
  }
  return 0;
}

int ModulesChanged(dl_phdr_info* info, size_t size, void* changed) {
  if (size >= offsetof(dl_phdr_info, dlpi_subs) + sizeof(info->dlpi_subs)) {
    const unsigned long long seen = info->dlpi_adds + info->dlpi_subs;
    *static_cast<bool*>(changed) = seen != gModulesSeen;
    gModulesSeen = seen;
  }
  return 1;  // the counters are the same in every entry
}

void WriteModulesWhenChanged() {
  bool changed = true;
  dl_iterate_phdr(ModulesChanged, &changed);
  if (!changed) return;
  gLine.Add("modules\n");
  dl_iterate_phdr(WriteModule, nullptr);
  gLine.Flush();
}

void EndFrame() {
  if (gOut < 0) return;
  const bool was_inside = tInside;
  tInside = true;
  pthread_mutex_lock(&gLock);
  WriteModulesWhenChanged();
  for (unsigned i = 0; i < gFrameIdCount; ++i)
    if (!gStacks[gFrameIds[i]].written) WriteStack(gFrameIds[i]);
  timeval now;
  gettimeofday(&now, nullptr);
  gLine.Add("frame %lld %llu %llu", static_cast<long long>(now.tv_sec) * 1000000 + now.tv_usec,
            static_cast<unsigned long long>(gFrameAllocs), static_cast<unsigned long long>(gFrameBytes));
  for (unsigned i = 0; i < gFrameIdCount; ++i) {
    gLine.Add(" %u:%u", gFrameIds[i], gFrameCounts[gFrameIds[i]]);
    gFrameCounts[gFrameIds[i]] = 0;
  }
  gLine.Add("\n");
  gLine.Flush();
  gFrameIdCount = 0;
  gFrameAllocs = gFrameBytes = 0;
  pthread_mutex_unlock(&gLock);
  gStacksOn.store(true, std::memory_order_relaxed);
  tInside = was_inside;
}

__attribute__((constructor)) void Open() {
  const char* path = std::getenv("ALLOC_COUNT_OUT");
  if (!path || !*path) return;
  gOut = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (gOut < 0) return;
  const ssize_t n = readlink("/proc/self/exe", gExecutable, sizeof(gExecutable) - 1);
  if (n > 0) gExecutable[n] = '\0';
  gLine.Add("program %s\n", gExecutable);
  gLine.Flush();
  // The unwinder is loaded on the first backtrace; let that happen before counting starts.
  tInside = true;
  void* frames[4];
  backtrace(frames, 4);
  tInside = false;
  gReady.store(true, std::memory_order_release);
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void alloc_count_frame() {
  EndFrame();
}

// Forgets what was counted since the last frame, for a program whose frames start after a setup.
__attribute__((visibility("default"))) void alloc_count_reset() {
  pthread_mutex_lock(&gLock);
  for (unsigned i = 0; i < gFrameIdCount; ++i) gFrameCounts[gFrameIds[i]] = 0;
  gFrameIdCount = 0;
  gFrameAllocs = gFrameBytes = 0;
  pthread_mutex_unlock(&gLock);
}

__attribute__((visibility("default"))) void SDL_GL_SwapWindow(void* window) {
  using Swap = void (*)(void*);
  static Swap real = [] {
    const bool was_inside = tInside;
    tInside = true;
    auto found = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    tInside = was_inside;
    return found;
  }();
  if (real) real(window);
  EndFrame();
}

void* malloc(size_t size) {
  Note(size);
  return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) {
  Note(count * size);
  return __libc_calloc(count, size);
}

void* realloc(void* pointer, size_t size) {
  Note(size);
  return __libc_realloc(pointer, size);
}

void* memalign(size_t alignment, size_t size) {
  Note(size);
  return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) {
  Note(size);
  return __libc_memalign(alignment, size);
}

int posix_memalign(void** pointer, size_t alignment, size_t size) {
  Note(size);
  void* p = __libc_memalign(alignment, size);
  if (!p) return 12;  // ENOMEM
  *pointer = p;
  return 0;
}

}  // extern "C"
