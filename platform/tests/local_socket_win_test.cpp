// Local sockets on Windows are named pipes: both ends of a pipe of this user's own process tell that
// the peer runs as this user, and a handle that is no pipe tells nothing.

#include <windows.h>

#include "zolte/platform/local_socket.h"
#include "zolte/platform/win/unique_handle.h"

#include <gtest/gtest.h>
#include <string>

using namespace zolte::platform;

TEST(LocalSocketWin, SocketsAreNamedPipesOutsideTheFileSystem) {
    EXPECT_EQ(localSocketFolder(79), std::filesystem::path());
}

TEST(LocalSocketWin, BothEndsOfAPipeOfThisUserTellTheirPeer) {
    const std::wstring name = L"\\\\.\\pipe\\zolte-test-peer-" + std::to_wstring(::GetCurrentProcessId());
    win::UniqueHandle server(::CreateNamedPipeW(name.c_str(),
                                                PIPE_ACCESS_DUPLEX | FILE_FLAG_FIRST_PIPE_INSTANCE,
                                                PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr));
    ASSERT_TRUE(server.valid());
    win::UniqueHandle client(
        ::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(client.valid());
    EXPECT_TRUE(localPeerIsCurrentUser(reinterpret_cast<std::intptr_t>(server.get())));
    EXPECT_TRUE(localPeerIsCurrentUser(reinterpret_cast<std::intptr_t>(client.get())));

    win::UniqueHandle event(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    EXPECT_FALSE(localPeerIsCurrentUser(reinterpret_cast<std::intptr_t>(event.get())));
    EXPECT_FALSE(localPeerIsCurrentUser(0));
}
