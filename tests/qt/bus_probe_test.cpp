// A bus that takes the connection and then keeps its client waiting is told from one that
// answers, within the limit; one that is missing, or that cannot be tried, is not silent.
#include "qt/bus_probe.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <chrono>
#include <cstring>
#include <fstream>
#include <string>

#include "tests/temp_folder.h"

namespace {

using namespace std::chrono_literals;
using platform::qt::BusIsSilent;
using zunk::testing::TempFolder;

// Each test gets a new fixture, and with it its own application object, folder and daemon.
class BusProbe : public ::testing::Test {
 protected:
  // A bus daemon at a socket of the test's own; its address.
  std::string StartBus() {
    const auto file = folder_.Path() / "bus.conf";
    // The temporary stream is closed at the end of this statement, so the whole file is on disk
    // before the daemon reads it.
    std::ofstream(file)
        << "<busconfig><type>session</type><listen>unix:path=" << (folder_.Path() / "bus").string()
        << "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
           "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
           "<allow own=\"*\"/></policy>"
           "</busconfig>\n";
    // Without forking, the daemon stays the process that QProcess started, so processId() names
    // the one to stop and to kill.
    daemon_.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--nofork"), QStringLiteral("--print-address"),
                   QStringLiteral("--config-file=%1").arg(QString::fromStdString(file.string()))});
    // Output may come in pieces, so this waits for a whole line. If the daemon does not start,
    // exits or says nothing for 10 seconds, the loop ends and the address comes back empty, which
    // the tests assert against.
    while (!daemon_.canReadLine() && daemon_.waitForReadyRead(10000)) {
    }
    return daemon_.readLine().trimmed().toStdString();
  }
  void TearDown() override {
    // Tests that start no bus have nothing to end. Otherwise the daemon, which a test may have
    // left stopped, is continued, killed and waited for, so it does not outlive the test.
    if (daemon_.state() == QProcess::NotRunning) return;
    ::kill(static_cast<pid_t>(daemon_.processId()), SIGCONT);
    daemon_.kill();
    daemon_.waitForFinished();
  }

  // A socket that takes connections and never reads them.
  std::string Deaf() {
    deaf_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = (folder_.Path() / "deaf").string();
    // The structure starts out zeroed and its last byte is never written, so the path stays
    // terminated.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    EXPECT_EQ(::bind(deaf_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Nobody calls accept: the kernel completes connections into the backlog, so a client connects
    // and then waits for an answer that never comes.
    EXPECT_EQ(::listen(deaf_, 4), 0);
    return "unix:path=" + path;
  }

  int argc_ = 1;
  char name_[16] = "qt_port_tests";
  char* argv_[2] = {name_, nullptr};
  // Qt keeps references to argc and argv, so the members they come from are declared before it and
  // outlive it.
  QCoreApplication application_{argc_, argv_};
  TempFolder folder_;
  QProcess daemon_;
  // Stays -1 until Deaf() opens it; the test that calls Deaf() closes it.
  int deaf_ = -1;
};

TEST_F(BusProbe, ALiveBusAnswers) {
  const std::string address = StartBus();
  ASSERT_FALSE(address.empty());
  EXPECT_FALSE(BusIsSilent(address, 5s));
  const std::string missing = "unix:path=" + (folder_.Path() / "none").string();
  // A semicolon separates the entries of an address list. The first leads nowhere, so the answer
  // must come from the second.
  EXPECT_FALSE(BusIsSilent(missing + ";" + address, 5s)) << "the next entry is taken";
}

TEST_F(BusProbe, AStoppedBusAndADeafSocketAreSilentWithinTheLimit) {
  const std::string stopped = StartBus();
  ASSERT_FALSE(stopped.empty());
  ::kill(static_cast<pid_t>(daemon_.processId()), SIGSTOP);
  // The stopped daemon's socket still listens, so in both cases connecting works and only the
  // answer is missing.
  for (const std::string& address : {stopped, Deaf()}) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(BusIsSilent(address, 300ms)) << address;
    // Well above the 300 ms limit, to leave room for a busy machine, yet short enough to catch a
    // probe that hangs.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s) << address;
  }
  ::close(deaf_);
}

TEST_F(BusProbe, WhatIsMissingOrCannotBeTriedIsNotSilent) {
  for (const std::string& address :
       {std::string(), "unix:path=" + (folder_.Path() / "none").string(),
        std::string("unix:abstract=zunk-test-none"), std::string("tcp:host=localhost,port=1"),
        std::string("disabled:")}) {
    // False means only that no silent bus was found; it does not promise a working one.
    EXPECT_FALSE(BusIsSilent(address, 300ms)) << address;
  }
}

}  // namespace
