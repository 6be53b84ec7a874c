// Says whether the pointer shows a visible cursor: prints "shown" when the
// cursor image the server currently displays has a pixel that is not fully
// transparent, "hidden" otherwise (a window's blank cursor).
// Usage: cursor_shown
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>

int main()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cursor_shown: cannot open the display\n");
        return 1;
    }
    int event_base = 0, error_base = 0;
    if (!XFixesQueryExtension(display, &event_base, &error_base)) {
        std::fprintf(stderr, "cursor_shown: no XFIXES extension\n");
        return 1;
    }
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    if (!image) {
        std::fprintf(stderr, "cursor_shown: no cursor image\n");
        return 1;
    }
    bool shown = false;
    // Pixels are ARGB in unsigned longs.
    for (unsigned long i = 0; i < static_cast<unsigned long>(image->width) * image->height; ++i)
        if ((image->pixels[i] >> 24) & 0xff)
            shown = true;
    std::printf("%s\n", shown ? "shown" : "hidden");
    XFree(image);
    XCloseDisplay(display);
    return 0;
}
