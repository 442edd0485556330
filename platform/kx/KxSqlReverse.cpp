// The SQL script reverse run: its Start reads the script into KX, its End
// answers what the Start did and closes the run's messages.

#include "platform/kx/KX.h"
#include "platform/kx/KxSqlReader.h"
#include "platform/kx/ReverseSession.h"

#include "platform/core/File.h"

#include <optional>
#include <string>

namespace {

// A script larger than this is not read (it is no DDL a user writes).
constexpr DWORD kMaxScriptBytes = 512u * 1024u * 1024u;

// Filled by Start and kept even when Start fails, so that End can still finish the run; End
// empties it.
std::optional<kx::ReverseSession> g_session;
// True only once Start has gone through every step, the choice of tables included; End hands it to
// Finish.
bool g_read = false;

// The script's bytes; false when it cannot be read.
bool ReadScript(const CString& path, std::string& bytes)
{
    CFile file;
    if (path.IsEmpty() || !file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
        return false;
    const DWORD length = file.GetLength();
    if (length > kMaxScriptBytes)
        return false;
    bytes.resize(length);
    // One Read may give fewer bytes than asked, so the loop goes on from `done` until the buffer
    // is full or a read gives 0. If 1000 bytes are expected and the reads give 600 then 0, the
    // text is cut to 600 and still counts as read.
    size_t done = 0;
    while (done < bytes.size()) {
        const UINT got = file.Read(bytes.data() + done, static_cast<UINT>(bytes.size() - done));
        if (got == 0)
            break;
        done += got;
    }
    bytes.resize(done);
    file.Abort();
    return true;
}

int StartSqlReverse(const char* path, const char* applicationName, void* mainWindow, void* textControl)
{
    // Cleared before anything can fail, so an early return never leaves the previous run's success
    // for End.
    g_read = false;
    // A session still open from a Start without its End is destroyed here.
    g_session.emplace(applicationName, mainWindow, textControl);
    kx::ReverseSession& session = *g_session;
    // A null path becomes an empty one, which ReadScript refuses.
    const CString script = CString::FromAnsi(path ? path : "");
    session.Inform(kx::Detail::Always, "Reverse engineering du script " + script);

    const VRKXInterfaceDriver* driver = VRKXGetInterfaceDriver();
    if (driver == nullptr) {
        session.Fail("Aucun driver SGBD n'est choisi pour le reverse engineering.");
        return 0;
    }
    if (driver->dbmsKind == 0) {
        session.Fail("Le driver " + driver->name + " ne permet pas le reverse engineering d'un script.");
        return 0;
    }
    std::string bytes;
    if (!ReadScript(script, bytes)) {
        session.Fail("Le fichier " + script + " ne peut pas être lu.");
        return 0;
    }
    // Must come before the reader, which expects Windows-1252 bytes.
    bytes = kx::ScriptText(session, *driver, bytes);
    kx::ReadSqlScript(session, *driver, bytes);
    if (!session.ChooseTables()) {
        session.InformCancelled();
        return 0;
    }
    g_read = true;
    return 1;
}

} // namespace

int VRKXStartSQLReverse(const char* path, const char* applicationName, void* mainWindow, void* textControl)
{
    try {
        return StartSqlReverse(path, applicationName, mainWindow, textControl);
    } catch (...) {
        g_read = false;
        if (g_session) {
            // Reporting can throw too; the caller must still get 0.
            try {
                g_session->Fail("Le reverse engineering du script s'est arrêté sur une erreur interne.");
            } catch (...) {
            }
        }
        return 0;
    }
}

int VRKXEndSQLReverse()
{
    try {
        // Without a Start, or on a second End, there is nothing to finish.
        if (!g_session)
            return 0;
        const int result = g_session->Finish(g_read);
        g_session.reset();
        g_read = false;
        return result;
    } catch (...) {
        // The session is dropped here too, so a failed Finish cannot be run again.
        g_session.reset();
        g_read = false;
        return 0;
    }
}
