/* Starts a command and prints the milliseconds from its start until it maps
 * its first top-level window on the X display; then ends it. With --size
 * first, prints that window's size instead, as WIDTHxHEIGHT. */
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

int main(int argc, char **argv)
{
    int size = argc > 1 && strcmp(argv[1], "--size") == 0;
    if (size) {
        --argc;
        ++argv;
    }
    if (argc < 2) {
        fprintf(stderr, "usage: mapwait [--size] COMMAND [ARG...]\n");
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
