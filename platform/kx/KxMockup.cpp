// KX's mock-up export: what the program hands over, kept per object until
// the next export starts, and the calls that generate.
#include "platform/kx/KxMockup.h"
#include "platform/kx/KxMockupStore.h"
#include "platform/kx/KxStore.h"
#include "platform/kx/KxStoreInternal.h"

#include <algorithm>
#include <cstdio>

namespace kxm {

// The state is a function-local static, built on the first call. The exported calls below fill it
// and the writers read it, so what one call stores is what a later generating call writes.
State& Get()
{
    static State state;
    return state;
}

// Scans the object's texts for the key and answers a reference into the object, so it holds only
// until that text is changed or removed, or the object itself moves or goes away.
const std::string& TextOf(const VRKXMaqObject& object, short key)
{
    // The answer is a reference, so the empty text needs a lifetime beyond the call; a local
    // string would be gone on return.
    static const std::string empty;
    for (const auto& [k, text] : object.texts)
        if (k == key)
            return text;
    return empty;
}

} // namespace kxm

namespace {

using kxm::Get;

// Maps a handle to its object: −1 to the project, 0 to size − 1 to the entry at that index,
// anything else to null. The pointer points into a vector, so it must not be kept across
// VRKXCreateObjMaq, whose push_back may move the objects.
VRKXMaqObject* Find(int handle)
{
    kxm::State& state = Get();
    if (handle == -1)
        return &state.project;
    // Negative handles are refused before the cast, which would otherwise turn them into huge
    // indexes.
    if (handle < 0 || static_cast<size_t>(handle) >= state.objects.size())
        return nullptr;
    return &state.objects[static_cast<size_t>(handle)];
}

// Sends one line to the text sink for the results control of the current run, and drops it when no
// sink is set. The calls below use level 2 for a failure's reason and 0 for the path just written.
void Report(const std::string& line, int level)
{
    if (const VRKXTextSink sink = KxTextSink())
        kx::Safe([&] { sink(Get().run.results, line.c_str(), level); });
}

// Forgets every object, code and path of an earlier export; the options stay.
void Forget()
{
    kxm::State& state = Get();
    // A fresh State would set both options back to true, so they are carried over by hand. A new
    // field that must outlive an export needs the same treatment here.
    const bool events = state.events, rules = state.rules;
    // This also sets projectTarget back to −1, empties the page list and leaves both the run and
    // the data environment inactive.
    state = kxm::State();
    state.events = events;
    state.rules = rules;
}

// Prints one value through a printf format. The type of `value` must match the format, since
// nothing checks the pair here; snprintf bounds the text to the buffer.
std::string Print(const char* format, auto value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// Prints a font as one record: height, width, weight, italic, underline, strikeout, character set,
// then the face name in quotes, as in -12 0 700 0 0 0 0 "Arial". The precision LF_FACESIZE stops
// the name at the end of its array even when no terminator is there.
std::string PrintFont(const LOGFONT& font)
{
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "%ld %ld %ld %d %d %d %d \"%.*s\"", static_cast<long>(font.lfHeight),
                  static_cast<long>(font.lfWidth), static_cast<long>(font.lfWeight), font.lfItalic, font.lfUnderline,
                  font.lfStrikeOut, font.lfCharSet, LF_FACESIZE, font.lfFaceName);
    return buffer;
}

// Common end of the VRKXAddPropAxObjMaq_ calls: each turns its value into text and passes the
// type's name with it. Properties are appended, so a name given twice is listed twice, in call
// order.
void AddAx(int handle, const char* type, const char* name, std::string value)
{
    kx::Safe([&] {
        if (VRKXMaqObject* object = Find(handle))
            object->axProperties.push_back({type, kx::Text(name), std::move(value)});
    });
}

} // namespace

// --- One mock-up ----------------------------------------------------------------------------------

