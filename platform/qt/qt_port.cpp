#include "qt/qt_port.h"

#include <unistd.h>

#include <QMessageBox>
#include <QScreen>
#include <chrono>
#include <cstdio>

#include "posix/host_paths.h"
#include "posix/new_folders.h"
#include "posix/user_folders.h"
#include "qt/bus_probe.h"
#include "qt/control_font.h"
#include "qt/file_limit.h"
#include "qt/open_stage.h"
#include "qt/play_screen.h"
#include "qt/process_end.h"
#include "qt/qt_control.h"
#include "qt/qt_surface.h"
#include "qt/qt_window.h"
#include "qt/screen_dpi.h"
#include "toolkit/timer.h"

namespace platform::qt {
namespace {

// Before the application starts: Qt scales every window by the screen's scale factor unless told
// not to, and the play surface must count the screen's own pixels.
int& Prepared(int& argc) {
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  qunsetenv("QT_SCALE_FACTOR");
  qunsetenv("QT_SCREEN_SCALE_FACTORS");
  return argc;
}

// The words after the program's path, one blank between each two.
std::string ArgumentsOf(int argc, char** argv) {
  std::string text;
  for (int k = 1; k < argc; ++k) {
    if (k > 1) text += ' ';
    text += argv[k];
  }
  return text;
}

// Without the lock there is no telling whether another copy runs, so none starts. The first of
// the port's steps: the program's name goes to Qt here, for any line that ends the start, and the
// files Qt will need are made sure of before anything opens one.
posix::InstanceLock LockOrEnd(const QtProgram& program) {
  QCoreApplication::setApplicationName(program.name);
  EnsureFileLimit();
  try {
    return posix::InstanceLock(program.instance_lock, posix::UserLockFolders());
  } catch (const posix::LockUnavailable& error) {
    EndWithMessage(error.what());
  }
}

// A bus that takes connections and never answers (its daemon stopped, say) would hold up Qt,
// which connects to it to offer the windows to assistive tools, and the desktop's copy, for good.
// Such a bus is put out of the process's reach before Qt starts; the copy says why it had none.
std::string SilenceIfSilent() {
  constexpr std::chrono::seconds kBusAnswer{5};
  if (!BusIsSilent(SessionBusAddress(), kBusAnswer)) return {};
  qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
  return "the session bus gave no answer within " + std::to_string(kBusAnswer.count()) + " s";
}

ScreenInfo ReadScreen() {
  const QScreen* screen = PlayScreen();
  if (screen == nullptr) return {};
  const QRect area = screen->geometry();
  return {area.width(), area.height(), DpiInRange(screen->logicalDotsPerInchY())};
}

QPoint ScreenOrigin() {
  return PlayScreen() == nullptr ? QPoint() : PlayScreen()->geometry().topLeft();
}

}  // namespace

QtPort::QtPort(int argc, char** argv, const QtProgram& program)
    : lock_(LockOrEnd(program)),
      silent_bus_(SilenceIfSilent()),
      name_(program.name),
      arguments_(ArgumentsOf(argc, argv)),
      start_(argc > 0 ? argv[0] : nullptr, program.name,
             program.framed_windows != nullptr && program.framed_windows(argc, argv)),
      application_(Prepared(start_.Argc()), start_.Argv()),
      screen_(ReadScreen()),
      screen_origin_(ScreenOrigin()),
      config_folder_(posix::ConfigFolder(program.name)),
      program_folder_(posix::ProgramFolder(program.data_folder)),
      system_(screen_, config_folder_, program_folder_, program.name, silent_bus_),
      stage_(OpenStage()),
      caption_sample_(program.caption_sample) {
  start_.Opened();
  // The toolkit ends the process when its last window goes; Qt must not end it earlier.
  QApplication::setQuitOnLastWindowClosed(false);
}

QtPort::~QtPort() = default;

std::filesystem::path QtPort::HostPath(const std::string& windows_path) const {
  return posix::HostPathOf(windows_path, {config_folder_, program_folder_});
}

// The configuration folder is made with the first settings written. Without one, the program's
// "\ZUNK.ini" names no file at all.
void QtPort::ReplaceFile(const std::string& windows_path, std::string_view contents) {
  const std::filesystem::path host = HostPath(windows_path);
  if (host.empty()) {
    throw ToolkitError(ErrorCode::PathFileAccessError,
                       "the user has no configuration folder: XDG_CONFIG_HOME and HOME name no "
                       "absolute folder");
  }
  posix::ReplaceFileMakingFolders(host, contents);
}

std::unique_ptr<Surface> QtPort::NewSurface(std::int32_t width, std::int32_t height,
                                            Color background) {
  return std::make_unique<QtSurface>(system_, width, height, background);
}

std::unique_ptr<WindowHost> QtPort::NewWindow(const WindowDesign& design, Scene& scene,
                                              WindowEvents& events, WindowHost* parent) {
  if (design.framed && parent == nullptr) system_.DialogShown();
  return std::make_unique<QtWindow>(design, scene, events, static_cast<QtWindow*>(parent), cursors_,
                                    screen_origin_, stage_.get());
}

std::unique_ptr<ControlHost> QtPort::NewControl(const ControlDesign& design, ControlEvents& events,
                                                WindowHost& parent) {
  // Looking through the machine's fonts takes a while, which a start without controls saves.
  if (!font_) font_ = ControlFont(caption_sample_, screen_.dpi);
  return std::make_unique<QtControl>(design, events, static_cast<QtWindow&>(parent).Widget(),
                                     *font_);
}

void QtPort::ArmTimer(Timer& timer) {
  std::unique_ptr<QTimer, LaterDeletion> ticking(new QTimer);
  ticking->setTimerType(Qt::PreciseTimer);
  ticking->setInterval(timer.Period());
  QObject::connect(ticking.get(), &QTimer::timeout, ticking.get(), [&timer] { timer.Fire(); });
  ticking->start();
  timers_.insert_or_assign(&timer, std::move(ticking));
}

void QtPort::DisarmTimer(Timer& timer) {
  const auto found = timers_.find(&timer);
  if (found == timers_.end()) return;
  found->second->stop();
  timers_.erase(found);
}

// No timer may fire inside the message box's own event loop, and the play window, above all
// others and holding the keyboard, must not hide the message or keep its keys.
void QtPort::ReportUncaughtError(const ToolkitError& error) {
  for (const auto& [timer, ticking] : timers_) ticking->stop();
  timers_.clear();
  if (QWidget* grabber = QWidget::keyboardGrabber()) grabber->releaseKeyboard();
  for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
  QMessageBox box(QMessageBox::Critical, QString::fromStdString(name_),
                  QString::fromStdString(UncaughtErrorText(error)), QMessageBox::Ok);
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  box.show();
  box.activateWindow();
  box.exec();
}

// At once, but for a screenshot the desktop was just allowed to take: no window is closed and no
// object destroyed on the way out.
void QtPort::EndProcess(ExitStatus status) {
  system_.Ending();
  std::fflush(nullptr);
  _exit(static_cast<int>(status));
}

int QtPort::Run() {
  return QApplication::exec();
}

}  // namespace platform::qt
