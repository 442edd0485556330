// Documentation templates: their compilation into blocks and placeholders,
// the faults it reports, the font and colour numbers shared through the
// registries, the compiled file, and the writing of a block for an object.

#include "TemplateFixture.h"
#include "docgen/Dossier.h"
#include "docgen/Edition.h"
#include "docgen/MaquetteDocument.h"
#include "docgen/TemplateText.h"
#include "foundation/MessageObject.h"
#include "platform/core/Archive.h"
#include "platform/core/Document.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "records/OptionsGenerales.h"
#include "support/model/MockupHostDouble.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using vtest::TemplateTest;

// The RTF around a template's three blocks, each keyword in its own
// formatting group as word processors write them.
std::string Template(const std::string& header, const std::string& body, const std::string& footer,
                     const std::string& head = "{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red255\\green0\\blue0;}")
{
    // The paragraph opening \pard\plain must stand before the header keyword: a template without a
    // paragraph there is refused for want of that keyword. It also ends up in the header block, so
    // a header of "Titre\par " compiles to "\pard\plain Titre\par ", while the \par right after a
    // keyword's group belongs to no block.
    return "{\\rtf1\\ansi\\deff0" + head + "\\pard\\plain {\\b #HEADER#}\\par " + header + "{\\b #BODY#}\\par " + body +
           "{\\b #FOOTER#}\\par " + footer + "{\\b #END#}\\par }";
}

// A block's pieces: literal text as it is, a placeholder as [kind.code/length].
std::string Pieces(const CBlocMaquette* block)
{
    // A block missing after a failed compilation gives a text no expectation holds, so the
    // comparison fails with a readable value instead of a null dereference.
    if (!block)
        return "(none)";
    std::string text;
    // GetNext returns the piece at pos and moves pos on, so pos is null after the last piece and
    // an empty block gives an empty text.
    for (POSITION pos = block->GetItems().GetHeadPosition(); pos;) {
        const auto* piece = static_cast<const CBlocCaracteristique*>(block->GetItems().GetNext(pos));
        if (piece->GetKind() == CBlocCaracteristique::kLiteral) {
            text += piece->GetLiteral().Bytes();
        } else {
            // A placeholder (*ENTITE.LIBELLE(20)*) prints as [1.5/20]; with no length given the
            // last number is 0. Adjacent literals print without a mark between them, so the text
            // does not show how many literal pieces the block holds.
            const CCaracteristique& c = *piece->GetPlaceholder();
            text += "[" + std::to_string(c.m_nKind) + "." + std::to_string(c.m_nCode) + "/" +
                    std::to_string(c.m_nLength) + "]";
        }
    }
    return text;
}

// Fixture for the compilation and writing tests. Templates are put as real files in the fixture's
// directory under a bare name, and a document is then built on that same name, so the name given
// to Put and to CMaquetteDocument must agree.
class Templates : public TemplateTest {
protected:
    // Compiles `rtf` as "t.rtf"; the blocks are left in `doc`.
    BOOL Compile(CMaquetteDocument& doc, const std::string& rtf)
    {
        // The file is written anew at each call, so one document can be compiled several times
        // with different text. A document built on another name than "t.rtf" would not see this
        // text.
        Put("t.rtf", rtf);
        return doc.Compile();
    }
    // Stays null here. Documents and blocks take the address of this pointer, not the dossier
    // itself, which is why a variable is needed even when there is no dossier.
    CDossier* m_dossier = nullptr;
};

