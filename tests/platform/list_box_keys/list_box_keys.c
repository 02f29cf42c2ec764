/* Windows' own list box, set up as the program's lists, for measuring what its keys do.
 *
 * One window holds two single-selection list boxes (the twelve months and the days 1 to 31, each
 * 97 pixels high with rows of 16, so that six rows show, the last cut off) and an edit after them
 * in the tab order. After every key, click and focus change that reaches the month list, it
 * writes one line: what happened, then the selected row (LB_GETCURSEL), the caret row
 * (LB_GETCARETINDEX) and the top row (LB_GETTOPINDEX), "-1" for none. Before that it writes the
 * month list's top-left corner on the screen, for clicks on its rows.
 *
 * Keys that the window uses itself, wherever the focus is, so that a driver can set up each case:
 *   F2  clears the month list's selection (LB_SETCURSEL -1), as the program does after a notice;
 *   F3  moves the focus to the edit, away from the lists;
 *   F5  makes both lists anew (nothing selected, never focused) and moves the focus to the edit.
 * Every other key goes to the focused control as in a dialog (Tab moves the focus on).
 *
 * Usage: list_box_keys.exe LOGFILE (the lines are appended and flushed one by one).
 * Built with MinGW-w64: x86_64-w64-mingw32-gcc -o list_box_keys.exe list_box_keys.c -mwindows
 */
#include <windows.h>

#include <stdio.h>

enum { ListWidth = 121, ListHeight = 97, DayWidth = 57, ItemHeight = 16 };

static const char* const months[] = {"Januar", "Februar", "M\xe4rz", "April", "Mai", "Juni", "Juli",
                                     "August", "September", "Oktober", "November", "Dezember"};

static FILE* logFile;
static HWND window, monthList, dayList, edit;
static WNDPROC listProc;

static void LogState(const char* what) {
    const LRESULT selected = SendMessageA(monthList, LB_GETCURSEL, 0, 0);
    const LRESULT caret = SendMessageA(monthList, LB_GETCARETINDEX, 0, 0);
    const LRESULT top = SendMessageA(monthList, LB_GETTOPINDEX, 0, 0);
    fprintf(logFile, "%s %d %d %d\n", what, (int)selected, (int)caret, (int)top);
    fflush(logFile);
}

static const char* KeyName(WPARAM key) {
    switch (key) {
    case VK_UP: return "Up";
    case VK_DOWN: return "Down";
    case VK_HOME: return "Home";
    case VK_END: return "End";
    case VK_PRIOR: return "PgUp";
    case VK_NEXT: return "PgDown";
    case VK_SPACE: return "Space";
    case VK_LEFT: return "Left";
    case VK_RIGHT: return "Right";
    default: return "other";
    }
}

/* The month list's own procedure, and a line after each event it has handled. Space reaches a list
 * box as a character as well as a key; the line follows the character, after both. */
static LRESULT CALLBACK MonthListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CallWindowProcA(listProc, list, message, wParam, lParam);
    switch (message) {
    case WM_KEYDOWN:
        if (wParam != VK_SPACE && wParam != VK_TAB) {
            LogState(KeyName(wParam));
        }
        break;
    case WM_CHAR:
        if (wParam == ' ') {
            LogState("Space");
        }
        break;
    case WM_LBUTTONUP: LogState("click"); break;
    case WM_SETFOCUS: LogState("focus"); break;
    default: break;
    }
    return result;
}

static HWND NewList(int left, int width, int id) {
    HWND list = CreateWindowExA(WS_EX_CLIENTEDGE, "LISTBOX", "",
                                WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                                left, 40, width, ListHeight, window, (HMENU)(INT_PTR)id, GetModuleHandleA(NULL), NULL);
    SendMessageA(list, WM_SETFONT, (WPARAM)GetStockObject(DEFAULT_GUI_FONT), FALSE);
    return list;
}

/* Both lists anew, in the tab order before the edit, and the focus in the edit. */
static void MakeLists(void) {
    if (monthList != NULL) {
        DestroyWindow(monthList);
        DestroyWindow(dayList);
    }
    monthList = NewList(160, ListWidth, 1);
    dayList = NewList(424, DayWidth, 2);
    for (int i = 0; i < 12; ++i) {
        SendMessageA(monthList, LB_ADDSTRING, 0, (LPARAM)months[i]);
    }
    for (int day = 1; day <= 31; ++day) {
        char text[4];
        snprintf(text, sizeof text, "%d", day);
        SendMessageA(dayList, LB_ADDSTRING, 0, (LPARAM)text);
    }
    SendMessageA(monthList, LB_SETITEMHEIGHT, 0, ItemHeight);
    SendMessageA(dayList, LB_SETITEMHEIGHT, 0, ItemHeight);
    SetWindowPos(monthList, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetWindowPos(dayList, monthList, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    listProc = (WNDPROC)SetWindowLongPtrA(monthList, GWLP_WNDPROC, (LONG_PTR)MonthListProc);
    SetFocus(edit);
}

static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
    (void)previous;
    (void)show;
    logFile = fopen(commandLine[0] != '\0' ? commandLine : "list_box_keys.log", "a");
    if (logFile == NULL) {
        return 1;
    }
    WNDCLASSA windowClass = {0};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(NULL, (LPCSTR)IDC_ARROW);
    windowClass.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = "ListBoxKeys";
    RegisterClassA(&windowClass);
    window = CreateWindowExA(0, "ListBoxKeys", "List box keys", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 530,
                             300, NULL, NULL, instance, NULL);
    edit = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 304, 160,
                           121, 24, window, (HMENU)3, instance, NULL);
    MakeLists();
    POINT corner = {0, 0};
    ClientToScreen(monthList, &corner);
    fprintf(logFile, "rows %ld %ld\n", corner.x, corner.y);
    fflush(logFile);

    MSG message;
    while (GetMessageA(&message, NULL, 0, 0) > 0) {
        if (message.message == WM_KEYDOWN && (message.wParam == VK_F2 || message.wParam == VK_F3 ||
                                              message.wParam == VK_F5)) {
            if (message.wParam == VK_F2) {
                SendMessageA(monthList, LB_SETCURSEL, (WPARAM)-1, 0);
                LogState("set:-1");
            } else if (message.wParam == VK_F3) {
                SetFocus(edit);
                LogState("away");
            } else {
                MakeLists();
                LogState("new");
            }
            continue;
        }
        if (!IsDialogMessageA(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    fclose(logFile);
    return 0;
}
