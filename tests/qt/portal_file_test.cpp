// What is named as the portal's screenshot is read and removed only when it is the picture the
// portal made for the request; every other thing stays where it is, unread where it could hold
// the program up, and the reason names it.
#include "qt/wayland/portal_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QBuffer>
#include <QImage>
#include <QString>
#include <QtEndian>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::qt::PortalFile;
using platform::qt::TakePortalFile;
using zunk::testing::ReadFile;
using zunk::testing::TempFolder;
using zunk::testing::WriteFile;

// The wall clock, because file times are kept in it and the two are compared.
timespec Now() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return now;
}

// Encodes in memory, so a case can cut or alter the bytes before they reach a file.
std::string Png(int width, int height, QColor colour) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

// PNG's checksum of a chunk's type and data.
quint32 Crc32(const char* bytes, std::size_t size) {
  quint32 crc = 0xFFFFFFFFu;
  for (std::size_t k = 0; k < size; ++k) {
    crc ^= static_cast<unsigned char>(bytes[k]);
    // The mask is all ones when the low bit is set and zero otherwise, so the polynomial is
    // applied only for a set bit. Starting from all ones and inverting at the end are part of
    // PNG's definition.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// A PNG whose header says 100000 by 100000 pixels: small on disk, enormous once decoded.
std::string HugePng() {
  std::string png = Png(1, 1, Qt::white);
  const auto put = [&png](std::size_t at, quint32 value) { qToBigEndian(value, png.data() + at); };
  // After the 8 byte signature come the header chunk's length and, at 12, its type; the width is
  // at 16 and the height at 20, both big-endian.
  put(16, 100000);
  put(20, 100000);
  // The checksum covers the type and 13 bytes of data, 12 to 28, and follows at 29. Left as it
  // was, it would no longer match, and the file could be refused as damaged before its size
  // counted.
  put(29, Crc32(png.data() + 12, 17));
  return png;
}

struct Case {
  const char* name;
  // Runs inside the test, after the time of the request is taken, and returns the path whether or
  // not anything exists there.
  std::function<fs::path(const TempFolder&)> make;  // what the portal names
  // The end of the expected message, after the path.
  const char* why;                                  // empty: the picture is taken
};

class PortalFileTest : public ::testing::TestWithParam<Case> {};

TEST_P(PortalFileTest, IsTakenOnlyWhenItIsTheNewPicture) {
  const TempFolder folder;
  // Taken before the file is made, so that a case's file counts as new unless the case sets its
  // times back.
  const timespec asked = Now();
  const fs::path named = GetParam().make(folder);
  struct stat before {};
  // lstat looks at the name itself and does not follow a link, so a link is compared as a link,
  // before and after.
  const bool existed = ::lstat(named.c_str(), &before) == 0;
  const QString path = QString::fromStdString(named.string());
  const PortalFile file = TakePortalFile(path, asked);
  const std::string why = GetParam().why;
  if (why.empty()) {
    EXPECT_EQ(file.failure, QString());
    EXPECT_EQ(file.image.pixelColor(0, 0), QColor(20, 40, 60));
    // symlink_status does not follow links either: the name itself must be gone once the picture
    // is taken.
    EXPECT_FALSE(fs::exists(fs::symlink_status(named)));
    return;
  }
  EXPECT_TRUE(file.image.isNull());
  EXPECT_EQ(file.failure, QStringLiteral("the desktop portal's screenshot %1 %2")
                              .arg(path, QString::fromStdString(why)));
  struct stat after {};
  // What was there must still be there, and what was missing must not have been created.
  ASSERT_EQ(existed, ::lstat(named.c_str(), &after) == 0);
  if (existed) {
    // The same inode shows that the file was left in place, not removed and written anew under its
    // name.
    EXPECT_EQ(before.st_ino, after.st_ino);
  }
}

// Its colour is the one the test looks for in the picture taken.
const std::string kDesktop = Png(8, 6, QColor(20, 40, 60));

fs::path Written(const TempFolder& folder, const char* name, const std::string& bytes) {
  WriteFile(folder / name, bytes);
  return folder / name;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, PortalFileTest,
    ::testing::Values(
        Case{"picture", [](auto& f) { return Written(f, "out.png", kDesktop); }, ""},
        Case{"text", [](auto& f) { return Written(f, "thesis.odt", "chapter one\n"); },
             "is not a picture"},
        Case{"empty", [](auto& f) { return Written(f, "out.png", ""); }, "is not a picture"},
        Case{"truncated",
             [](auto& f) { return Written(f, "out.png", kDesktop.substr(0, kDesktop.size() / 2)); },
             "is not a picture"},
        Case{"huge", [](auto& f) { return Written(f, "out.png", HugePng()); },
             "is too large: 100000x100000 pixels"},
        Case{"old",
             [](auto& f) {
               // A complete picture, so only its age can be the reason for refusing it.
               const fs::path old = Written(f, "important.png", kDesktop);
               // The access time and the modification time, in that order. The change time cannot
               // be set this way and stays new, so the age must not be judged by that one.
               const timespec long_ago[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
               ::utimensat(AT_FDCWD, old.c_str(), long_ago, 0);
               return old;
             },
             "was not made for this request"},
        Case{"link",
             [](auto& f) {
               // The target is a new and valid picture, so the link alone is the reason for the
               // refusal.
               fs::create_symlink(Written(f, "target.png", kDesktop), f / "out.png");
               return f / "out.png";
             },
             "is a link"},
        Case{"fifo",
             [](auto& f) {
               ::mkfifo((f / "out.png").c_str(), 0600);
               // Opening a fifo to read normally blocks until a writer comes, and none does here:
               // a plain open would hang the test.
               return f / "out.png";
             },
             "is not a plain file"},
        Case{"folder",
             [](auto& f) {
               fs::create_directory(f / "out.png");
               return f / "out.png";
             },
             "is not a plain file"},
        Case{"missing", [](auto& f) { return f / "out.png"; },
             "cannot be opened: No such file or directory"}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

// A device node can be made by root alone.
TEST(PortalFileDevice, IsLeftAlone) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root makes device nodes";
  const TempFolder folder;
  const fs::path node = folder / "out.png";
  ASSERT_EQ(::mknod(node.c_str(), S_IFCHR | 0600, makedev(1, 3)), 0);
  const QString path = QString::fromStdString(node.string());
  // The time is read after the node is made, yet the expected reason is the node's kind and not
  // its age.
  EXPECT_EQ(TakePortalFile(path, Now()).failure,
            QStringLiteral("the desktop portal's screenshot %1 is not a plain file").arg(path));
  EXPECT_TRUE(fs::is_character_file(node));
}

}  // namespace
