/* Watches an X display for a window's first drawn frame: waits for a window
   of the given name, then grabs its contents every couple of milliseconds
   until they show many colours (a textured frame, not a blank or cleared
   window), and prints that moment as CLOCK_REALTIME nanoseconds.
   Usage: frame_watch NAME TIMEOUT_SECONDS */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static long long NowNs(void) {
  struct timespec t;
  clock_gettime(CLOCK_REALTIME, &t);
  return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

static Window FindNamed(Display* d, Window w, const char* name) {
  char* found = NULL;
  if (XFetchName(d, w, &found) && found != NULL) {
    int same = strcmp(found, name) == 0;
    XFree(found);
    if (same) return w;
  }
  Window root, parent, *children = NULL;
  unsigned int n = 0;
  Window result = 0;
  if (XQueryTree(d, w, &root, &parent, &children, &n)) {
    for (unsigned int i = 0; i < n && result == 0; ++i) result = FindNamed(d, children[i], name);
    if (children != NULL) XFree(children);
  }
  return result;
}

/* Distinct colours among a grid of samples, up to `enough`. */
static int Colours(XImage* image, int enough) {
  unsigned long seen[256];
  int count = 0;
  for (int y = 4; y < image->height && count < enough; y += 24) {
    for (int x = 4; x < image->width && count < enough; x += 24) {
      unsigned long p = XGetPixel(image, x, y);
      int known = 0;
      for (int i = 0; i < count; ++i) {
        if (seen[i] == p) {
          known = 1;
          break;
        }
      }
      if (!known) seen[count++] = p;
    }
  }
  return count;
}

static int IgnoreErrors(Display* d, XErrorEvent* e) {
  (void)d;
  (void)e;
  return 0;
}

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: frame_watch NAME TIMEOUT_SECONDS\n");
    return 2;
  }
  Display* d = XOpenDisplay(NULL);
  if (d == NULL) {
    fprintf(stderr, "frame_watch: no display\n");
    return 1;
  }
  XSetErrorHandler(IgnoreErrors);
  const long long deadline = NowNs() + atoll(argv[2]) * 1000000000LL;
  const struct timespec pause = {0, 2000000};
  Window w = 0;
  while (w == 0 && NowNs() < deadline) {
    w = FindNamed(d, DefaultRootWindow(d), argv[1]);
    if (w == 0) nanosleep(&pause, NULL);
  }
  if (w == 0) {
    fprintf(stderr, "frame_watch: no window named %s\n", argv[1]);
    return 1;
  }
  printf("window %lld\n", NowNs());
  fflush(stdout);
  Window root = DefaultRootWindow(d);
  const int screenWidth = DisplayWidth(d, DefaultScreen(d));
  const int screenHeight = DisplayHeight(d, DefaultScreen(d));
  while (NowNs() < deadline) {
    XWindowAttributes a;
    int x = 0, y = 0;
    Window child;
    /* Only the part of the window on the screen can be read, from the root. */
    if (XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable &&
        XTranslateCoordinates(d, w, root, 0, 0, &x, &y, &child)) {
      int left = x < 0 ? 0 : x, top = y < 0 ? 0 : y;
      int right = x + a.width > screenWidth ? screenWidth : x + a.width;
      int bottom = y + a.height > screenHeight ? screenHeight : y + a.height;
      if (right > left && bottom > top) {
        XImage* image = XGetImage(d, root, left, top, (unsigned)(right - left),
                                  (unsigned)(bottom - top), AllPlanes, ZPixmap);
        if (image != NULL) {
          int colours = Colours(image, 64);
          XDestroyImage(image);
          if (colours >= 64) {
            printf("frame %lld\n", NowNs());
            return 0;
          }
        }
      }
    }
    nanosleep(&pause, NULL);
  }
  fprintf(stderr, "frame_watch: no textured frame before the timeout\n");
  return 1;
}
