/*
 * Passes one file path per connection over a local stream socket, from an editor that starts to
 * the one already listening. The sender connects, writes the length and the path, then waits for
 * the answer; the server reads them in Poll, queues the path and leaves the opening to
 * OpenPending. Both ends move their bytes through Transfer, and the layout of the message is
 * written out once on each side, so the two must change together.
 */
#include "vredit/InstanceChannel.h"

#include "platform/core/Path.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A request: the path's length (4 bytes, little-endian), then its bytes;
// the answer one byte, '1' when the file opened.
constexpr uint32_t kMaxPath = 65536;
// Given anew to each poll in Transfer, so it bounds one silence of the peer and not a whole
// message.
constexpr int kTimeoutMs = 5000;

// A folder of this user alone: a real folder (no link), owned by the user,
// that nobody else may enter.
bool IsPrivateFolder(const std::string& path)
{
    // lstat does not follow a link, so a link to a folder fails S_ISDIR. Mode 0700 leaves 0 under
    // the mask 077 and passes; 0750 leaves 050 and fails.
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
           (st.st_mode & 077) == 0;
}

std::string PrivateFolder()
{
    std::string base;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && runtime[0] == '/' && IsPrivateFolder(runtime))
        base = std::string(runtime) + "/vandrel";
    else
        base = "/tmp/vandrel-" + std::to_string(::getuid());
    // A folder that exists already is no failure, but its name may have been taken by someone
    // else, so the result is checked below before it is used.
    if (::mkdir(base.c_str(), 0700) != 0 && errno != EEXIST)
        return {};
    return IsPrivateFolder(base) ? base : std::string();
}

bool PeerIsThisUser(int fd)
{
    struct ucred peer {};
    socklen_t size = sizeof peer;
    // The kernel supplies these credentials, not the peer, so nothing the peer sends can change
    // them.
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer &&
           peer.uid == ::getuid();
}

bool FillAddress(const std::string& path, sockaddr_un& address)
{
    address = sockaddr_un();
    address.sun_family = AF_UNIX;
    // The size must stay below that of sun_path, because the copy takes the terminating null too.
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// The whole buffer in or out, within the time left; false on failure or end.
bool Transfer(int fd, void* data, size_t size, bool writing)
{
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        pollfd waiting{fd, static_cast<short>(writing ? POLLOUT : POLLIN), 0};
        const int ready = ::poll(&waiting, 1, kTimeoutMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        // MSG_NOSIGNAL makes a write to a peer that has gone fail with an error; without it
        // SIGPIPE would by default end the editor.
        const ssize_t done = writing ? ::send(fd, bytes, size, MSG_NOSIGNAL) : ::recv(fd, bytes, size, 0);
        if (done < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        // A recv of 0 means that the peer closed before the whole buffer came: a short message
        // counts as a failure.
        if (done <= 0)
            return false;
        bytes += done;
        size -= static_cast<size_t>(done);
    }
    return true;
}

int Connect(const std::string& path, int& error)
{
    sockaddr_un address;
    // Set ahead for the failures before connect. Listen replaces a socket only on ECONNREFUSED, so
    // this value never leads it to remove one.
    error = EINVAL;
    if (!FillAddress(path, address))
        return -1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        error = errno;
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

std::string InstanceSocketPath()
{
    const std::string folder = PrivateFolder();
    return folder.empty() ? std::string() : folder + "/vredit.sock";
}

CInstanceServer::~CInstanceServer() { Close(); }

BOOL CInstanceServer::Listen(OpenHandler open)
{
    Close();
    const std::string path = InstanceSocketPath();
    sockaddr_un address;
    if (!FillAddress(path, address))
        return FALSE;
    // Non-blocking, so that accept4 in Poll returns at once when nobody waits.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return FALSE;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        int error = 0;
        // Connecting tells a live socket from a left-over one. If bind failed for another reason,
        // error stays 0, which is not ECONNREFUSED, and Listen gives up without touching the name.
        const int other = errno == EADDRINUSE ? Connect(path, error) : -1;
        if (other >= 0 || error != ECONNREFUSED) {
            // Another editor answers there (or the name is no socket we may replace).
            if (other >= 0)
                ::close(other);
            ::close(fd);
            return FALSE;
        }
        // Nobody listens: the socket of an editor that ended badly.
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode) || ::unlink(path.c_str()) != 0 ||
            ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd);
            return FALSE;
        }
    }
    if (::listen(fd, 8) != 0) {
        ::close(fd);
        ::unlink(path.c_str());
        return FALSE;
    }
    // Stored only once listening works: after a failure m_fd stays -1, and Close will not unlink a
    // socket that belongs to another editor.
    m_fd = fd;
    m_path = path;
    m_open = std::move(open);
    return TRUE;
}

