/* Prints, for the visible top-level window with the given title, what Windows itself says of its
 * place in device pixels: the window's rectangle, its client area's rectangle on the screen, and
 * the rectangle and work area of the monitor that holds it, one line each:
 *   window LEFT TOP RIGHT BOTTOM
 *   client LEFT TOP RIGHT BOTTOM
 *   monitor LEFT TOP RIGHT BOTTOM
 *   work LEFT TOP RIGHT BOTTOM
 *   dpi DPI
 * Ends with 1 where no such window is shown.
 *
 *   window_rects.exe TITLE
 */
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <stdio.h>
#include <wchar.h>

static void print_rect(const char* what, const RECT* r) {
    printf("%s %ld %ld %ld %ld\n", what, r->left, r->top, r->right, r->bottom);
}

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: window_rects.exe TITLE\n");
        return 2;
    }
    /* Device pixels for every window, whatever its own awareness. */
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    HWND window = NULL;
    while ((window = FindWindowExW(NULL, window, NULL, argv[1])) != NULL) {
        if (IsWindowVisible(window)) {
            break;
        }
    }
    if (window == NULL) {
        fprintf(stderr, "window_rects: no visible window titled so\n");
        return 1;
    }
    RECT outer;
    RECT client;
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    MapWindowPoints(window, NULL, (POINT*)&client, 2);
    MONITORINFO monitor = {.cbSize = sizeof monitor};
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    print_rect("window", &outer);
    print_rect("client", &client);
    print_rect("monitor", &monitor.rcMonitor);
    print_rect("work", &monitor.rcWork);
    printf("dpi %u\n", GetDpiForWindow(window));
    return 0;
}
