// Preloaded into the game by the start-up test. Mesa's llvmpipe rasterizer
// threads signal a fence under its lock and broadcast its condition; the
// game's thread may see the fence done without the lock and destroy it while
// a rasterizer is still in there. This watch makes every rasterizer thread
// linger in its broadcast, so that window is wide, and ends the process with
// status 86 and a line when a condition a rasterizer broadcasts on is
// destroyed meanwhile. At a clean exit it says how many broadcasts it saw.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <pthread.h>
#include <stdatomic.h>
#include <stdio.h>
#include <string.h>
#include <sys/prctl.h>
#include <unistd.h>

enum { kSlots = 256, kLingerMicroseconds = 50 };

static _Atomic(void*) g_signalling[kSlots];
static atomic_long g_broadcasts;

typedef int (*CondCall)(pthread_cond_t*);

static CondCall real(const char* name) {
  return (CondCall)dlvsym(RTLD_NEXT, name, "GLIBC_2.3.2");
}

static int isRasterizer(void) {
  static __thread int known = -1;
  if (known < 0) {
    char name[16] = {0};
    prctl(PR_GET_NAME, name, 0, 0, 0);
    known = strncmp(name, "llvmpipe-", 9) == 0;
  }
  return known;
}

int pthread_cond_broadcast(pthread_cond_t* cond) {
  static CondCall broadcast;
  if (!broadcast) broadcast = real("pthread_cond_broadcast");
  if (!isRasterizer()) return broadcast(cond);
  atomic_fetch_add(&g_broadcasts, 1);
  int slot = -1;
  for (int i = 0; i < kSlots && slot < 0; ++i) {
    void* empty = NULL;
    if (atomic_compare_exchange_strong(&g_signalling[i], &empty, (void*)cond)) slot = i;
  }
  usleep(kLingerMicroseconds);
  int result = broadcast(cond);
  if (slot >= 0) atomic_store(&g_signalling[slot], NULL);
  return result;
}

int pthread_cond_destroy(pthread_cond_t* cond) {
  static CondCall destroy;
  if (!destroy) destroy = real("pthread_cond_destroy");
  for (int i = 0; i < kSlots; ++i) {
    if (atomic_load(&g_signalling[i]) == (void*)cond) {
      static const char line[] =
          "fence watch: a condition destroyed while a rasterizer thread broadcasts on it\n";
      (void)!write(2, line, sizeof line - 1);
      _exit(86);
    }
  }
  return destroy(cond);
}

__attribute__((destructor)) static void report(void) {
  fprintf(stderr, "fence watch: %ld broadcasts from rasterizer threads\n",
          atomic_load(&g_broadcasts));
}
