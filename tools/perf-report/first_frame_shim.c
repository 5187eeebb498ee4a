/* Preloaded into a child by the performance report: notes the moment the
 * first frame has been presented (an SDL_GL_SwapWindow has returned) in the
 * file named by PLATTERY_FIRST_FRAME_FILE, as CLOCK_MONOTONIC nanoseconds,
 * the clock the report read just before starting the child.
 *
 * With PLATTERY_FIRST_FRAME_PICTURE set, the first frame that shows a
 * picture instead: one whose middle (the middle half of its middle row and
 * of its middle column) is not one plain colour. The game's loading screen
 * is a plain field until its picture is in (decoded on a worker). The
 * moment is read before the frame's pixels are, so that the reading does
 * not count; the off-screen surface keeps its pixels after a present, so
 * they are the frame's. Until then presents are paced at 60 a second, as a
 * display's would be: headless, the game does not wait for one, and would
 * run its loading screen through before the worker has had any time.
 * Everything else passes through untouched. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef void (*SwapWindow)(void *window);
typedef void (*GetDrawableSize)(void *window, int *w, int *h);
typedef void (*ReadPixels)(int x, int y, int w, int h, unsigned format, unsigned type, void *px);
typedef void (*GetIntegerv)(unsigned name, int *value);
typedef void (*BindFramebuffer)(unsigned target, unsigned name);

enum { kRgba = 0x1908, kUnsignedByte = 0x1401, kFramebuffer = 0x8D40, kBinding = 0x8CA6 };
enum { kMaxSide = 16384, kGiveUpAfter = 1200 };

static int differs(const unsigned char *a, const unsigned char *b) {
  for (int c = 0; c < 3; ++c)
    if (abs((int)a[c] - (int)b[c]) > 8) return 1;
  return 0;
}

/* The middle half of a line of n pixels: one plain colour or not. */
static int plain(const unsigned char *px, int n) {
  for (int i = n / 4; i < n * 3 / 4; ++i)
    if (differs(px + 4 * i, px + 4 * (n / 4))) return 0;
  return 1;
}

static long long nowNs(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

static void paceAfter(long long presented) {
  static long long last = 0;
  const long long period = 1000000000LL / 60;
  long long next = last + period;
  if (last > 0 && next > presented) {
    struct timespec pause = {(time_t)((next - presented) / 1000000000LL),
                             (long)((next - presented) % 1000000000LL)};
    nanosleep(&pause, NULL);
  }
  last = nowNs();
}

static int showsPicture(void *window) {
  static unsigned char line[4 * kMaxSide];
  GetDrawableSize size = (GetDrawableSize)dlsym(RTLD_DEFAULT, "SDL_GL_GetDrawableSize");
  ReadPixels read = (ReadPixels)dlsym(RTLD_DEFAULT, "glReadPixels");
  GetIntegerv get = (GetIntegerv)dlsym(RTLD_DEFAULT, "glGetIntegerv");
  BindFramebuffer bind = (BindFramebuffer)dlsym(RTLD_DEFAULT, "glBindFramebuffer");
  int w = 0, h = 0, was = 0, shows;
  if (!size || !read || !get || !bind) return 1; /* cannot tell: the first frame */
  size(window, &w, &h);
  if (w < 4 || h < 4 || w > kMaxSide || h > kMaxSide) return 1;
  get(kBinding, &was);
  bind(kFramebuffer, 0);
  read(0, h / 2, w, 1, kRgba, kUnsignedByte, line);
  shows = !plain(line, w);
  if (!shows) {
    read(w / 2, 0, 1, h, kRgba, kUnsignedByte, line);
    shows = !plain(line, h);
  }
  bind(kFramebuffer, (unsigned)was);
  return shows;
}

void SDL_GL_SwapWindow(void *window) {
  static SwapWindow real = NULL;
  static int done = 0, frames = 0;
  if (!real) real = (SwapWindow)dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
  if (real) real(window);
  if (done) return;
  long long presented = nowNs();
  if (getenv("PLATTERY_FIRST_FRAME_PICTURE") && !showsPicture(window)) {
    done = ++frames >= kGiveUpAfter;
    paceAfter(presented);
    return;
  }
  done = 1;
  const char *path = getenv("PLATTERY_FIRST_FRAME_FILE");
  FILE *f = path ? fopen(path, "w") : NULL;
  if (!f) return;
  fprintf(f, "%lld\n", presented);
  fclose(f);
}
