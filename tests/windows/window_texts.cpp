// Prints the texts of a window's controls as Windows shows them, for the checks under Wine of
// the installer's and the uninstaller's pages and boxes: one line a visible control of every
// visible top-level window whose title holds TITLE, "class<TAB>fits<TAB>text" (line breaks in a
// text as "\n"). fits is 1 when the text of a static text, a check box or a radio button, wrapped
// as the control wraps it, shows whole, 0 and the sizes when some of it is cut off, "-" for other
// controls.
// Usage: hopvale-window-texts TITLE. Exit status 0 when such a window was found, 1 when none.
//        hopvale-window-texts --message-font: prints the face that the system's message font
//        (the one Qt's Windows platform lays its windows out in) is drawn in, and its height.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string Utf8(const std::wstring& text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                      nullptr, nullptr);
  return bytes;
}

std::wstring Text(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// Whether a control's text, wrapped at its width in its font, shows whole: "1", or "0" with the
// size the text needs and the size it has. A word too long for a line, or more lines than the
// control is tall, is cut off on the screen; a last line whose descent alone is clipped still
// reads (a quarter of a line is allowed). A check box's or radio button's text has the width
// beside its box.
std::string Fits(HWND control, const std::wstring& text, bool button) {
  RECT area{};
  GetClientRect(control, &area);
  const auto style = static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE));
  UINT format = DT_CALCRECT | DT_EXPANDTABS | DT_NOPREFIX;
  if (button) {
    area.right -= MulDiv(16, GetDpiForWindow(control), 96);  // the box and the gap after it
    format |= (style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE;
  } else {
    format |= DT_WORDBREAK;
  }
  const HDC context = GetDC(control);
  const auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
  const HGDIOBJ old = font ? SelectObject(context, font) : nullptr;
  TEXTMETRICW metrics{};
  GetTextMetricsW(context, &metrics);
  RECT needed{0, 0, area.right, 0};
  DrawTextW(context, text.c_str(), static_cast<int>(text.size()), &needed, format);
  if (old) SelectObject(context, old);
  ReleaseDC(control, context);
  const LONG line = metrics.tmHeight > 0 ? metrics.tmHeight : 1;
  const LONG linesNeeded = (needed.bottom + line - 1) / line;
  const LONG linesShown = (area.bottom + line / 4) / line;
  if (needed.right <= area.right && linesShown >= linesNeeded) return "1";
  return "0 (needs " + std::to_string(needed.right) + "x" + std::to_string(needed.bottom) +
         ", has " + std::to_string(area.right) + "x" + std::to_string(area.bottom) + ")";
}

BOOL CALLBACK VisitControl(HWND control, LPARAM) {
  if (!IsWindowVisible(control)) return TRUE;
  wchar_t type[256] = {};
  GetClassNameW(control, type, 256);
  const std::wstring text = Text(control);
  const bool isStatic = std::wstring(type) == L"Static";
  // Check boxes and radio buttons carry texts of their own; push buttons are sized to theirs.
  const auto kind = static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE)) & BS_TYPEMASK;
  const bool isChoice = std::wstring(type) == L"Button" &&
                        (kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_RADIOBUTTON ||
                         kind == BS_AUTORADIOBUTTON || kind == BS_3STATE || kind == BS_AUTO3STATE);
  std::string shown = Utf8(text);
  for (std::size_t at = 0; (at = shown.find_first_of("\r\n", at)) != std::string::npos;) {
    shown.replace(at, shown[at] == '\r' && shown.compare(at, 2, "\r\n") == 0 ? 2 : 1, "\\n");
  }
  std::printf("%s\t%s\t%s\n", Utf8(type).c_str(),
              (isStatic || isChoice) && !text.empty() ? Fits(control, text, isChoice).c_str() : "-",
              shown.c_str());
  return TRUE;
}

struct Search {
  std::wstring title;
  bool found = false;
};

BOOL CALLBACK VisitWindow(HWND window, LPARAM data) {
  auto& search = *reinterpret_cast<Search*>(data);
  if (!IsWindowVisible(window)) return TRUE;
  const std::wstring title = Text(window);
  if (title.find(search.title) == std::wstring::npos) return TRUE;
  search.found = true;
  std::printf("window\t-\t%s\n", Utf8(title).c_str());
  EnumChildWindows(window, VisitControl, 0);
  return TRUE;
}

}  // namespace

// The face GDI draws the message font in: the one asked for when it is installed, else its
// stand-in.
int PrintMessageFont() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return 1;
  const HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
  const HDC context = GetDC(nullptr);
  const HGDIOBJ old = SelectObject(context, font);
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(context, LF_FACESIZE, face);
  TEXTMETRICW text{};
  GetTextMetricsW(context, &text);
  SelectObject(context, old);
  ReleaseDC(nullptr, context);
  DeleteObject(font);
  std::printf("asked\t%s\ndrawn\t%s\nheight\t%ld\n", Utf8(metrics.lfMessageFont.lfFaceName).c_str(),
              Utf8(face).c_str(), static_cast<long>(text.tmHeight));
  return 0;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: hopvale-window-texts TITLE | --message-font\n", stderr);
    return 2;
  }
  if (std::string(argv[1]) == "--message-font") return PrintMessageFont();
  Search search;
  for (const char* c = argv[1]; *c; ++c) search.title += static_cast<wchar_t>(*c);  // ASCII
  EnumWindows(VisitWindow, reinterpret_cast<LPARAM>(&search));
  return search.found ? 0 : 1;
}
