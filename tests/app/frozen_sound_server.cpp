// A listening unix socket that accepts and never answers.
#include "frozen_sound_server.h"

#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace quarvelo::test {

// Each failure returns early with m_listener at -1, so Listening() is false and the environment is
// untouched. The variables are set last, once clients can connect, and a program inherits them
// only if started afterwards.
FrozenSoundServer::FrozenSoundServer() {
    char dir[] = "/tmp/quarvelo-frozen-XXXXXX";
    if (!mkdtemp(dir)) {
        return;
    }
    m_dir = dir;
    m_path = m_dir + "/native";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, m_path.c_str(), sizeof(address.sun_path) - 1);
    // Non-blocking, so the accept loop in Connected() stops when no client is waiting instead of
    // hanging the test.
    m_listener = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_listener < 0 ||
        bind(m_listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(m_listener, 16) != 0) {
        if (m_listener >= 0) {
            close(m_listener);
        }
        m_listener = -1;
        return;
    }
    setenv("PULSE_SERVER", ("unix:" + m_path).c_str(), 1);
    setenv("SDL_AUDIODRIVER", "pulseaudio", 1);
}

FrozenSoundServer::~FrozenSoundServer() {
    // The accepted sockets stay open until here, because closing one earlier would end that
    // client's wait.
    for (const int client : m_clients) {
        close(client);
    }
    if (m_listener >= 0) {
        close(m_listener);
    }
    if (!m_path.empty()) {
        // Closing a unix socket leaves its file behind, and rmdir needs an empty folder.
        unlink(m_path.c_str());
    }
    if (!m_dir.empty()) {
        rmdir(m_dir.c_str());
    }
    unsetenv("PULSE_SERVER");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

bool FrozenSoundServer::Connected() {
    for (;;) {
        const int client = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            break;
        }
        m_clients.push_back(client);
    }
    return !m_clients.empty();
}

}  // namespace quarvelo::test
