#pragma once
// One editor per user: a second `vredit file` hands the file to the editor
// already running and ends. They meet on a local socket in a folder of the
// user's own (mode 0700, $XDG_RUNTIME_DIR/vandrel or /tmp/vandrel-<uid>);
// each end checks that the other runs as the same user, and a socket that
// nobody answers any more (left by an editor that ended badly) is replaced.

#include "platform/core/String.h"

#include <functional>
#include <string>

class CInstanceServer {
public:
    // Called with each path a second editor hands over; TRUE when it opened.
    using OpenHandler = std::function<BOOL(const CString& path)>;

    CInstanceServer() = default;
    ~CInstanceServer();
    CInstanceServer(const CInstanceServer&) = delete;
    CInstanceServer& operator=(const CInstanceServer&) = delete;

    // Listens; FALSE when the folder is unsafe or another editor listens.
    BOOL Listen(OpenHandler open);
    // Takes the requests waiting now, without blocking on a new one.
    void Poll();
    BOOL IsListening() const { return m_fd >= 0; }
    void Close();

private:
    void Serve(int client);

    int m_fd = -1;
    std::string m_path;
    OpenHandler m_open;
};

// Hands the absolute path to the running editor of this user. TRUE when it
// took the file; FALSE when none runs (or it did not answer), and the caller
// opens the file itself.
BOOL HandToRunningEditor(const CString& absolutePath);

// The socket's path; empty when no safe folder could be had.
std::string InstanceSocketPath();
