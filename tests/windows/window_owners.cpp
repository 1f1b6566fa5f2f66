// Lists the top-level windows of Qt programs as Windows sees them, for the checks under Wine:
// one line a window, "visible<TAB>title<TAB>owner's title" (visible 1 or 0; the owner's title
// empty when the window has no owner).
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string Title(HWND window) {
  char text[512] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

BOOL CALLBACK Visit(HWND window, LPARAM) {
  char type[256] = {};
  GetClassNameA(window, type, sizeof type);
  if (std::strncmp(type, "Qt", 2) != 0) return TRUE;  // another program's window
  const HWND owner = GetWindow(window, GW_OWNER);
  std::printf("%d\t%s\t%s\n", IsWindowVisible(window) ? 1 : 0, Title(window).c_str(),
              owner ? Title(owner).c_str() : "");
  return TRUE;
}

}  // namespace

int main() {
  return EnumWindows(Visit, 0) ? 0 : 1;
}
