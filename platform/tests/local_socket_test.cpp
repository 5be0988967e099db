// Local sockets on POSIX: the folder they live in is the user's alone and found again by every start,
// and a connection tells whether its peer runs as this user, also when another user's process is at the
// other end.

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

bool isUsersAlone(const fs::path& folder) {
    struct stat st {};
    return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 0777) == 0700;
}

// A user with no $XDG_RUNTIME_DIR, the home `home` and the temporary folder `temp`; the folder made for
// the user's sockets goes with it.
class UserSetting {
public:
    UserSetting(const fs::path& home, const std::string& temp)
        : m_home(home)
        , m_homeSetting("HOME", home.string())
        , m_cache("XDG_CACHE_HOME", "")
        , m_runtime("XDG_RUNTIME_DIR", "")
        , m_temp("TMPDIR", temp) {
        fs::create_directories(home);
    }
    ~UserSetting() {
        std::error_code error;
        if (const fs::path made = madeFolder(); !made.empty())
            fs::remove_all(made, error);
    }
    UserSetting(const UserSetting&) = delete;
    UserSetting& operator=(const UserSetting&) = delete;

    // The folder in /tmp that a start made for this user's sockets, as the home records it; empty when none.
    [[nodiscard]] fs::path madeFolder() const {
        std::error_code error;
        const fs::path made = fs::read_symlink(m_home / ".cache/zolte-runtime/folder", error);
        return !error && made.native().starts_with("/tmp/zolte-") ? made : fs::path();
    }

private:
    fs::path m_home;
    EnvironmentOverride m_homeSetting;
    EnvironmentOverride m_cache;
    EnvironmentOverride m_runtime;
    EnvironmentOverride m_temp;
};

class LocalSocketTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = fs::temp_directory_path() / ("zolte-test-sockets-" + std::to_string(::getpid()));
        fs::create_directory(m_folder);
        fs::permissions(m_folder, fs::perms::all, fs::perm_options::replace); // anyone may come in
        m_noSessions = m_folder / "no-session-folders";
        fs::create_directory(m_noSessions);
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
    // Where a machine that gives no user a session folder keeps them: nowhere.
    fs::path m_noSessions;
};

TEST_F(LocalSocketTest, TheFolderIsTheUsersAlone) {
    constexpr std::size_t kName = 16;
    const fs::path session = m_folder / "a-session-folder-with-a-rather-long-name";
    fs::create_directory(session);
    fs::permissions(session, fs::perms::owner_all, fs::perm_options::replace);
    const UserSetting user(m_folder / "home", "/tmp");
    {
        EnvironmentOverride runtime("XDG_RUNTIME_DIR", session.string());
        EXPECT_EQ(localSocketFolder(kName, m_noSessions), session);
    }
    const std::optional<fs::path> fallback = localSocketFolder(kName, m_noSessions);
    ASSERT_TRUE(fallback);
    EXPECT_TRUE(isUsersAlone(*fallback)) << *fallback;
    ASSERT_EQ(*fallback, user.madeFolder()) << "made in /tmp and recorded in the home";
    for (const char* refused : {"relative/folder", "/no/such/folder"}) {
        EnvironmentOverride runtime("XDG_RUNTIME_DIR", refused);
        EXPECT_EQ(localSocketFolder(kName, m_noSessions), fallback) << refused;
    }
    {
        // A path of a socket address takes at most 106 bytes: a long name moves to the shorter folder.
        EnvironmentOverride runtime("XDG_RUNTIME_DIR", session.string());
        const std::size_t longName = 106 - session.native().size();
        ASSERT_LT(fallback->native().size(), session.native().size());
        EXPECT_EQ(localSocketFolder(longName - 1, m_noSessions), session);
        EXPECT_EQ(localSocketFolder(longName, m_noSessions), fallback);
        EXPECT_EQ(localSocketFolder(105 - fallback->native().size(), m_noSessions), fallback);
        EXPECT_EQ(localSocketFolder(106 - fallback->native().size(), m_noSessions), std::nullopt);
        EXPECT_EQ(localSocketFolder(106, m_noSessions), std::nullopt);
    }
    {
        // The machine gives the user a session folder: it serves where $XDG_RUNTIME_DIR names none.
        const fs::path sessions = m_folder / "session-folders";
        const fs::path own = sessions / std::to_string(::geteuid());
        fs::create_directories(own);
        fs::permissions(own, fs::perms::owner_all, fs::perm_options::replace);
        EXPECT_EQ(localSocketFolder(kName, sessions), own);
        EXPECT_EQ(localSocketFolder(105 - own.native().size(), sessions), own);
        EXPECT_EQ(localSocketFolder(106 - own.native().size(), sessions), fallback);
        fs::permissions(own, fs::perms::all, fs::perm_options::replace);
        EXPECT_EQ(localSocketFolder(kName, sessions), fallback) << "the machine's folder others may enter";
    }
    fs::permissions(session, fs::perms::all, fs::perm_options::replace);
    {
        EnvironmentOverride runtime("XDG_RUNTIME_DIR", session.string());
        EXPECT_EQ(localSocketFolder(kName, m_noSessions), fallback) << "a session folder others may enter";
    }
    // The system cleared the folder: the next start makes another one, and later ones find that.
    fs::remove(*fallback);
    const std::optional<fs::path> again = localSocketFolder(kName, m_noSessions);
    ASSERT_TRUE(again);
    EXPECT_TRUE(isUsersAlone(*again)) << *again;
    EXPECT_EQ(localSocketFolder(kName, m_noSessions), again);
}

