/*
 * Connects the toolkit to Windows: it makes the windows, controls and surfaces, runs the message
 * loop and keeps the timers. All timers share one hidden window, with the Timer's address as the
 * system's timer id. Run dispatches WM_TIMER to TimerProcedure, which finds the port through the
 * window's user data and fires the timer only if it is still in timers_. Arming and disarming keep
 * that set in step with the system's timers.
 */
#include "win32/win32_port.h"

#include <string>

#include "toolkit/timer.h"
#include "win32/control_font.h"
#include "win32/replace_file.h"
#include "win32/system_failure.h"
#include "win32/win32_control.h"
#include "win32/win32_surface.h"

namespace platform::win32 {
namespace {

constexpr wchar_t kTimersClass[] = L"ToolkitTimers";

// The command line's text after the program's path, quoted or not, and the blanks after it.
std::string AfterProgramPath(const char* line) {
  // For example, "C:\My Games\p.exe" /s with the path in quotes gives /s; a quote that is never
  // closed runs to the end and gives an empty text.
  const char* at = line;
  if (*at == '"') {
    ++at;
    while (*at != '\0' && *at != '"') ++at;
    if (*at == '"') ++at;
  } else {
    while (*at != '\0' && *at != ' ' && *at != '\t') ++at;
  }
  while (*at == ' ' || *at == '\t') ++at;
  return at;
}

// A folder in which the system's file calls can still open a file: a path longer than they take
// (a deep install folder) is given in its short form, which names the same folder. The wide call
// is the one that takes a path of any length.
std::string Openable(const std::string& folder) {
  constexpr std::size_t kRoomForAFileName = 16;
  // A folder of 243 characters is returned as it is (243 + 16 = 259, under 260); one of 244 goes
  // on to the short form.
  if (folder.size() + kRoomForAFileName < MAX_PATH) return folder;
  std::wstring wide(folder.size() + 1, L'\0');
  // The count includes the terminating null, and a failed conversion gives 0, which leaves wide
  // empty for the check below.
  wide.resize(static_cast<std::size_t>(MultiByteToWideChar(
      CP_ACP, 0, folder.c_str(), -1, wide.data(), static_cast<int>(wide.size()))));
  std::wstring short_form(wide.size() + 1, L'\0');
  const DWORD length =
      GetShortPathNameW(wide.c_str(), short_form.data(), static_cast<DWORD>(short_form.size()));
  // A length that reaches the buffer's size is the size the call needs, not a path it wrote.
  if (wide.empty() || length == 0 || length >= short_form.size()) return folder;
  // Two bytes for each wide character, the most a double-byte code page takes. If the text still
  // does not fit, the conversion returns 0 and the folder goes back unchanged.
  std::string narrow(length * 2 + 1, '\0');
  const int written =
      WideCharToMultiByte(CP_ACP, 0, short_form.c_str(), static_cast<int>(length), narrow.data(),
                          static_cast<int>(narrow.size()), nullptr, nullptr);
  if (written <= 0) return folder;
  narrow.resize(static_cast<std::size_t>(written));
  return narrow;
}

BOOL CALLBACK Hide(HWND window, LPARAM) {
  ShowWindow(window, SW_HIDE);
  // TRUE keeps the enumeration going to the thread's next window.
  return TRUE;
}

ScreenInfo ReadScreen() {
  HDC screen = GetDC(nullptr);
  const ScreenInfo info{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                        GetDeviceCaps(screen, LOGPIXELSY)};
  ReleaseDC(nullptr, screen);
  return info;
}

UINT_PTR TimerId(Timer& timer) {
  return reinterpret_cast<UINT_PTR>(&timer);
}

}  // namespace

// The members are initialised in the order the class declares them, and two steps rest on it:
// previous_instance_ reads the last error straight after CreateMutexW, before another call can
// change it, and font_ needs the dpi already in screen_. The mutex is never locked; that its name
// exists is what tells a second copy.
Win32Port::Win32Port(HINSTANCE instance, const Win32Program& program, Repaint repaint)
    : instance_(instance),
      name_(program.name),
      instance_mutex_(CreateMutexW(nullptr, FALSE, program.instance_lock)),
      previous_instance_(GetLastError() == ERROR_ALREADY_EXISTS),
      repaint_(repaint),
      screen_(ReadScreen()),
      window_class_(Win32Window::Register(instance, program.icon_resource)),
      font_(ControlFont(screen_.dpi, program.caption_sample)) {
  WNDCLASSEXW timers_class{};
  timers_class.cbSize = sizeof(timers_class);
  timers_class.lpfnWndProc = &Win32Port::TimerProcedure;
  timers_class.hInstance = instance;
  timers_class.lpszClassName = kTimersClass;
  RegisterClassExW(&timers_class);
  timers_window_ =
      CreateWindowExW(0, kTimersClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, this);
  // Until this is set, TimerProcedure finds no port and leaves messages to the system. The owner
  // window below shares the class but never gets the pointer, so its messages all go that way.
  SetWindowLongPtrW(timers_window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  owner_window_ =
      CreateWindowExW(0, kTimersClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, this);
}

Win32Port::~Win32Port() {
  DestroyWindow(owner_window_);
  DestroyWindow(timers_window_);
  DeleteObject(font_);
  // Closed last, so that a copy started during the teardown still finds the mutex.
  CloseHandle(instance_mutex_);
}

std::string Win32Port::ArgumentText() const {
  return AfterProgramPath(GetCommandLineA());
}

// The whole path, however long: the system truncates it to the buffer's size without a word, so
// the buffer grows until the path fits.
std::string Win32Port::ProgramFolder() const {
  std::string file(MAX_PATH, '\0');
  for (;;) {
    const DWORD length = GetModuleFileNameA(nullptr, file.data(), static_cast<DWORD>(file.size()));
    // A cut path returns the full buffer size, so only a smaller length is a whole path; the
    // buffer goes 260, 520, 1040 and on. A failed call returns 0 and ends in an empty folder.
    if (length < file.size()) {
      file.resize(length);
      break;
    }
    file.resize(file.size() * 2);
  }
  const std::size_t separator = file.find_last_of('\\');
  return separator == std::string::npos ? std::string() : Openable(file.substr(0, separator));
}

std::filesystem::path Win32Port::HostPath(const std::string& windows_path) const {
  return windows_path;
}

void Win32Port::ReplaceFile(const std::string& windows_path, std::string_view contents) {
  // The namespace is needed: the bare name would find this method, which would then call itself.
  win32::ReplaceFile(windows_path, contents);
}

std::unique_ptr<Surface> Win32Port::NewSurface(std::int32_t width, std::int32_t height,
                                               Color background) {
  return std::make_unique<Win32Surface>(width, height, background);
}

std::unique_ptr<WindowHost> Win32Port::NewWindow(const WindowDesign& design, Scene& scene,
                                                 WindowEvents& events, WindowHost* parent) {
  // The hidden owner is for framed windows kept off the task bar; Win32Window uses it only when
  // there is no parent.
  const bool owned = design.framed && !design.in_task_bar;
  return std::make_unique<Win32Window>(instance_, window_class_, design, scene, events,
                                       static_cast<Win32Window*>(parent),
                                       owned ? owner_window_ : nullptr, cursors_, repaint_);
}

std::unique_ptr<ControlHost> Win32Port::NewControl(const ControlDesign& design,
                                                   ControlEvents& events, WindowHost& parent) {
  // The controls share font_, which the port's destructor deletes, so they must be gone before the
  // port is.
  return std::make_unique<Win32Control>(instance_, design, events,
                                        static_cast<Win32Window&>(parent).Handle(), font_);
}

void Win32Port::ArmTimer(Timer& timer) {
  timers_.insert(&timer);
  // Arming a timer that is already armed replaces the system's timer under the same id, so its
  // interval starts afresh and the set still holds it once.
  if (SetTimer(timers_window_, TimerId(timer), static_cast<UINT>(timer.Interval()), nullptr) == 0) {
    timers_.erase(&timer);
    throw SystemFailure("SetTimer");
  }
}

void Win32Port::DisarmTimer(Timer& timer) {
  KillTimer(timers_window_, TimerId(timer));
  // KillTimer leaves a WM_TIMER already in the queue; with the timer out of the set,
  // TimerProcedure drops it. A Timer must therefore be disarmed before it is destroyed.
  timers_.erase(&timer);
}

// No timer may fire inside the message box's own message loop, and the play window, always on
// top, must not hide the message.
void Win32Port::ReportUncaughtError(const ToolkitError& error) {
  for (Timer* timer : timers_) KillTimer(timers_window_, TimerId(*timer));
  timers_.clear();
  EnumThreadWindows(GetCurrentThreadId(), &Hide, 0);
  MessageBoxA(nullptr, UncaughtErrorText(error).c_str(), name_.c_str(),
              MB_OK | MB_ICONSTOP | MB_SETFOREGROUND | MB_TOPMOST);
}

void Win32Port::EndProcess(ExitStatus status) {
  // ExitProcess does not unwind the stack, so the port's destructor does not run; the system
  // closes the mutex handle itself.
  ExitProcess(static_cast<UINT>(status));
}

LRESULT CALLBACK Win32Port::TimerProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  auto* self = reinterpret_cast<Win32Port*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message != WM_TIMER || self == nullptr) return DefWindowProcW(window, message, w, l);
  auto* timer = reinterpret_cast<Timer*>(w);
  // The id is only compared as an address here; the Timer is not touched unless the set still
  // holds it.
  if (self->timers_.contains(timer)) timer->Fire();
  return 0;
}

int Win32Port::Run() {
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    // A key the toolkit takes is neither translated nor dispatched, so no WM_CHAR follows from it.
    if (Win32Window::TakeKey(message, window_class_)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

}  // namespace platform::win32