// Each row is compiled by a document of its own and ends in one of three ways: blocks with the
// expected body, a plain message box, or the template error dialog. Faults of the file or its
// keywords go to the message box, faults of a placeholder to the dialog.
TEST_F(Templates, CompilationCutsBlocksAndPlaceholdersOrReportsTheFault)
{
    // These sit on both sides of the name limit of 32 capitals. C32 is still read as a name and
    // fails later as an unknown characteristic, while C33 and K33 fail as badly formed names, so
    // the two messages tell where reading stopped.
    const std::string K33(33, 'K');
    const std::string C32(32, 'C');
    const std::string C33(33, 'C');
    // A message of 0 means the row must compile, and then body is compared. For the other rows
    // body is unused and dialog tells which of the two ways of reporting is checked.
    struct Case {
        const char* what;
        std::string rtf;
        UINT message;     // 0: compiled
        bool dialog;      // the fault is shown in the template error dialog
        std::string body; // the body's pieces when compiled
    };
    // Formatting is dropped inside a placeholder: "(*{\b ENTITE}.\i NOM (2{\b 0})*)" reads as
    // ENTITE.NOM(20), hence [1.1/20]. \'45 is the letter E in hexadecimal, so "\'45NTITE" is
    // ENTITE. A keyword split over two groups is joined again, and one in the document title does
    // not count. In the last row the text ends right after the footer keyword's group, and it is
    // the footer keyword, not the end one, that is reported missing.
    const Case cases[] = {
        {"not RTF", "hello, world", kIdsNotRtf, false, ""},
        {"RTF of another version", "{\\rtf2\\ansi #HEADER#}", kIdsNotRtf, false, ""},
        {"plain placeholder", Template("H\\par ", "(*ENTITE.NOM*)\\par ", "F\\par "), 0, false, "[1.1/0]\\par "},
        {"a length", Template("", "(*ENTITE.NOM(20)*)", ""), 0, false, "[1.1/20]"},
        {"what follows the length", Template("", "(*ENTITE.NOM(20)xyz*)", ""), 0, false, "[1.1/20]"},
        {"formatting inside a placeholder", Template("", "a(*{\\b ENTITE}.\\i NOM (2{\\b 0})*)b", ""), 0, false,
         "a[1.1/20]b"},
        {"a hexadecimal escape", Template("", "(*\\'45NTITE.LIBELLE*)", ""), 0, false, "[1.5/0]"},
        {"placeholder first, one-character literal", Template("", "(*ENTITE.NOM*)x", ""), 0, false, "[1.1/0]x"},
        {"an opening left open stays literal", Template("", "x(*ENTITE.NOM", ""), 0, false, "x(*ENTITE.NOM"},
        {"a keyword broken by formatting",
         "{\\rtf1\\ansi\\pard {\\b #HEA}{\\b DER#}\\par {\\b #BODY#}\\par B{\\b #FOOTER#}\\par {\\b #END#}\\par }", 0,
         false, "B"},
        {"a keyword in the title",
         "{\\rtf1\\ansi{\\info{\\title #BODY# list}}\\pard {\\b #HEADER#}\\par H{\\b #BODY#}\\par B{\\b #FOOTER#}\\par "
         "{\\b #END#}\\par }",
         0, false, "B"},
        {"empty length", Template("", "(*ENTITE.NOM()*)", ""), kIdsBadLength, true, ""},
        {"four digits", Template("", "(*ENTITE.NOM(1234)*)", ""), kIdsBadLength, true, ""},
        {"a letter in the length", Template("", "(*ENTITE.NOM(2a)*)", ""), kIdsBadLength, true, ""},
        {"small letters in the kind", Template("", "(*entite.NOM*)", ""), kIdsBadKindName, true, ""},
        {"a kind of 33 capitals", Template("", "(*" + K33 + ".NOM*)", ""), kIdsBadKindName, true, ""},
        {"no dot", Template("", "(*ENTITE*)", ""), kIdsBadKindName, true, ""},
        {"the empty placeholder", Template("", "(*)", ""), kIdsBadKindName, true, ""},
        {"small letters in the code", Template("", "(*ENTITE.nom*)", ""), kIdsBadCharacteristicName, true, ""},
        {"a code of 32 capitals reads", Template("", "(*ENTITE." + C32 + "*)", ""), kIdsUnknownCharacteristic, true,
         ""},
        {"a code of 33 capitals", Template("", "(*ENTITE." + C33 + "*)", ""), kIdsBadCharacteristicName, true, ""},
        {"an unknown kind", Template("", "(*CLIENT.NOM*)", ""), kIdsUnknownKind, true, ""},
        {"an unknown characteristic", Template("", "(*ENTITE.POIDS*)", ""), kIdsUnknownCharacteristic, true, ""},
        {"a second opening", Template("", "(*ENTITE.(*NOM*)", ""), kIdsNoPlaceholderEnd, true, ""},
        {"a closing alone", Template("", "NOM*)", ""), kIdsNoPlaceholderStart, true, ""},
        {"no header keyword", "{\\rtf1\\ansi\\pard {\\b #BODY#}\\par {\\b #FOOTER#}\\par {\\b #END#}\\par }",
         kIdsNoHeaderKeyword, false, ""},
        {"no paragraph before the header",
         "{\\rtf1\\ansi{\\b #HEADER#}\\par {\\b #BODY#}\\par {\\b #FOOTER#}\\par {\\b #END#}\\par }",
         kIdsNoHeaderKeyword, false, ""},
        {"a header keyword in plain text",
         "{\\rtf1\\ansi\\pard Liste #HEADER#\\par {\\b #BODY#}\\par {\\b #FOOTER#}\\par {\\b #END#}\\par }",
         kIdsNoHeaderKeyword, false, ""},
        {"text before the keyword in its group",
         "{\\rtf1\\ansi\\pard {\\b x #HEADER#}\\par {\\b #BODY#}\\par {\\b #FOOTER#}\\par {\\b #END#}\\par }",
         kIdsNoHeaderKeyword, false, ""},
        {"no body keyword", "{\\rtf1\\ansi\\pard {\\b #HEADER#}\\par {\\b #FOOTER#}\\par {\\b #END#}\\par }",
         kIdsNoBodyKeyword, false, ""},
        {"no footer keyword", "{\\rtf1\\ansi\\pard {\\b #HEADER#}\\par {\\b #BODY#}\\par {\\b #END#}\\par }",
         kIdsNoFooterKeyword, false, ""},
        {"no end keyword", "{\\rtf1\\ansi\\pard {\\b #HEADER#}\\par {\\b #BODY#}\\par {\\b #FOOTER#}\\par }",
         kIdsNoEndKeyword, false, ""},
        {"a keyword cut by the end of the text",
         "{\\rtf1\\ansi\\pard {\\b #HEADER#}\\par {\\b #BODY#}\\par {\\b #FOOTER#}", kIdsNoFooterKeyword, false, ""},
    };
    // A file that is not RTF is refused before anything else: its font
    // table joins no registry.
    CMaquetteDocument notRtf("t.rtf", &m_dossier);
    // The single x in front is what makes the file no RTF; the font table behind it is well formed
    // and would register Arial if it were read. This must run before the table, whose rows add
    // messages and fonts of their own and would spoil the exact counts below.
    EXPECT_FALSE(Compile(notRtf, "x{\\fonttbl{\\f0\\fswiss Arial;}}" + Template("", "B", "")));
    EXPECT_EQ((std::vector<CString>{AfxLoadString(kIdsNotRtf)}), Messages());
    EXPECT_EQ(0, m_app.fonts.GetSize());
    EXPECT_FALSE(std::filesystem::exists(m_templates.File(kFontRegistryFile)));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Message boxes and errors pile up over the rows because the driver and the error list
        // belong to the fixture. The counts taken here let a row be judged by what it adds.
        const size_t before = m_driver.MessageBoxes().size();
        const size_t errorsBefore = m_errors.size();
        // The answer to the dialog has to be in place before Compile, since the dialog opens and
        // closes within that call.
        if (c.dialog)
            ExpectTemplateError();
        CMaquetteDocument doc("t.rtf", &m_dossier);
        const BOOL compiled = Compile(doc, c.rtf);
        EXPECT_EQ(c.message == 0, compiled != FALSE);
        if (c.message == 0) {
            // The body is enough here: the block before and the block after it would show up in it
            // if a keyword were cut at the wrong place.
            EXPECT_EQ(c.body, Pieces(doc.GetBodyBlock()));
            EXPECT_EQ(before, m_driver.MessageBoxes().size());
            continue;
        }
        // No block is left after a fault, even when the fault lies in the body and the header
        // before it was already sound.
        EXPECT_EQ(nullptr, doc.GetHeaderBlock());
        EXPECT_EQ(nullptr, doc.GetBodyBlock());
        EXPECT_EQ(nullptr, doc.GetFooterBlock());
        if (c.dialog) {
            // A fatal check, because back() on an empty list is undefined. The same holds for the
            // message boxes below.
            ASSERT_EQ(errorsBefore + 1, m_errors.size());
            EXPECT_EQ(AfxLoadString(c.message), m_errors.back().cause);
            // The constant suits all the dialog rows because each of them puts its fault in the
            // body.
            EXPECT_EQ(AfxLoadString(kIdsBlockBody), m_errors.back().block);
        } else {
            ASSERT_EQ(before + 1, m_driver.MessageBoxes().size());
            EXPECT_EQ(AfxLoadString(c.message), m_driver.MessageBoxes().back().text);
        }
    }
}

