/* Preloaded into a child by the performance report: notes the moment the
 * first frame has been presented (the first SDL_GL_SwapWindow has returned)
 * in the file named by PLATTERY_FIRST_FRAME_FILE, as CLOCK_MONOTONIC
 * nanoseconds, the clock the report read just before starting the child.
 * Everything else passes through untouched. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef void (*SwapWindow)(void *window);

void SDL_GL_SwapWindow(void *window) {
  static SwapWindow real = NULL;
  static int presented = 0;
  if (!real) real = (SwapWindow)dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
  if (real) real(window);
  if (presented++) return;
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  const char *path = getenv("PLATTERY_FIRST_FRAME_FILE");
  FILE *f = path ? fopen(path, "w") : NULL;
  if (!f) return;
  fprintf(f, "%lld\n", (long long)t.tv_sec * 1000000000LL + t.tv_nsec);
  fclose(f);
}
