// Page header and footer files: what the compilation cuts out of a file as a
// word processor writes it, the control words it matches, the compiled file,
// and the writing of both blocks.

#include "TemplateFixture.h"
#include "docgen/Edition.h"
#include "docgen/EntetePiedDocument.h"
#include "platform/core/File.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// The literal text of a block's pieces, a placeholder as [kind.code].
std::string Text(const CBlocMaquette* block)
{
    if (!block)
        return "(none)";
    std::string text;
    for (POSITION pos = block->GetItems().GetHeadPosition(); pos;) {
        const auto* piece = static_cast<const CBlocCaracteristique*>(block->GetItems().GetNext(pos));
        if (piece->GetKind() == CBlocCaracteristique::kLiteral)
            text += piece->GetLiteral().Bytes();
        else
            text += "[" + std::to_string(piece->GetPlaceholder()->m_nKind) + "." +
                    std::to_string(piece->GetPlaceholder()->m_nCode) + "]";
    }
    return text;
}

// Writes the document's header and footer for no object to `output`.
void WriteBoth(const CEntetePiedDocument& doc, CFile& output)
{
    CEdition edition;
    edition.SetOutputFile(&output);
    doc.WriteHeader(&edition);
    doc.WriteFooter(&edition);
}

std::string Written(const CEntetePiedDocument& doc)
{
    CMemFile output;
    WriteBoth(doc, output);
    const std::vector<BYTE> bytes = output.Detach();
    return std::string(bytes.begin(), bytes.end());
}

class HeaderFooter : public vtest::TemplateTest {
protected:
    void SetUp() override
    {
        TemplateTest::SetUp();
        WriteRegString(GetDLLText(30), GetDLLText(31 + kDirDocuments), CString(m_documents.Path().c_str()));
    }
    // Compiles `rtf` as the documents' "ep.rtf"; the blocks are left in `doc`.
    BOOL Compile(CEntetePiedDocument& doc, const std::string& rtf)
    {
        vtest::WriteAll(m_documents.File("ep.rtf"), rtf);
        return doc.Compile();
    }

    vtest::TempDir m_documents;
    CDossier* m_dossier = nullptr;
};

} // namespace

