/* Starts a command and prints the milliseconds from its start until it maps
 * its first top-level window on the X display; then ends it. With --size
 * first, prints that window's size instead, as WIDTHxHEIGHT. With --close
 * first, ends it as a user does, by asking the window to close (the window
 * manager's WM_DELETE_WINDOW), and waits until it has ended. */
#include <X11/Xlib.h>

#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double since(const struct timespec *start)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (now.tv_sec - start->tv_sec) * 1e3 + (now.tv_nsec - start->tv_nsec) / 1e6;
}

/* True once the program that owns window has ended after being asked to close it. */
static int closeWindow(Display *display, Window window, pid_t child)
{
    XEvent message;
    memset(&message, 0, sizeof message);
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
    message.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &message);
    XFlush(display);
    for (int waited = 0; waited < 10000; waited += 10) {
        if (waitpid(child, NULL, WNOHANG) == child)
            return 1;
        usleep(10000);
    }
    fprintf(stderr, "mapwait: the window did not close within 10 s\n");
    return 0;
}

int main(int argc, char **argv)
{
    int size = argc > 1 && strcmp(argv[1], "--size") == 0;
    int closing = argc > 1 && strcmp(argv[1], "--close") == 0;
    if (size || closing) {
        --argc;
        ++argv;
    }
    if (argc < 2) {
        fprintf(stderr, "usage: mapwait [--size | --close] COMMAND [ARG...]\n");
        return 2;
    }
    /* A display that is busy with other clients can refuse for a moment. */
    Display *display = NULL;
    for (int attempt = 0; !display && attempt < 100; ++attempt) {
        display = XOpenDisplay(NULL);
        if (!display)
            usleep(20000);
    }
    if (!display) {
        fprintf(stderr, "mapwait: no X display\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    struct timespec start;
    clock_gettime(CLOCK_MONOTONIC, &start);
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }

    struct pollfd x = { ConnectionNumber(display), POLLIN, 0 };
    while (since(&start) < 30000) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect) {
                const double ms = since(&start);
                XWindowAttributes window;
                if (!size)
                    printf("%.1f\n", ms);
                else if (XGetWindowAttributes(display, event.xmap.window, &window))
                    printf("%dx%d\n", window.width, window.height);
                if (!closing || !closeWindow(display, event.xmap.window, child))
                    kill(child, SIGTERM);
                waitpid(child, NULL, 0);
                return 0;
            }
        }
        int status;
        if (waitpid(child, &status, WNOHANG) == child) {
            fprintf(stderr, "mapwait: %s ended before showing a window\n", argv[1]);
            return 1;
        }
        poll(&x, 1, 50);
    }
    fprintf(stderr, "mapwait: %s showed no window within 30 s\n", argv[1]);
    kill(child, SIGKILL);
    waitpid(child, NULL, 0);
    return 1;
}