void CInstanceServer::Close()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);
    m_fd = -1;
    ::unlink(m_path.c_str());
    m_path.clear();
    m_pending.clear();
}

void CInstanceServer::Poll()
{
    while (m_fd >= 0) {
        const int client = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            break;
        Serve(client);
        ::close(client);
    }
}

void CInstanceServer::OpenPending()
{
    if (m_opening)
        return;
    m_opening = true;
    while (!m_pending.empty()) {
        // Copied and removed before the handler runs, since Poll may add to the queue and Close
        // may empty it during the call.
        const CString path = m_pending.front();
        m_pending.pop_front();
        if (m_open)
            m_open(path);
    }
    m_opening = false;
}

void CInstanceServer::Serve(int client)
{
    // The folder keeps other users out; the peer's identity is checked all the same.
    if (!PeerIsThisUser(client))
        return;
    unsigned char header[4];
    if (!Transfer(client, header, sizeof header, false))
        return;
    // The bytes 2C 01 00 00 give 44 + 256 = 300. The last byte is widened first, as shifting it by
    // 24 in an int could reach the sign bit.
    const uint32_t length = header[0] | header[1] << 8 | header[2] << 16 | static_cast<uint32_t>(header[3]) << 24;
    // Checked before the string is allocated, so a peer cannot ask for more than kMaxPath bytes.
    if (length == 0 || length > kMaxPath)
        return;
    std::string path(length, '\0');
    // A null inside would cut the native path short, and a relative path would be taken from this
    // process's folder, not the sender's.
    if (!Transfer(client, path.data(), length, false) || path.find('\0') != std::string::npos || path[0] != '/')
        return;
    // Answered first: the other editor ends, whatever opening the file shows here.
    char answer = '1';
    // Queued only if the answer went out: a sender left without one opens the file itself, and it
    // would otherwise open twice.
    if (Transfer(client, &answer, 1, true))
        m_pending.push_back(FromNativePath(path));
}

BOOL HandToRunningEditor(const CString& absolutePath)
{
    const std::string path = ToNativePath(absolutePath);
    if (path.empty() || path[0] != '/' || path.size() > kMaxPath)
        return FALSE;
    int error = 0;
    const int fd = Connect(InstanceSocketPath(), error);
    if (fd < 0)
        return FALSE;
    // The path goes only to an editor of this user.
    BOOL taken = FALSE;
    if (PeerIsThisUser(fd)) {
        const auto length = static_cast<uint32_t>(path.size());
        unsigned char header[4] = {static_cast<unsigned char>(length), static_cast<unsigned char>(length >> 8),
                                   static_cast<unsigned char>(length >> 16), static_cast<unsigned char>(length >> 24)};
        char answer = 0;
        // Each step runs only if the one before succeeded. The const_cast is there because
        // Transfer takes one pointer type for both directions; when writing, it only reads the
        // buffer.
        taken = Transfer(fd, header, sizeof header, true) && Transfer(fd, const_cast<char*>(path.data()), path.size(), true) &&
                Transfer(fd, &answer, 1, false) && answer == '1';
    }
    ::close(fd);
    return taken;
}
