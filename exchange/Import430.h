#pragma once
// The import of a Porvel 4.30 export file into a model through the reader
// library (importers/porvel/PvReader.h): the header records, the target
// model, the objects and links every kind shares, the layout read from the
// schema file that Porvel writes beside the export, and the name of the
// result. Each model kind derives and reads its own objects, links and
// layout records.
//
// Every failure that ends a run is a thrown exception (a message already
// shown, or a cancel): Run catches it, empties the target model and says
// whether the run went through.

#include "exchange/ImpexpTextWriter.h"
#include "importers/porvel/PvReader.h"
#include "platform/core/File.h"
#include "platform/core/Geometry.h"
#include "platform/core/String.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CDiagramState;
class CFigure;
class CMessageDoc;
class CMessageObject;
class CModelProgress;
class CRegleGestion;
class CVuePartielle;

class CImport430 {
public:
    // The header of the schema file, not interpreted, and a free text record.
    static constexpr std::size_t kSchemaHeaderSize = 62;
    static constexpr std::size_t kFreeTextRecordSize = 72;
    // Keys of the object maps hold at most this many characters.
    static constexpr std::size_t kMaxKey = 127;

    // `kind`: the model kind the dispatcher found (1, 3 or 4).
    CImport430(const CString& path, short kind);
    virtual ~CImport430();
    CImport430(const CImport430&) = delete;
    CImport430& operator=(const CImport430&) = delete;

    // Opens the progress window of the run over the parent; none by default.
    void SetProgressOpener(CImpexpTextWriter::ProgressOpener opener) { m_openProgress = std::move(opener); }

    // The whole import; TRUE when it went through. The result stays open and
    // unsaved; a run that stops leaves an empty model in its target.
    BOOL Run();

    short GetModelKind() const { return m_nModelKind; }
    CDiagramState* GetView() const { return m_pView; }
    CMessageDoc* GetDocument() const;
    const CString& GetSchemaName() const { return m_strSchemaName; }
    // The schema file's path: the schema name as a plain file name in the
    // export's folder; empty when the name is no plain file name.
    CString GetSchemaPath() const;

    // The model kind a model record's kind text names (1, 3, 4, any case), else `kind`.
    static int KindOfName(const char* text, int kind);

    // "%05u%s": the type code as five digits, then the name; at most kMaxKey characters.
    static std::string MakeKey(short type, const char* name);

protected:
    // --- What each kind adds -------------------------------------------------------------
    // The target is ready (again after naming): the processing kind names
    // the sub-model's model type.
    virtual void OnTargetReady() {}
    // The third record of the header: TRUE with its type read.
    virtual BOOL ReadSchemaRecord(short& type, const CString& extension);
    virtual void ReadObjects() {}
    // The object read into the text buffer; the base makes the shared types
    // (20 management rule, 304 sub-model).
    virtual void CreateObject(short type, const CString& name);
    // The link just read; the base makes the shared types (301 coded value,
    // 302 result, 303 term).
    virtual void CreateLink(short type, const Import430LinkRecord& link);
    virtual void ConnectObjects() {}
    // Whether the current model of the main frame is of this kind.
    virtual BOOL IsTargetCurrentModel();
    // The object and link records of the schema file, then its free texts.
    virtual void ReadLayout() {}
    // Free text records 0 to `count`.
    virtual void ReadFreeTexts(int count);
    // After a run that went through (the logical kind rebuilds its links and
    // offers the automatic layout).
    virtual void AfterRun() {}

    // --- Shared steps -----------------------------------------------------------------------
    // Reads the next object into the text buffer; FALSE without one.
    BOOL ReadNextObject(short& type);
    // Reads the object and creates it (CreateObject).
    BOOL ReadAndCreateObject(short& type);
    // Every characteristic of the current object to `object` (null: skipped).
    void ReadObjectCaracts(CMessageObject* object);
    // The characteristics of the current object or link, each to `each`.
    template <typename Each>
    void ReadCaracts(int (*end)(), Each&& each);
    void SkipObjectCaracts();
    void SkipLinkCaracts();
    // The links that follow the current object: each is made (CreateLink),
    // then its characteristics are skipped.
    void ReadObjectLinks();
    // The text of the next characteristic of the current link, empty when none.
    CString ReadNextLinkCaract();