int VRKXStartExportMAQ(int target, const char* exportDir, const char* filePath, int single, void* resultsControl)
{
    return kx::Safe(0, [&] {
        // The arguments are checked before anything is forgotten: a refused call leaves the
        // earlier export and its run as they were.
        if (target < 0 || target > 3 || filePath == nullptr || *filePath == '\0')
            return 0;
        if (single)
            Forget();
        kxm::State& state = Get();
        // A project's mock-ups share one target: the project file is made for it.
        if (state.projectTarget == -1)
            state.projectTarget = target;
        // `first` marks where this mock-up's objects start. After Forget it is 0; in a project
        // that already holds 12 objects it is 12, and the next handle is 12 as well. Forget must
        // therefore come before the size is taken.
        state.run = kxm::Run{true, target, kx::Text(exportDir), kx::Text(filePath), single != 0, resultsControl,
                             state.objects.size()};
        return 1;
    });
}

int VRKXExportGo()
{
    return kx::Safe(0, [] {
        kxm::State& state = Get();
        // Generating needs a started run. The run stays active afterwards, until an end call or a
        // Forget.
        if (!state.run.active)
            return 0;
        std::string error;
        if (!kxm::WriteRun(state, error)) {
            Report(error, 2);
            return 0;
        }
        Report(state.run.filePath, 0);
        return 1;
    });
}

// Only the flag falls. Objects, codes and written pages stay, because the project file and the
// getters still need them.
void VRKXEndExportMAQ() { Get().run.active = false; }

void VRKXSetOptionsGeneration(int events, int rules)
{
    Get().events = events != 0;
    Get().rules = rules != 0;
}

int VRKXIsGenerateEvent() { return Get().events ? 1 : 0; }
int VRKXIsGenerateRegle() { return Get().rules ? 1 : 0; }

// The handle is the object's index at creation, which is what lets Find index the vector directly.
// Objects are accepted during a mock-up's run or while a data environment is open; the kind is
// stored unchecked.
int VRKXCreateObjMaq(int kind, int left, int top, int right, int bottom)
{
    return kx::Safe(-1, [&] {
        kxm::State& state = Get();
        if (!state.run.active && !state.dataEnv.active)
            return -1;
        VRKXMaqObject object;
        object.handle = static_cast<int>(state.objects.size());
        object.kind = kind;
        object.left = left;
        object.top = top;
        object.right = right;
        object.bottom = bottom;
        state.objects.push_back(std::move(object));
        return state.objects.back().handle;
    });
}

void VRKXSetObjMaqExtAttValue(int handle, short key, const char* text)
{
    kx::Safe([&] {
        VRKXMaqObject* object = Find(handle);
        if (!object)
            return;
        auto& texts = object->texts;
        // The texts are kept sorted by key, so the same search finds either the entry to change or
        // the place where a new one keeps the order.
        const auto at = std::lower_bound(texts.begin(), texts.end(), key,
                                         [](const auto& entry, short k) { return entry.first < k; });
        const bool present = at != texts.end() && at->first == key;
        // Empty texts are not stored, so an empty answer from TextOf means that the key is absent.
        if (text == nullptr || *text == '\0') {
            if (present)
                texts.erase(at);
        } else if (present)
            at->second = text;
        else
            texts.insert(at, {key, text});
    });
}

const char* VRKXGetObjMaqExtAttValue(int handle, short key)
{
    return kx::Safe("", [&] {
        const VRKXMaqObject* object = Find(handle);
        return object ? kx::Answer(kxm::TextOf(*object, key)) : "";
    });
}

void VRKXAddCodeObjMaq(int handle, const char* text, int flag)
{
    kx::Safe([&] {
        VRKXMaqObject* object = Find(handle);
        if (!object)
            return;
        object->code.push_back({kx::Text(text), flag});
        // The project hears each mock-up's form identifier.
        if (handle == -1 && flag == 0 && text && *text) {
            kxm::State& state = Get();
            state.codes.emplace_back(text);
            // Adding a code may move the strings that codeList points into, so the list is dropped
            // here and rebuilt by the next VRKXGetListeCodeMaq.
            state.codeList.clear();
        }
    });
}

void VRKXSetBkColorObjMaq(int handle, COLORREF color)
{
    if (VRKXMaqObject* object = Find(handle)) {
        // A flag of its own marks the colour as given, because 0 is a real colour, black.
        object->hasBackColor = true;
        object->backColor = color;
    }
}

void VRKXSetFrColorObjMaq(int handle, COLORREF color)
{
    if (VRKXMaqObject* object = Find(handle)) {
        object->hasForeColor = true;
        object->foreColor = color;
    }
}

