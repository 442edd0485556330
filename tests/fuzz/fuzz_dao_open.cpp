// Opens arbitrary bytes as a database file through the database layer and
// lists what it holds: tables with their fields and indexes, relations and
// stored queries. Nothing may crash, hang, leak or allocate without bound.

#include "platform/dao/Dao.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>

namespace {
const std::string& FilePath()
{
    // Built once per process and then reused for each input. The process id in the name keeps
    // fuzzers running in parallel off each other's file; with TMPDIR unset or empty, process 41
    // uses /tmp/fuzz_dao_open-41.db.
    static const std::string path = [] {
        const char* folder = std::getenv("TMPDIR");
        return std::string(folder && *folder ? folder : "/tmp") + "/fuzz_dao_open-" + std::to_string(::getpid()) + ".db";
    }();
    return path;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string& path = FilePath();
    // Mode "wb" truncates, so a short input keeps no tail of a longer one before it. The close
    // flushes the bytes before the database layer opens the path.
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    } else {
        return 0;
    }
    try {
        // Declared inside the try, so it is destroyed before the unlink below, even when a read
        // throws. The first CDaoException ends the whole listing for this input.
        CDaoDatabase db;
        // Not exclusive, and read-only.
        db.Open(path.c_str(), FALSE, TRUE);
        (void)db.GetVersionFormat();
        const short tables = db.GetTableDefCount();
        for (short t = 0; t < tables; ++t) {
            CDaoTableDefInfo info;
            db.GetTableDefInfo(t, info, AFX_DAO_ALL_INFO);
            CDaoTableDef table(&db);
            table.Open(info.m_strName);
            for (short f = 0, n = table.GetFieldCount(); f < n; ++f) {
                CDaoFieldInfo field;
                table.GetFieldInfo(f, field, AFX_DAO_ALL_INFO);
            }
            for (short i = 0, n = table.GetIndexCount(); i < n; ++i) {
                CDaoIndexInfo index;
                table.GetIndexInfo(i, index, AFX_DAO_ALL_INFO);
                // Touching each name lets a sanitizer catch a field count larger than the array
                // behind it.
                for (short k = 0; k < index.m_nFields; ++k)
                    (void)index.m_pFieldInfos[k].m_strName.GetLength();
            }
        }
        for (short r = 0, n = db.GetRelationCount(); r < n; ++r) {
            CDaoRelationInfo relation;
            db.GetRelationInfo(r, relation, AFX_DAO_ALL_INFO);
            for (short k = 0; k < relation.m_nFields; ++k)
                (void)relation.m_pFieldInfos[k].m_strForeignName.GetLength();
        }
        for (short q = 0, n = db.GetQueryDefCount(); q < n; ++q) {
            CDaoQueryDefInfo query;
            db.GetQueryDefInfo(q, query, AFX_DAO_ALL_INFO);
            // Opened by its stored name but not executed.
            CDaoQueryDef def(&db);
            def.Open(query.m_strName);
        }
    } catch (const CDaoException&) {
        // Refusing a corrupt file is the expected outcome.
    }
    ::unlink(path.c_str());
    return 0;
}
