/* close_window WINDOW: asks the X window (its id, decimal) to close, as a
 * window manager's close button does (WM_DELETE_WINDOW), where no window
 * manager runs. Status 0 once the request is with the server. */
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char **argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: close_window WINDOW\n");
        return 2;
    }
    Display *x = XOpenDisplay(NULL);
    if (x == NULL) return 1;
    XEvent e = {0};
    e.xclient.type = ClientMessage;
    e.xclient.window = (Window)strtoul(argv[1], NULL, 10);
    e.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = (long)XInternAtom(x, "WM_DELETE_WINDOW", False);
    e.xclient.data.l[1] = CurrentTime;
    const int sent = XSendEvent(x, e.xclient.window, False, NoEventMask, &e) != 0;
    XSync(x, False);
    XCloseDisplay(x);
    return sent ? 0 : 1;
}