void VRKXSetFontObjMaq(int handle, const LOGFONT* font)
{
    if (VRKXMaqObject* object = Find(handle)) {
        // Two flags tell three cases apart: never called, called with null (fontSet alone), and
        // called with a font (both).
        object->fontSet = true;
        object->hasFont = font != nullptr;
        object->font = font ? *font : LOGFONT();
        // A face name not terminated is cut at its last byte.
        object->font.lfFaceName[LF_FACESIZE - 1] = '\0';
    }
}

void VRKXSetFichierBitmapObjMaq(int handle, const char* path)
{
    kx::Safe([&] {
        if (VRKXMaqObject* object = Find(handle))
            object->picturePath = kx::Text(path);
    });
}

void VRKXSetFichierBitmapObjMaqExt(int handle, const char* extension)
{
    kx::Safe([&] {
        if (VRKXMaqObject* object = Find(handle))
            object->pictureExtension = kx::Text(extension);
    });
}

void VRKXAddListObjMaq(int handle, const char* text)
{
    kx::Safe([&] {
        if (VRKXMaqObject* object = Find(handle))
            object->listItems.push_back(kx::Text(text));
    });
}

void VRKXAddItemDataObjMaq(int handle, const char* text)
{
    kx::Safe([&] {
        if (VRKXMaqObject* object = Find(handle))
            object->itemData.push_back(kx::Text(text));
    });
}

void VRKXAddCLSIDObjMaq(int handle, const char* clsid)
{
    kx::Safe([&] {
        VRKXMaqObject* object = Find(handle);
        const std::string text = kx::Text(clsid);
        // Classes are compared as exact text, so the same class in another letter case counts as a
        // second one.
        if (object && !text.empty() &&
            std::find(object->clsids.begin(), object->clsids.end(), text) == object->clsids.end())
            object->clsids.push_back(text);
    });
}

void VRKXAddPropAxObjMaq_bool(int handle, const char* name, int value) { AddAx(handle, "bool", name, value ? "1" : "0"); }
void VRKXAddPropAxObjMaq_int(int handle, const char* name, int value) { AddAx(handle, "int", name, Print("%d", value)); }
void VRKXAddPropAxObjMaq_color(int handle, const char* name, COLORREF value)
{
    // COLORREF is an unsigned long while %X takes an unsigned int, hence the cast. 0x00FF8000
    // prints as "0x00FF8000", in COLORREF byte order.
    AddAx(handle, "color", name, Print("0x%08X", static_cast<unsigned>(value)));
}
void VRKXAddPropAxObjMaq_long(int handle, const char* name, long value) { AddAx(handle, "long", name, Print("%ld", value)); }
void VRKXAddPropAxObjMaq_double(int handle, const char* name, double value)
{
    // Fifteen significant digits print 0.1 as "0.1"; seventeen would give 0.10000000000000001.
    AddAx(handle, "double", name, Print("%.15g", value));
}
void VRKXAddPropAxObjMaq_str(int handle, const char* name, const char* value) { AddAx(handle, "str", name, kx::Text(value)); }
void VRKXAddPropAxObjMaq_image(int handle, const char* name, const char* value)
{
    AddAx(handle, "image", name, kx::Text(value));
}
void VRKXAddPropAxObjMaq_font(int handle, const char* name, const LOGFONT* value)
{
    // A null font still adds the property, with an empty value.
    AddAx(handle, "font", name, value ? PrintFont(*value) : std::string());
}

void VRKXCreateColTableau(int handle, const char* caption, float width, const char* dataField)
{
    kx::Safe([&] {
        if (VRKXMaqObject* object = Find(handle))
            object->columns.push_back({kx::Text(caption), width, kx::Text(dataField)});
    });
}

void VRKXSetThisIdTabCtrl(int handle, int tabControlId, int pageId, int currentTab)
{
    // This says which tab control or page the object is, while VRKXSetTabCtrl says which one holds
    // it. The HTML writer joins the two by comparing their ids.
    if (VRKXMaqObject* object = Find(handle)) {
        object->hasTabIdentity = true;
        object->tabControlId = tabControlId;
        object->pageId = pageId;
        object->currentTab = currentTab;
    }
}