// Without a session folder the sockets live where no other user can take the name first and every start
// of the user finds them, whatever $TMPDIR holds: a second process reaches a socket the first bound
// there (under the hand-off's name of 79 bytes; a short one where only the taken name stood in the way).
TEST_F(LocalSocketTest, ASecondStartFindsTheFolderWhateverTheTemporaryFolder) {
    const fs::path taken = m_folder / "taken";
    const fs::path takenFallback = taken / ("zolte-runtime-" + std::to_string(::geteuid()));
    const fs::path longer = m_folder / "tmp/user/1000";
    fs::create_directories(longer);
    fs::create_directories(takenFallback);
    const bool root = ::geteuid() == 0;
    ASSERT_TRUE(!root || ::chown(takenFallback.c_str(), kOtherUser, kOtherUser) == 0);
    const struct {
        const char* name;
        fs::path temp;
        std::size_t nameLength;
    } cases[] = {
        {"usual", "/tmp", 79}, {"long", longer, 79}, {"old fallback taken by another user", taken, 16}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        if (row.temp == taken && !root)
            continue; // making a folder of another user needs root
        const UserSetting user(m_folder / ("home-" + std::string(row.name)), row.temp.string());
        const std::optional<fs::path> first = localSocketFolder(row.nameLength, m_noSessions);
        ASSERT_TRUE(first);
        EXPECT_TRUE(isUsersAlone(*first)) << *first;
        EXPECT_EQ(*first, user.madeFolder());
        const fs::path socketPath = *first / std::string(row.nameLength, 'n');
        const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_un at{};
        at.sun_family = AF_UNIX;
        ASSERT_LT(socketPath.native().size(), sizeof at.sun_path - 1);
        socketPath.native().copy(at.sun_path, sizeof at.sun_path - 1);
        ASSERT_EQ(::bind(server, reinterpret_cast<const sockaddr*>(&at), sizeof at), 0) << socketPath;
        ASSERT_EQ(::listen(server, 1), 0);
        const pid_t second = ::fork();
        if (second == 0) {
            const std::optional<fs::path> found = localSocketFolder(row.nameLength, m_noSessions);
            if (!found || *found != *first)
                ::_exit(1);
            const int client = ::socket(AF_UNIX, SOCK_STREAM, 0);
            ::_exit(::connect(client, reinterpret_cast<const sockaddr*>(&at), sizeof at) == 0 &&
                            ::write(client, "l", 1) == 1
                        ? 0
                        : 2);
        }
        ASSERT_GT(second, 0);
        int status = -1;
        ASSERT_EQ(::waitpid(second, &status, 0), second);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        // The connection waits in the backlog with its byte, though the second start has ended.
        const int accepted = ::accept4(server, nullptr, nullptr, SOCK_CLOEXEC);
        char byte = 0;
        EXPECT_EQ(::read(accepted, &byte, 1), 1);
        for (const int fd : {accepted, server})
            ::close(fd);
    }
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
