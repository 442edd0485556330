#pragma once
// One editor per user: a second `vredit file` hands the file to the editor
// already running and ends. They meet on a local socket in a folder of the
// user's own (mode 0700, $XDG_RUNTIME_DIR/vandrel or /tmp/vandrel-<uid>);
// each end checks that the other runs as the same user, and a socket that
// nobody answers any more (left by an editor that ended badly) is replaced.

#include "platform/core/String.h"

#include <deque>
#include <functional>
#include <string>

class CInstanceServer {
public:
    // Called with each path a second editor hands over, once that editor has
    // its answer: opening may show a message, which must keep no editor
    // waiting.
    using OpenHandler = std::function<void(const CString& path)>;

    CInstanceServer() = default;
    ~CInstanceServer();
    CInstanceServer(const CInstanceServer&) = delete;
    CInstanceServer& operator=(const CInstanceServer&) = delete;

    // Listens; FALSE when the folder is unsafe or another editor listens.
    BOOL Listen(OpenHandler open);
    // Takes the requests waiting now, without blocking on a new one,
    // answers each and keeps its path for OpenPending.
    void Poll();
    // Opens the paths kept, in their order. Called apart from Poll (by its
    // own timer): while a path opens, a box that opening shows runs the
    // message loop, where Poll must go on answering; a call meanwhile does
    // nothing, the running one opens what was kept since.
    void OpenPending();
    BOOL IsListening() const { return m_fd >= 0; }
    void Close();

private:
    void Serve(int client);

    int m_fd = -1;
    std::string m_path;
    OpenHandler m_open;
    std::deque<CString> m_pending; // answered, not opened yet
    bool m_opening = false;
};

// Hands the absolute path to the running editor of this user. TRUE when it
// took the file (it opens it, or says why it cannot); FALSE when none runs
// (or it did not answer), and the caller opens the file itself.
BOOL HandToRunningEditor(const CString& absolutePath);

// The socket's path; empty when no safe folder could be had.
std::string InstanceSocketPath();