TEST_F(Templates, BlocksFollowTheirKeywordsAndTheErrorDialogNamesTheFault)
{
    CMaquetteDocument doc("t.rtf", &m_dossier);
    ASSERT_TRUE(Compile(doc, Template("Titre\\par ", "(*ENTITE.NOM*) : (*ENTITE.LIBELLE(20)*)\\par ", "Fin\\par ")));
    // The header block starts with the paragraph opening that precedes its keyword; the body and
    // footer blocks start after the \par that follows theirs.
    EXPECT_EQ("\\pard\\plain Titre\\par ", Pieces(doc.GetHeaderBlock()));
    EXPECT_EQ("[1.1/0] : [1.5/20]\\par ", Pieces(doc.GetBodyBlock()));
    EXPECT_EQ("Fin\\par ", Pieces(doc.GetFooterBlock()));
    EXPECT_EQ(kIdsBlockFooter, doc.GetFooterBlock()->GetBlockId());
    EXPECT_EQ(TemplatePath("t.rtf"), doc.GetSourcePath());

    // The dialog names the template, the block, the faulty text and the last good placeholder.
    ExpectTemplateError();
    CMaquetteDocument faulty("t.rtf", &m_dossier);
    // Two good placeholders come before the faulty one, so the test can tell the last good one
    // from the first. The kind of the third is good and its small-letter code is at fault.
    EXPECT_FALSE(Compile(faulty, Template("", "(*ENTITE.NOM*)(*ENTITE.LIBELLE*)(*{\\b ENTITE}.poids(3)*)", "")));
    ASSERT_EQ(1u, m_errors.size());
    EXPECT_EQ(TemplatePath("t.rtf"), m_errors[0].templatePath);
    EXPECT_EQ("CORPS", m_errors[0].block);
    // The faulty text is given without its formatting: "{\b ENTITE}.poids(3)" is shown as
    // "ENTITE.poids(3)", length included.
    EXPECT_EQ("ENTITE.poids(3)", m_errors[0].placeholder);
    EXPECT_EQ("ENTITE.LIBELLE", m_errors[0].last);
}

TEST_F(Templates, LineBreaksGoAndABreakEndingAControlWordBecomesABlank)
{
    struct Case {
        std::string text, kept;
    };
    // Dropping the break after \loch would give "\loch#HEADER#", so a blank takes its place to end
    // the control word; a CR LF pair gives one blank, and the parameter counts as part of the
    // word, as in \f-1. No blank follows \'e9, which ends by itself after two digits, nor an
    // escaped backslash, which is no control word. A backslash right before a break is itself a
    // paragraph end in RTF and becomes \par.
    const Case cases[] = {
        {"a\r\nb\nc\rd", "abcd"},
        {"{\\loch\n#HEADER#}\n\\par", "{\\loch #HEADER#}\\par"},
        {"\\fs24\r\nx\\f-1\ny", "\\fs24 x\\f-1 y"},
        {"\\'e9\r\nx\\\\\ny", "\\'e9x\\\\y"},
        {"a\\\r\nb", "a\\par b"},
        {"\r\n\r\n", ""},
    };
    for (const Case& c : cases) {
        // RemoveLineBreaks works in place, so it gets a copy and the untouched text can be shown
        // on failure.
        std::string text = c.text;
        RemoveLineBreaks(text);
        EXPECT_EQ(c.kept, text) << c.text;
    }
}

