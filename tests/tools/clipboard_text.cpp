// Prints the text on the X clipboard (the CLIPBOARD selection, as UTF-8), as
// a program pasting it would get it. Exits 1 when no program owns the
// clipboard or the owner sends nothing within ten seconds.
// Usage: clipboard_text
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <ctime>

int main()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "clipboard_text: cannot open the display\n");
        return 1;
    }
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const Atom property = XInternAtom(display, "KIV_CLIPBOARD_TEXT", False);
    if (XGetSelectionOwner(display, clipboard) == None) {
        std::fprintf(stderr, "clipboard_text: the clipboard has no owner\n");
        return 1;
    }
    const ::Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XConvertSelection(display, clipboard, utf8, property, window, CurrentTime);
    XFlush(display);
    // The owner answers when its own event loop runs: wait for the answer.
    const std::time_t deadline = std::time(nullptr) + 10;
    while (std::time(nullptr) < deadline) {
        XEvent event;
        if (!XCheckTypedWindowEvent(display, window, SelectionNotify, &event)) {
            const timespec pause = {0, 20000000};
            nanosleep(&pause, nullptr);
            continue;
        }
        if (event.xselection.property == None)
            break;
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char* data = nullptr;
        XGetWindowProperty(display, window, property, 0, 1 << 24, True, AnyPropertyType, &type, &format,
                           &count, &after, &data);
        if (data) {
            std::fwrite(data, 1, count, stdout);
            XFree(data);
        }
        XCloseDisplay(display);
        return 0;
    }
    std::fprintf(stderr, "clipboard_text: no text from the clipboard's owner\n");
    XCloseDisplay(display);
    return 1;
}