void VRKXSetTabCtrl(int handle, int tabControlId, int pageId)
{
    if (VRKXMaqObject* object = Find(handle)) {
        object->inTab = tabControlId != 0;
        object->holderTabControlId = tabControlId;
        object->holderPageId = pageId;
    }
}

void VRKXSetRegleValidationObjMaq(int handle, const char* ruleText, const char* ruleName)
{
    kx::Safe([&] {
        if (VRKXMaqObject* object = Find(handle)) {
            object->hasRule = true;
            object->ruleText = kx::Text(ruleText);
            object->ruleName = kx::Text(ruleName);
        }
    });
}

void VRKXSetCheminMaqToCodeMaq(const char* path, const char* code, int flag)
{
    (void)flag;
    kx::Safe([&] {
        const std::string key = kx::Text(path);
        if (key.empty())
            return;
        auto& pairs = Get().pathCodes;
        // A path recorded again keeps its first place in the list and takes the new code.
        const auto at = std::find_if(pairs.begin(), pairs.end(), [&](const auto& p) { return p.first == key; });
        if (at != pairs.end())
            at->second = kx::Text(code);
        else
            pairs.emplace_back(key, kx::Text(code));
    });
}

const char* VRKXGetCodeMaq(const char* path)
{
    return kx::Safe("", [&] {
        const std::string key = kx::Text(path);
        for (const auto& [p, code] : Get().pathCodes)
            if (p == key)
                return kx::Answer(code);
        return "";
    });
}

const char* const* VRKXGetListeCodeMaq()
{
    return kx::Safe(static_cast<const char* const*>(nullptr), [] {
        kxm::State& state = Get();
        if (state.codes.empty())
            return static_cast<const char* const*>(nullptr);
        // The array is built on demand from pointers into state.codes, with a null at its end. A
        // non-empty codeList therefore means that it is current.
        if (state.codeList.empty()) {
            for (const std::string& code : state.codes)
                state.codeList.push_back(code.c_str());
            state.codeList.push_back(nullptr);
        }
        return static_cast<const char* const*>(state.codeList.data());
    });
}

// --- A project ----------------------------------------------------------------------------------------

void VRKXStartExportProjet() { kx::Safe([] { Forget(); }); }

void VRKXSetPathVBDecl(const char* declarationsDir, const char* exportDir)
{
    kx::Safe([&] {
        Get().declarationsDir = kx::Text(declarationsDir);
        Get().declarationsExportDir = kx::Text(exportDir);
    });
}

int VRKXExportProjet(const char* path, const char* name, const char* description, const char* startObject, int flag)
{
    return kx::Safe(0, [&] {
        std::string error;
        if (!kxm::WriteProject(Get(), kx::Text(path), kx::Text(name), kx::Text(description), kx::Text(startObject),
                               flag, error)) {
            Report(error, 2);
            return 0;
        }
        Report(kx::Text(path), 0);
        return 1;
    });
}

void VRKXEndExportProjet() { Get().run.active = false; }

void VRKXStartExportDataEnv(const char* filePath, const char* name, const char* directoryText, int language)
{
    kx::Safe([&] {
        kxm::State& state = Get();
        // Earlier objects are kept, unlike at the start of a project; `first` makes the data
        // environment begin with the next object created.
        state.dataEnv = kxm::DataEnv{true, kx::Text(filePath), kx::Text(name), kx::Text(directoryText), language,
                                     state.objects.size()};
    });
}

int VRKXExportDataEnv()
{
    return kx::Safe(0, [] {
        kxm::State& state = Get();
        if (!state.dataEnv.active)
            return 0;
        // The flag falls before writing, so a failed write closes the data environment too. The
        // file path stays in place for the report below.
        state.dataEnv.active = false;
        std::string error;
        if (!kxm::WriteDataEnvironment(state, error)) {
            Report(error, 2);
            return 0;
        }
        Report(state.dataEnv.filePath, 0);
        return 1;
    });
}

// --- For the tests' dump ---------------------------------------------------------------------------

std::vector<VRKXMaqObject> VRKXGetMaqObjects()
{
    std::vector<VRKXMaqObject> all{Get().project};
    all.insert(all.end(), Get().objects.begin(), Get().objects.end());
    return all;
}

std::vector<std::pair<std::string, std::string>> VRKXGetMaqPathCodes() { return Get().pathCodes; }