// The fixture is a header and footer file re-saved by LibreOffice Writer (the
// command is in tests/data/docgen/README.md): it writes the page groups twice
// (in its page style table, then in the section), puts "\headery709" before
// them and breaks lines after control words.
TEST_F(HeaderFooter, AFileReSavedByTheWordProcessorCompilesToBothBlocks)
{
    std::filesystem::copy_file(VANDREL_TEST_DATA_DIR "/docgen/entete.rtf", m_documents.File("entete.rtf"));
    CEntetePiedDocument doc("entete.rtf", &m_dossier);
    EXPECT_EQ(doc.GetSourcePath(), CString(m_documents.File("entete.rtf").c_str()));
    EXPECT_FALSE(doc.IsCompiled());
    ASSERT_TRUE(doc.Compile());
    ASSERT_NE(doc.GetHeaderBlock(), nullptr);
    ASSERT_NE(doc.GetFooterBlock(), nullptr);
    EXPECT_EQ(doc.GetHeaderBlock()->GetBlockId(), kIdsBlockPageHeader);
    EXPECT_EQ(doc.GetFooterBlock()->GetBlockId(), kIdsBlockPageFooter);
    // Each block is its group, braces included, the line breaks gone.
    const std::string header = Text(doc.GetHeaderBlock());
    const std::string footer = Text(doc.GetFooterBlock());
    EXPECT_EQ(header.rfind("{\\header\\pard\\plain ", 0), 0u) << header;
    EXPECT_NE(header.find("\\loch En-t\\u234\\'eate du dossier}\\par }"), std::string::npos) << header;
    EXPECT_EQ(header.back(), '}');
    EXPECT_EQ(header.find("Pied de page"), std::string::npos);
    EXPECT_EQ(footer.rfind("{\\footer\\pard\\plain ", 0), 0u) << footer;
    EXPECT_NE(footer.find("\\loch Pied de page}\\par }"), std::string::npos) << footer;
    EXPECT_EQ(footer.find('\n'), std::string::npos);
    EXPECT_TRUE(Messages().empty());
    // Its fonts joined the registry.
    EXPECT_GE(m_app.fonts.IndexOf("\\fswiss\\fprq2\\fcharset0 Arial"), 0);

    // The compiled file: both flags, no version word, then the blocks.
    ASSERT_TRUE(doc.SaveCompiled());
    EXPECT_TRUE(doc.IsCompiled());
    const std::vector<unsigned char> bytes = vtest::ReadAll(m_documents.File("entete.BIN"));
    ASSERT_GE(bytes.size(), 6u);
    EXPECT_EQ(vtest::Hex({bytes.begin(), bytes.begin() + 6}), "01 00 01 00 B1 B7");
    CEntetePiedDocument loaded("entete.rtf", &m_dossier);
    ASSERT_TRUE(loaded.LoadCompiled());
    EXPECT_EQ(Text(loaded.GetHeaderBlock()), header);
    EXPECT_EQ(Text(loaded.GetFooterBlock()), footer);
    EXPECT_EQ(loaded.GetFooterBlock()->GetBlockId(), kIdsBlockPageFooter);
    EXPECT_EQ(loaded.GetFooterBlock()->GetSourcePath(), loaded.GetSourcePath());

    // Both blocks write as they are, for no object.
    EXPECT_EQ(Written(loaded), header + footer);

    // A document with the registries' tables and both blocks: LibreOffice
    // shows the header in its red at the top of the page, the footer at the bottom.
    CMemFile document;
    const std::string head = "{\\rtf1\\ansi \\deff0";
    document.Write(head.data(), static_cast<UINT>(head.size()));
    m_app.fonts.WriteFontTable(document);
    m_app.colours.WriteColorTable(document);
    WriteBoth(loaded, document);
    const std::string body = "\\pard Corps\\par}";
    document.Write(body.data(), static_cast<UINT>(body.size()));
    const std::vector<BYTE> rtf = document.Detach();
    vtest::WriteAll(m_documents.File("out.rtf"), std::string(rtf.begin(), rtf.end()));
    std::string why;
    ASSERT_TRUE(CUiTestDriver::IsSoundRtf(m_documents.File("out.rtf"), m_documents.File("out.pdf"), &why)) << why;
    const CUiTestDriver::Picture page =
        CUiTestDriver::PdfPage(m_documents.File("out.pdf"), 1, 50, m_documents.File("page"), &why);
    ASSERT_FALSE(page.IsEmpty()) << why;
    int redAtTop = 0;
    int inkAtBottom = 0;
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x) {
            const COLORREF pixel = page.Pixel(x, y);
            if (y < page.height / 8 && pixel == RGB(255, 0, 0))
                ++redAtTop;
            if (y > page.height * 7 / 8 && pixel != RGB(255, 255, 255))
                ++inkAtBottom;
        }
    EXPECT_GT(redAtTop, 0);
    EXPECT_GT(inkAtBottom, 0);
}