TEST_F(Templates, TwoTemplatesSharingAFontOrColourGetOneNumber)
{
    CMaquetteDocument first("a.rtf", &m_dossier);
    Put("a.rtf",
        Template("", "{\\f1 x}{\\cf1 r}", "",
                 "{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times;}}{\\colortbl;\\red255\\green0\\blue0;}"));
    ASSERT_TRUE(first.Compile());
    // With empty registries the template's own numbers are free, so Arial stays 0, Times 1 and red
    // 1, and the text is unchanged.
    EXPECT_EQ("{\\f1 x}{\\cf1 r}", Pieces(first.GetBodyBlock()));

    // Another program, its registries read at its start (empty). Its
    // template names Times 0 and red 2: both are known under other numbers
    // once the registries are read again; blue is new and its number taken.
    // Times carries an alternative name in a group, as a word processor writes it.
    vtest::TemplateApplication other;
    CMaquetteDocument next("b.rtf", &m_dossier);
    Put("b.rtf", Template("", "{\\f0 t}{\\f3 c}{\\cf1 b}{\\cf2 r}{\\f10 n}", "",
                          "{\\fonttbl{\\f0\\froman Times{\\*\\falt Times New Roman};}{\\f3\\fmodern Courier;}}"
                          "{\\colortbl;\\red0\\green0\\blue255;\\red255\\green0\\blue0;}"));
    ASSERT_TRUE(next.Compile());
    // Times goes from 0 to the registered 1. Blue wants 1, which red holds, and gets 2, while red
    // goes from 2 to 1. The colours thus swap, so the renumbering has to look at each control word
    // once: changing 1 to 2 and then 2 to 1 over the whole text would make both 1. \f10 is in no
    // font table and stays; it must not be taken for \f1 followed by a 0.
    EXPECT_EQ("{\\f1 t}{\\f3 c}{\\cf2 b}{\\cf1 r}{\\f10 n}", Pieces(next.GetBodyBlock()));
    // Courier keeps its own number 3, which was free, so the list reaches index 3 and counts four
    // entries although the two templates name three fonts. A font's number is its index in the
    // list.
    ASSERT_EQ(4, other.fonts.GetSize());
    // The stored text is the family and the name, without the font's number, the alternative name
    // or the closing semicolon. Two templates can then match on it whatever number each gives the
    // font.
    EXPECT_EQ(CString("\\froman Times"), other.fonts.GetAt(1));
    EXPECT_EQ(CString("\\fmodern Courier"), other.fonts.GetAt(3));
    ASSERT_EQ(2, other.colours.GetSize());
    // A colour's number is its index plus one, since number 0 is the empty first entry of an RTF
    // colour table: blue is at index 1 and is written \cf2.
    EXPECT_EQ(CString("\\red0\\green0\\blue255"), other.colours.GetAt(1));

    // Both registries are in their files, as the second program left them.
    CListeStyleRTF fonts;
    // A fresh list is loaded from the file, so this checks what was saved rather than the list the
    // second program holds in memory.
    ASSERT_TRUE(fonts.Load(kFontRegistryFile));
    EXPECT_EQ(4, fonts.GetSize());
    EXPECT_EQ(CString("\\fswiss Arial"), fonts.GetAt(0));
    EXPECT_TRUE(Messages().empty());
}

// --- The compiled file ----------------------------------------------------------------------

std::vector<unsigned char> Fixture(const std::string& name)
{
    return vtest::ReadAll(std::string(VANDREL_TEST_DATA_DIR) + "/docgen/" + name);
}

