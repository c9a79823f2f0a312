#include "qt/wayland/portal_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "posix/file_descriptor.h"

namespace platform::qt {
namespace {

// Larger than any desktop's picture: two 4K outputs at scale 2 have 2^25 pixels. The reader's
// own limit must let the largest through at 16 bits a channel.
constexpr qint64 kMostPixels = qint64{1} << 25;
constexpr int kReaderLimitMiB = 512;
constexpr off_t kMostBytes = off_t{256} << 20;
// File times come from a coarse clock that may lag the one the request was timed by.
constexpr time_t kClockSlack = 1;

bool Before(const timespec& time, const timespec& asked) {
  return time.tv_sec < asked.tv_sec - kClockSlack;
}

// Why the opened file is not one the portal made for this request, or empty.
QString Unfit(const struct stat& found, timespec asked) {
  if (!S_ISREG(found.st_mode)) return QStringLiteral("is not a plain file");
  if (found.st_uid != ::geteuid()) return QStringLiteral("is another user's file");
  if (Before(found.st_mtim, asked) || Before(found.st_ctim, asked)) {
    return QStringLiteral("was not made for this request");
  }
  if (found.st_size > kMostBytes) return QStringLiteral("is too large");
  return {};
}

// The whole file, or a null array when it cannot be read.
QByteArray ReadAll(int fd, off_t size) {
  QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t got = ::read(fd, bytes.data() + done, static_cast<size_t>(bytes.size() - done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return {};
    done += got;
  }
  return bytes;
}

// While it lasts, what the decoders write on standard error goes nowhere: libpng writes its
// own errors there ("libpng error: Read Error"), past Qt's messages, and the copy's one line
// says what came of the file. Only Qt's own threads run meanwhile.
class QuietStandardError {
 public:
  QuietStandardError() {
    std::fflush(stderr);
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere < 0) return;
    saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (saved_ >= 0) ::dup2(nowhere, STDERR_FILENO);
    ::close(nowhere);
  }
  ~QuietStandardError() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_ = -1;
};

PortalFile Decoded(QByteArray& bytes) {
  const QuietStandardError quiet;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setAllocationLimit(kReaderLimitMiB);
  const QSize size = reader.size();
  if (size.isValid() && qint64{size.width()} * size.height() > kMostPixels) {
    return {{}, QStringLiteral("is too large: %1x%2 pixels").arg(size.width()).arg(size.height())};
  }
  QImage image = reader.read();
  if (image.isNull()) return {{}, QStringLiteral("is not a picture")};
  return {image, {}};
}

// Only the file that was read goes: the name may have been given to another since.
void RemoveIfSame(const QString& path, const struct stat& read) {
  const QByteArray name = QFile::encodeName(path);
  struct stat now {};
  if (::lstat(name.constData(), &now) == 0 && now.st_dev == read.st_dev &&
      now.st_ino == read.st_ino) {
    ::unlink(name.constData());
  }
}

PortalFile Refused(const QString& path, const QString& why) {
  return {{}, QStringLiteral("the desktop portal's screenshot %1 %2").arg(path, why)};
}

}  // namespace

PortalFile TakePortalFile(const QString& path, timespec asked) {
  const posix::FileDescriptor file(
      ::open(QFile::encodeName(path).constData(),
             O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.Get() < 0) {
    return Refused(path, errno == ELOOP ? QStringLiteral("is a link")
                                        : QStringLiteral("cannot be opened: %1")
                                              .arg(QString::fromLocal8Bit(std::strerror(errno))));
  }
  struct stat found {};
  if (::fstat(file.Get(), &found) != 0) return Refused(path, QStringLiteral("cannot be examined"));
  if (const QString why = Unfit(found, asked); !why.isEmpty()) return Refused(path, why);
  QByteArray bytes = ReadAll(file.Get(), found.st_size);
  if (bytes.isNull() && found.st_size > 0) return Refused(path, QStringLiteral("cannot be read"));
  PortalFile taken = Decoded(bytes);
  if (taken.image.isNull()) return Refused(path, taken.failure);
  RemoveIfSame(path, found);
  return taken;
}

}  // namespace platform::qt