    // Progress lines (0 title, 1 file, 2 step, 3 item).
    void SetStep(int pvreaderTextId);
    void ClearStep();
    void SetItem(const CString& text);
    void ClearItem();
    // A PVREADER text with its numbers put in.
    static CString FormatText(int pvreaderTextId, int first, int second);
    static CString PvText(int pvreaderTextId);
    // The item line shows the label of the object type, " : " and the name.
    void ShowObjectItem(short type, const CString& name);
    // Throws a cancel when the user asked for one.
    void CheckCancel();
    // Shows the PVREADER message and ends the run.
    [[noreturn]] void Fail(int pvreaderTextId);

    // Reads exactly `size` bytes of the schema file (error 7017 otherwise).
    void ReadSchemaBytes(void* buffer, std::size_t size);
    static std::int32_t Int32At(const unsigned char* record, std::size_t offset);
    static std::int16_t Int16At(const unsigned char* record, std::size_t offset);
    // A zero-terminated text of at most `size` bytes in the record.
    static CString TextAt(const unsigned char* record, std::size_t offset, std::size_t size);
    // (left, top) and a size in characters and lines, as a rectangle of the diagram.
    CRect RecordRect(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) const;
    // A coordinate read from the schema file, saturated to the drawing area.
    int Coordinate(long long value) const;
    // Gives the figure now the shape that drawing it would give (a box fitted
    // to its rows, a link routed with its texts placed; a row or a key block
    // is shaped with its box): what is placed next meets the figures as they
    // are drawn, and the model is the same whenever the window paints.
    static void ShapeFigure(CFigure* figure);
    // The last of the placed figures that holds the point (the one drawn on
    // top): a record inside a box belongs to the box the schema put there,
    // whatever a window last showed of the sub-model.
    static CFigure* PlacedFigureAt(const std::vector<CFigure*>& placed, POINT point);
    // The counts of the schema file's sections, read before them.
    std::int32_t GetObjectCount() const { return m_nObjectCount; }
    std::int32_t GetLinkCount() const { return m_nLinkCount; }
    std::int32_t GetTextCount() const { return m_nTextCount; }

    CVuePartielle* GetCurrentSubModel() const { return m_pSubModel; }
    char* TextBuffer() { return m_text.get(); }

    // Object maps by MakeKey.
    std::map<std::string, CMessageObject*> m_objects;
    std::map<std::string, CMessageObject*> m_namedObjects;
    // Schema file object record index to the name of the object it places.
    std::map<int, CString> m_recordNames;
    CRegleGestion* m_pCurrentRule = nullptr;
    int m_nCharWidth = 0;
    int m_nLineHeight = 0;
    BOOL m_bLinkRebuildPending = TRUE;

private:
    void Header();
    void ChooseTarget();
    void SchemaFile();
    void CheckAliases();
    void NameResult();
    void ResetTarget();

    CString m_strPath;
    CString m_strFolder;
    short m_nModelKind;
    CString m_strSchemaName;
    CDiagramState* m_pView = nullptr;
    // The state of a target model that no window shows.
    std::unique_ptr<CDiagramState> m_ownView;
    CVuePartielle* m_pSubModel = nullptr;
    std::unique_ptr<char[]> m_text;
    std::unique_ptr<CFile> m_schema;
    std::unique_ptr<CModelProgress> m_progress;
    CImpexpTextWriter::ProgressOpener m_openProgress;
    std::int32_t m_nObjectCount = 0;
    std::int32_t m_nLinkCount = 0;
    std::int32_t m_nTextCount = 0;
};

template <typename Each>
void CImport430::ReadCaracts(int (*end)(), Each&& each)
{
    short code = 0;
    while (!EndOfImport430()) {
        if (ReadCaract(&code, TextBuffer()))
            each(code, TextBuffer());
        else if (end() || EndOfImport430())
            break;
    }
}