TEST_F(Templates, TemplatesReSavedByTheWordProcessorOrWithCrLfCompileToTheirGoldenFiles)
{
    // Both sources are compiled under the same name, "entites.rtf", so the second round replaces
    // the files of the first.
    for (const char* name : {"entites-soffice", "entites-crlf"}) {
        SCOPED_TRACE(name);
        // Each as the first compilation of a program: no registry yet.
        std::filesystem::remove(m_templates.File(kFontRegistryFile));
        std::filesystem::remove(m_templates.File(kColorRegistryFile));
        // The lists in memory must go as well as the files. Fonts and colours registered in the
        // first round could otherwise give the second template other numbers, and its compiled
        // bytes would no longer match its golden file.
        m_app.fonts.Clear();
        m_app.colours.Clear();
        const std::vector<unsigned char> source = Fixture(std::string(name) + ".rtf");
        Put("entites.rtf", std::string(source.begin(), source.end()));
        CMaquetteDocument doc("entites.rtf", &m_dossier);
        ASSERT_TRUE(doc.Compile());
        ASSERT_TRUE(doc.SaveCompiled());
        const std::string compiled = Bytes("entites.BIN");
        const std::string golden = std::string(VANDREL_TEST_DATA_DIR) + "/docgen/" + name + ".BIN";
        // With this variable set, the golden file is rewritten from the present output before it
        // is read, so the byte comparison below cannot fail in such a run. The checks on the
        // blocks still count.
        if (std::getenv("VANDREL_UPDATE_FIXTURES") != nullptr)
            vtest::WriteAll(golden, compiled);
        const std::vector<unsigned char> expected = vtest::ReadAll(golden);
        EXPECT_EQ(vtest::Hex(expected), vtest::Hex(std::vector<unsigned char>(compiled.begin(), compiled.end())));

        // The body holds both placeholders; no line break is left in any block.
        const std::string body = Pieces(doc.GetBodyBlock());
        // The length tells the two apart: the name is asked without one, the label with 40.
        EXPECT_NE(std::string::npos, body.find("[1.1/0]")) << body;
        EXPECT_NE(std::string::npos, body.find("[1.5/40]")) << body;
        for (const CBlocMaquette* block : {doc.GetHeaderBlock(), doc.GetBodyBlock(), doc.GetFooterBlock()}) {
            ASSERT_NE(nullptr, block);
            EXPECT_EQ(std::string::npos, Pieces(block).find_first_of("\r\n"));
            EXPECT_EQ(std::string::npos, Pieces(block).find("\\loch#")) << "a control word ran into the text";
        }
        // The text searched for stops before the accented letter, which RTF may write as an
        // escape.
        EXPECT_NE(std::string::npos, Pieces(doc.GetHeaderBlock()).find("Liste des entit"));
        EXPECT_NE(std::string::npos, Pieces(doc.GetFooterBlock()).find("Fin de la liste"));

        // Read back, the blocks are the same.
        CMaquetteDocument read("entites.rtf", &m_dossier);
        // A second document reads the .BIN file that the first one saved; it never compiles the
        // source, so its blocks can come from nowhere else.
        ASSERT_TRUE(read.LoadCompiled());
        EXPECT_EQ(Pieces(doc.GetHeaderBlock()), Pieces(read.GetHeaderBlock()));
        EXPECT_EQ(body, Pieces(read.GetBodyBlock()));
        EXPECT_EQ(Pieces(doc.GetFooterBlock()), Pieces(read.GetFooterBlock()));
        EXPECT_EQ(kIdsBlockBody, read.GetBodyBlock()->GetBlockId());
        // A block read back knows its template by full path, although the document was given a
        // bare file name.
        EXPECT_EQ(TemplatePath("entites.rtf"), read.GetBodyBlock()->GetSourcePath());
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Templates, PiecesReadTheirOlderRecordsAndRefuseDamagedOnes)
{
    struct Case {
        const char* what;
        const char* hex;
        bool read;
        std::string pieces;
    };
    // The rows cover three forms of the record: with no version, with a version and a 16-bit
    // length, and with a version and a 32-bit length. The refused rows must raise an archive
    // exception; the one whose length exceeds its input is refused although one byte of text is
    // there.
    const Case cases[] = {
        {"version 0: the kind first, a 16-bit length", "00 00 03 00 61 62 63", true, "abc"},
        {"version 5: 16-bit length", "FF FF 05 00 00 00 02 00 78 79", true, "xy"},
        {"version 32: 32-bit length", "FF FF 20 00 00 00 02 00 00 00 78 79", true, "xy"},
        {"an empty literal", "FF FF 20 00 00 00 00 00 00 00", true, ""},
        {"a placeholder; position and length unsigned", "FF FF 20 00 01 00 01 00 05 00 FF FF 14 00", true, "[1.5/20]"},
        {"an unknown kind", "FF FF 20 00 02 00 00 00 00 00", false, ""},
        {"a length beyond the input", "FF FF 20 00 00 00 FF FF FF 7F 78", false, ""},
        {"cut short", "FF FF 20 00 01 00 01 00", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMemFile file(vtest::FromHex(c.hex));
        CArchive ar(&file, CArchive::load);
        CBlocCaracteristique piece;
        bool read = true;
        try {
            // Just the archive's own exception counts as a refusal; any other exception leaves the
            // test and fails it.
            piece.Serialize(ar);
        } catch (const CArchiveException&) {
            read = false;
        }
        EXPECT_EQ(c.read, read);
        if (!read)
            continue;
        // The record has to be consumed to its last byte, because in a compiled file the next
        // piece starts right behind it.
        EXPECT_EQ(0u, ar.BytesRemaining());
        if (piece.GetKind() == CBlocCaracteristique::kPlaceholder) {
            const CCaracteristique& p = *piece.GetPlaceholder();
            EXPECT_EQ(c.pieces, "[" + std::to_string(p.m_nKind) + "." + std::to_string(p.m_nCode) + "/" +
                                    std::to_string(p.m_nLength) + "]");
            // The record holds the largest 16-bit value, and it must come back as 65535 and not as
            // -1.
            EXPECT_EQ(65535, p.m_nPosition);
        } else {
            EXPECT_EQ(c.pieces, piece.GetLiteral().Bytes());
        }
    }
}

// The message counts in this test are running totals, from 0 after the missing file to 4 after the
// unreadable source, so a step added in between shifts the numbers that follow.
TEST_F(Templates, CompiledFilesMissingDamagedOrNotWritable)
{
    CMaquetteDocument doc("t.rtf", &m_dossier);
    EXPECT_FALSE(doc.LoadCompiled());
    EXPECT_TRUE(Messages().empty()) << "a missing compiled file is silent";

    ASSERT_TRUE(Compile(doc, Template("H", "(*ENTITE.NOM*)", "F")));
    ASSERT_TRUE(doc.SaveCompiled());
    // Kept so that the damaged file below can be made from sound bytes, with the end missing as
    // its sole fault.
    const std::string saved = Bytes("t.BIN");
    // A literal longer than the runs of the archive goes whole.
    ASSERT_TRUE(Compile(doc, Template("H", std::string(40000, 'x') + "(*ENTITE.NOM*)", "F")));
    ASSERT_TRUE(doc.SaveCompiled());
    CMaquetteDocument big("t.rtf", &m_dossier);
    ASSERT_TRUE(big.LoadCompiled());
    EXPECT_EQ(std::string(40000, 'x') + "[1.1/0]", Pieces(big.GetBodyBlock()));

    // Cut short: reported, no block.
    Put("t.BIN", saved.substr(0, saved.size() - 3));
    CMaquetteDocument cut("t.rtf", &m_dossier);
    EXPECT_FALSE(cut.LoadCompiled());
    EXPECT_EQ(1u, Messages().size());
    EXPECT_EQ(nullptr, cut.GetHeaderBlock());
    EXPECT_EQ(nullptr, cut.GetBodyBlock());

    // A body whose one piece is a null reference.
    Put("t.BIN", std::string("\x20\x00\x00\x00\x01\x00\x00\x00\x99\xB7\x01\x00\x00\x00", 14));
    // The same document is loaded again after its failure: a failed load does not prevent another,
    // and the new failure adds a message of its own. The bytes above are given with their count
    // because they hold zeros, at which a plain C string would end.
    EXPECT_FALSE(cut.LoadCompiled());
    EXPECT_EQ(2u, Messages().size());
    EXPECT_EQ(nullptr, cut.GetBodyBlock());
    Put("t.BIN", saved);

    // A compiled file that cannot be replaced stays as it was and the failure is reported.
    std::filesystem::remove(m_templates.File("t.BIN"));
    // A directory of that name blocks the replacement even for a user such as root, whom file
    // permissions would not stop. The document still holds its compiled blocks, so the saving
    // alone can fail here.
    std::filesystem::create_directory(m_templates.File("t.BIN"));
    EXPECT_FALSE(doc.SaveCompiled());
    EXPECT_EQ(3u, Messages().size());
    EXPECT_TRUE(std::filesystem::is_directory(m_templates.File("t.BIN")));
    // A source that cannot be read: reported, nothing compiled.
    CMaquetteDocument missing("absent.rtf", &m_dossier);
    EXPECT_FALSE(missing.Compile());
    EXPECT_EQ(4u, Messages().size());
}

// A template that is no plain file (a pipe, a link to an endless device) or
// larger than any template is refused at once with a message naming it:
// nothing is read into memory.
TEST_F(Templates, WhatIsNoTemplateFileIsRefusedWithAMessage)
{
    // A read of the pipe could wait without end and a read of the endless device would never
    // finish, so the kind of file has to be settled before any reading.
    const vtest::NotPlainFiles others(m_templates, "t", ".rtf");
    const std::string large = m_templates.File("large.rtf");
    Put("large.rtf", Template("", "", ""));
    // Truncating upwards makes the file 65 MiB, 68157440 bytes, without writing them. It still
    // starts with a well-formed template, so its size is the reason left for refusing it.
    ASSERT_EQ(::truncate(large.c_str(), 65LL << 20), 0);
    for (const std::string& path : {others.pipe, others.endless, large}) {
        SCOPED_TRACE(path);
        // The load runs in a child process, so that a read that hangs or fills the memory does not
        // take the other tests with it. The verdict comes back as a number, 0 for success.
        const int result = vtest::RunInChild(
            [&] {
                // The recorder has to be created in the child, as the message box is raised there
                // and the parent would not see it.
                CMessageBoxRecorder boxes;
                std::string text;
                const BOOL read = LoadTemplateText(CString::FromUtf8(path), text);
                // Success needs all four: the load refused, the text left empty, a single message,
                // and the path found in it. The count is tested before the first message is read,
                // and Find gives a negative value when the path is absent.
                return !read && text.empty() && boxes.MessageBoxes().size() == 1 &&
                               boxes.MessageBoxes()[0].text.Find(CString::FromUtf8(path)) >= 0
                           ? 0
                           : 1;
            },
            5);
        EXPECT_EQ(result, 0);
    }
}

// --- Writing a block -------------------------------------------------------------------------

// An edition that writes to memory and answers the placeholders of kinds 51 and 52.
class WritingEdition : public CEdition {
public:
    // The answer repeats kind and code, "edition 51.3" for kind 51 and code 3, so the written text
    // proves which placeholder was asked for. The result 1 marks it as plain text, which is cut to
    // the placeholder's length like an object's value.
    int GetContextCharacteristic(SHORT kind, SHORT code, CString& text) override
    {
        text.Format("edition %d.%d", kind, code);
        return 1;
    }
};

// An object answering each characteristic code with a value kind and a text.
class AnsweringObject : public CMessageObject {
public:
    int GetCharacteristic(CObject*, WORD, WORD code, CString& text, int index, BOOL) override
    {
        // Recorded before the lookup, so a code without an answer counts as asked too. The result
        // 0 then means there is nothing to write.
        asked.push_back({code, index});
        const auto answer = answers.find(code);
        if (answer == answers.end())
            return 0;
        text = answer->second.second;
        return answer->second.first;
    }
    // The document that a mock-up or sub-model value refers to; the picture test expects this path
    // to be opened.
    CString GetLinkedObjectName() const override { return "/maquettes/écran.mld"; }

    // By code, the kind of value returned and its text. The kinds used below are 1 for text, 2 for
    // a number, 5 for a file, 6 for a multi-line text, 8 for a picture file, 9 for a mock-up and
    // 15 for a sub-model.
    std::map<WORD, std::pair<int, CString>> answers;
    std::vector<std::pair<WORD, int>> asked;
};

// Stands in for the dossier and keeps the documents it is handed, null ones included, in the order
// they come.
class PictureDossier : public CDossier {
public:
    void InsertPicture(CDocument* mockup) override { pictures.push_back(mockup); }
    std::vector<CDocument*> pictures;
};

TEST_F(Templates, ABlockWritesItsLiteralsAndTheObjectsValues)
{
    const CString path35 = "0123456789abcdefghijklmnopqrstuvwxy";
    struct Case {
        const char* what;
        SHORT kind, code;
        int length;
        int result;
        CString value;
        std::string written;
    };
    // The length 3 of the multi-line row is not applied: the value is written whole. A backslash
    // in a file path becomes four, doubled once for the field and once more for RTF. A path is put
    // in quotes when it holds a blank; one that holds a quote itself would end the argument early,
    // and no field is written for it. The edition's answers are cut like the others: "edition
    // 52.1" at length 4 gives "edit".
    const Case cases[] = {
        {"cut to its length", 1, 1, 20, 1, path35, "<0123456789abcdefghij>"},
        {"a shorter value whole", 1, 1, 20, 1, "court", "<court>"},
        {"escaped", 1, 1, 0, 1, "A{B}\\C", "<A\\{B\\}\\\\C>"},
        {"a number cut", 1, 2, 1, 2, "42", "<4>"},
        {"nothing", 1, 1, 0, 0, "ignored", "<>"},
        {"a multi-line text", 1, 8, 3, 6, "l1\r\nl2\tx{", "<l1\\par l2\\tab x\\{>"},
        {"a file with a blank and braces", 1, 9, 0, 5, "/tmp/mes docs/a{b}.rtf",
         "<{\\field{\\*\\fldinst INCLUDE \"/tmp/mes docs/a\\{b\\}.rtf\"}}>"},
        {"a file with backslashes", 1, 9, 0, 5, "C:\\doc\\a.rtf",
         "<{\\field{\\*\\fldinst INCLUDE C:\\\\\\\\doc\\\\\\\\a.rtf}}>"},
        {"a picture", 1, 9, 0, 8, "/p/i.wmf", "<{\\field{\\*\\fldinst INCLUDEPICTURE /p/i.wmf}}>"},
        {"a path holding a quote writes no field", 1, 9, 0, 5, "/tmp/a\" \\o x.rtf", "<>"},
        {"an empty path writes no field", 1, 9, 0, 8, "", "<>"},
        {"the edition answers kind 51", 51, 3, 0, 0, "", "<edition 51.3>"},
        {"and kind 52", 52, 1, 4, 0, "", "<edit>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMemFile output;
        WritingEdition edition;
        edition.SetOutputFile(&output);
        AnsweringObject object;
        object.answers[static_cast<WORD>(c.code)] = {c.result, c.value};
        CBlocMaquette block("t.rtf", static_cast<WORD>(kIdsBlockBody), &m_dossier);
        // The marks around the placeholder show that the literals are written even when the value
        // is empty, and that nothing else comes with it.
        block.AddLiteralItem("<", 0, 0);
        block.AddPlaceholderItem(new CCaracteristique(c.kind, c.code, 1, c.length));
        block.AddLiteralItem(">", 0, 0);
        block.Fill(&edition, &object, nullptr, 3);
        const std::vector<BYTE> bytes = output.Detach();
        EXPECT_EQ(c.written, std::string(bytes.begin(), bytes.end()));
        // Kinds 51 and 52 are answered by the edition. The other rows must ask the object exactly
        // once, with the index 3 given to Fill.
        if (c.kind < 51) {
            ASSERT_EQ(1u, object.asked.size());
            EXPECT_EQ(3, object.asked[0].second) << "the index is handed on";
        }
    }
}

TEST_F(Templates, SwitchedOffTextsNoObjectAndPicturesWriteNothing)
{
    CMemFile output;
    WritingEdition edition;
    edition.SetOutputFile(&output);
    AnsweringObject object;
    for (WORD code : {1, 7, 8, 9})
        object.answers[code] = {1, "v" + CString(static_cast<char>('0' + code))};
    CBlocMaquette block("t.rtf", static_cast<WORD>(kIdsBlockBody), &m_dossier);
    // One block is filled three times below: filling leaves its pieces in place.
    for (SHORT code : {1, 7, 8, 9})
        block.AddPlaceholderItem(new CCaracteristique(1, code, 0, 0));

    // The middle switch governs code 8 and the two outer ones codes 7 and 9; code 1 obeys none of
    // them. This pass writes v1v8 and the next, with the switches reversed, v1v7v9.
    edition.SetInclusions(FALSE, TRUE, FALSE);
    block.Fill(&edition, &object, nullptr, -1);
    edition.SetInclusions(TRUE, FALSE, TRUE);
    block.Fill(&edition, &object, nullptr, -1);
    // No object: only the edition's own placeholders could be written.
    block.Fill(&edition, nullptr, nullptr, -1);
    std::vector<BYTE> bytes = output.Detach();
    EXPECT_EQ("v1v8v1v7v9", std::string(bytes.begin(), bytes.end()));
    // Two questions in the first pass and three in the second; the pass without an object asks
    // none.
    EXPECT_EQ(5u, object.asked.size()) << "a switched-off characteristic is not even asked";

    // A mock-up's picture and a sub-model's diagram go to the dossier.
    PictureDossier dossier;
    CDossier* slot = &dossier;
    vtest::MockupDocument mockupDocument;
    CDocument* const mockup = &mockupDocument;
    // Only a mock-up document is pictured.
    vtest::MockupHostDouble mockups;
    mockups.Add(mockup);
    m_app.document = mockup;
    CBlocMaquette pictures("t.rtf", static_cast<WORD>(kIdsBlockBody), &slot);
    pictures.AddPlaceholderItem(new CCaracteristique(1, 1, 0, 0));
    pictures.AddPlaceholderItem(new CCaracteristique(1, 2, 0, 0));
    // Code 1 now answers as a mock-up and code 2 as a sub-model. Their text is not written; the
    // output stays empty and the dossier receives the pictures.
    object.answers[1] = {9, "ignored"};
    object.answers[2] = {15, "ignored"};
    pictures.Fill(&edition, &object, nullptr, -1);
    // The mock-up document is local to this test while the application belongs to the fixture, so
    // the pointer is cleared before the document goes.
    m_app.document = nullptr;
    // The earlier Detach emptied the file, so these bytes come from the pictures block alone.
    bytes = output.Detach();
    EXPECT_TRUE(bytes.empty());
    // The first placeholder hands over the mock-up that was opened, the second a null document, in
    // the order of the pieces.
    EXPECT_EQ((std::vector<CDocument*>{mockup, nullptr}), dossier.pictures);
    ASSERT_EQ(2u, m_app.opened.size());
    EXPECT_EQ(CString("/maquettes/écran.mld"), m_app.opened[0].first);
    EXPECT_FALSE(m_app.opened[0].second) << "opened without being activated";
}

TEST(TemplateTexts, EscapesLineBreaksAndShortNames)
{
    EXPECT_EQ(CString("a\\\\b\\{c\\}é"), EscapeRtf("a\\b{c}é"));
    // CR LF together makes a paragraph and a tab its control word; a lone CR or a lone LF passes
    // unchanged.
    EXPECT_EQ(CString("a\\par b\\tab c\rd\ne"), TextToRtf("a\r\nb\tc\rd\ne"));
    EXPECT_EQ(CString(), MakeFieldInclude("", FALSE));

    // A path is its own short form: asked for, it is written unquoted.
    COptionsGenerales* options = GetOptionsGenerales();
    ASSERT_NE(nullptr, options);
    // The options are shared by the whole process, so the setting is put back at the end for the
    // tests that follow.
    const BOOL saved = options->GetShortNames();
    options->SetShortNames(TRUE);
    EXPECT_EQ(CString("{\\field{\\*\\fldinst INCLUDE /a b/c.rtf}}"), MakeFieldInclude("/a b/c.rtf", FALSE));
    options->SetShortNames(saved);
}

TEST_F(Templates, TheErrorDialogShowsTheTemplateInTheWordProcessor)
{
    COptionsGenerales* options = GetOptionsGenerales();
    ASSERT_NE(nullptr, options);
    // Both settings are saved before they are changed and restored at the end, as the options
    // outlive this test.
    const CString savedProgram = options->GetWordProcessor();
    const BOOL savedDde = options->GetUseDde();
    vtest::TempDir dir;
    vtest::ProgramRecorder recording(dir);
    options->SetWordProcessor(CString::FromUtf8(recording.Program()));
    // Without DDE the word processor is started as a program, which is what the recorder can
    // observe.
    options->SetUseDde(FALSE);

    // View comes before OK, because OK closes the dialog and its buttons can no longer be clicked.
    m_driver.OnDialog(CDialogErreurMaquette::IDD, [](CDialog& dialog) {
        CUiTestDriver::Click(dialog, CDialogErreurMaquette::IDC_VIEW);
        CUiTestDriver::Click(dialog, IDOK);
    });
    CMaquetteDocument doc("t.rtf", &m_dossier);
    EXPECT_FALSE(Compile(doc, Template("(*ENTITE*)", "", "")));
    // Wait stands after Compile because the program is started from within the dialog. The
    // recorded text is the template's full path and a line end, so the path was the one argument
    // given.
    EXPECT_EQ(m_templates.File("t.rtf") + "\n", recording.Wait());
    EXPECT_EQ((std::vector<UINT>{CDialogErreurMaquette::IDD}), m_driver.DialogsShown());

    options->SetWordProcessor(savedProgram);
    options->SetUseDde(savedDde);
}

} // namespace
