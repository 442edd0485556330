#pragma once
// The options of a database script generation: which statements it writes.
// The run keeps them, the options page of its dialog edits them, and the
// profile keeps them between runs under the base-library texts of `kKeys`.

#include "platform/core/Types.h"

#include <array>

struct CScriptGenerationOptions {
    DWORD Ansi = 1;
    DWORD CloseDatabase = 1;
    DWORD CreateDatabase = 1;
    DWORD ForeignKeyIndexes = 1;
    DWORD PrimaryKeyIndexes = 1;
    DWORD AlternateKeyIndexes = 0;
    DWORD OtherIndexes = 1;
    DWORD CreateTables = 1;
    DWORD DropDatabase = 1;
    DWORD DropIndexes = 1;
    DWORD DropTables = 1;
    DWORD ForeignKeys = 1;
    DWORD DeclarativeConstraints = 0;
    DWORD LowerCase = 0;
    DWORD OpenDatabase = 1;
    DWORD PrimaryKeys = 1;
    DWORD AlternateKeys = 1;
    DWORD UpperCase = 0;
    DWORD ValueConstraints = 1;
    DWORD AttributeComments = 1;
    DWORD TableComments = 1;
    DWORD CreateRules = 0;
    DWORD SeveralFiles = 0;
    DWORD CreateViews = 0;
    DWORD DropViews = 0;
    DWORD CreateProcedures = 0;
    DWORD DropProcedures = 0;
    DWORD CreateTablespaces = 0;
    DWORD CreateStorages = 0;
    DWORD DropTablespaces = 0;
    DWORD DropStorages = 0;
    DWORD CreateUserTypes = 0;
    DWORD DropUserTypes = 0;
    DWORD CreateSequences = 1;

    // One option with the base-library text naming its profile value.
    struct Key {
        DWORD CScriptGenerationOptions::*option;
        UINT profileKey;
    };
    // In the order the profile reads and writes them.
    static const std::array<Key, 34> kKeys;
};
