// Local sockets on POSIX: the folder they live in is the user's alone, and a connection tells whether
// its peer runs as this user, also when another user's process is at the other end.

#include "environment_override.h"
#include "zolte/platform/local_socket.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zolte::platform;
using zolte::platform::testing::EnvironmentOverride;
namespace fs = std::filesystem;

namespace {

constexpr uid_t kOtherUser = 65534;

class LocalSocketTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = fs::temp_directory_path() / ("zolte-test-sockets-" + std::to_string(::getpid()));
        fs::create_directory(m_folder);
        fs::permissions(m_folder, fs::perms::all, fs::perm_options::replace); // anyone may come in
    }
    void TearDown() override { fs::remove_all(m_folder); }

    [[nodiscard]] sockaddr_un address() const {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = (m_folder / "socket").string();
        path.copy(address.sun_path, sizeof address.sun_path - 1);
        return address;
    }
    // A listening socket in the open folder, with a file anyone may connect to.
    [[nodiscard]] int listenOpenly() const {
        const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_un at = address();
        EXPECT_EQ(::bind(server, reinterpret_cast<const sockaddr*>(&at), sizeof at), 0);
        EXPECT_EQ(::chmod(at.sun_path, 0777), 0);
        EXPECT_EQ(::listen(server, 4), 0);
        return server;
    }
    [[nodiscard]] int connectHere() const {
        const int client = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_un at = address();
        return ::connect(client, reinterpret_cast<const sockaddr*>(&at), sizeof at) == 0 ? client : -1;
    }

    fs::path m_folder;
};

TEST_F(LocalSocketTest, TheFolderIsTheUsersAlone) {
    constexpr std::size_t kName = 16;
    const fs::path session = m_folder / "a-session-folder-with-a-rather-long-name";
    fs::create_directory(session);
    fs::permissions(session, fs::perms::owner_all, fs::perm_options::replace);
    EnvironmentOverride tmp("TMPDIR", m_folder.string());
    {
        EnvironmentOverride runtime("XDG_RUNTIME_DIR", session.string());
        EXPECT_EQ(localSocketFolder(kName), session);
    }
    const fs::path fallback = m_folder / ("zolte-runtime-" + std::to_string(::geteuid()));
    for (const char* refused : {"relative/folder", "/no/such/folder"}) {
        EnvironmentOverride runtime("XDG_RUNTIME_DIR", refused);
        EXPECT_EQ(localSocketFolder(kName), fallback) << refused;
    }
    {
        // A socket address holds at most 107 bytes of path: a long name moves to the shorter folder.
        EnvironmentOverride runtime("XDG_RUNTIME_DIR", session.string());
        const std::size_t longName = 107 - session.native().size();
        ASSERT_LT(fallback.native().size(), session.native().size());
        EXPECT_EQ(localSocketFolder(longName), fallback);
        EXPECT_EQ(localSocketFolder(107 - fallback.native().size()), std::nullopt);
        EXPECT_EQ(localSocketFolder(106), std::nullopt);
    }
    fs::permissions(session, fs::perms::all, fs::perm_options::replace);
    {
        EnvironmentOverride runtime("XDG_RUNTIME_DIR", session.string());
        EXPECT_EQ(localSocketFolder(kName), fallback) << "a session folder others may enter";
    }
    struct stat st {};
    ASSERT_EQ(::lstat(fallback.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    if (::geteuid() != 0)
        GTEST_SKIP() << "giving the fallback's name to another user needs root";
    fs::remove(fallback);
    ASSERT_EQ(::mkdir(fallback.c_str(), 0700), 0);
    ASSERT_EQ(::chown(fallback.c_str(), kOtherUser, kOtherUser), 0);
    EnvironmentOverride runtime("XDG_RUNTIME_DIR", session.string());
    EXPECT_EQ(localSocketFolder(kName), std::nullopt);
}

TEST_F(LocalSocketTest, APeerOfThisUserIsTold) {
    const int server = listenOpenly();
    const int client = connectHere();
    ASSERT_GE(client, 0);
    const int accepted = ::accept4(server, nullptr, nullptr, SOCK_CLOEXEC);
    ASSERT_GE(accepted, 0);
    EXPECT_TRUE(localPeerIsCurrentUser(accepted));
    EXPECT_TRUE(localPeerIsCurrentUser(client)); // the listening side runs as this user too
    EXPECT_FALSE(localPeerIsCurrentUser(-1));
    for (const int fd : {accepted, client, server})
        ::close(fd);
}

// Another user's process connects to a socket it may reach: the server end tells it apart.
TEST_F(LocalSocketTest, APeerOfAnotherUserIsTold) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "running a peer as another user needs root";
    const int server = listenOpenly();
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0)
            ::_exit(2);
        const int client = connectHere();
        char byte = 0;
        const bool ok = client >= 0 && ::read(client, &byte, 1) == 0; // until the server closes
        ::_exit(ok ? 0 : 1);
    }
    ASSERT_GT(child, 0);
    const int accepted = ::accept4(server, nullptr, nullptr, SOCK_CLOEXEC);
    ASSERT_GE(accepted, 0);
    EXPECT_FALSE(localPeerIsCurrentUser(accepted));
    ::close(accepted);
    ::close(server);
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

} // namespace
