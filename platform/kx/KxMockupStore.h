#pragma once
// What KX keeps of a mock-up export, shared by its operations and its
// writers. Internal to platform/kx: callers go through KxMockup.h.

#include "platform/kx/KxMockup.h"

#include <string>
#include <vector>

namespace kxm {

// The run of one mock-up (VRKXStartExportMAQ to VRKXEndExportMAQ).
struct Run {
    bool active = false;
    int target = 0;
    std::string exportDir, filePath;
    bool single = true;
    void* results = nullptr;
    size_t first = 0; // its first object in State::objects
};

// One page of a project, for the project files.
struct Page {
    std::string file; // as written (full path)
    std::string code, caption;
};

struct DataEnv {
    bool active = false;
    std::string filePath, name, directoryText;
    int language = 0;
    size_t first = 0;
};

struct State {
    bool events = true, rules = true;
    VRKXMaqObject project;              // handle −1
    std::vector<VRKXMaqObject> objects; // handle = index
    std::vector<std::pair<std::string, std::string>> pathCodes;
    std::vector<std::string> codes; // the form identifiers, export order
    std::vector<const char*> codeList;
    int projectTarget = -1;
    std::string declarationsDir, declarationsExportDir;
    std::vector<Page> pages;
    Run run;
    DataEnv dataEnv;
};

State& Get();

// The text under `key` of an object, "" when none.
const std::string& TextOf(const VRKXMaqObject& object, short key);

// Writers (KxMockupWriters.cpp): the files of the current run, the project
// file, the data environment. Each writes its files as a set; false with
// `error` set when nothing was written.
bool WriteRun(const State& state, std::string& error);
bool WriteProject(const State& state, const std::string& path, const std::string& name,
                  const std::string& description, const std::string& startObject, int flag, std::string& error);
bool WriteDataEnvironment(const State& state, std::string& error);

// Names through the identifier rules of a target: letters, digits and "_",
// not starting with a digit, never empty, never a reserved word (0 Basic,
// 1 Java).
std::string Identifier(const std::string& text, int language);
// Literal texts of each target.
std::string HtmlEscape(const std::string& ansi); // entities, Windows-1252 in
std::string BasicString(const std::string& ansi); // "..." with doubled quotes
std::string JavaString(const std::string& ansi);  // "..." with escapes, ASCII out

} // namespace kxm