TEST_F(HeaderFooter, OnlyThePageHeaderAndFooterControlWordsOpenTheBlocks)
{
    const struct {
        const char* what;
        std::string groups;
        std::string header, footer;
    } cases[] = {
        {"both", "{\\header \\pard H\\par}{\\footer \\pard F\\par}", "{\\header \\pard H\\par}",
         "{\\footer \\pard F\\par}"},
        {"the footer first", "{\\footer{\\b F}\\par}\\sect{\\header\\pard H\\par}", "{\\header\\pard H\\par}",
         "{\\footer{\\b F}\\par}"},
        {"a footer without a header", "{\\footer \\pard F\\par}", "(none)", "(none)"},
        {"a header without a footer", "{\\header;\\pard H\\par}", "{\\header;\\pard H\\par}", "(none)"},
        {"margins, left and first-page groups are other words",
         "\\headery709\\footery709{\\headerl \\pard L\\par}{\\footerf \\pard FF\\par}"
         "{\\header \\pard H\\par}{\\footerr \\pard R\\par}{\\footer \\pard F\\par}",
         "{\\header \\pard H\\par}", "{\\footer \\pard F\\par}"},
        {"only left and right groups", "{\\headerl \\pard L\\par}{\\headerr \\pard R\\par}{\\footerl \\pard F\\par}",
         "(none)", "(none)"},
        {"escaped braces are text", "{\\header \\pard \\{H\\\\\\par}{\\footer \\pard F\\}\\par}",
         "{\\header \\pard \\{H\\\\\\par}", "{\\footer \\pard F\\}\\par}"},
        {"a placeholder in the header", "{\\header \\pard (*ENTITE.NOM*)\\par}{\\footer F}",
         "{\\header \\pard [1.1]\\par}", "{\\footer F}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CEntetePiedDocument doc("ep.rtf", &m_dossier);
        ASSERT_TRUE(Compile(doc, "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}" + c.groups + "\\pard Corps\\par}"));
        EXPECT_EQ(Text(doc.GetHeaderBlock()), c.header);
        EXPECT_EQ(Text(doc.GetFooterBlock()), c.footer);
    }
    // A file cut inside its header group.
    CEntetePiedDocument cut("ep.rtf", &m_dossier);
    ASSERT_TRUE(Compile(cut, "{\\rtf1\\ansi{\\header \\pard H\\par{\\footer F}"));
    EXPECT_EQ(cut.GetHeaderBlock(), nullptr);
    EXPECT_EQ(cut.GetFooterBlock(), nullptr);

    const struct {
        std::string text;
        size_t at;
    } words[] = {
        {"\\headery709\\header x", 11},   {"\\headerl \\header{", 9}, {"\\header", std::string::npos},
        {"\\header}", std::string::npos}, {"\\hea\\header;", 4},        {"x\\header\\pard", 1},
    };
    for (const auto& w : words)
        EXPECT_EQ(CEntetePiedDocument::FindControlWord(w.text, "\\header"), w.at) << w.text;
}

TEST_F(HeaderFooter, FaultsLeaveNoBlockAndAPlaceholderWithoutObjectWritesNothing)
{
    // Not RTF: refused before anything else.
    CEntetePiedDocument doc("ep.rtf", &m_dossier);
    EXPECT_FALSE(Compile(doc, "{\\rtf2{\\header H}}"));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], AfxLoadString(kIdsNotRtf));
    // A placeholder fault names the page block in the template error dialog.
    ExpectTemplateError();
    EXPECT_FALSE(Compile(doc, "{\\rtf1{\\header (*ENTITE.NOM*)}{\\footer (*ENTITE.poids*)}}"));
    EXPECT_EQ(doc.GetHeaderBlock(), nullptr);
    EXPECT_EQ(doc.GetFooterBlock(), nullptr);
    ASSERT_EQ(m_errors.size(), 1u);
    EXPECT_EQ(m_errors[0].block, CString("PIED DE PAGE"));
    EXPECT_EQ(m_errors[0].templatePath, doc.GetSourcePath());

    // The header's placeholder of an object kind has no object to ask.
    ASSERT_TRUE(Compile(doc, "{\\rtf1{\\header <(*ENTITE.NOM*)>}}"));
    EXPECT_EQ(Written(doc), "{\\header <>}");
}

TEST_F(HeaderFooter, CompiledFilesMissingDamagedOrNotWritable)
{
    CEntetePiedDocument unnamed;
    EXPECT_FALSE(unnamed.IsCompiled());
    EXPECT_FALSE(unnamed.LoadCompiled());
    CEntetePiedDocument doc("ep.rtf", &m_dossier);
    EXPECT_FALSE(doc.LoadCompiled());
    EXPECT_FALSE(doc.IsCompiled());
    EXPECT_TRUE(Messages().empty()) << "a missing compiled file is silent";

    // A file without a header stores two absent flags and reads back without blocks.
    ASSERT_TRUE(Compile(doc, "{\\rtf1{\\footer F}}"));
    ASSERT_TRUE(doc.SaveCompiled());
    EXPECT_EQ(vtest::Hex(vtest::ReadAll(m_documents.File("ep.BIN"))), "00 00 00 00");
    ASSERT_TRUE(doc.LoadCompiled());
    EXPECT_EQ(doc.GetHeaderBlock(), nullptr);

    ASSERT_TRUE(Compile(doc, "{\\rtf1{\\header H}{\\footer F}}"));
    ASSERT_TRUE(doc.SaveCompiled());
    const std::vector<unsigned char> saved = vtest::ReadAll(m_documents.File("ep.BIN"));
    // Cut short: reported, no block.
    vtest::WriteAll(m_documents.File("ep.BIN"), std::string(saved.begin(), saved.end() - 3));
    CEntetePiedDocument cut("ep.rtf", &m_dossier);
    EXPECT_FALSE(cut.LoadCompiled());
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_EQ(cut.GetHeaderBlock(), nullptr);
    EXPECT_EQ(cut.GetFooterBlock(), nullptr);

    // A compiled file that cannot be replaced stays as it was, reported.
    std::filesystem::remove(m_documents.File("ep.BIN"));
    std::filesystem::create_directory(m_documents.File("ep.BIN"));
    EXPECT_FALSE(doc.SaveCompiled());
    EXPECT_EQ(Messages().size(), 2u);
    EXPECT_TRUE(std::filesystem::is_directory(m_documents.File("ep.BIN")));
    // A source that cannot be read: reported, nothing compiled.
    CEntetePiedDocument missing("absent.rtf", &m_dossier);
    EXPECT_FALSE(missing.Compile());
    EXPECT_EQ(Messages().size(), 3u);
}
