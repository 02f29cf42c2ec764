// Lists what a UI Automation client reads of one of the program's windows: every element under the
// window, one a line, indented by its depth, with its control type and its name, and its full
// description and its value where it has them. It finds the window by its title, waiting for it to appear.
//
//     uia_tree.exe TITLE [SECONDS]
//
// Only what Wine's UI Automation answers is asked: the root element of a window handle, the
// children of each element (FindAll with the true condition), its name and control type, and
// properties by GetCurrentPropertyValueEx; tree walkers, property conditions and patterns are not
// used. Exit code 0 with the listing on standard output (UTF-8), 1 where the
// window does not appear, 2 where UI Automation fails.
#include <windows.h>
#include <ole2.h>
#include <uiautomation.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

const wchar_t* ControlTypeName(CONTROLTYPEID type) {
    static const wchar_t* const names[] = {
        L"Button",   L"Calendar",  L"CheckBox",  L"ComboBox",    L"Edit",      L"Hyperlink",   L"Image",
        L"ListItem", L"List",      L"Menu",      L"MenuBar",     L"MenuItem",  L"ProgressBar", L"RadioButton",
        L"ScrollBar", L"Slider",   L"Spinner",   L"StatusBar",   L"Tab",       L"TabItem",     L"Text",
        L"ToolBar",  L"ToolTip",   L"Tree",      L"TreeItem",    L"Custom",    L"Group",       L"Thumb",
        L"DataGrid", L"DataItem",  L"Document",  L"SplitButton", L"Window",    L"Pane",        L"Header",
        L"HeaderItem", L"Table",   L"TitleBar",  L"Separator"};
    const long index = static_cast<long>(type) - UIA_ButtonControlTypeId;
    if (index < 0 || index >= static_cast<long>(sizeof names / sizeof names[0])) {
        return L"Unknown";
    }
    return names[index];
}

void PrintUtf8(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    std::fwrite(out.data(), 1, out.size(), stdout);
}

// The text with line breaks written as \n, so that one element stays one line.
std::wstring OneLine(const wchar_t* text) {
    std::wstring out;
    for (const wchar_t* c = text; c != nullptr && *c != L'\0'; ++c) {
        if (*c == L'\n') {
            out += L"\\n";
        } else if (*c != L'\r') {
            out += *c;
        }
    }
    return out;
}

// The element's string property, or nothing where it has none.
std::wstring StringProperty(IUIAutomationElement* element, PROPERTYID property) {
    VARIANT value;
    VariantInit(&value);
    std::wstring text;
    // Wine answers the Ex form only (GetCurrentPropertyValue and the get_Current* of most
    // properties return E_NOTIMPL there); Windows answers both.
    if (SUCCEEDED(element->GetCurrentPropertyValueEx(property, FALSE, &value)) && value.vt == VT_BSTR &&
        value.bstrVal != nullptr) {
        text = OneLine(value.bstrVal);
    }
    VariantClear(&value);
    return text;
}

void List(IUIAutomation* automation, IUIAutomationCondition* all, IUIAutomationElement* element, int depth) {
    CONTROLTYPEID type = 0;
    element->get_CurrentControlType(&type);
    BSTR name = nullptr;
    element->get_CurrentName(&name);
    std::wstring line(static_cast<std::size_t>(2 * depth), L' ');
    line += ControlTypeName(type);
    line += L" \"";
    line += OneLine(name);
    line += L"\"";
    SysFreeString(name);
    static const struct {
        PROPERTYID id;
        const wchar_t* label;
    } texts[] = {{UIA_FullDescriptionPropertyId, L"description"}, {UIA_ValueValuePropertyId, L"value"}};
    for (const auto& text : texts) {
        const std::wstring value = StringProperty(element, text.id);
        if (!value.empty()) {
            line += L" ";
            line += text.label;
            line += L" \"" + value + L"\"";
        }
    }
    line += L"\n";
    PrintUtf8(line);

    IUIAutomationElementArray* children = nullptr;
    if (FAILED(element->FindAll(TreeScope_Children, all, &children)) || children == nullptr) {
        return;
    }
    int count = 0;
    children->get_Length(&count);
    for (int i = 0; i < count; ++i) {
        IUIAutomationElement* child = nullptr;
        if (SUCCEEDED(children->GetElement(i, &child)) && child != nullptr) {
            List(automation, all, child, depth + 1);
            child->Release();
        }
    }
    children->Release();
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fputs("usage: uia_tree.exe TITLE [SECONDS]\n", stderr);
        return 2;
    }
    const double seconds = argc > 2 ? std::wcstod(argv[2], nullptr) : 20.0;
    HWND window = nullptr;
    for (DWORD waited = 0; window == nullptr && waited < static_cast<DWORD>(seconds * 1000); waited += 100) {
        window = FindWindowW(nullptr, argv[1]);
        if (window == nullptr) {
            Sleep(100);
        }
    }
    if (window == nullptr) {
        std::fputs("uia_tree: no window of that title\n", stderr);
        return 1;
    }
    if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) {
        return 2;
    }
    IUIAutomation* automation = nullptr;
    if (FAILED(CoCreateInstance(CLSID_CUIAutomation, nullptr, CLSCTX_INPROC_SERVER, IID_IUIAutomation,
                                reinterpret_cast<void**>(&automation)))) {
        std::fputs("uia_tree: no UI Automation\n", stderr);
        return 2;
    }
    IUIAutomationElement* root = nullptr;
    IUIAutomationCondition* all = nullptr;
    if (FAILED(automation->ElementFromHandle(window, &root)) || root == nullptr ||
        FAILED(automation->CreateTrueCondition(&all))) {
        std::fputs("uia_tree: the window has no element\n", stderr);
        return 2;
    }
    List(automation, all, root, 0);
    std::fflush(stdout);
    all->Release();
    root->Release();
    automation->Release();
    CoUninitialize();
    return 0;
}
