#pragma once
// The steps the exports share around a generator or a reader: the file
// dialog, the run, the result path handed back, the end dialog. Each runs
// inside an export's CL4GExportScope (its dialogs take the caller's window,
// the application's main window, as parent).

#include "plugins/framework/PluginApp.h"
#include "plugins/framework/ReverseReader.h"
#include "plugins/framework/ScriptGenerator.h"

#include "platform/core/String.h"

#include <functional>
#include <memory>

// An open-kind file dialog with `title` and `filter` ("Tout fichier
// (*.*)|*.*||"), hiding the read-only box only, so that a new name is taken
// and an existing file is not confirmed. FALSE when cancelled.
BOOL L4GChooseFile(const CString& title, const CString& filter, CString& path);

// The generation: file dialog (cancelled: 2, the buffer untouched); `run`
// on the chosen path (0: 2); the path into the caller's 260-byte buffer
// (a path that does not fit: told, 2); then the end dialog, whose answer
// (1 "Voir fichier...", 2 "&Sortir") is returned.
int L4GRunGeneration(char* resultPath, const CString& title, const CString& filter,
                     const std::function<int(const CString& path)>& run, const L4GEndGenerationIds& ids = {});
// The same with a generator made on the chosen path and Run.
int L4GRunGenerate(char* resultPath, const CString& title, const CString& filter,
                   const std::function<std::unique_ptr<CScriptGenerator>(const CString& path)>& make,
                   const L4GEndGenerationIds& ids = {});

// The end dialog alone, showing `path`: 1 or 2.
int L4GShowEndGeneration(const CString& path, const L4GEndGenerationIds& ids = {});

// The reverse: file dialog (cancelled: 0); the reader made on the chosen
// path; its Run's answer.
int L4GRunReverse(const CString& title, const CString& filter,
                  const std::function<std::unique_ptr<CReverseReader>(const CString& path)>& make);
